#pragma once
// Layer masks by name, against a world's layer table.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace dino {

class LayerTable;

class LayerMask {
 public:
  // Unknown names are left out (with a warning).
  static uint32_t GetMask(const LayerTable& table, std::initializer_list<std::string_view> names);
  // The same against the current world.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static int NameToLayer(std::string_view name);
  static bool Contains(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }
};

}  // namespace dino
