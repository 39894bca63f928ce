#pragma once
// A set of object layers (one bit per layer 0..31), for physics queries and camera culling.
// In data files: a list of layer names ("Everything" and "Nothing" allowed) or a number.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/data/Fields.h"

namespace dino {

class LayerTable;

struct LayerMask {
  uint32_t bits = 0xFFFFFFFFu;

  static LayerMask Everything() { return {0xFFFFFFFFu}; }
  static LayerMask Nothing() { return {0u}; }
  bool Contains(int layer) const { return Contains(bits, layer); }
  friend bool operator==(const LayerMask&, const LayerMask&) = default;

  // The bits of the named layers; unknown names are left out (with a warning).
  static uint32_t GetMask(const LayerTable& table, std::initializer_list<std::string_view> names);
  // The same against the current world.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static int NameToLayer(std::string_view name);
  static bool Contains(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }
};

template <>
struct FieldCodec<LayerMask> {
  static void Load(LayerMask& v, const Json& j, LoadContext& ctx);
  static Json Dump(const LayerMask& v) { return Json(v.bits); }
};

}  // namespace dino
