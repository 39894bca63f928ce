#include "support/TestWorld.h"

#include <cmath>

#include "core/GameTypes.h"
#include "platform/PlatformTypes.h"

namespace dino::test {

WorldOptions TestWorld::DefaultOptions() {
  WorldOptions o;
  o.headless = true;
  o.seed = 12345;
  o.resourceRoots = {std::string(DINO_FIXTURE_DIR) + "/Resources", std::string(DINO_ASSET_DIR) + "/Resources",
                     std::string(DINO_DATA_DIR) + "/Resources"};
  o.sceneFolder = std::string(DINO_FIXTURE_DIR) + "/Scenes";
  return o;
}

TestWorld::TestWorld(WorldOptions options) : World(options) {
  log().SetEcho(false);
  subscription_ = log().Subscribe([this](const std::string& text, LogType type) { lines_.push_back({type, text}); });
  RegisterPlatformTypes(*this);
  RegisterGameTypes(*this);
}

TestWorld::~TestWorld() { log().Unsubscribe(subscription_); }

void TestWorld::StepFrames(int n, float dt) {
  for (int i = 0; i < n; ++i) Frame(dt);
}

void TestWorld::StepSeconds(double seconds, float dt) {
  int frames = static_cast<int>(std::ceil(seconds / dt - 1e-6));
  StepFrames(frames, dt);
}

std::vector<std::string> TestWorld::LinesOf(LogType type) const {
  std::vector<std::string> out;
  for (auto& l : lines_)
    if (l.type == type) out.push_back(l.text);
  return out;
}

bool TestWorld::HasLine(LogType type, const std::string& fragment) const { return CountLines(type, fragment) > 0; }

int TestWorld::CountLines(LogType type, const std::string& fragment) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.type == type && l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

std::string FixturePath(const std::string& relative) { return std::string(DINO_FIXTURE_DIR) + "/" + relative; }

}  // namespace dino::test
