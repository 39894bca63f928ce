// The match flow: a whole match of the ice-mountain scene from the title and back, in both
// asset modes; then, on bare fixture arenas, the round road's clearing and hiding, the first
// car out of a round, and the hand-backs when a panel or the result panel is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "core/App.h"
#include "core/GlobalFuncManager.h"
#include "core/MgrAudio.h"
#include "core/MgrData.h"
#include "core/MgrLevel.h"
#include "match/EnemyCarType.h"
#include "match/EvaluatePanel.h"
#include "match/MatchTestKit.h"
#include "match/MyCameraFollow.h"
#include "platform/assets/SceneManager.h"
#include "platform/data/Prefab.h"
#include "platform/render/RenderSystem.h"

namespace dino::test {
namespace {

// What one round looked like once its cars were out.
struct RoundSeen {
  AiType difficulty;
  int dino;
  CarType enemyCar;
  std::vector<std::string> activePanels;
};

WorldOptions ShippedScenes() {
  auto o = TestWorld::DefaultOptions();
  o.sceneFolder = std::string(DINO_ASSET_DIR) + "/Scenes";
  return o;
}

class WholeMatchTest : public ::testing::TestWithParam<AssetType> {
 protected:
  WholeMatchTest() : world(ShippedScenes()), kit(world) {
    // The bundles are the build's own: the packed scenes and car templates.
    if (GetParam() == AssetType::Bundle) world.Statics<AppStatics>().assetOverride = AssetType::Bundle;
  }

  RoundSeen Seen() {
    RoundSeen r{kit.Car("Enemy")->aiType, App::GetData()->nextDinoIndex, kit.Car("Enemy")->carType, {}};
    for (const char* name : {"IceMountainArena1", "IceMountainArena2", "IceMountainArena3"})
      if (GameObject* panel = world.Find(name)) r.activePanels.push_back(panel->name);
    return r;
  }

  TestWorld world;
  MatchKit kit;
};

TEST_P(WholeMatchTest, WinLoseWinGivesNormalHardEasyAndTwoStarsThenTheTitleAfterTheJingle) {
  // To look at the result panel: DINO_MATCH_SHOT=/tmp/result.png build/debug/tests/dino_tests --gtest_filter='*WholeMatch*'
  const char* shot = std::getenv("DINO_MATCH_SHOT");
  if (shot) InstallRender(world).SetHeadlessSize(1280, 720);
  world.Scenes().LoadScene("title");
  world.StepFrames(1);
  MgrLevel* level = App::GetLevel();
  ASSERT_NE(level, nullptr);
  std::vector<std::string> requested;
  std::vector<bool> victoryAtRequest;
  level->AddLoadRequestedListener([&](const std::string& name) {
    requested.push_back(name);
    victoryAtRequest.push_back(App::GetAudio()->IsPlaying("victory"));
  });
  ASSERT_TRUE(level->LoadLevel("icemountaintheme", 0, LevelLoadMode::LoadingCacheStreamFadeAsync));
  ASSERT_TRUE(kit.StepUntil([&] { return kit.Flow() != nullptr; }, 10)) << "the match scene never came";

  std::vector<RoundSeen> rounds;
  for (const char* loser : {"Enemy", "Player", "Enemy"}) {
    SCOPED_TRACE(loser);
    ASSERT_TRUE(kit.StepUntil([&] { return kit.RoundRunning(); }, 20));
    rounds.push_back(Seen());
    EXPECT_FALSE(FightSceneManager::isStageOver()) << "the drivers are seated";
    if (rounds.size() == 1) App::GetData()->obstacleNum = 4;  // as if obstacles were left over
    ASSERT_NO_FATAL_FAILURE(kit.Lose(loser));
    EXPECT_TRUE(FightSceneManager::isStageOver());
    if (rounds.size() < 3) {
      // The next arena's cars come only once the camera is there; until they are out the
      // player's input stays locked.
      ASSERT_TRUE(kit.StepUntil([&] { return !kit.Flow()->isRoundOver; }, 15)) << "the camera never arrived";
      EXPECT_TRUE(UserControlManager::Instance()->isLockMove);
      EXPECT_EQ(App::GetData()->obstacleNum, 0);
    }
  }
  FightSceneManager* flow = kit.Flow();
  ASSERT_NE(flow, nullptr);

  EXPECT_EQ(rounds[0].difficulty, AiType::TypeNormal);
  EXPECT_EQ(rounds[1].difficulty, AiType::TypeHard) << "after a won round";
  EXPECT_EQ(rounds[2].difficulty, AiType::TypeEasy) << "after a lost round";
  std::set<int> dinos, cars;
  for (const RoundSeen& r : rounds) {
    dinos.insert(r.dino);
    cars.insert(static_cast<int>(r.enemyCar));
  }
  EXPECT_EQ(dinos, (std::set<int>{2, 3, 4}));
  EXPECT_EQ(cars.size(), 3u) << "three different enemy cars";
  EXPECT_EQ(rounds[0].activePanels,
            (std::vector<std::string>{"IceMountainArena1", "IceMountainArena2", "IceMountainArena3"}))
      << "none hidden first";
  EXPECT_EQ(rounds[1].activePanels, std::vector<std::string>{"IceMountainArena2"});
  EXPECT_EQ(rounds[2].activePanels, std::vector<std::string>{"IceMountainArena3"});

  ASSERT_TRUE(kit.StepUntil([&] { return flow->resultPanel() != nullptr; }, 3)) << "no result panel";
  GameObject* result = flow->resultPanel();
  EvaluatePanel* panel = result->GetComponent<EvaluatePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->starCount, 2);
  EXPECT_TRUE(world.Find("Main Camera/EvaluatePanel(Clone)/Pic_2")) << "the two-star picture is shown";
  EXPECT_TRUE(App::GetAudio()->IsPlaying("victory"));
  EXPECT_FALSE(App::GetAudio()->IsPlaying("bgm_level_1&2")) << "the level music stops for the jingle";
  world.StepSeconds(1.5);  // the board's animation pops the stars won
  EXPECT_NEAR(panel->tweenScales[0]->transform().localScale().x, 1.f, 0.01f);
  EXPECT_GT(panel->tweenScales[1]->transform().localScale().x, 1.f) << "the middle star is the big one";
  EXPECT_EQ(panel->tweenScales[2]->transform().localScale().x, 0.f) << "a star not won stays hidden";
  if (shot) {
    EXPECT_TRUE(InstallRender(world).SaveScreenshot(shot));
  }

