#pragma once
// Named layers (up to 32).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dino {

class LayerTable {
 public:
  LayerTable();
  // -1 when no layer has the name.
  int NameToLayer(std::string_view name) const;
  const std::string& LayerToName(int layer) const;
  void SetName(int layer, std::string name);
  // Mask of the named layers; unknown names are left out.
  uint32_t Mask(std::initializer_list<std::string_view> names) const;

 private:
  std::array<std::string, 32> names_;
};

}  // namespace dino
