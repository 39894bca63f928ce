#pragma once
// JSON text as the data files use it: comments allowed.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dino {

using Json = nlohmann::json;

// Parses text with // and /* */ comments; on failure fills error (when given) and returns nullopt.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace dino
