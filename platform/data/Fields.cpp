/*
 * Implements the parts of field loading that need no template: walking a JSON object against a
 * field list, reading number groups and colours, and reading object references and named messages.
 * Load keeps ctx.field at the full name of the value being read, so a Fail deeper down reports the
 * right place. Object references are only queued here and are bound when the context's fixups run.
 */
#include "platform/data/Fields.h"

#include <cstdlib>

#include "platform/object/World.h"

namespace dino {

AssetCache& AssetsOf(World& world) { return world.Assets(); }

void FailMissingAsset(const LoadContext& ctx, const std::string& path) {
  if (ctx.world && ctx.world->loading.nestedError) {
    // Taken out and cleared before throwing, so a later missing asset does not report the same
    // nested error again.
    std::string nested = std::move(*ctx.world->loading.nestedError);
    ctx.world->loading.nestedError.reset();
    throw DataError(nested);
  }
  ctx.Fail("missing asset '" + path + "'");
}

const FieldInfo* FieldList::Find(std::string_view name) const {
  for (auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

const MethodInfo* FieldList::FindMethod(std::string_view name) const {
  for (auto& m : methods_)
    if (m.name == name) return &m;
  return nullptr;
}

void FieldList::Load(void* obj, const Json& object, LoadContext& ctx, std::initializer_list<std::string_view> skip) const {
  // The name of the enclosing value, if there is one: base "spawns[2]" and key "speed" give
  // "spawns[2].speed". It is put back at the end for the caller's next field.
  std::string base = ctx.field;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    bool skipped = false;
    for (auto s : skip) skipped = skipped || key == s;
    if (skipped) continue;
    // Reuses the buffer: no allocation per field.
    ctx.field.assign(base);
    if (!base.empty()) ctx.field += '.';
    ctx.field += key;
    const FieldInfo* f = Find(key);
    if (!f) ctx.Fail("unknown field");
    f->load(obj, it.value(), ctx);
  }
  ctx.field.assign(base);
}

void FieldList::Clone(void* dst, const void* src, const CloneContext& ctx) const {
  for (auto& f : fields_) f.clone(dst, src, ctx);
}

Json FieldList::Dump(const void* obj) const {
  Json out = Json::object();
  for (auto& f : fields_) out[f.name] = f.dump(obj);
  return out;
}

// Accepts a list or an object with one-letter keys. Slots that the input does not mention keep
// what the caller put there, which is how defaults work. With names "xyz", {"y": 2} sets only
// out[1]; minCount applies to lists only. names needs at least count characters.
void LoadFloats(float* out, int count, int minCount, const Json& j, LoadContext& ctx, const char* names) {
  if (j.is_array()) {
    if (static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > count)
      ctx.Fail("expected " + std::to_string(minCount) + " to " + std::to_string(count) + " numbers");
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) ctx.Fail("expected numbers");
      out[i] = j[i].get<float>();
    }
    return;
  }
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      int index = -1;
      for (int i = 0; i < count; ++i)
        if (it.key().size() == 1 && it.key()[0] == names[i]) index = i;
      if (index < 0) ctx.Fail("unknown component '" + it.key() + "'");
      if (!it.value().is_number()) ctx.Fail("expected numbers");
      out[index] = it.value().get<float>();
    }
    return;
  }
  ctx.Fail("expected a list of numbers");
}

void FieldCodec<Color>::Load(Color& v, const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) ctx.Fail("expected #rrggbb or #rrggbbaa");
    if (s[0] != '#') ctx.Fail("expected #rrggbb or #rrggbbaa");
    // Checked up front because strtol would stop silently at a bad digit and return a partial
    // value.
    for (size_t i = 1; i < s.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) ctx.Fail("bad hex digit in colour");
    // Two hex digits to 0..1: "#ff8000" gives 1, 128/255 (about 0.5) and 0, with alpha 1 as no
    // fourth pair follows.
    auto byte = [&](size_t at) { return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0f; };
    v = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    return;
  }
  // Alpha stays 1 when a list has just three numbers.
  float c[4] = {1, 1, 1, 1};
  LoadFloats(c, 4, 3, j, ctx, "rgba");
  v = {c[0], c[1], c[2], c[3]};
}

void FieldCodec<Ref<GameObject>>::Load(Ref<GameObject>& v, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.Reset();
    return;
  }
  if (!j.is_string()) ctx.Fail("expected an object path");
  // The fixup writes through this pointer later, so the field must not move or be destroyed before
  // fixups run.
  auto* target = &v;
  ctx.DeferResolve(j.get<std::string>(), [target](GameObject& obj, const LoadContext&) { target->Reset(&obj); });
}

void FieldCodec<NamedMessage>::Load(NamedMessage& v, const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    v.method = j.get<std::string>();
    // Without a target, Send calls the method on the sender.
    v.target.Reset();
    return;
  }
  if (!j.is_object() || !j.contains("method") || !j["method"].is_string())
    ctx.Fail("expected \"Method\" or {\"target\": path, \"method\": name}");
  v.method = j["method"].get<std::string>();
  if (j.contains("target")) FieldCodec<Ref<GameObject>>::Load(v.target, j["target"], ctx);
}

bool NamedMessage::Send(GameObject& self, const MessageArg& arg) const {
  if (method.empty()) return false;
  // A target that was never set means the sender; one that was set but has since gone means no
  // call and a false result, not a fallback to the sender.
  GameObject* to = target.WasSet() ? target.Get() : &self;
  if (!to) return false;
  return to->SendMessage(method, arg);
}

}  // namespace dino
