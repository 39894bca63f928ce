#pragma once
// Whole small files in one sized read: the size is asked for first, so the buffer is
// allocated once and a file over the cap is refused before anything is read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dino {

// nullopt when the file cannot be opened or read, or is larger than maxBytes; `error`
// (when given) then says why, naming the file.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes,
                                                  std::string* error = nullptr);

}  // namespace dino
