/*
 * Translates layer names into indices and bit masks. Names on layers 3 and 5 give 8 | 32 = 40.
 * Without a current world the mask is 0, which matches no layer, and the index is -1.
 */
#include "platform/physics/LayerMask.h"

#include <string>

#include "platform/object/World.h"

namespace dino {

uint32_t LayerMask::GetMask(const LayerTable& table, std::initializer_list<std::string_view> names) {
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

}  // namespace dino
