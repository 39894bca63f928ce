/*
 * Turns JSON text into a SkeletonData and checks it on the way. Load finds and reads the file,
 * Parse parses the text and runs a Reader, and the Reader fills one data object in a fixed order:
 * bones, slots, skins, animations. The order matters because each section looks up names stored by
 * earlier ones. Checks throw through Fail; Parse catches, logs one line and returns nullptr, so a
 * half-filled object never reaches the caller.
 */
#include "platform/render/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "platform/assets/Resources.h"
#include "platform/data/DataError.h"
#include "platform/data/Json.h"
#include "platform/object/Log.h"

namespace dino {

namespace {

// Being noreturn lets ParseColor and ParseCurve end in a call to it without returning a value.
[[noreturn]] void Fail(const std::string& message) { throw DataError(message); }

// Also refuses a value that is not an object, so callers can use find on it afterwards. The where
// text goes in front of the message to tell the user which part of the file is meant.
void CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed, const std::string& where) {
  if (!object.is_object()) Fail(where + ": expected an object");
  for (auto& [key, value] : object.items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) Fail(where + ": unknown field '" + key + "'");
}

// A missing key gives the fallback, but a null is an error here, unlike in Text.
float Number(const Json& object, const char* key, float fallback, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number()) Fail(where + ": '" + key + "' must be a number");
  return it->get<float>();
}

// Missing and null count as the same thing: an error when the field is required, otherwise an
// empty string, which callers take as "no parent" or "no attachment".
std::string Text(const Json& object, const char* key, const std::string& where, bool required) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) {
    if (required) Fail(where + ": '" + key + "' is missing");
    return {};
  }
  if (!it->is_string()) Fail(where + ": '" + key + "' must be a string");
  return it->get<std::string>();
}

// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
Color ParseColor(const Json& j, const std::string& where) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    int n = 0;
    // sscanf returns how many channels it converted. The long form has 1 taken off, so one test
    // for 3 serves both forms; any other length leaves n at 0 and fails. For example "#8fd14f80"
    // converts 143, 209, 79 and 128, so n is 4 - 1 = 3 and alpha becomes 128 / 255, about 0.5.
    if (s.size() == 7 && s[0] == '#')
      n = std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b);
    else if (s.size() == 9 && s[0] == '#')
      n = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) - 1;
    if (n != 3) Fail(where + ": bad colour '" + s + "'");
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha stays 1 when the list has only three channels.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) Fail(where + ": colour channels must be numbers");
      c[i] = j[i].get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
  }
  Fail(where + ": a colour is \"#rrggbb\" or [r, g, b, a]");
}

