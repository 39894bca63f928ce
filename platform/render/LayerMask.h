#pragma once
// A set of object layers (one bit per layer 0..31). In data files: a list of layer names
// ("Everything" and "Nothing" allowed) or a number.
#include <cstdint>

#include "platform/data/Fields.h"

namespace dino {

struct LayerMask {
  uint32_t bits = 0xFFFFFFFFu;

  static LayerMask Everything() { return {0xFFFFFFFFu}; }
  static LayerMask Nothing() { return {0u}; }
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u); }
  friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

template <>
struct FieldCodec<LayerMask> {
  static void Load(LayerMask& v, const Json& j, LoadContext& ctx);
  static Json Dump(const LayerMask& v) { return Json(v.bits); }
};

}  // namespace dino
