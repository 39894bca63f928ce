#pragma once
// The build's scene list (assets/ProjectSettings/scenes.json): the game's scenes in order,
// the first being where the game starts. Until the start-up scenes are made, the first
// listed scene that exists stands in for the start scene.
#include <optional>
#include <string>
#include <vector>

namespace dino {

class SceneList {
 public:
  static std::string DefaultFile();
  static std::string DefaultFolder();  // where scene files live (the world's default folder)

  // Reads {"scenes": [names]}; nullopt with the reason in error for an unreadable file, bad
  // JSON, an empty list, a name that is not a plain scene path, or a name listed twice.
  static std::optional<SceneList> Load(const std::string& file, const std::string& folder, std::string* error);
  static std::optional<SceneList> Parse(const std::string& text, const std::string& origin, const std::string& folder,
                                        std::string* error);

  const std::vector<std::string>& Names() const { return names_; }
  bool Exists(const std::string& name) const;

  // The scene to start: the requested one (an error when it does not exist), or else the
  // first listed scene that exists (an error when none does).
  std::optional<std::string> StartScene(const std::string& requested, std::string* error) const;

  // One line per scene: the listed ones in order (the start scene and missing ones marked),
  // then the folder's other scenes by name.
  std::string Describe() const;

 private:
  SceneList(std::vector<std::string> names, std::string folder) : names_(std::move(names)), folder_(std::move(folder)) {}
  std::vector<std::string> names_;
  std::string folder_;
};

}  // namespace dino
