// The Indian match arenas: arena 1's swinging cannons (wind-up, aim, spacing, alternation)
// and feathers, arena 2's rope bridge and recoiling cannons, arena 3's reversing belt (its
// surface, wheels, tassels, face and sounds, and what the end of a round leaves running),
// and rounds in the shipped match scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include <glm/geometric.hpp>

#include "arenas/IndianArena1.h"
#include "arenas/IndianArena2.h"
#include "arenas/IndianArena3.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrData.h"
#include "match/CarClass.h"
#include "match/FightSceneManager.h"
#include "match/MyCameraFollow.h"
#include "match/PropManager.h"
#include "platform/assets/SceneManager.h"
#include "platform/data/Prefab.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SurfaceEffector2D.h"
#include "platform/render/RenderSystem.h"
#include "arenas/ArenaTestKit.h"
#include "support/Sounds.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

struct Spawn {
  double at;  // seconds after the start
  glm::vec3 pos;
  GameObject* ball;
  int shotSounds;  // cannon shots sounding in that frame
};

// One arena from its template at the origin, set up as the match does, its shots noted
// frame by frame.
template <class Arena>
class IndianArenaFixture : public ArenaTest {
 protected:
  void Open(const char* name) {
    arena = SetUpArena<Arena>(std::string("Prefabs/Indian/") + name);
    ASSERT_NE(arena, nullptr);
  }

  std::vector<GameObject*> Balls() { return Obstacles(); }
  // Steps `seconds`, noting every new ball (by its id: a new one may take the place in
  // memory of one that has gone).
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += TestWorld::kFrame) {
      world.StepFrames(1);
      for (GameObject* o : Balls())
        if (seen.insert(o->GetInstanceID()).second)
          spawns.push_back({world.time().time - start, o->transform().position(), o, CountSound(world, "level_2_connon")});
    }
  }
  void StartRunning() {
    start = world.time().time;
    arena->SetArenaRunning(true);
  }

  Arena* arena = nullptr;
  double start = 0;
  std::set<uint64_t> seen;
  std::vector<Spawn> spawns;
};

// ---- arena 1 ----

class IndianArena1Test : public IndianArenaFixture<IndianArena1> {
 protected:
  void SetUp() override { Open("IndianArena1"); }
  GameObject* Cannon(int i) { return &arena->gunTweenRotat[i]->gameObject(); }
};

TEST_F(IndianArena1Test, ACannonSwingsThreeToSixSecondsAfterTheFirstFiveAndFiresAlongItsAngle) {
  StartRunning();
  Run(4.9);
  EXPECT_FALSE(arena->gunTweenRotat[0]->enabled()) << "still in the first wait";
  Run(0.2);
  EXPECT_TRUE(arena->gunTweenRotat[0]->enabled()) << "the left cannon swings";
  EXPECT_FALSE(arena->gunTweenRotat[1]->enabled());
  Run(2.8);
  EXPECT_TRUE(spawns.empty()) << "a swing lasts at least 3 s";
  Run(3.0);
  ASSERT_EQ(spawns.size(), 1u) << "and at most 5.9 s";
  EXPECT_GE(spawns[0].at, 8.0 - 0.03);
  EXPECT_LE(spawns[0].at, 10.9 + 0.03);
  // Shortly after the shot the swing is off and the cannon still where it stopped.
  EXPECT_FALSE(arena->gunTweenRotat[0]->enabled());
  const float angle = Cannon(0)->transform().localEulerAngles().z;
  EXPECT_GT(std::abs(angle), 1.0f);
  GameObject* ball = spawns[0].ball;
  EXPECT_EQ(ball->name, "Obstacle_IndianBall");
  EXPECT_EQ(ball->transform().parent(), &propBase->transform());
  EXPECT_NEAR(spawns[0].pos.x, Cannon(0)->transform().position().x, 0.5f);
  EXPECT_EQ(data->obstacleNum, 1);
  EXPECT_EQ(spawns[0].shotSounds, 1);
  Run(0.6);
  EXPECT_FLOAT_EQ(Cannon(0)->transform().localEulerAngles().z, angle) << "the cannon stays where it stopped";
}

