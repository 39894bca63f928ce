/*
 * Looks up what Register stored, a decoder by kind or a kind by C++ type, and reports a miss as
 * nullptr or nullopt.
 */
#include "platform/assets/BundleDecoders.h"

namespace dino {

const BundleDecoders::Entry* BundleDecoders::Find(std::string_view kind) const {
  auto it = decoders_.find(kind);
  return it == decoders_.end() ? nullptr : &it->second;
}

std::optional<std::string> BundleDecoders::KindOf(std::type_index type) const {
  auto it = types_.find(type);
  if (it == types_.end()) return std::nullopt;
  return it->second;
}

}  // namespace dino
