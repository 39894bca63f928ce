#pragma once
// The sounds the audio manager has sources for now: one "Audio:<clip>" object each under
// its root, from the moment a clip starts until it is released.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/object/World.h"

namespace dino::test {

inline std::vector<std::string> SoundsNow(World& world) {
  std::vector<std::string> out;
  GameObject* root = world.Find("Audio Root");
  if (!root) return out;
  for (Transform* child : root->transform().children()) {
    GameObject& o = child->gameObject();
    if (o.IsDestroying() || o.name.rfind("Audio:", 0) != 0) continue;
    out.push_back(o.name.substr(6));
  }
  return out;
}

inline int CountSound(World& world, const std::string& clip) {
  auto s = SoundsNow(world);
  return static_cast<int>(std::count(s.begin(), s.end(), clip));
}

// How many of the sounds now start with the prefix ("balloon_" for the four takes).
inline int CountSoundsLike(World& world, const std::string& prefix) {
  auto s = SoundsNow(world);
  return static_cast<int>(std::count_if(s.begin(), s.end(), [&](const std::string& n) { return n.rfind(prefix, 0) == 0; }));
}

}  // namespace dino::test