TEST_F(IndianArena1Test, ShotsAlternateCannonsAtLeastFifteenSecondsApartUnderTheCap) {
  StartRunning();
  Run(36);  // the second shot comes 18 to 20.9 s after the first, itself by 10.9 s
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_GE(spawns[1].at - spawns[0].at, 18.0 - 0.03);
  EXPECT_LE(spawns[1].at - spawns[0].at, 20.9 + 0.03);
  EXPECT_LT(spawns[0].pos.x, 0) << "left cannon first";
  EXPECT_GT(spawns[1].pos.x, 0) << "then the right one";

  // Both balls stay (no car breaks them): the cap of two holds the third.
  Run(40);
  EXPECT_EQ(static_cast<int>(Balls().size()), arena->maxObstacleNum);
  EXPECT_EQ(spawns.size(), 2u);
  EXPECT_FALSE(arena->gunTweenRotat[0]->enabled()) << "no swing while the cap holds";
  arena->SetArenaRunning(false);
  EXPECT_FALSE(arena->IsRoutineRunning("ObstacleLoop"));
}

TEST_F(IndianArena1Test, TheBallFliesAlongTheAngleTheCannonStoppedAt) {
  StartRunning();
  // Step until the ball appears; its velocity a step later is along the stopped barrel.
  GameObject* ball = nullptr;
  for (int i = 0; i < 700 && !ball; ++i) {
    world.StepFrames(1);
    auto balls = Balls();
    if (!balls.empty()) ball = balls[0];
  }
  ASSERT_NE(ball, nullptr);
  const glm::vec2 aim = glm::normalize(glm::vec2(Cannon(0)->transform().up()));
  world.StepFrames(2);
  const glm::vec2 v = ball->GetComponent<Rigidbody2D>()->velocity();
  ASSERT_GT(glm::length(v), 3.0f);
  // Gravity bends it a little in two frames; the direction is the barrel's.
  EXPECT_GT(glm::dot(glm::normalize(v), aim), 0.98f);
  EXPECT_GT(v.x, 0) << "the left cannon fires into the arena";
}

TEST_F(IndianArena1Test, ResetPutsTheCannonsAtTheirSwingsStartAndStillsTheFeathers) {
  arena->PlayFeathers(0);
  TweenRotation* feather = arena->freatherGroup1[0].Get();
  EXPECT_TRUE(feather->enabled());
  EXPECT_FALSE(arena->freatherGroup2[0]->enabled()) << "group 0 is the first group only";
  world.StepSeconds(0.3);
  const float factor = feather->tweenFactor();
  arena->PlayFeathers(0);  // mid-swing: not restarted
  EXPECT_EQ(feather->tweenFactor(), factor);
  arena->PlayFeathers(7);  // any other value: the second group
  EXPECT_TRUE(arena->freatherGroup2[1]->enabled());

  arena->gunTweenRotat[1]->PlayForward();
  world.StepSeconds(0.7);
  arena->ResetArena();
  for (auto* group : {&arena->freatherGroup1, &arena->freatherGroup2})
    for (auto& t : *group) {
      EXPECT_FALSE(t->enabled());
      EXPECT_NEAR(t->transform().localEulerAngles().z, 0, 1e-3f);
    }
  EXPECT_EQ(arena->gunTweenRotat[1]->tweenFactor(), 0.0f);
  EXPECT_NEAR(arena->gunTweenRotat[1]->transform().localEulerAngles().z, arena->gunTweenRotat[1]->from.z, 1e-3f);
}

// ---- arena 2 ----

class IndianArena2Test : public IndianArenaFixture<IndianArena2> {
 protected:
  void SetUp() override { Open("IndianArena2"); }
  int Dropped() {
    int n = 0;
    for (auto& b : arena->ropeBalls)
      if (b && b->template GetComponent<Rigidbody2D>()) ++n;
    return n;
  }
  bool Snapped() {
    for (auto& j : arena->breakJoints)
      if (j && j->enabled()) return false;
    return true;
  }
};

