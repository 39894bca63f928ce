#pragma once
// A named path placed in a scene: tweens and game code find its points by name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/data/Fields.h"
#include "platform/object/Component.h"

namespace dino {

class World;

class TweenPath : public Component {
 public:
  std::string pathName;
  std::vector<glm::vec3> nodes;  // world positions

  static void Describe(Fields<TweenPath>& f) { f.Add("pathName", &TweenPath::pathName).Add("nodes", &TweenPath::nodes); }

  // The path of that name in the loaded scenes (inactive objects count too: paths are
  // often kept on disabled helper objects). Logs a warning when there is none.
  static TweenPath* Find(World& world, std::string_view name);
  // Its points, or nullopt (with the warning) when no path has the name.
  static std::optional<std::vector<glm::vec3>> Points(World& world, std::string_view name);
};

}  // namespace dino
