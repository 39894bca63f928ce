/*
 * Turns a loosely typed option table into checked TweenOptions for one kind of tween. Parse reads
 * the common options first, then those of its kind, through a Reader that warns about wrong value
 * kinds and remembers which keys were asked for. A bad optional setting is warned about and
 * skipped, while a missing goal or unusable path makes Parse return nullopt. On success, keys that
 * were not asked for are reported as unknown.
 */
#include "platform/tween/TweenOptions.h"

#include <array>
#include <cmath>
#include <set>

#include "platform/object/Log.h"
#include "platform/object/World.h"
#include "platform/tween/TweenPath.h"

namespace dino {
namespace {

const char* ValueKindName(const TweenValue& v) {
  // Indexed by the variant's position, so the order must match the alternatives of TweenValue,
  // with float first and GameObject* last.
  static constexpr std::array<const char*, 7> names = {"number", "bool", "string", "vector", "point list", "color",
                                                       "object"};
  return names[v.index()];
}

// Meant to live only during one Parse call, since it holds references to the table and the object.
class Reader {
 public:
  Reader(TweenKind kind, const TweenArgs& args, GameObject& self) : kind_(kind), args_(args), self_(self) {}

  void Warn(const std::string& text) const {
    Log::Warning(std::string("Tween ") + TweenKindName(kind_) + " on '" + self_.name + "': " + text);
  }

  void WrongKind(const std::string& key, const TweenValue& v, const char* wanted) const {
    Warn("option '" + key + "' should be a " + wanted + ", not a " + ValueKindName(v) + "; ignored");
  }

  template <class T>
  std::optional<T> Get(const std::string& key, const char* wanted) {
    // Marked before the lookup, so a value of the wrong kind is not reported a second time as
    // unknown. Keys must be passed in lower case: the lookup folds case, but WarnUnused compares
    // exactly against the table's lower-case keys. Kinds are not converted: Hash turns 1 into a
    // float, so "islocal", 1 is refused as a bool.
    used_.insert(key);
    const TweenValue* v = args_.Find(key);
    if (!v) return std::nullopt;
    if (const T* t = std::get_if<T>(v)) return *t;
    WrongKind(key, *v, wanted);
    return std::nullopt;
  }

  std::optional<float> Float(const std::string& key) { return Get<float>(key, "number"); }
  std::optional<bool> Bool(const std::string& key) { return Get<bool>(key, "bool"); }
  std::optional<std::string> String(const std::string& key) { return Get<std::string>(key, "string"); }

  // A goal given as a vector, a number (uniform, or z for rotations) or an object.
  void Goal(const std::string& key, TweenOptions& o, bool numberIsZ) {
    used_.insert(key);
    const TweenValue* v = args_.Find(key);
    if (!v) return;
    // A plain number 90 becomes (0, 0, 90) for a rotation, and 2 becomes (2, 2, 2) for a scale. A
    // null object falls through to the warning and sets no goal.
    if (auto* p = std::get_if<glm::vec3>(v))
      o.vector = *p;
    else if (auto* f = std::get_if<float>(v))
      o.vector = numberIsZ ? glm::vec3(0, 0, *f) : glm::vec3(*f);
    else if (auto* g = std::get_if<GameObject*>(v); g && *g)
      o.goalObject = *g;
    else
      WrongKind(key, *v, "vector or object");
  }

  void Callback(const std::string& prefix, TweenCallback& cb) {
    if (auto m = String(prefix)) cb.method = *m;
    used_.insert(prefix + "target");
    if (const TweenValue* t = args_.Find(prefix + "target")) {
      if (auto* g = std::get_if<GameObject*>(t)) {
        // Recorded even when the object is null, so an explicit null stays distinct from no target
        // option at all.
        cb.target = *g;
        cb.hasTarget = true;
      } else {
        WrongKind(prefix + "target", *t, "object");
      }
    }
    used_.insert(prefix + "params");
    // Vectors, point lists and colours are refused as params.
    if (const TweenValue* p = args_.Find(prefix + "params")) {
      if (auto* f = std::get_if<float>(p))
        cb.params = *f;
      else if (auto* b = std::get_if<bool>(p))
        cb.params = *b;
      else if (auto* s = std::get_if<std::string>(p))
        cb.params = *s;
      else if (auto* g = std::get_if<GameObject*>(p))
        cb.params = *g;
      else
        WrongKind(prefix + "params", *p, "number, bool, string or object");
    }
  }

