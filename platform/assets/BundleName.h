#pragma once
// Bundle file names: an asset name escaped as in a URL, then with every '%' removed, so
// "Lock/NumLockView" is packed as "Lock2fNumLockView". The packer and the loaders must agree.
#include <string>
#include <string_view>

namespace dino {

std::string BundleNameOf(std::string_view assetName);
// True when `name` is one BundleNameOf can write: not empty, and only characters it leaves
// as they are or writes itself (so no '/', '\\', '%' or space can take it out of its folder).
bool IsBundleName(std::string_view name);

}  // namespace dino
