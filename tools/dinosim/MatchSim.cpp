/*
 * Runs a world frame by frame without a window and watches the match from outside. In each pass of
 * the loop in Run the scripted player acts first, the world advances one fixed frame, and the
 * flow's flags are then compared with what was seen before. Those changes drive the reports, the
 * result and the time limits, which count game seconds rather than real time. Each way the run can
 * get stuck stores a JSON object as text, which SummaryLine later parses and nests in its own
 * line.
 */
#include "tools/dinosim/MatchSim.h"

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/App.h"
#include "core/MgrData.h"
#include "game/GameTypes.h"
#include "match/ArenaPanel.h"
#include "match/CarClass.h"
#include "match/EvaluatePanel.h"
#include "match/FightSceneManager.h"
#include "match/PanelManager.h"
#include "match/UserControlManager.h"
#include "platform/PlatformTypes.h"
#include "platform/assets/SceneManager.h"
#include "platform/object/World.h"
#include "platform/render/RenderSystem.h"

namespace dino {

namespace {

using JsonLine = nlohmann::ordered_json;

// Counts the CPU time of all threads of the process; time spent waiting does not add to it.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// This is the high-water mark of the whole process, so memory used before Run counts as well. A
// reading of 65536 gives 64.
double PeakResidentMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

JsonLine CarSnapshot(CarClass* car) {
  // A missing car becomes a JSON null, so the key is still there in the stuck state.
  if (!car) return nullptr;
  const glm::vec3 p = car->transform().position();
  return JsonLine{{"x", Round3(p.x)}, {"y", Round3(p.y)}, {"state", std::string(EnumName(car->carState))},
              {"alive", car->isAlive}};
}

}  // namespace

MatchSim::MatchSim(MatchSimOptions options) : options_(std::move(options)) {}
MatchSim::~MatchSim() = default;

// The match scene's flow, looked up again only after a scene switch.
FightSceneManager* MatchSim::Flow(World& world) {
  if (FightSceneManager* flow = flow_.Get()) return flow;
  const std::string& scene = world.ActiveScene().name;
  // The scene name is stored before the search, so a scene without a flow is searched once and not
  // on every frame.
  if (scene == flowScene_) return nullptr;  // this scene has none
  flowScene_ = scene;
  flow_ = world.FindObjectOfType<FightSceneManager>();
  return flow_.Get();
}

std::string MatchSim::StuckState(World& world, const std::string& phase, int round) {
  JsonLine j{{"stuck", phase}, {"round", round}, {"scene", world.ActiveScene().name}, {"time", Round3(world.time().time)}};
  FightSceneManager* flow = Flow(world);
  if (flow) {
    j["arenaIndex"] = flow->arenaIndex;
    j["isRoundOver"] = flow->isRoundOver;
    j["isStageOver"] = FightSceneManager::isStageOver();
    j["player"] = CarSnapshot(ScriptedPlayer::MatchCar(*flow, "Player"));
    j["enemy"] = CarSnapshot(ScriptedPlayer::MatchCar(*flow, "Enemy"));
    if (PanelManager* panels = flow->mPanel.Get())
      if (ArenaPanel* arena = panels->currentPanel.Get()) j["readyCars"] = arena->readyCarCount;
  }
  if (UserControlManager* control = UserControlManager::Instance()) j["inputLocked"] = control->isLockMove;
  return j.dump();
}

MatchSimResult MatchSim::Run(const std::function<void(const RoundReport&)>& onRound) {
  MatchSimResult result;
  const double cpuStart = CpuSeconds();
  WorldOptions options;
  options.headless = true;
  options.seed = options_.seed;
  options.resourceRoots = options_.resourceRoots;
  options.sceneFolder = options_.sceneFolder;
  // Declared outside the block below so that the world is destroyed before the folder is removed.
  std::filesystem::path temporary;
  if (options_.persistentFolder.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "dinosim-XXXXXX").string();
    // mkdtemp writes the final name into the pattern itself, which is why it gets the mutable
    // buffer. If it fails, temporary stays empty and nothing is removed at the end.
    if (mkdtemp(pattern.data())) temporary = pattern;
    options.persistentFolder = temporary.string();
  } else {
    options.persistentFolder = options_.persistentFolder;
  }
  {
    World world(options);
    // The game's warnings and errors go to stderr; stdout keeps only the report lines.
    world.log().SetEcho(false);
    world.log().Subscribe([](const std::string& text, LogType type) {
      if (type != LogType::Info) std::fprintf(stderr, "%s: %s\n", type == LogType::Warning ? "warning" : "error", text.c_str());
    });
    RegisterPlatformTypes(world);
    RegisterGameTypes(world);
    // Nobody looks at the frames: they are not drawn (pictures are read and checked but not
    // decoded, and the cameras still decide what is visible).
    InstallRender(world).SetDrawing(options_.draw);
    auto load = world.Scenes().LoadSceneAsync(options_.scene);
    // A shorter run stops at its last decided round; a whole match goes on until the title scene
    // is loaded or a limit is passed.
    const bool wholeMatch = options_.rounds >= FightSceneManager::kRounds;
    int reported = 0;
    bool roundOpen = false;
    double roundStart = 0;
    double lastEvent = 0;
    while (true) {
      // The finger events go in before the frame so that this frame can react to them.
      player_.Drive(world, Flow(world));
      world.Frame(options_.frame);
      const double now = world.time().time;
      if (load->isDone && !load->error.empty()) {
        result.stuck = JsonLine{{"stuck", "scene"}, {"scene", options_.scene}, {"error", load->error}}.dump();
        break;
      }
      // Looked up again because the frame just run may have switched scenes.
      FightSceneManager* flow = Flow(world);
      if (flow && !result.resultShown) {
        // isRoundOver is a level, not an event: roundOpen turns it into one start and one end per
        // round. A round first seen open at 3.5 and over at 45.25 is reported once, with 41.75
        // seconds.
        if (!flow->isRoundOver && !roundOpen) {
          roundOpen = true;
          roundStart = now;
        }
        if (flow->isRoundOver && roundOpen) {
          roundOpen = false;
          RoundReport r;
          r.round = ++reported;
          r.winner = flow->lastRoundWon ? "player" : "enemy";
          PanelManager* panels = flow->mPanel.Get();
          r.difficulty = std::string(EnumName(panels ? panels->aiType : flow->aiType));
          r.seconds = Round3(now - roundStart);
          result.wins += flow->lastRoundWon ? 1 : 0;
          result.rounds.push_back(r);
          if (onRound) onRound(r);
          lastEvent = now;
          if (!wholeMatch && reported >= options_.rounds) break;
        }
        // resultShown closes the enclosing branch from the next frame on, so the stars are read
        // once, and the hand-back limit starts anew from this moment.
        if (GameObject* panel = flow->resultPanel()) {
          result.resultShown = true;
          if (auto* evaluate = panel->GetComponent<EvaluatePanel>()) result.stars = evaluate->starCount;
          lastEvent = now;
        }
        // The open round has not been counted yet: with two rounds reported, the stuck one is
        // number 3.
        if (roundOpen && now - roundStart > options_.roundLimit) {
          result.stuck = StuckState(world, "round not decided", reported + 1);
          break;
        }
      }
      // Two cases wait here for the title: the result has been shown, or the flow has gone after
      // at least one round. Reaching the title in the second case counts as stuck, since no result
      // was seen.
      if (result.resultShown || (!flow && reported > 0)) {
        if (world.ActiveScene().name == FightSceneManager::kTitleScene && !world.Scenes().IsLoading()) {
          result.handedBack = result.resultShown;
          if (!result.handedBack)
            result.stuck = StuckState(world, "left the match before its result", reported);
          break;
        }
        if (now - lastEvent > options_.handBackLimit) {
          result.stuck = StuckState(world, result.resultShown ? "no title after the result" : "no scene after the match",
                                    reported);
          break;
        }
      } else if (!flow && now > options_.roundLimit) {
        // No round has started in this case, so the limit is measured from the start of the
        // world's time.
        result.stuck = StuckState(world, "no match in the scene", 0);
        break;
      }
    }
    // Must be read inside the block, while the world still exists.
    result.gameSeconds = Round3(world.time().time);
  }
  if (!temporary.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(temporary, ec);
  }
  // Taken after the block, so tearing down the world and removing the folder are part of the CPU
  // time.
  result.cpuSeconds = CpuSeconds() - cpuStart;
  result.peakResidentMB = PeakResidentMB();
  return result;
}

std::string MatchSim::RoundLine(const RoundReport& r) {
  return JsonLine{{"round", r.round}, {"winner", r.winner}, {"difficulty", r.difficulty}, {"seconds", r.seconds}}.dump();
}

std::string MatchSim::SummaryLine(const MatchSimResult& result) {
  JsonLine difficulties = JsonLine::array();
  for (const auto& r : result.rounds) difficulties.push_back(r.difficulty);
  JsonLine j{{"summary", result.ok() ? "done" : "stuck"},
         {"rounds", result.rounds.size()},
         {"wins", result.wins},
         {"stars", result.stars},
         {"difficulties", difficulties},
         {"title", result.handedBack},
         {"gameSeconds", result.gameSeconds},
         {"cpuSeconds", Round3(result.cpuSeconds)},
         {"peakResidentMB", std::round(result.peakResidentMB * 10) / 10}};
  // Parsed back so that it nests as an object and not as an escaped string; stuck must therefore
  // hold valid JSON whenever it is not empty.
  if (!result.ok()) j["stuck"] = JsonLine::parse(result.stuck);
  return j.dump();
}

}  // namespace dino
