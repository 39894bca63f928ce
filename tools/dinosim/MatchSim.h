#pragma once
// One match played headless by a scripted player: it holds a finger on the side of its car
// where the enemy is and taps to jump when its car has been stuck for a moment. Each round
// that is decided is reported; a round that is not decided within the time limit ends the run
// as stuck, with what the match was doing at that moment.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/object/Ref.h"
#include "tools/dinosim/ScriptedPlayer.h"

namespace dino {

class FightSceneManager;
class World;

struct MatchSimOptions {
  uint64_t seed = 1;
  std::string scene = "icemountaintheme";
  int rounds = 3;              // rounds to play; a whole match goes on to the result and the title
  double roundLimit = 120;     // game seconds a round may take from the cars' request
  double handBackLimit = 30;   // game seconds from the last round to the title scene
  float frame = 1.0f / 60.0f;  // the fixed frame length
  bool draw = false;           // draw every frame offscreen
  std::vector<std::string> resourceRoots;  // empty: the game's own folders
  std::string sceneFolder;
  std::string persistentFolder;  // empty: a temporary folder, removed afterwards
};

struct RoundReport {
  int round = 0;
  std::string winner;      // "player" or "enemy"
  std::string difficulty;  // the enemy car's AiType
  double seconds = 0;      // game seconds from the cars' request (the camera's arrival) to the car out
};

struct MatchSimResult {
  std::vector<RoundReport> rounds;
  int wins = 0;
  int stars = -1;             // shown by the result panel; -1 when it never came
  bool resultShown = false;
  bool handedBack = false;    // "title" loaded after the result
  std::string stuck;          // empty, or a JSON object saying where the run got stuck
  double gameSeconds = 0;
  double cpuSeconds = 0;
  double peakResidentMB = 0;
  bool ok() const { return stuck.empty(); }
};

class MatchSim {
 public:
  explicit MatchSim(MatchSimOptions options);
  ~MatchSim();

  // Plays until the rounds are done (and, for a whole match, the title has loaded) or the run
  // is stuck. onRound is called as each round is decided.
  MatchSimResult Run(const std::function<void(const RoundReport&)>& onRound = {});

  // One JSON line each, as the simulator prints them.
  static std::string RoundLine(const RoundReport& round);
  static std::string SummaryLine(const MatchSimResult& result);

 private:
  FightSceneManager* Flow(World& world);
  std::string StuckState(World& world, const std::string& phase, int round);

  MatchSimOptions options_;
  ScriptedPlayer player_;
  Ref<FightSceneManager> flow_;
  std::string flowScene_;
};

}  // namespace dino
