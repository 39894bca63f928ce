#pragma once
// A headless world for tests: fixed frame length, log capture, stepping helpers.
#include <string>
#include <vector>

#include "platform/object/World.h"
#include "support/EnumPrint.h"

namespace dino::test {

struct CapturedLine {
  LogType type;
  std::string text;
};

class TestWorld : public World {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit TestWorld(WorldOptions options = DefaultOptions());
  ~TestWorld();

  // Fixture folders, and a new temporary persistent folder that the world removes when it
  // goes; a test that needs settings to outlive a world sets persistentFolder itself.
  static WorldOptions DefaultOptions();

  void StepFrames(int n, float dt = kFrame);
  void StepSeconds(double seconds, float dt = kFrame);
  // Steps frame by frame until done() holds, at most `seconds` of game time; `beforeFrame`
  // runs before each frame (a scripted player, transfers let run). False when it never held.
  template <class Done, class BeforeFrame>
  bool StepUntil(Done&& done, double seconds, BeforeFrame&& beforeFrame) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      beforeFrame();
      StepFrames(1);
    }
    return done();
  }
  template <class Done>
  bool StepUntil(Done&& done, double seconds) {
    return StepUntil(done, seconds, [] {});
  }

  const std::vector<CapturedLine>& Lines() const { return lines_; }
  // Lines of a kind (warnings and errors are what tests usually check).
  std::vector<std::string> LinesOf(LogType type) const;
  bool HasLine(LogType type, const std::string& fragment) const;
  int CountLines(LogType type, const std::string& fragment = {}) const;
  void ClearLines() { lines_.clear(); }

 private:
  std::vector<CapturedLine> lines_;
  uint64_t subscription_ = 0;
};

std::string FixturePath(const std::string& relative);

}  // namespace dino::test