Curve ParseCurve(const Json& key, const std::string& where) {
  Curve curve;
  auto it = key.find("curve");
  if (it == key.end()) return curve;
  if (it->is_string()) {
    std::string name = it->get<std::string>();
    if (name == "linear") return curve;
    if (name == "stepped") {
      curve.type = CurveType::Stepped;
      return curve;
    }
    Fail(where + ": unknown curve '" + name + "'");
  }
  if (it->is_array() && it->size() == 4) {
    float c[4];
    for (int i = 0; i < 4; ++i) {
      if (!(*it)[i].is_number()) Fail(where + ": bezier controls must be numbers");
      c[i] = (*it)[i].get<float>();
    }
    // With x controls in 0..1 the curve's x rises with its parameter, which the bisection in
    // Curve::Apply relies on. The y controls are free, so a curve may overshoot: [0.3, 1.5, 0.7,
    // 1] goes above 1 before it settles.
    if (c[0] < 0 || c[0] > 1 || c[2] < 0 || c[2] > 1) Fail(where + ": bezier x controls must be within 0..1");
    curve.type = CurveType::Bezier;
    curve.cx1 = c[0], curve.cy1 = c[1], curve.cx2 = c[2], curve.cy2 = c[3];
    return curve;
  }
  Fail(where + ": a curve is \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
}

// Key times must rise strictly; returns the time.
float KeyTime(const Json& key, float previous, size_t index, const std::string& where) {
  auto it = key.find("time");
  // A missing time counts as 0, so only the first key can leave it out: for a later key, 0 is
  // never after the key before it.
  float time = 0;
  if (it != key.end()) {
    if (!it->is_number()) Fail(where + ": 'time' must be a number");
    time = it->get<float>();
  }
  if (time < 0) Fail(where + ": key " + std::to_string(index) + " has a negative time");
  // The first key is exempt because previous also starts at 0, and a first key at time 0 must
  // pass. Times 0, 0.5, 0.5 fail at key 2, so two neighbouring keys always have a span above zero
  // between them.
  if (index > 0 && time <= previous)
    Fail(where + ": key " + std::to_string(index) + " at " + std::to_string(time) + " s is not after the key before it");
  return time;
}

// Hands back the same list so that it can stand directly in a range-for. The reference points into
// the parsed document. Since an empty list is refused, a bone timeline that gets stored has at
// least one key.
const Json& KeyList(const Json& j, const std::string& where) {
  if (!j.is_array() || j.empty()) Fail(where + ": expected a non-empty list of keys");
  return j;
}

// Serves a single file: data_ is filled by Read and then shared with the caller, so a second Read
// would add to an object already handed out.
class Reader {
 public:
  explicit Reader(const std::string& name) { data_->name = name; }

  std::shared_ptr<SkeletonData> Read(const Json& root) {
    CheckKeys(root, {"bones", "slots", "skins", "animations"}, "file");
    ReadBones(root);
    ReadSlots(root);
    ReadSkins(root);
    // Slots name their set-up attachments before any skin has been read, so this check has to wait
    // until the skins are in.
    CheckSetupAttachments();
    ReadAnimations(root);
    return data_;
  }

 private:
  void ReadBones(const Json& root) {
    auto it = root.find("bones");
    if (it == root.end() || !it->is_array() || it->empty()) Fail("'bones' must list at least one bone");
    for (const Json& j : *it) {
      // Until the name is known, messages identify the bone by its index in the list.
      std::string where = "bone " + std::to_string(data_->bones.size());
      CheckKeys(j, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"}, where);
      BoneData bone;
      bone.name = Text(j, "name", where, true);
      where = "bone '" + bone.name + "'";
      if (data_->FindBone(bone.name) >= 0) Fail(where + " is listed twice");
      std::string parent = Text(j, "parent", where, false);
      if (!parent.empty()) {
        // FindBone sees only the bones stored so far, without this one. A parent's index is
        // therefore always lower than its child's, and loops or a bone that is its own parent
        // cannot occur. With "root" then "body" under it, body is stored at index 1 with parent 0.
        bone.parent = data_->FindBone(parent);
        if (bone.parent < 0) Fail(where + ": parent '" + parent + "' is unknown (parents are listed first)");
      } else if (!data_->bones.empty()) {
        // Together with the parent check this leaves exactly one root, at index 0.
        Fail(where + ": only the first bone may have no parent");
      }
      bone.x = Number(j, "x", 0, where);
      bone.y = Number(j, "y", 0, where);
      bone.rotation = Number(j, "rotation", 0, where);
      bone.scaleX = Number(j, "scaleX", 1, where);
      bone.scaleY = Number(j, "scaleY", 1, where);
      bone.length = Number(j, "length", 0, where);
      data_->bones.push_back(std::move(bone));
    }
  }

  void ReadSlots(const Json& root) {
    auto it = root.find("slots");
    // Slots, skins and animations may be left out; only the bones are required.
    if (it == root.end()) return;
    if (!it->is_array()) Fail("'slots' must be a list");
    for (const Json& j : *it) {
      std::string where = "slot " + std::to_string(data_->slots.size());
      CheckKeys(j, {"name", "bone", "attachment", "color"}, where);
      SlotData slot;
      slot.name = Text(j, "name", where, true);
      where = "slot '" + slot.name + "'";
      if (data_->FindSlot(slot.name) >= 0) Fail(where + " is listed twice");
      std::string bone = Text(j, "bone", where, true);
      // The bone is stored as an index, which stays right because no bones are added or moved
      // after ReadBones.
      slot.bone = data_->FindBone(bone);
      if (slot.bone < 0) Fail(where + ": unknown bone '" + bone + "'");
      slot.attachment = Text(j, "attachment", where, false);
      if (auto c = j.find("color"); c != j.end()) slot.color = ParseColor(*c, where);
      data_->slots.push_back(std::move(slot));
    }
  }

  void ReadSkins(const Json& root) {
    auto it = root.find("skins");
    if (it == root.end()) return;
    if (!it->is_object()) Fail("'skins' must map skin names to slots");
    for (auto& [skinName, slots] : it->items()) {
      std::string where = "skin '" + skinName + "'";
      if (!slots.is_object()) Fail(where + ": expected slot names");
      Skin skin;
      skin.name = skinName;
      // Sized for all slots of the skeleton, so the index found below is always in range. A slot
      // the skin does not mention keeps an empty map, and Find gives nullptr for it.
      skin.slots.resize(data_->slots.size());
      for (auto& [slotName, attachments] : slots.items()) {
        int slot = data_->FindSlot(slotName);
        if (slot < 0) Fail(where + ": unknown slot '" + slotName + "'");
        if (!attachments.is_object()) Fail(where + ", slot '" + slotName + "': expected attachment names");
        for (auto& [attachmentName, j] : attachments.items()) {
          std::string at = where + ", attachment '" + attachmentName + "'";
          CheckKeys(j, {"sprite", "x", "y", "rotation", "scaleX", "scaleY", "width", "height", "color"}, at);
          SpriteAttachment a;
          a.name = attachmentName;
          a.sprite = Text(j, "sprite", at, true);
          // A refused path fails the whole file at load, before anything tries to open the
          // picture.
          if (!Resources::IsSafePath(a.sprite)) Fail(at + ": bad sprite path '" + a.sprite + "'");
          a.offset = {Number(j, "x", 0, at), Number(j, "y", 0, at)};
          a.rotation = Number(j, "rotation", 0, at);
          a.scale = {Number(j, "scaleX", 1, at), Number(j, "scaleY", 1, at)};
          a.size = {Number(j, "width", 0, at), Number(j, "height", 0, at)};
          if (auto c = j.find("color"); c != j.end()) a.color = ParseColor(*c, at);
          skin.slots[slot].emplace(attachmentName, std::move(a));
        }
      }
      data_->skins.push_back(std::move(skin));
    }
    // Moves "default" to the front and keeps the others in their order: a, default, b becomes
    // default, a, b. Without a default skin nothing moves.
    std::stable_partition(data_->skins.begin(), data_->skins.end(), [](const Skin& s) { return s.name == "default"; });
  }

  // One skin is enough, so skins need not all carry the same attachments. In a skin without it,
  // Find returns nullptr.
  bool AnySkinHas(int slot, const std::string& attachment) const {
    for (const Skin& skin : data_->skins)
      if (skin.Find(slot, attachment)) return true;
    return false;
  }

  void CheckSetupAttachments() const {
    for (size_t i = 0; i < data_->slots.size(); ++i) {
      const SlotData& slot = data_->slots[i];
      // An empty name means the slot starts out showing nothing, so there is no attachment to look
      // for.
      if (!slot.attachment.empty() && !AnySkinHas(static_cast<int>(i), slot.attachment))
        Fail("slot '" + slot.name + "': no skin has attachment '" + slot.attachment + "'");
    }
  }

  void ReadAnimations(const Json& root) {
    auto it = root.find("animations");
    if (it == root.end()) return;
    if (!it->is_object()) Fail("'animations' must map names to animations");
    for (auto& [name, j] : it->items()) {
      std::string where = "animation '" + name + "'";
      CheckKeys(j, {"bones", "slots"}, where);
      // The duration starts at 0 and both timeline readers raise it to their latest key. Bone keys
      // up to 0.5 and colour keys up to 0.8 give 0.8; an animation without keys stays at 0.
      Animation animation;
      animation.name = name;
      if (auto bones = j.find("bones"); bones != j.end()) ReadBoneTimelines(*bones, animation, where);
      if (auto slots = j.find("slots"); slots != j.end()) ReadSlotTimelines(*slots, animation, where);
      data_->animations.push_back(std::move(animation));
    }
  }

  void ReadBoneTimelines(const Json& bones, Animation& animation, const std::string& where) {
    if (!bones.is_object()) Fail(where + ": 'bones' must map bone names to timelines");
    for (auto& [boneName, timelines] : bones.items()) {
      int bone = data_->FindBone(boneName);
      if (bone < 0) Fail(where + ": unknown bone '" + boneName + "'");
      std::string at = where + ", bone '" + boneName + "'";
      CheckKeys(timelines, {"rotate", "translate", "scale"}, at);
      // Each kind becomes a timeline of its own, so a bone with both rotate and scale keys adds
      // two entries with the same bone index.
      for (auto& [kind, keys] : timelines.items()) {
        BoneTimeline timeline;
        timeline.bone = bone;
        // CheckKeys has let only three kinds through, so whatever is neither rotate nor translate
        // is scale. A new kind has to be added in both places.
        timeline.property = kind == "rotate"      ? BoneProperty::Rotate
                            : kind == "translate" ? BoneProperty::Translate
                                                  : BoneProperty::Scale;
        std::string keysAt = at + " " + kind;
        float previous = 0;
        for (const Json& k : KeyList(keys, keysAt)) {
          // The number of keys stored so far is the index of this one; KeyTime needs it to
          // recognise the first key.
          size_t index = timeline.keys.size();
          if (timeline.property == BoneProperty::Rotate)
            CheckKeys(k, {"time", "angle", "curve"}, keysAt);
          else
            CheckKeys(k, {"time", "x", "y", "curve"}, keysAt);
          BoneKey key;
          // previous is updated in the same step, so the next key is compared with this one.
          key.time = previous = KeyTime(k, previous, index, keysAt);
          // The value that changes nothing: 0 for translation, which is added, and 1 for scale,
          // which is multiplied. A scale key that gives only "x": 2 doubles the width and leaves y
          // at 1.
          float neutral = timeline.property == BoneProperty::Scale ? 1.f : 0.f;
          if (timeline.property == BoneProperty::Rotate) {
            key.x = Number(k, "angle", 0, keysAt);
          } else {
            key.x = Number(k, "x", neutral, keysAt);
            key.y = Number(k, "y", neutral, keysAt);
          }
          key.curve = ParseCurve(k, keysAt);
          animation.duration = std::max(animation.duration, key.time);
          timeline.keys.push_back(key);
        }
        animation.bones.push_back(std::move(timeline));
      }
    }
  }

  void ReadSlotTimelines(const Json& slots, Animation& animation, const std::string& where) {
    if (!slots.is_object()) Fail(where + ": 'slots' must map slot names to timelines");
    for (auto& [slotName, timelines] : slots.items()) {
      int slot = data_->FindSlot(slotName);
      if (slot < 0) Fail(where + ": unknown slot '" + slotName + "'");
      std::string at = where + ", slot '" + slotName + "'";
      CheckKeys(timelines, {"attachment", "color"}, at);
      // Attachment and colour keys of a slot share one entry, unlike bones, where each kind gets
      // its own. Either list may stay empty.
      SlotTimeline timeline;
      timeline.slot = slot;
      if (auto keys = timelines.find("attachment"); keys != timelines.end()) {
        std::string keysAt = at + " attachment";
        float previous = 0;
        for (const Json& k : KeyList(*keys, keysAt)) {
          CheckKeys(k, {"time", "name"}, keysAt);
          AttachmentKey key;
          key.time = previous = KeyTime(k, previous, timeline.attachments.size(), keysAt);
          // The name is optional: missing, null or empty all store an empty name, which hides the
          // slot from this key on and needs no skin.
          key.name = Text(k, "name", keysAt, false);
          if (!key.name.empty() && !AnySkinHas(slot, key.name))
            Fail(keysAt + ": no skin has attachment '" + key.name + "'");
          animation.duration = std::max(animation.duration, key.time);
          timeline.attachments.push_back(std::move(key));
        }
      }
      if (auto keys = timelines.find("color"); keys != timelines.end()) {
        std::string keysAt = at + " color";
        // Starts from 0 again, since the colour keys are ordered on their own and may share times
        // with the attachment keys.
        float previous = 0;
        for (const Json& k : KeyList(*keys, keysAt)) {
          CheckKeys(k, {"time", "color", "curve"}, keysAt);
          ColorKey key;
          key.time = previous = KeyTime(k, previous, timeline.colors.size(), keysAt);
          auto c = k.find("color");
          // There is no neutral colour to fall back on, so unlike the numbers of a bone key this
          // field must be given.
          if (c == k.end()) Fail(keysAt + ": 'color' is missing");
          key.color = ParseColor(*c, keysAt);
          key.curve = ParseCurve(k, keysAt);
          animation.duration = std::max(animation.duration, key.time);
          timeline.colors.push_back(key);
        }
      }
      animation.slots.push_back(std::move(timeline));
    }
  }

  // Held by shared_ptr so that the result outlives the Reader. If a check throws, the Reader is
  // destroyed with the only reference and the partial data goes with it.
  std::shared_ptr<SkeletonData> data_ = std::make_shared<SkeletonData>();
};

}  // namespace

std::shared_ptr<SkeletonData> SkeletonJson::Parse(std::string_view text, const std::string& name) {
  std::string error;
  // Bad syntax is reported through the empty result and the error text, separately from the
  // content checks below, which throw.
  auto json = ParseJson(text, &error);
  if (!json) {
    Log::Error("Skeleton " + name + ": " + error);
    return nullptr;
  }
  try {
    // The Reader is a temporary; the pointer it returns keeps the data alive after it is gone.
    return Reader(name).Read(*json);
  } catch (const std::exception& e) {
    // DataError from the checks, or a JSON type error from a value of the wrong kind.
    Log::Error("Skeleton " + name + ": " + e.what());
    return nullptr;
  }
}

std::shared_ptr<SkeletonData> SkeletonJson::Load(const Resources& resources, const std::string& path) {
  // From here on messages name the resolved file instead of the resource path that was asked for.
  auto file = resources.Resolve(path, {".skel.json"});
  if (!file) return nullptr;
  auto text = ReadTextFile(*file);
  if (!text) {
    Log::Error("Skeleton " + *file + ": cannot be read");
    return nullptr;
  }
  return Parse(*text, *file);
}

}  // namespace dino
