#include "support/TestWorld.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "game/GameTypes.h"
#include "platform/PlatformTypes.h"

namespace dino::test {

WorldOptions TestWorld::DefaultOptions() {
  WorldOptions o;
  o.headless = true;
  o.seed = 12345;
  o.resourceRoots = {std::string(DINO_FIXTURE_DIR) + "/Resources", std::string(DINO_ASSET_DIR) + "/Resources",
                     std::string(DINO_DATA_DIR) + "/Resources"};
  o.sceneFolder = std::string(DINO_FIXTURE_DIR) + "/Scenes";
  // Settings, analytics and downloads of a test never reach the user's own folder.
  // A fresh folder per world, removed with it (see ~TestWorld).
  std::string pattern = (std::filesystem::temp_directory_path() / "dino-test-XXXXXX").string();
  // Only the name is taken here; the world makes the folder, so options that a test
  // changes before making a world leave nothing behind.
  if (mkdtemp(pattern.data())) {
    std::error_code ec;
    std::filesystem::remove(pattern, ec);
    o.persistentFolder = pattern;
  }
  return o;
}

TestWorld::TestWorld(WorldOptions options) : World(options) {
  log().SetEcho(false);
  subscription_ = log().Subscribe([this](const std::string& text, LogType type) { lines_.push_back({type, text}); });
  RegisterPlatformTypes(*this);
  RegisterGameTypes(*this);
}

TestWorld::~TestWorld() {
  log().Unsubscribe(subscription_);
  // Only the folders DefaultOptions made; a test that gives its own folder keeps it.
  std::filesystem::path folder = Options().persistentFolder;
  if (folder.parent_path() == std::filesystem::temp_directory_path() &&
      folder.filename().string().rfind("dino-test-", 0) == 0) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
}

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
