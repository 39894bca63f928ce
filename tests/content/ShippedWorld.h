#pragma once
// A headless world on the game's own content: the shipped templates and scenes, the built
// clips and art, the screen at the design size of 1280 x 720 with a drawing device, so the
// pages are drawn each frame as a player sees them.
#include <string>

#include "platform/render/RenderSystem.h"
#include "support/TestWorld.h"

namespace dino::test {

inline WorldOptions ShippedWorldOptions() {
  auto o = TestWorld::DefaultOptions();
  o.resourceRoots = {std::string(DINO_ASSET_DIR) + "/Resources", std::string(DINO_DATA_DIR) + "/Resources"};
  o.sceneFolder = std::string(DINO_ASSET_DIR) + "/Scenes";
  return o;
}

class ShippedWorld : public TestWorld {
 public:
  explicit ShippedWorld(int width = 1280, int height = 720) : TestWorld(ShippedWorldOptions()) {
    auto* render = GetSystem<RenderSystem>();
    render->SetHeadlessSize(width, height);
    render->Device();
  }
};

}  // namespace dino::test
