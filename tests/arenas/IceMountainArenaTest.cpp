// The ice-mountain match arenas: the capped snowball loop (first wait, spacing, alternation,
// cap, a round that ends early, spawn points that are missing), the props they switch on and
// off, the music, and a whole round in the shipped match scene.
#include <gtest/gtest.h>

#include "arenas/IceMountainArena.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrData.h"
#include "match/CarClass.h"
#include "match/FightSceneManager.h"
#include "match/PropCell.h"
#include "match/PropManager.h"
#include "objects/ObstacleBallCheck.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Prefab.h"
#include "platform/render/RenderSystem.h"
#include "arenas/ArenaTestKit.h"
#include "support/Sounds.h"
#include "support/TestWorld.h"

#include <cstdlib>
#include <set>

namespace dino::test {
namespace {

// The first arena, its spawns noted frame by frame.
class IceArena : public ArenaTest {
 protected:
  void SetUp() override {
    arena = SetUpArena<IceMountainArena1>("Prefabs/IceMountain/IceMountainArena1");
    ASSERT_NE(arena, nullptr);
  }

  // Steps `seconds`, noting the time and place of every new obstacle (by its id: a new one
  // may take the place in memory of one that has gone).
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += TestWorld::kFrame) {
      world.StepFrames(1);
      for (GameObject* o : Obstacles())
        if (seen.insert(o->GetInstanceID()).second)
          spawns.push_back({world.time().time - start, o->transform().position().x});
    }
  }
  void StartRunning() {
    start = world.time().time;
    arena->SetArenaRunning(true);
  }

  IceMountainArena1* arena = nullptr;
  double start = 0;
  std::set<uint64_t> seen;
  std::vector<std::pair<double, float>> spawns;  // (seconds after the start, x)
};

TEST_F(IceArena, SnowballsComeTenSecondsInThenFifteenApartAlternatingAndCounted) {
  StartRunning();
  Run(9.9);
  EXPECT_TRUE(spawns.empty());
  Run(0.2);
  ASSERT_EQ(spawns.size(), 1u);
  GameObject* first = Obstacles()[0];
  EXPECT_EQ(first->name, "Obstacle_SnowBall");
  EXPECT_EQ(data->obstacleNum, 1);
  Run(31);
  ASSERT_EQ(spawns.size(), 3u);
  EXPECT_NEAR(spawns[0].first, 10, 0.05);
  EXPECT_NEAR(spawns[1].first, 25, 0.05);
  EXPECT_NEAR(spawns[2].first, 40, 0.05);
  EXPECT_FLOAT_EQ(spawns[0].second, -4.5f);
  EXPECT_FLOAT_EQ(spawns[1].second, 4.5f);
  EXPECT_FLOAT_EQ(spawns[2].second, -4.5f);
  // Each timed out by itself after its delay, and the count followed.
  EXPECT_EQ(data->obstacleNum, static_cast<int>(Obstacles().size()));
}

TEST_F(IceArena, AtTheCapTheNextComesInTheFirstFrameOneHasGoneNeverSoonerThan15s) {
  // Snowballs that stay: only this test's count changes free the cap.
  auto lasting = std::make_shared<Prefab>(*arena->snowBallPre);
  for (Json& c : lasting->root["components"])
    if (c["type"] == "ObstacleBallCheck") c["delayTime"] = 1000;
  arena->snowBallPre = lasting;
  StartRunning();
  Run(10.1);
  ASSERT_EQ(spawns.size(), 1u);
  data->obstacleNum = arena->maxObstacleNum;  // the cap is reached (another obstacle is in play)
  Run(20);
  EXPECT_EQ(spawns.size(), 1u) << "the cap holds the loop";
  data->obstacleNum = arena->maxObstacleNum - 1;
  Run(TestWorld::kFrame * 1.5);
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_NEAR(spawns[1].first, 30.1, 0.05);

  // Freed well before the 15 s are up: the next still waits them out.
  data->obstacleNum = 0;
  Run(14.8);
  EXPECT_EQ(spawns.size(), 2u);
  Run(0.3);
  EXPECT_EQ(spawns.size(), 3u);
}

TEST_F(IceArena, ACapOfZeroNeverShoots) {
  arena->maxObstacleNum = 0;
  StartRunning();
  Run(60);
  EXPECT_TRUE(spawns.empty());
  EXPECT_TRUE(arena->IsRoutineRunning("ObstacleLoop"));
}

TEST_F(IceArena, ARoundThatEndsInTheFirstWaitLeavesNoObstacleAndStopsTheProps) {
  StartRunning();
  PropManager* props = arena->GetComponent<PropManager>();
  EXPECT_TRUE(props->IsSpawning());
  Run(5);
  arena->SetArenaRunning(false);
  EXPECT_FALSE(props->IsSpawning());
  EXPECT_FALSE(arena->IsRoutineRunning("ObstacleLoop"));
  Run(20);
  EXPECT_TRUE(spawns.empty());
  const size_t bubbles = world.FindObjectsOfType<PropCell>().size();
  Run(10);
  EXPECT_EQ(world.FindObjectsOfType<PropCell>().size(), bubbles);
}

