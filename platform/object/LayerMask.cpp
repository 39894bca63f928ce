/*
 * Turns layer names into bit masks, for code through a layer table and for data files through the
 * field codec. Lookups from code skip an unknown name with a warning; loading reports it as a
 * failure.
 */
#include "platform/object/LayerMask.h"

#include <string>

#include "platform/object/World.h"

namespace dino {

uint32_t LayerMask::GetMask(const LayerTable& table, std::initializer_list<std::string_view> names) {
  // Names on layers 3 and 5 give 8 | 32 = 40; an empty list gives 0.
  uint32_t mask = 0;
  for (auto n : names) {
    int l = table.NameToLayer(n);
    if (l < 0)
      Log::Warning("LayerMask: unknown layer '" + std::string(n) + "'");
    else
      mask |= 1u << l;
  }
  return mask;
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  World* w = World::Current();
  return w ? GetMask(w->Layers(), names) : 0;
}

int LayerMask::NameToLayer(std::string_view name) {
  World* w = World::Current();
  return w ? w->Layers().NameToLayer(name) : -1;
}

void FieldCodec<LayerMask>::Load(LayerMask& v, const Json& j, LoadContext& ctx) {
  if (j.is_number_unsigned() || j.is_number_integer()) {
    // Read as signed 64-bit first, so -1 becomes all 32 bits set.
    v.bits = static_cast<uint32_t>(j.get<int64_t>());
    return;
  }
  if (!j.is_array()) ctx.Fail("expected a list of layer names");
  v.bits = 0;
  for (const auto& item : j) {
    if (!item.is_string()) ctx.Fail("expected a layer name");
    std::string name = item.get<std::string>();
    if (name == "Everything") {
      v.bits = 0xFFFFFFFFu;
    } else if (name == "Nothing") {
      // Adds no bits but clears none either: "Everything" followed by "Nothing" still means
      // everything.
      continue;
    } else {
      int layer = ctx.world->Layers().NameToLayer(name);
      if (layer < 0) ctx.Fail("unknown layer '" + name + "'");
      v.bits |= 1u << layer;
    }
  }
}

}  // namespace dino
