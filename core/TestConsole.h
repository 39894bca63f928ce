#pragma once
// A development aid for test builds: the running app's log on the device screen. The
// console captures every log line from the moment it is created; its drawing part puts a
// "Clear" and a "Show"/"Hide" button in the lower right corner and, when shown, a
// scrollable list of the captured lines coloured by kind.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

// The captured entries, kept by the world: every console shares them and they outlive it.
struct TestConsoleEntries {
  std::vector<std::string> names;     // first line of each entry: the coloured message
  std::vector<std::string> messages;  // second part: the coloured stack trace
  std::vector<float> heights;         // measured label height, < 0 until measured
  float measuredWidth = 0;            // the wrap width and font size the heights are for
  int measuredSize = 0;
};

class TestConsole : public Behaviour {
 public:
  // The oldest entries go beyond this many, so drawing and memory stay bounded.
  static constexpr int messagesNum = 200;

  std::string output;  // the last message, coloured
  std::string stack;   // its stack trace, coloured
  bool isError = true;
  bool isLog = true;
  bool isWarning = true;
  bool isException = true;

  class MyDebug;

  static void Describe(Fields<TestConsole>& f);

  void Awake() override;
  void OnDestroy() override;

  void OnLogMessage(const std::string& text, const std::string& stackTrace, LogType type);

 private:
  uint64_t subscription_ = 0;
  Log* subscribedTo_ = nullptr;
};

class TestConsole::MyDebug : public Behaviour {
 public:
  bool shown = false;
  std::string toggleLabel = "Show";
  glm::vec2 scrollPosition{0, 0};
  float scale = 1;

  static void Describe(Fields<MyDebug>&) {}

  // The world's entries; nullptr with no world.
  static TestConsoleEntries* Entries();
  static void AddEntry(const std::string& name, const std::string& message);  // the current world's
  static void AddEntry(World& world, const std::string& name, const std::string& message);
  static void ClearEntries();

  void Start() override;
  void OnGUI() override;
};

}  // namespace dino
