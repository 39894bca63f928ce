#pragma once
// The sounds the audio manager has sources for now: one "Audio:<clip>" object each under
// its root, from the moment a clip starts until it is released.
#include <algorithm>
#include <cstdint>
#include <set>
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

// Each sound source as it starts, with the game time of the frame that started it: step
// the world through Step so every frame is looked at.
class SoundStarts {
 public:
  struct Start {
    std::string clip;
    double time;
  };

  explicit SoundStarts(World& world) : world_(world) { Poll(); }

  void Poll() {
    GameObject* root = world_.Find("Audio Root");
    if (!root) return;
    for (Transform* child : root->transform().children()) {
      GameObject& o = child->gameObject();
      if (o.name.rfind("Audio:", 0) != 0 || !seen_.insert(o.GetInstanceID()).second) continue;
      starts.push_back({o.name.substr(6), world_.time().time});
    }
  }

  template <class W>
  void Step(W& world, double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += W::kFrame) {
      world.StepFrames(1);
      Poll();
    }
  }

  std::vector<std::string> Clips() const {
    std::vector<std::string> out;
    for (auto& s : starts) out.push_back(s.clip);
    return out;
  }

  std::vector<Start> starts;

 private:
  World& world_;
  std::set<uint64_t> seen_;
};

}  // namespace dino::test