TEST_F(IndianArena2Test, WeightsDropInTurnAndTheBridgeSnapsAtBreakTime) {
  arena->breakTime = 8;  // 3 weights: they drop at 2, 4 and 6 s, the rope snaps at 8 s
  GameObject* halfLeft = &arena->breakJoints[0]->gameObject();
  const float bridgeY = halfLeft->transform().position().y;
  StartRunning();
  const double marks[] = {1.9, 2.1, 3.9, 4.1, 5.9, 6.1, 7.9};
  const int dropped[] = {0, 1, 1, 2, 2, 3, 3};
  double at = 0;
  for (size_t i = 0; i < std::size(marks); ++i) {
    Run(marks[i] - at);
    at = marks[i];
    EXPECT_EQ(Dropped(), dropped[i]) << "at " << marks[i] << " s";
  }
  EXPECT_FALSE(Snapped());
  EXPECT_TRUE(arena->ropeAudioManage);
  EXPECT_NEAR(halfLeft->transform().position().y, bridgeY, 0.05f) << "the bridge holds until then";
  Run(0.2);
  EXPECT_TRUE(Snapped());
  EXPECT_FALSE(arena->ropeAudioManage) << "the rope is gone";
  EXPECT_EQ(CountSound(world, "cord_break"), 1);
  Run(1);
  EXPECT_LT(halfLeft->transform().position().y, bridgeY - 2) << "the bridge falls";
  EXPECT_FALSE(arena->IsRoutineRunning("RopeBreakSequence"));
}

TEST_F(IndianArena2Test, CannonsRecoilAndFireEveryTenPointEightSecondsAndWithoutWeightsTheBridgeStays) {
  arena->ropeBalls.clear();
  StartRunning();
  Run(10.5);
  EXPECT_TRUE(spawns.empty());
  SkeletonAnimation* left = arena->gunAnims[0].Get();
  const TrackEntry* entry = left->State()->GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Name(), "1") << "the left cannon recoils at 10 s";
  Run(0.4);
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_NEAR(spawns[0].at, 10.8, 0.05);
  EXPECT_EQ(spawns[0].ball->name, "Obstacle_IndianBall");
  EXPECT_NEAR(spawns[0].pos.x, arena->gunsDir[0]->transform().position().x, 1e-3f);
  EXPECT_EQ(spawns[0].shotSounds, 1);
  Run(10.8);
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_NEAR(spawns[1].at, 21.6, 0.05);
  EXPECT_NEAR(spawns[1].pos.x, arena->gunsDir[1]->transform().position().x, 1e-3f);
  Run(15);
  EXPECT_FALSE(Snapped()) << "no weights: the rope never snaps";
  EXPECT_TRUE(arena->ropeAudioManage);

  // The end of the round stops everything the arena runs; so does putting it away.
  arena->SetArenaRunning(false);
  EXPECT_FALSE(arena->IsRoutineRunning("ObstacleLoop"));
  EXPECT_FALSE(arena->GetComponent<PropManager>()->IsSpawning());
  StartRunning();
  EXPECT_TRUE(arena->IsRoutineRunning("ObstacleLoop"));
  arena->SetEnabled(false);
  EXPECT_FALSE(arena->IsRoutineRunning("ObstacleLoop"));
}

// ---- arena 3 ----

class IndianArena3Test : public IndianArenaFixture<IndianArena3> {
 protected:
  void SetUp() override { Open("IndianArena3"); }
  float BeltSpeed() { return arena->tasselsEffect->speed(); }
  float X(const Ref<GameObject>& o) { return o->transform().position().x; }
};

TEST_F(IndianArena3Test, EachDirectionSetsTheBeltWheelsTasselsAndFace) {
  struct Case {
    bool forward;
    float speedSign;
    float faceFrom, faceTo;
  };
  for (const Case c : {Case{true, 1, 360, 0}, Case{false, -1, 0, 359}}) {
    SCOPED_TRACE(c.forward ? "forward" : "backward");
    const float up0 = X(arena->upTasselsObj), down0 = X(arena->downTasselsObj);
    const float wheel0 = arena->rotateCircles[0]->transform().localEulerAngles().z;
    arena->SetConveyorDirection(c.forward);
    EXPECT_FLOAT_EQ(BeltSpeed(), c.speedSign * arena->tasselsSpeed);
    auto* face = arena->rotateFace->GetComponent<TweenRotation>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->from.z, c.faceFrom);
    EXPECT_EQ(face->to.z, c.faceTo);
    EXPECT_EQ(face->duration, 3);
    world.StepSeconds(1);
    const double steps = 50;  // physics steps in that second
    EXPECT_NEAR(X(arena->upTasselsObj) - up0, c.speedSign * arena->tasselsSpeed, 0.05f);
    EXPECT_NEAR(X(arena->downTasselsObj) - down0, -c.speedSign * arena->tasselsSpeed, 0.05f);
    // Forward turns the wheels clockwise (negative about z), by speed / 0.95 degrees a step.
    float turned = arena->rotateCircles[0]->transform().localEulerAngles().z - wheel0;
    turned = std::remainder(turned, 360.0f);
    EXPECT_NEAR(turned, std::remainder(-c.speedSign * arena->tasselsSpeed / 0.95f * steps, 360.0), 2.0);
    EXPECT_TRUE(arena->IsRoutineRunning("RotateCircles"));
    EXPECT_TRUE(arena->IsRoutineRunning("MoveTassels"));
  }
}

