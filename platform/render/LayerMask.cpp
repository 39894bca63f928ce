/*
 * Reads a layer mask from a number or from a list of layer names resolved through the world.
 */
#include "platform/render/LayerMask.h"

#include "platform/object/World.h"

namespace dino {

void FieldCodec<LayerMask>::Load(LayerMask& v, const Json& j, LoadContext& ctx) {
  if (j.is_number_unsigned() || j.is_number_integer()) {
    // Going through a signed 64-bit value lets -1 become a mask with every bit set.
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
      continue;
    } else {
      int layer = ctx.world->Layers().NameToLayer(name);
      if (layer < 0) ctx.Fail("unknown layer '" + name + "'");
      // Names accumulate: layers 1 and 3 give 2 | 8 = 10.
      v.bits |= 1u << layer;
    }
  }
}

}  // namespace dino
