/*
 * Performs the RSA public operation on sealed data with its own fixed-size big-number arithmetic.
 * Decipher cuts the input into blocks, raises each with PowMod, and joins what DecodeText makes of
 * the results. The helpers under PowMod rely on one rule: running values stay below the modulus,
 * so a single subtraction always brings a doubled or added value back into range.
 */
#include "core/PublicKeyDecipher.h"

#include <algorithm>

namespace dino {

// Exponent and Modulus read this at fixed offsets, and 20 + 256 bytes fill it exactly; a key of
// another length also needs a new blockSize and kLimbs.
const std::array<uint8_t, 276> PublicKeyDecipher::keyBlob = {
    0x06, 0x02, 0x00, 0x00, 0x00, 0xa4, 0x00, 0x00, 0x52, 0x53, 0x41, 0x31, 0x00, 0x08, 0x00, 0x00,
    0x01, 0x00, 0x01, 0x00, 0x71, 0x32, 0x29, 0xeb, 0xba, 0x89, 0x09, 0xd8, 0x0b, 0xa8, 0xec, 0x32,
    0x84, 0x05, 0xff, 0x1d, 0x12, 0x8f, 0x2e, 0x01, 0xe5, 0xe1, 0x68, 0x57, 0x15, 0x7a, 0x88, 0x12,
    0xf6, 0xb0, 0x56, 0x0d, 0x7a, 0xf8, 0x15, 0x87, 0x74, 0x28, 0xd4, 0xa8, 0x03, 0x04, 0xdd, 0xbb,
    0x5f, 0xa2, 0x3d, 0x2f, 0x91, 0xb4, 0x67, 0x1f, 0xdf, 0xc2, 0x4f, 0x3d, 0xe6, 0x56, 0x75, 0xc9,
    0xf8, 0xbd, 0xfc, 0xf9, 0xc9, 0x52, 0xdb, 0x90, 0x4c, 0xbd, 0xad, 0x8c, 0x6b, 0x1c, 0x11, 0xbb,
    0x64, 0x4b, 0x01, 0xc5, 0x95, 0x95, 0xd6, 0x3b, 0x71, 0x11, 0x2c, 0xed, 0x72, 0x0c, 0xa9, 0x92,
    0xb9, 0x7c, 0x4a, 0xe5, 0x8e, 0x62, 0xf7, 0x78, 0xf0, 0xce, 0xdd, 0xaf, 0x86, 0x2f, 0x99, 0xc5,
    0xb3, 0x7d, 0x57, 0xd9, 0x8b, 0xc0, 0x9a, 0x4b, 0x4c, 0x12, 0x3b, 0xb7, 0xeb, 0x34, 0x90, 0x2e,
    0xe9, 0x53, 0x58, 0x0f, 0x64, 0xa3, 0xe5, 0x97, 0x96, 0x14, 0xdd, 0xce, 0x28, 0x19, 0xe9, 0x00,
    0x68, 0x8d, 0x61, 0xcb, 0xad, 0x4a, 0xfc, 0x2a, 0x30, 0xc1, 0x9d, 0x73, 0x40, 0xcb, 0xac, 0x03,
    0x29, 0xff, 0x6c, 0xd8, 0x9b, 0x91, 0x43, 0x31, 0xcf, 0xb2, 0xe7, 0xe7, 0xf4, 0xc2, 0xaa, 0x05,
    0x73, 0x40, 0xf8, 0x64, 0x69, 0xc8, 0x74, 0x6f, 0xbb, 0x49, 0xf8, 0x62, 0x51, 0x7f, 0xc1, 0xbb,
    0x10, 0x2b, 0x0b, 0x30, 0x10, 0x42, 0x47, 0xb2, 0x88, 0x60, 0x11, 0xb4, 0x90, 0x77, 0x85, 0xab,
    0x89, 0x93, 0x91, 0xec, 0x07, 0x82, 0xec, 0xe7, 0x2d, 0x20, 0xec, 0xf7, 0x41, 0x37, 0x9b, 0xab,
    0x39, 0x1e, 0xdc, 0x5b, 0x13, 0x82, 0x4a, 0x1c, 0x66, 0xb0, 0x01, 0xce, 0x93, 0x35, 0x44, 0x06,
    0xa8, 0xe5, 0x16, 0x05, 0x6d, 0xbc, 0xc8, 0x69, 0x0f, 0x6c, 0x69, 0xc6, 0x16, 0x5d, 0xbb, 0x34,
    0x3a, 0x81, 0x45, 0xc6,
};

namespace {

// A number below 2^2112 in 64-bit limbs, least significant first: room for the 2048-bit
// modulus and the doubling step of the modular product.
constexpr size_t kLimbs = 33;
using Number = std::array<uint64_t, kLimbs>;

// Takes at most 264 bytes, the room in 33 limbs. The bytes 01 02 land at bits 8 and 0 of limb 0,
// giving 258.
Number FromBigEndian(std::span<const uint8_t> bytes) {
  Number n{};
  for (size_t i = 0; i < bytes.size(); ++i) {
    size_t bit = (bytes.size() - 1 - i) * 8;
    n[bit / 64] |= static_cast<uint64_t>(bytes[i]) << (bit % 64);
  }
  return n;
}

// Keeps the low 2048 bits only, which loses nothing for a value already reduced by the modulus.
std::array<uint8_t, PublicKeyDecipher::blockSize> ToBigEndian(const Number& n) {
  std::array<uint8_t, PublicKeyDecipher::blockSize> out{};
  for (size_t i = 0; i < out.size(); ++i) {
    size_t bit = (out.size() - 1 - i) * 8;
    out[i] = static_cast<uint8_t>(n[bit / 64] >> (bit % 64));
  }
  return out;
}

bool AtLeast(const Number& a, const Number& b) {
  // The highest limb that differs decides; equal numbers count as at least, so a value equal to
  // the modulus is reduced to zero.
  for (size_t i = kLimbs; i-- > 0;)
    if (a[i] != b[i]) return a[i] > b[i];
  return true;
}

// Needs a to be at least b, or the result wraps around.
void Subtract(Number& a, const Number& b) {
  uint64_t borrow = 0;
  for (size_t i = 0; i < kLimbs; ++i) {
    uint64_t bi = b[i] + borrow;
    // The first test catches b[i] + borrow wrapping to 0 when b[i] is all ones: the limb then
    // stays as it is and the borrow must pass on.
    uint64_t next = (bi < borrow) || (a[i] < bi) ? 1 : 0;
    a[i] -= bi;
    borrow = next;
  }
}

void Add(Number& a, const Number& b) {
  uint64_t carry = 0;
  for (size_t i = 0; i < kLimbs; ++i) {
    uint64_t s = a[i] + carry;
    carry = s < carry ? 1 : 0;
    a[i] = s + b[i];
    // At most one of the two carries can occur in a limb, since a sum that wrapped in the first
    // step is 0 and adding b[i] to that cannot wrap.
    carry += a[i] < s ? 1 : 0;
  }
}

void Double(Number& a) {
  // Runs from the top limb down so that each a[i - 1] still holds its old top bit when it is read.
  for (size_t i = kLimbs; i-- > 1;) a[i] = (a[i] << 1) | (a[i - 1] >> 63);
  a[0] <<= 1;
}

bool Bit(const Number& a, size_t bit) { return (a[bit / 64] >> (bit % 64)) & 1; }

// a mod m, one bit at a time (a may be above m: a block is any 256 bytes).
Number Reduce(const Number& a, const Number& m) {
  Number r{};
  for (size_t bit = kLimbs * 64; bit-- > 0;) {
    Double(r);
    r[0] |= Bit(a, bit) ? 1 : 0;
    // Since r was below m, 2r + 1 is below 2m and one subtraction is enough. For 13 mod 5, the
    // bits 1101 take r through 1, 3, 1, 3.
    if (AtLeast(r, m)) Subtract(r, m);
  }
  return r;
}

// a * b mod m for a, b below m, by doubling and adding.
Number MulMod(const Number& a, const Number& b, const Number& m) {
  Number r{};
  // Starting at bit 2047 covers all of a, because a is below a 2048-bit modulus. For 5 * 4 mod 7,
  // the bits 101 take r through 4, 1, 6.
  for (size_t bit = PublicKeyDecipher::blockSize * 8; bit-- > 0;) {
    Double(r);
    if (AtLeast(r, m)) Subtract(r, m);
    if (Bit(a, bit)) {
      Add(r, b);
      if (AtLeast(r, m)) Subtract(r, m);
    }
  }
  return r;
}

Number PowMod(Number base, uint32_t exponent, const Number& m) {
  Number result{};
  result[0] = 1;
  result = Reduce(result, m);
  // MulMod accepts only factors below m, and a raw block may be larger.
  base = Reduce(base, m);
  for (int bit = 31; bit >= 0; --bit) {
    // Square for every bit, multiply for the set ones: exponent 5 (101) gives base, base^2, then
    // base^5. Leading zero bits just square 1.
    result = MulMod(result, result, m);
    if ((exponent >> bit) & 1) result = MulMod(result, base, m);
  }
  return result;
}

// Length of the UTF-8 sequence at s[i], or 0 when it is malformed (overlong forms,
// surrogates and values beyond U+10FFFF included).
size_t SequenceLength(std::span<const uint8_t> s, size_t i) {
  uint8_t b = s[i];
  if (b < 0x80) return 1;
  size_t len;
  uint32_t cp;
  if (b >= 0xC2 && b <= 0xDF) len = 2, cp = b & 0x1F;
  else if (b >= 0xE0 && b <= 0xEF) len = 3, cp = b & 0x0F;
  else if (b >= 0xF0 && b <= 0xF4) len = 4, cp = b & 0x07;
  else return 0;
  // A sequence cut off by the end of the data is malformed; this also keeps the loop below within
  // bounds.
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((s[i + k] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (s[i + k] & 0x3F);
  }
  if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return len;
}

// Characters of valid UTF-8: the first and the last dropped.
std::string DropEnds(const std::string& text) {
  if (text.empty()) return text;
  auto bytes = std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  // Works on whole characters, not bytes: in a text of a two-byte character followed by "xy",
  // first is 2 and last is 3, which leaves "x".
  size_t first = SequenceLength(bytes, 0);
  size_t last = text.size() - 1;
  while (last > 0 && (bytes[last] & 0xC0) == 0x80) --last;
  if (first == 0 || last < first) return {};  // one character or none: nothing left
  return text.substr(first, last - first);
}

}  // namespace

// Low byte first: bytes 3, 1, 0 would give 3 + 256 = 259.
uint32_t PublicKeyDecipher::Exponent() { return keyBlob[16] | (keyBlob[17] << 8) | (keyBlob[18] << 16); }

std::array<uint8_t, PublicKeyDecipher::blockSize> PublicKeyDecipher::Modulus() {
  std::array<uint8_t, blockSize> m{};
  // The blob stores the modulus low byte first, while FromBigEndian wants the high byte first.
  std::reverse_copy(keyBlob.begin() + 20, keyBlob.end(), m.begin());
  return m;
}

std::string PublicKeyDecipher::Decipher(std::span<const uint8_t> data, bool trim) {
  const Number modulus = FromBigEndian(Modulus());
  const uint32_t exponent = Exponent();
  std::string text;
  // 600 bytes give two blocks, and the last 88 are left out. Each block is decoded by itself, so a
  // character must not straddle two blocks.
  for (size_t at = 0; at + blockSize <= data.size(); at += blockSize) {
    Number c = FromBigEndian(data.subspan(at, blockSize));
    text += DecodeText(ToBigEndian(PowMod(c, exponent, modulus)));
  }
  // Trimming waits for the joined text, so inner blocks keep their end characters.
  return trim ? DropEnds(text) : text;
}

std::string PublicKeyDecipher::DecodeText(std::span<const uint8_t> bytes) {
  size_t i = 0;
  while (i < bytes.size() && bytes[i] == 0) ++i;
  std::string out;
  while (i < bytes.size()) {
    size_t len = SequenceLength(bytes, i);
    if (len == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so decoding picks up again at the next valid character: 41 FF 42
      // becomes A, U+FFFD, B.
      ++i;
      continue;
    }
    out.append(reinterpret_cast<const char*>(bytes.data() + i), len);
    i += len;
  }
  return out;
}

}  // namespace dino
