/*
 * Resolves a sprite name to a picture path inside the atlas folder, loads it and shows it. The
 * names on offer are gathered from that same folder under each resource root.
 */
#include "platform/ui/UIAtlasSprite.h"

#include <filesystem>
#include <set>

#include "platform/object/World.h"

namespace dino {

namespace {
// Picture files; "_name" files are shared shapes that other pictures reference.
bool IsPictureName(const std::filesystem::path& file) {
  std::string name = file.filename().string();
  if (name.empty() || name.front() == '_') return false;
  std::string ext = file.extension().string();
  return ext == ".svg" || ext == ".png";
}
}  // namespace

void UIAtlasSprite::Describe(Fields<UIAtlasSprite>& f) {
  f.Inherit<UIWidget>().Add("atlas", &UIAtlasSprite::atlas).Add("spriteName", &UIAtlasSprite::spriteName);
}

void UIAtlasSprite::Awake() {
  // Loads the picture for a name that came with the component's stored fields.
  if (!spriteName.empty()) SetSpriteName(spriteName);
}

// With an empty atlas the name is the whole path. The fields change only after a successful load,
// so spriteName keeps matching the picture shown.
bool UIAtlasSprite::SetSpriteName(const std::string& name) {
  std::string path = atlas.empty() ? name : atlas + "/" + name;
  std::shared_ptr<Sprite> picture = Resources::IsSafePath(path) ? world().Assets().Load<Sprite>(path) : nullptr;
  if (!picture) {
    Log::Warning("UIAtlasSprite on '" + gameObject().name + "': no picture '" + path + "'");
    return false;
  }
  spriteName = name;
  sprite = std::move(picture);
  return true;
}

std::vector<std::string> UIAtlasSprite::SpriteNames() const {
  std::set<std::string> names;  // a picture in two roots counts once
  if (!Resources::IsSafePath(atlas)) return {};
  // Passing the error code makes a folder that cannot be opened count as empty instead of
  // throwing.
  std::error_code ec;
  for (const std::string& root : world().ResourceFolders().Roots()) {
    std::filesystem::path folder = std::filesystem::path(root) / atlas;
    if (!std::filesystem::is_directory(folder, ec)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.is_regular_file(ec) && IsPictureName(entry.path())) names.insert(entry.path().stem().string());
  }
  return {names.begin(), names.end()};
}

}  // namespace dino
