/*
 * Finds path components by an unsorted linear scan, so when two paths share a name the first one
 * found wins, and hands out copies of their points.
 */
#include "platform/tween/TweenPath.h"

#include "platform/object/World.h"

namespace dino {

TweenPath* TweenPath::Find(World& world, std::string_view name) {
  for (TweenPath* p : world.FindObjectsOfType<TweenPath>(true))
    if (p->pathName == name) return p;
  Log::Warning("Tween: no path named '" + std::string(name) + "'");
  return nullptr;
}

std::optional<std::vector<glm::vec3>> TweenPath::Points(World& world, std::string_view name) {
  if (TweenPath* p = Find(world, name)) return p->nodes;
  return std::nullopt;
}

}  // namespace dino
