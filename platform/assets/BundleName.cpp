/*
 * Writes asset names as file names and checks whether a name could have been written that way;
 * both functions share IsReserved, so they agree on the character set.
 */
#include "platform/assets/BundleName.h"

namespace dino {

namespace {

bool IsReserved(unsigned char c) {
  constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
  return c < 32 || c > 126 || kReserved.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string BundleNameOf(std::string_view assetName) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(assetName.size() * 2);
  for (char ch : assetName) {
    // Without the cast, a byte above 127 could be negative and c >> 4 would index outside kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (c == ' ') {
      out += '+';
    } else if (IsReserved(c)) {
      // The '%' of the escape is dropped straight away.
      out += kHex[c >> 4];
      // '/' is 0x2f and becomes "2f"; a literal '+' becomes "2b", which leaves '+' itself to mean
      // a space.
      out += kHex[c & 0xf];
    } else {
      out += ch;
    }
  }
  return out;
}

bool IsBundleName(std::string_view name) {
  if (name.empty()) return false;
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    // '+' is reserved but must pass, since it stands for a space. A space is not in the reserved
    // set, so it needs its own test.
    if (c != '+' && (c == ' ' || IsReserved(c))) return false;
  }
  return true;
}

}  // namespace dino
