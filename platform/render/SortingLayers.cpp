/*
 * Keeps the list of layer names whose positions give the drawing order. LoadFile hands its text to
 * LoadJson, which checks the whole list before Set replaces the current one. Order then turns a
 * name into its index by a linear search.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/data/Json.h"
#include "platform/object/Log.h"

namespace dino {

std::string SortingLayers::DefaultFile() { return std::string(DINO_ASSET_DIR) + "/ProjectSettings/sorting.json"; }

bool SortingLayers::LoadFile(const std::string& path) {
  auto text = ReadTextFile(path);
  if (!text) {
    Log::Warning(fmt::format("SortingLayers: cannot read '{}'", path));
    return false;
  }
  return LoadJson(*text, path);
}

bool SortingLayers::LoadJson(std::string_view text, const std::string& name) {
  std::string error;
  auto json = ParseJson(text, &error);
  if (!json || !json->is_object() || !json->contains("layers") || !(*json)["layers"].is_array()) {
    Log::Error(fmt::format("SortingLayers: '{}' needs {{\"layers\": [names]}} {}", name, error));
    return false;
  }
  // Names are gathered in a local list, so a bad or repeated entry halfway through leaves names_
  // untouched.
  std::vector<std::string> names;
  for (const auto& item : (*json)["layers"]) {
    if (!item.is_string() || item.get<std::string>().empty()) {
      Log::Error(fmt::format("SortingLayers: '{}': every layer is a non-empty name", name));
      return false;
    }
    std::string n = item.get<std::string>();
    if (std::find(names.begin(), names.end(), n) != names.end()) {
      Log::Error(fmt::format("SortingLayers: '{}': layer '{}' twice", name, n));
      return false;
    }
    names.push_back(std::move(n));
  }
  Set(std::move(names));
  return true;
}

void SortingLayers::Set(std::vector<std::string> names) {
  // {"Background", "Actors"} becomes {"Default", "Background", "Actors"}, which moves Background
  // from 0 to 1.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  names_ = std::move(names);
}

int SortingLayers::Order(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  // With {"Background", "Default", "Front"}, "Front" gives 2 and an unknown name gives 1, the
  // place of "Default".
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == "Default") return static_cast<int>(i);
  return 0;
}

bool SortingLayers::Has(std::string_view name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

}  // namespace dino
