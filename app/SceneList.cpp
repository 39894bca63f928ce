/*
 * Reads the build's scene list, checks it and picks the scene to start from it. A SceneList comes
 * only from Parse, so its names are non-empty in number, unique and path-checked, but their files
 * need not exist. Existence is asked of the disk at each call, which lets the answer change
 * between calls.
 */
#include "app/SceneList.h"

#include <algorithm>
#include <filesystem>

#include "platform/assets/Resources.h"
#include "platform/data/Json.h"

namespace dino {

namespace fs = std::filesystem;

std::string SceneList::DefaultFile() { return std::string(DINO_ASSET_DIR) + "/ProjectSettings/scenes.json"; }

std::string SceneList::DefaultFolder() { return std::string(DINO_ASSET_DIR) + "/Scenes"; }

std::optional<SceneList> SceneList::Load(const std::string& file, const std::string& folder, std::string* error) {
  auto text = ReadTextFile(file);
  if (!text) {
    *error = "cannot read the scene list " + file;
    return std::nullopt;
  }
  return Parse(*text, file, folder, error);
}

std::optional<SceneList> SceneList::Parse(const std::string& text, const std::string& origin,
                                          const std::string& folder, std::string* error) {
  std::string parseError;
  auto json = ParseJson(text, &parseError);
  if (!json) {
    *error = origin + ": not valid JSON: " + parseError;
    return std::nullopt;
  }
  // The order matters: contains and the lookup by key are only reached once the value is known to
  // be an object.
  if (!json->is_object() || !json->contains("scenes") || !(*json)["scenes"].is_array() ||
      (*json)["scenes"].empty()) {
    *error = origin + ": a scene list is {\"scenes\": [names]} with at least one name";
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (const Json& item : (*json)["scenes"]) {
    // The type test comes first because get<std::string> throws on a number or null.
    if (!item.is_string() || !Resources::IsSafePath(item.get<std::string>())) {
      *error = origin + ": " + item.dump() + " is not a scene name";
      return std::nullopt;
    }
    std::string name = item.get<std::string>();
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      *error = origin + ": scene '" + name + "' is listed twice";
      return std::nullopt;
    }
    names.push_back(std::move(name));
  }
  return SceneList(std::move(names), folder);
}

bool SceneList::Exists(const std::string& name) const {
  // The same test the world's scene manager makes for a scene file.
  if (!Resources::IsSafePath(name)) return false;
  // The error_code overload does not throw; a folder that cannot be read counts as a missing
  // scene.
  std::error_code ec;
  return fs::is_regular_file(fs::path(folder_) / (name + ".json"), ec);
}

std::optional<std::string> SceneList::StartScene(const std::string& requested, std::string* error) const {
  if (!requested.empty()) {
    // A requested scene needs a file but no place in the build list.
    if (Exists(requested)) return requested;
    *error = "there is no scene '" + requested + "' in " + folder_ + " (--list-scenes lists them)";
    return std::nullopt;
  }
  for (const std::string& name : names_)
    if (Exists(name)) return name;
  *error = "none of the build's scenes exists in " + folder_;
  return std::nullopt;
}

std::string SceneList::Describe() const {
  std::string error;
  // Stays nullopt when no listed scene exists; no name equals it, so each listed line is then
  // marked missing. With A and B listed and files for B and C, the output marks A missing, B as
  // start and C as not in the build list.
  std::optional<std::string> start = StartScene("", &error);
  std::string out;
  for (const std::string& name : names_) {
    out += name;
    if (name == start) out += "  (start)";
    else if (!Exists(name)) out += "  (missing)";
    out += '\n';
  }
  std::vector<std::string> others;
  std::error_code ec;
  // An unreadable folder ends the loop without a throw. Subfolders are not entered.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".json" || !it->is_regular_file(ec)) continue;
    std::string name = it->path().stem().string();
    if (std::find(names_.begin(), names_.end(), name) == names_.end()) others.push_back(name);
  }
  // Directory order is unspecified, so sorting keeps the output stable.
  std::sort(others.begin(), others.end());
  for (const std::string& name : others) out += name + "  (not in the build list)\n";
  return out;
}

}  // namespace dino