TEST_F(IndianArena3Test, TasselsRunningOffAnEndComeBackAtTheOtherWheel) {
  arena->SetConveyorDirection(true);
  std::vector<GameObject*> upper;
  for (Transform* t : arena->upTasselsObj->transform().children()) upper.push_back(&t->gameObject());
  ASSERT_FALSE(upper.empty());
  const float left = X(arena->rotateCircles[0]), right = X(arena->rotateCircles[1]);
  world.StepSeconds(12);  // longer than the belt takes to carry a tassel its whole length
  for (GameObject* t : upper) {
    const float x = t->transform().position().x;
    EXPECT_GE(x, left - 0.3f);
    EXPECT_LE(x, right + 0.6f);
  }
}

TEST_F(IndianArena3Test, TheBeltStartsFiveSecondsInAndReversesEveryTimeSpanWithItsSounds) {
  MgrAudio* audio = App::GetAudio();
  StartRunning();
  Run(4.9);
  EXPECT_EQ(BeltSpeed(), 0) << "idle in the first 5 s";
  EXPECT_FALSE(arena->conveyorRunning);
  Run(0.2);
  EXPECT_TRUE(arena->conveyorRunning);
  const float first = BeltSpeed();
  EXPECT_EQ(std::abs(first), arena->tasselsSpeed);
  EXPECT_TRUE(audio->IsPlaying("come_about"));
  EXPECT_FALSE(audio->IsPlaying("conveyor_turn_on"));
  Run(1.5);
  EXPECT_FALSE(audio->IsPlaying("come_about"));
  AudioSource* loop = audio->GetSource("conveyor_turn_on");
  ASSERT_NE(loop, nullptr) << "the running loop once the turn-around sound has ended";
  EXPECT_TRUE(loop->loop);
  Run(arena->tasselsTimeSpan - 1.6);
  EXPECT_EQ(BeltSpeed(), -first) << "reversed";
  EXPECT_TRUE(audio->IsPlaying("come_about"));
  EXPECT_FALSE(audio->IsPlaying("conveyor_turn_on")) << "the loop stops while it turns round";

  // A reversal during the turn-around sound starts the sound sequence over; the loop
  // follows the turn-around once.
  arena->SetConveyorDirection(first > 0);
  Run(0.1);
  EXPECT_FALSE(audio->IsPlaying("conveyor_turn_on"));
  Run(1.5);
  EXPECT_EQ(CountSound(world, "conveyor_turn_on"), 1);

  // The round ends: no more reversals, the belt runs on as it was.
  arena->SetArenaRunning(false);
  const float last = BeltSpeed();
  const float up = X(arena->upTasselsObj);
  Run(arena->tasselsTimeSpan * 2);
  EXPECT_EQ(BeltSpeed(), last);
  EXPECT_NE(X(arena->upTasselsObj), up) << "the tassels go on";
  EXPECT_TRUE(audio->IsPlaying("conveyor_turn_on"));

  // Put away, the belt falls silent and still.
  arena->SetEnabled(false);
  EXPECT_FALSE(arena->IsRoutineRunning("MoveTassels"));
  EXPECT_FALSE(audio->IsPlaying("conveyor_turn_on"));
  arena->SetEnabled(true);

  // Opened again: everything stops, the belt sound too, and the belt waits for the round.
  arena->SetConveyorDirection(true);
  Run(1.5);
  ASSERT_TRUE(audio->IsPlaying("conveyor_turn_on"));
  arena->ResetArena();
  EXPECT_FALSE(arena->conveyorRunning);
  EXPECT_FALSE(arena->IsRoutineRunning("MoveTassels"));
  EXPECT_FALSE(audio->IsPlaying("conveyor_turn_on"));
}

TEST_F(IndianArena3Test, FirstDirectionsAreRandomBothWays) {
  std::set<float> seen;
  for (int i = 0; i < 12; ++i) {
    arena->ResetArena();
    StartRunning();
    Run(5.1);
    seen.insert(BeltSpeed());
    arena->SetArenaRunning(false);
  }
  EXPECT_EQ(seen.size(), 2u);
}

