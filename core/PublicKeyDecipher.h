#pragma once
// Reads texts sealed with the game's private key: each 256-byte block is raised to the
// public exponent modulo the built-in 2048-bit modulus, and the result's bytes, less their
// leading zeros, are UTF-8 text.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dino {

class PublicKeyDecipher {
 public:
  static constexpr int blockSize = 256;
  // A public-key blob: a 20-byte header (the exponent little-endian in bytes 16 to 18),
  // then the modulus, little-endian.
  static const std::array<uint8_t, 276> keyBlob;

  static uint32_t Exponent();
  // The modulus, big-endian.
  static std::array<uint8_t, blockSize> Modulus();

  // Whole blocks in order (a trailing partial block is ignored); trim drops the first and
  // the last character of the text.
  static std::string Decipher(std::span<const uint8_t> data, bool trim);
  // Leading zero bytes skipped, the rest as UTF-8 (malformed bytes become U+FFFD).
  static std::string DecodeText(std::span<const uint8_t> bytes);
};

}  // namespace dino