  void Mark(const std::string& key) { used_.insert(key); }

  void WarnUnused() const {
    for (const auto& [key, value] : args_.Values())
      if (!used_.count(key)) Warn("unknown option '" + key + "' ignored");
  }

 private:
  TweenKind kind_;
  const TweenArgs& args_;
  GameObject& self_;
  std::set<std::string> used_;
};

}  // namespace

const char* TweenKindName(TweenKind kind) {
  switch (kind) {
    case TweenKind::MoveTo: return "MoveTo";
    case TweenKind::MoveBy: return "MoveBy";
    case TweenKind::ScaleTo: return "ScaleTo";
    case TweenKind::ScaleBy: return "ScaleBy";
    case TweenKind::RotateTo: return "RotateTo";
    case TweenKind::RotateBy: return "RotateBy";
    case TweenKind::PunchPosition: return "PunchPosition";
    case TweenKind::PunchScale: return "PunchScale";
    case TweenKind::ShakePosition: return "ShakePosition";
    case TweenKind::ValueTo: return "ValueTo";
    case TweenKind::ColorTo: return "ColorTo";
    case TweenKind::FadeTo: return "FadeTo";
  }
  return "?";
}

std::optional<TweenOptions> TweenOptions::Parse(TweenKind kind, const TweenArgs& args, GameObject& self) {
  Reader r(kind, args, self);
  TweenOptions o;
  o.kind = kind;
  if (auto v = r.String("name")) o.name = *v;
  // A negative time counts as 0, as does a negative delay below.
  if (auto v = r.Float("time")) o.time = std::max(0.0f, *v);
  if (auto v = r.Float("speed")) {
    if (*v > 0)
      o.speed = *v;
    else
      r.Warn("speed must be above 0; ignored");
  }
  if (auto v = r.Float("delay")) o.delay = std::max(0.0f, *v);
  // An unknown curve name only costs a warning: the default ease stays and the tween still runs.
  if (auto v = r.String("easetype")) {
    if (auto e = ParseEaseType(*v))
      o.ease = *e;
    else
      r.Warn("unknown easeType '" + *v + "'");
  }
  if (auto v = r.String("looptype")) {
    // The all-lower-case spelling of pingPong is accepted besides the enum's own names.
    if (auto l = EnumFromName<LoopType>(*v))
      o.loop = *l;
    else if (*v == "pingpong")
      o.loop = LoopType::pingPong;
    else
      r.Warn("unknown looptype '" + *v + "'");
  }
  if (auto v = r.Bool("islocal")) o.isLocal = *v;
  if (auto v = r.Bool("ignoretimescale")) o.ignoreTimeScale = *v;
  r.Callback("onstart", o.onStart);
  r.Callback("onupdate", o.onUpdate);
  r.Callback("oncomplete", o.onComplete);

  static const char* axes[3] = {"x", "y", "z"};
  bool usesAxes = kind == TweenKind::MoveTo || kind == TweenKind::MoveBy || kind == TweenKind::ScaleTo ||
                  kind == TweenKind::ScaleBy || kind == TweenKind::RotateTo || kind == TweenKind::RotateBy ||
                  kind == TweenKind::PunchPosition || kind == TweenKind::PunchScale ||
                  kind == TweenKind::ShakePosition;
  // Absent axes stay unset rather than 0, and hasAxis tests presence, so "x", 0 is a valid goal.
  // Other kinds do not read these keys, so an "x" given to FadeTo is reported as an unknown
  // option.
  if (usesAxes)
    for (int i = 0; i < 3; ++i) o.axis[i] = r.Float(axes[i]);
  bool hasAxis = o.axis[0] || o.axis[1] || o.axis[2];

  switch (kind) {
    case TweenKind::MoveTo: {
      r.Goal("position", o, false);
      if (auto v = r.Bool("movetopath")) o.moveToPath = *v;
      if (auto v = r.Bool("orienttopath")) o.orientToPath = *v;
      // A path may be either of two kinds of value, so it is marked by hand and looked up directly
      // instead of through Get.
      r.Mark("path");
      if (const TweenValue* p = args.Find("path")) {
        if (auto* list = std::get_if<std::vector<glm::vec3>>(p)) {
          o.path = *list;
        } else if (auto* name = std::get_if<std::string>(p)) {
          auto points = TweenPath::Points(self.world(), *name);
          // A named path that cannot be found refuses the tween, even if a position was given too.
          if (!points) return std::nullopt;
          o.path = std::move(*points);
        } else {
          r.WrongKind("path", *p, "path name or point list");
          return std::nullopt;
        }
        if (o.path.empty()) {
          r.Warn("path has no points");
          return std::nullopt;
        }
      }
      if (o.path.empty() && !o.vector && !o.goalObject && !hasAxis) {
        r.Warn("needs a position, a path or x/y/z");
        return std::nullopt;
      }
      break;
    }
    case TweenKind::ScaleTo:
    case TweenKind::RotateTo:
      r.Goal(kind == TweenKind::ScaleTo ? "scale" : "rotation", o, kind == TweenKind::RotateTo);
      if (!o.vector && !o.goalObject && !hasAxis) {
        r.Warn(kind == TweenKind::ScaleTo ? "needs a scale or x/y/z" : "needs a rotation or x/y/z");
        return std::nullopt;
      }
      break;
    case TweenKind::MoveBy:
    case TweenKind::ScaleBy:
    case TweenKind::RotateBy:
    case TweenKind::PunchPosition:
    case TweenKind::PunchScale:
    case TweenKind::ShakePosition:
      r.Goal("amount", o, kind == TweenKind::RotateBy);
      // An amount is an offset or factor, so an object is refused here although Goal accepts one.
      if (o.goalObject) {
        r.Warn("amount must be a vector or number");
        return std::nullopt;
      }
      if (!o.vector && !hasAxis) {
        r.Warn("needs an amount or x/y/z");
        return std::nullopt;
      }
      break;
    case TweenKind::ValueTo: {
      // Both are read before the test, so each wrong kind gets its own warning.
      auto from = r.Float("from"), to = r.Float("to");
      if (!from || !to) {
        r.Warn("needs from and to");
        return std::nullopt;
      }
      o.from = *from;
      o.to = *to;
      // Relies on the callbacks having been read above; without a method the value would go
      // nowhere.
      if (o.onUpdate.method.empty()) {
        r.Warn("needs onupdate to hand the value to");
        return std::nullopt;
      }
      break;
    }
    case TweenKind::ColorTo:
    case TweenKind::FadeTo:
      if (auto v = r.Bool("includechildren")) o.includeChildren = *v;
      if (kind == TweenKind::ColorTo) {
        o.color = r.Get<Color>("color", "color");
        static const char* channels[4] = {"r", "g", "b", "a"};
        for (const char* c : channels) r.Float(c);  // read below, after the table is known good
        if (!o.color && !args.Has("r") && !args.Has("g") && !args.Has("b") && !args.Has("a")) {
          r.Warn("needs a color or r/g/b/a");
          return std::nullopt;
        }
        // Single channels are kept as a partial colour; NaN marks "leave as is".
        if (!o.color) {
          // Hash("a", 0) gives {NaN, NaN, NaN, 0}, which sets alpha alone. NaN is not equal to
          // itself, so code reading this colour has to test with std::isnan.
          Color c{NAN, NAN, NAN, NAN};
          if (auto* v = args.Get<float>("r")) c.r = *v;
          if (auto* v = args.Get<float>("g")) c.g = *v;
          if (auto* v = args.Get<float>("b")) c.b = *v;
          if (auto* v = args.Get<float>("a")) c.a = *v;
          o.color = c;
        }
      } else {
        o.alpha = r.Float("alpha");
        // "amount" is read only when "alpha" gave no number, so a table with both reports "amount"
        // as unknown.
        if (!o.alpha) o.alpha = r.Float("amount");
        if (!o.alpha) {
          r.Warn("needs an alpha");
          return std::nullopt;
        }
      }
      break;
  }
  // Reached only on success: a refused tween returns earlier, when some of its keys may not have
  // been read yet.
  r.WarnUnused();
  return o;
}

}  // namespace dino