  ASSERT_TRUE(kit.StepUntil([&] { return world.ActiveScene().name == "title" && !world.Scenes().IsLoading(); }, 15));
  EXPECT_EQ(requested, (std::vector<std::string>{"icemountaintheme", "title"}));
  EXPECT_EQ(victoryAtRequest.back(), false) << "the title is asked for once the jingle has ended";
  EXPECT_EQ(world.CountLines(LogType::Error), 0) << world.LinesOf(LogType::Error).front();
}

INSTANTIATE_TEST_SUITE_P(BothAssetModes, WholeMatchTest, ::testing::Values(AssetType::Resource, AssetType::Bundle),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

// ---- the round road on bare arenas ----

class MatchRoadTest : public ::testing::Test {
 protected:
  MatchRoadTest() : kit(world) { world.Types().Register<GateArena>("GateArena"); }
  void Load(const std::string& scene) {
    world.Scenes().LoadScene(scene);
    world.StepFrames(1);
    flow = kit.Flow();
    ASSERT_NE(flow, nullptr);
  }

  TestWorld world;
  MatchKit kit;
  FightSceneManager* flow = nullptr;
};

TEST_F(MatchRoadTest, ArrivalClearsTheLastRoundsObjectsAndOnlyTheFirstCarOutCounts) {
  Load("match_three");
  ASSERT_TRUE(kit.StepUntil([&] { return kit.RoundRunning(); }, 20));
  CarClass* oldPlayer = kit.Car("Player");
  GameObject* prop = world.CreateGameObject("Snowball", &flow->propBase->transform());
  GameObject* effect = world.CreateGameObject("CrashEffect", &GlobalFuncManager::Instance()->transform());
  Ref<GameObject> propRef(prop), effectRef(effect);
  Ref<CarClass> oldPlayerRef(oldPlayer);

  // Both cars out in one round: the enemy's report came first, so the round is won.
  flow->OnCarOut("Enemy");
  flow->OnCarOut("Player");
  EXPECT_EQ(flow->winCount, 1);
  EXPECT_TRUE(flow->lastRoundWon);
  EXPECT_EQ(flow->roundNo, 2);

  world.StepSeconds(0.5);
  EXPECT_TRUE(propRef && effectRef && oldPlayerRef) << "nothing is cleared before the next arena opens";
  ASSERT_TRUE(kit.StepUntil([&] { return flow->arenaIndex == 1 && !flow->isRoundOver; }, 10)) << "camera never arrived";
  world.StepFrames(1);
  EXPECT_FALSE(propRef) << "props go when the camera arrives";
  EXPECT_FALSE(effectRef) << "so do the short-lived effects";
  EXPECT_FALSE(oldPlayerRef) << "and the last round's cars";
  EXPECT_NEAR(MyCameraFollow::Instance()->transform().position().x, 40, 0.2f);
  EXPECT_FALSE(world.Find("Arena1")) << "the other panels are hidden from the second arena on";
  ASSERT_NE(kit.Car("Player"), nullptr) << "the new round's car";
  EXPECT_EQ(kit.Panels()->aiType, AiType::TypeHard);
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

TEST_F(MatchRoadTest, TooFewPanelsLogTheErrorAndHandBackToTheTitle) {
  Load("match_two");
  ASSERT_NO_FATAL_FAILURE(kit.Lose("Enemy"));
  ASSERT_NO_FATAL_FAILURE(kit.Lose("Player"));
  ASSERT_TRUE(kit.StepUntil([&] { return world.ActiveScene().name == "title"; }, 10));
  EXPECT_EQ(world.CountLines(LogType::Error, FightSceneManager::kNoSceneSwitchError), 1);
  EXPECT_EQ(world.CountLines(LogType::Error), 1);
}

// A match scene whose result panel is missing, or is no result panel, does not stop at the
// end of its last round: it says so and goes back to the title.
TEST_F(MatchRoadTest, AMissingResultPanelHandsBackToTheTitle) {
  const struct {
    const char* what;
    const char* templatePath;  // nullptr: no template at all
    const char* error;
  } cases[] = {
      {"no template", nullptr, "no result panel template"},
      {"a template without EvaluatePanel", "Prefabs/Arena/Pocket", "has no EvaluatePanel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.ClearLines();
    Load("match_three");
    flow->evaluatePanelPre = c.templatePath ? world.Assets().Load<Prefab>(c.templatePath) : nullptr;
    for (int round = 0; round < 3; ++round) {
      ASSERT_TRUE(kit.StepUntil([&] { return kit.RoundRunning(); }, 20));
      flow->OnCarOut("Enemy");
    }
    ASSERT_TRUE(kit.StepUntil([&] { return world.ActiveScene().name == "title"; }, 10));
    EXPECT_EQ(world.CountLines(LogType::Error, c.error), 1);
    EXPECT_EQ(world.CountLines(LogType::Error), 1);
  }
}

}  // namespace
}  // namespace dino::test
