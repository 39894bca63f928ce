#pragma once
// JSON text as the data files use it: comments allowed, size and nesting capped.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dino {

class Resources;

using Json = nlohmann::json;

// Far above any real scene or template, low enough that a broken or hostile file fails with
// an error instead of taking gigabytes or the whole stack.
constexpr size_t kMaxDataFileBytes = size_t{8} << 20;
constexpr int kMaxJsonDepth = 256;

// Parses text with // and /* */ comments; on failure (bad text, over kMaxDataFileBytes, lists
// and objects nested deeper than kMaxJsonDepth, out of memory) fills error when given and
// returns nullopt. The depth is checked while parsing, so deep input stops early. Without
// `comments` a comment is an error (formats written only by tools).
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr, bool comments = true);
// The whole file in one sized read; nullopt when it cannot be read or holds more than
// maxBytes (error, when given, says which).
std::optional<std::string> ReadTextFile(const std::string& path, std::string* error = nullptr,
                                        size_t maxBytes = SIZE_MAX);
// The same from a file already open; the descriptor stays open.
std::optional<std::string> ReadTextDescriptor(int fd, std::string* error = nullptr, size_t maxBytes = SIZE_MAX);
// The same for a resource: "<path><extension>" for the first extension found in the folders,
// its name in `file` (empty when there is none, and then no error is given).
std::optional<std::string> ReadResourceText(const Resources& folders, std::string_view path,
                                            std::initializer_list<std::string_view> extensions, std::string& file,
                                            std::string* error = nullptr, size_t maxBytes = SIZE_MAX);

}  // namespace dino