// ---- rounds in the shipped scene ----

class IndianRound : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DINO_INDIAN_SHOT")) world.GetSystem<RenderSystem>()->SetHeadlessSize(1280, 720);
    OpenMatchScene(world, "indiantheme");
  }
  void TearDown() override { FightSceneManager::SetStageOver(false); }

  ArenaPanel* Begin(const char* name) {
    auto* arena = world.Find(name)->GetComponent<ArenaPanel>();
    arena->SetupArena(world.Find("CarBase"), world.Find("PropBase"), [&](const std::string& n) { out.push_back(n); },
                      false);
    arena->StartRoutine(arena->OpenArena(0), "OpenArena");
    arena->SpawnCars(AiType::TypeEasy, [] { FightSceneManager::SetStageOver(false); });
    return arena;
  }

  // DINO_INDIAN_SHOT=/tmp/indian writes /tmp/indian_<arena>.png of the round under way.
  void Shot(const char* arenaName, float x) {
    const char* base = std::getenv("DINO_INDIAN_SHOT");
    if (!base) return;
    GameObject* camera = world.Find("Main Camera");
    camera->GetComponent<MyCameraFollow>()->SetEnabled(false);
    camera->transform().SetPosition({x, 0, -10});
    world.StepFrames(30);
    EXPECT_TRUE(world.GetSystem<RenderSystem>()->SaveScreenshot(std::string(base) + "_" + arenaName + ".png"));
  }

  TestWorld world{ShippedSceneOptions()};
  std::vector<std::string> out;
};

TEST_F(IndianRound, OnTheBridgeTheCarsSinkIntoPlaceAndFallThroughWhenItSnaps) {
  // the snap before any ball can matter
  world.Find("IndianArena2")->GetComponent<IndianArena2>()->breakTime = 6;
  ArenaPanel* arena = Begin("IndianArena2");
  ASSERT_TRUE(arena->userCarClass && arena->enemyCarClass);
  arena->enemyCarClass->userCarTran.Reset();  // a quiet enemy with no car to chase
  CarClass* player = arena->userCarClass.Get();
  float highest = -100;
  for (int i = 0; i < 150; ++i) {
    world.StepFrames(1);
    if (player->gameObject().activeSelf()) highest = std::max(highest, player->transform().position().y);
  }
  EXPECT_LE(highest, -3.2f + 0.01f) << "the car never rises out of its gate";
  EXPECT_NEAR(player->transform().position().y, -4.1f, 0.4f) << "it sits on the floor";
  EXPECT_EQ(world.CountLines(LogType::Error), 0);

  // Parked on the bridge, the player's car is held up by it until the rope snaps; then it
  // falls through the gap and the border sends it back to its start.
  player->transform().SetPosition({40 + 1.5f, -4.1f, 0});
  player->CarryChildBodies();
  world.StepSeconds(1.5);
  EXPECT_NEAR(player->transform().position().y, -4.1f, 0.4f) << "the bridge carries it";
  Shot("bridge", 40);
  float lowest = 0;
  bool back = false;
  for (int i = 0; i < 900 && !back; ++i) {
    world.StepFrames(1);
    const float y = player->transform().position().y;
    lowest = std::min(lowest, y);
    back = lowest < -10 && y > -6;
  }
  EXPECT_LT(lowest, -10) << "it fell through the gap";
  EXPECT_TRUE(back) << "and came back to play";
  EXPECT_TRUE(out.empty()) << "falling through is not being out";
}

TEST_F(IndianRound, TheBeltNudgesACarStandingOnIt) {
  ArenaPanel* arena = Begin("IndianArena3");
  ASSERT_TRUE(arena->enemyCarClass);
  arena->enemyCarClass->userCarTran.Reset();
  world.StepSeconds(3);
  auto* belt = static_cast<IndianArena3*>(arena);
  CarClass* player = arena->userCarClass.Get();
  player->transform().SetPosition({80 - 2, -4.1f, 0});
  player->CarryChildBodies();
  world.StepSeconds(1);
  belt->SetConveyorDirection(true);
  const float x0 = player->transform().position().x;
  world.StepSeconds(1.5);
  // Free wheels roll on the belt, so it only nudges a car that does not drive.
  EXPECT_GT(player->transform().position().x - x0, 0.1f) << "nudged to the right";
  Shot("belt", 80);
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

}  // namespace
}  // namespace dino::test