TEST_F(IceArena, TooFewOrMissingSpawnPointsKeepTheLoopFromStartingOrSkipAShot) {
  arena->snowBallPositions.resize(1);
  StartRunning();
  EXPECT_FALSE(arena->IsRoutineRunning("ObstacleLoop"));
  EXPECT_TRUE(world.HasLine(LogType::Error, "needs two spawn points"));
  arena->SetArenaRunning(false);

  // Both there at the start; the second goes before its turn.
  GameObject* parent = &arena->gameObject();
  arena->snowBallPositions = {Ref<GameObject>(&parent->transform().Find("SnowBallPos_1")->gameObject()),
                              Ref<GameObject>(&parent->transform().Find("SnowBallPos_2")->gameObject())};
  StartRunning();
  EXPECT_TRUE(arena->IsRoutineRunning("ObstacleLoop"));
  world.Destroy(arena->snowBallPositions[1].Get());
  Run(26);
  EXPECT_EQ(spawns.size(), 1u);
  EXPECT_EQ(data->obstacleNum, static_cast<int>(Obstacles().size()));
  EXPECT_TRUE(world.HasLine(LogType::Warning, "spawn point 1 is gone"));
}

TEST_F(IceArena, APanelWithoutItsPropManagerOrGatesSaysSoAndStillRuns) {
  GameObject* bare = world.CreateGameObject("Bare");
  auto* panel = bare->AddComponent<IceMountainArena2>();
  const auto problems = panel->Problems();
  EXPECT_EQ(problems.size(), 4u);  // two gates, the PropManager, the spawn records
  panel->SetArenaRunning(true);
  EXPECT_TRUE(world.HasLine(LogType::Error, "no PropManager"));
  EXPECT_TRUE(world.HasLine(LogType::Error, "no left gate"));
  panel->SetArenaRunning(false);
}

TEST_F(IceArena, OpeningStartsTheLevelMusicAndAnotherArenaLeavesItPlaying) {
  arena->StartRoutine(arena->OpenArena(0), "OpenArena");
  world.StepFrames(1);
  EXPECT_EQ(arena->openIndex, 0);
  MgrAudio* audio = App::GetAudio();
  AudioSource* music = audio->GetSource("bgm_level_1&2");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->loop);
  ASSERT_NE(audio->GetSource("level_2_background"), nullptr);
  world.StepSeconds(2);
  const double played = music->time();
  GameObject* o = world.Instantiate(*world.Assets().Load<Prefab>("Prefabs/IceMountain/IceMountainArena2"));
  auto* second = o->GetComponent<IceMountainArena2>();
  second->StartRoutine(second->OpenArena(1), "OpenArena");
  world.StepFrames(1);
  EXPECT_EQ(second->openIndex, 1);
  EXPECT_EQ(audio->GetSource("bgm_level_1&2"), music);
  EXPECT_GE(music->time(), played);
}

// A round in the shipped scene: both cars come out of their gates, bubbles and snowballs
// start, the enemy pushed into the pocket ends it, and stopping the arena stops them.
// DINO_ICE_SHOT=/tmp/ice.png writes a picture of the round under way.
TEST(IceArenaRound, ARoundInTheMatchSceneRunsItsPropsAndSnowballsAndStops) {
  TestWorld world{ShippedSceneOptions()};
  if (std::getenv("DINO_ICE_SHOT")) world.GetSystem<RenderSystem>()->SetHeadlessSize(1280, 720);
  MgrData* data = OpenMatchScene(world, "icemountaintheme");
  auto* arena = world.Find("IceMountainArena1")->GetComponent<IceMountainArena1>();
  ASSERT_NE(arena, nullptr);
  GameObject* carBase = world.Find("CarBase");
  GameObject* propBase = world.Find("PropBase");
  std::vector<std::string> out;
  arena->SetupArena(carBase, propBase, [&](const std::string& n) { out.push_back(n); }, false);
  arena->StartRoutine(arena->OpenArena(0), "OpenArena");
  arena->SpawnCars(AiType::TypeEasy, [] { FightSceneManager::SetStageOver(false); });
  ASSERT_TRUE(arena->userCarClass && arena->enemyCarClass);
  arena->enemyCarClass->userCarTran.Reset();  // a quiet enemy with no car to chase
  world.StepSeconds(3);
  EXPECT_TRUE(arena->userCarClass->gameObject().activeSelf());
  EXPECT_TRUE(arena->enemyCarClass->gameObject().activeSelf());

  world.StepSeconds(8);  // props from 4 s after the start, the first snowball at 10 s
  if (const char* shot = std::getenv("DINO_ICE_SHOT")) {
    world.StepFrames(30);
    EXPECT_TRUE(world.GetSystem<RenderSystem>()->SaveScreenshot(shot));
  }
  EXPECT_GT(world.FindObjectsOfType<PropCell>().size(), 0u);
  int snowballs = 0;
  for (Transform* t : propBase->transform().children())
    if (t->gameObject().name == "Obstacle_SnowBall") ++snowballs;
  EXPECT_EQ(snowballs, 1);
  EXPECT_EQ(data->obstacleNum, 1);

  // The enemy drops into the right pocket.
  CarClass* enemy = arena->enemyCarClass.Get();
  enemy->transform().SetPosition({12.6f, -4, 0});
  enemy->CarryChildBodies();
  for (int i = 0; i < 600 && out.empty(); ++i) world.StepFrames(1);
  ASSERT_EQ(out, (std::vector<std::string>{"Enemy"}));
  EXPECT_TRUE(FightSceneManager::isStageOver());
  arena->SetArenaRunning(false);  // what the match flow does then
  PropManager* props = arena->GetComponent<PropManager>();
  EXPECT_FALSE(props->IsSpawning());
  const int before = propBase->transform().childCount();
  world.StepSeconds(20);
  int snowballsAfter = 0;
  for (Transform* t : propBase->transform().children())
    if (t->gameObject().name == "Obstacle_SnowBall") ++snowballsAfter;
  EXPECT_EQ(snowballsAfter, 0) << "no new snowball; the one there timed out";
  EXPECT_LE(propBase->transform().childCount(), before);
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
  FightSceneManager::SetStageOver(false);
}

}  // namespace
}  // namespace dino::test
