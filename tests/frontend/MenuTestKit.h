#pragma once
// Shared by the menu tests: a world on the shipped scenes, templates and clips, a log of
// the clips the game starts and of the scene switches it asks for.
#include <string>
#include <vector>

#include "core/App.h"
#include "core/MgrLevel.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UIEventListener.h"
#include "support/TestWorld.h"

namespace dino::test {

inline WorldOptions ShippedMenuOptions() {
  auto o = TestWorld::DefaultOptions();
  o.resourceRoots = {std::string(DINO_ASSET_DIR) + "/Resources", std::string(DINO_DATA_DIR) + "/Resources"};
  o.sceneFolder = std::string(DINO_ASSET_DIR) + "/Scenes";
  return o;
}

struct Played {
  double time;
  std::string clip;
};

// Steps frame by frame and notes every sound source that appears ("Audio:<clip>") and every
// scene switch the switcher accepts, with the world time of the frame.
class MenuRecorder {
 public:
  explicit MenuRecorder(TestWorld& world) : world_(world) {}

  void Listen() {
    if (listening_) return;
    listening_ = true;
    App::GetLevel()->AddLoadRequestedListener(
        [this](const std::string& name) { requests.push_back({world_.time().time, name}); });
  }
  void Step(double seconds) {
    const int frames = static_cast<int>(seconds / TestWorld::kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
      world_.StepFrames(1);
      Note();
    }
  }
  void Note() {
    for (AudioSource* s : world_.FindObjectsOfType<AudioSource>(true)) {
      bool known = false;
      for (auto& r : seen_) known = known || r.Get() == s;
      if (known) continue;
      seen_.push_back(Ref<AudioSource>(s));
      const std::string& name = s->gameObject().name;
      if (name.rfind("Audio:", 0) == 0) played.push_back({world_.time().time, name.substr(6)});
    }
  }
  int Count(const std::string& clip) const {
    int n = 0;
    for (auto& p : played) n += p.clip == clip;
    return n;
  }
  // Time of the first start of a clip, -1 when it never started.
  double FirstAt(const std::string& clip) const {
    for (auto& p : played)
      if (p.clip == clip) return p.time;
    return -1;
  }

  std::vector<Played> played;
  std::vector<Played> requests;  // (time, scene)

 private:
  TestWorld& world_;
  std::vector<Ref<AudioSource>> seen_;
  bool listening_ = false;
};

// An object by path from a root of the loaded scenes, inactive ones too.
inline GameObject* FindAny(World& world, const std::string& path) {
  const std::string root = path.substr(0, path.find('/'));
  for (GameObject* r : world.RootObjects()) {
    if (r->name != root) continue;
    if (root.size() == path.size()) return r;
    if (Transform* t = r->transform().Find(path.substr(root.size() + 1))) return &t->gameObject();
  }
  return nullptr;
}

#ifndef DINO_TEST_CLICK
#define DINO_TEST_CLICK
inline void Click(GameObject* object) { UIEventListener::Get(object)->onClick.Raise(object); }
#endif

}  // namespace dino::test
