// The spring arenas: the balloon that pops when the firecracker string has burnt (and only
// then), the red-packet gate watched through the round, the cannons' first ball and their
// turns, the music every one of them starts, and the tutorial's prop car put back.
#include <gtest/gtest.h>

#include <set>

#include "arenas/SpringArena.h"
#include "arenas/SpringArenaTeach.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrData.h"
#include "match/FightSceneManager.h"
#include "match/PropCell.h"
#include "match/PropManager.h"
#include "platform/assets/SceneManager.h"
#include "platform/data/Prefab.h"
#include "arenas/ArenaTestKit.h"
#include "support/Sounds.h"
#include "support/TestCars.h"

namespace dino::test {
namespace {

class SpringArena : public ArenaTest {
 protected:
  template <class T>
  T* Arena(const std::string& name) {
    return SetUpArena<T>("Prefabs/Spring/" + name, name.find("Teach") != std::string::npos);
  }
  void Open(ArenaPanel* arena) {
    arena->StartRoutine(arena->OpenArena(0), "OpenArena");
    world.StepFrames(1);
  }
  CarClass* Car(const std::string& name, glm::vec2 at) {
    CarClass* car = MakeTestCar(world, name, at);
    car->mRigid->SetGravityScale(0);
    return car;
  }
  std::vector<GameObject*> Named(const std::string& name) {
    std::vector<GameObject*> out;
    for (Transform* t : propBase->transform().children())
      if (t->gameObject().name == name && !t->gameObject().IsDestroying()) out.push_back(&t->gameObject());
    return out;
  }

};

TEST_F(SpringArena, TheBalloonPopsWhenTheLastCrackerHasBurstNotWhenTheStringIsTouched) {
  for (const char* name : {"SpringArena1", "SpringArena3"}) {
    SCOPED_TRACE(name);
    auto* arena = Arena<SpringBalloonArena>(name);
    Open(arena);
    SkeletonAnimation* balloon = arena->skel_balloon.Get();
    GameObject* pieces = &balloon->transform().GetChild(0)->gameObject();
    Firecracker* string = arena->m_fireCracker.Get();
    const int crackers = string->transform().GetChild(0)->childCount();

    // Untouched through a round: whole.
    arena->SetArenaRunning(true);
    world.StepSeconds(20);
    EXPECT_FALSE(pieces->activeSelf());
    EXPECT_NE(balloon->State()->GetCurrent(0)->Name(), "boom");

    // Set off: still whole while it bursts, popped once the last cracker has gone.
    const glm::vec3 knot = string->transform().position();
    CarClass* car = Car(std::string("Car") + name, {knot.x, -4});
    world.StepFrames(2);
    ASSERT_TRUE(string->triggered);
    world.StepSeconds(crackers * 0.1 - 0.05);
    EXPECT_FALSE(pieces->activeSelf());
    world.StepSeconds(0.1);
    EXPECT_TRUE(pieces->activeSelf());
    EXPECT_EQ(balloon->State()->GetCurrent(0)->Name(), "boom");
    EXPECT_FALSE(arena->m_fireCracker);
    arena->SetArenaRunning(false);

    // Opened again (its string is gone): nothing new to hook, nothing breaks.
    Open(arena);
    EXPECT_EQ(world.CountLines(LogType::Error), 0);
    world.Destroy(&car->gameObject());
    world.Destroy(&arena->gameObject());
    world.StepFrames(1);
  }
}

TEST_F(SpringArena, ArenaTwoWatchesItsGateOnlyWhileTheRoundRunsAndKeepsWhatItLetOut) {
  auto* arena = Arena<SpringArena2>("SpringArena2");
  RedPacketGate* gate = arena->m_gate.Get();
  ASSERT_NE(gate, nullptr);
  gate->propBase = propBase;
  gate->createPositionCentre = {0, 1};
  Open(arena);
  EXPECT_FALSE(gate->IsWatching());
  arena->SetArenaRunning(true);
  EXPECT_TRUE(gate->IsWatching());
  EXPECT_TRUE(arena->GetComponent<PropManager>()->IsSpawning());

  // Both cars crowd the gate: after its cool-down it lets red packets out.
  const int carLayer = world.Layers().NameToLayer("Car");
  for (CarClass* car : {Car("Player", {1.7f, -3.5f}), Car("Enemy", {-1.7f, -3.5f})})
    car->transform().Find("Body")->gameObject().layer = carLayer;
  auto Packets = [&] {
    int n = 0;
    for (PropCell* c : world.FindObjectsOfType<PropCell>())
      if (c->kind == PropType::Prop_Redpacket && c->transform().parent() == &propBase->transform()) ++n;
    return n;
  };
  world.StepSeconds(gate->CD + 0.6 + gate->startDelay + 0.1);
  EXPECT_GE(Packets(), 1);
  world.StepSeconds(3);
  const int released = Packets();
  EXPECT_GE(released, 5);

  arena->SetArenaRunning(false);
  EXPECT_FALSE(gate->IsWatching());
  EXPECT_FALSE(arena->GetComponent<PropManager>()->IsSpawning());
  EXPECT_EQ(Packets(), released) << "what is out stays until the round is cleared";
}

TEST_F(SpringArena, ArenaThreeFiresItsFirstBallTenPointEightSecondsInThenInTurn) {
  auto* arena = Arena<SpringArena3>("SpringArena3");
  arena->maxObstacleNum = 5;
  Open(arena);
  arena->SetArenaRunning(true);
  const double start = world.time().time;
  SkeletonAnimation* leftGun = arena->gunAnims[0].Get();
  SkeletonAnimation* rightGun = arena->gunAnims[1].Get();

  // The wind-up: the left gun's "usethis" queued at 10 s, the ball 0.8 s later.
  world.StepSeconds(10.05);
  ASSERT_NE(leftGun->State()->GetCurrent(0), nullptr);
  EXPECT_EQ(leftGun->State()->GetCurrent(0)->Name(), "usethis");
  EXPECT_EQ(rightGun->State()->GetCurrent(0), nullptr);
  EXPECT_TRUE(Named("Obstacle_SpringBall").empty());
  while (Named("Obstacle_SpringBall").empty() && world.time().time - start < 12) world.StepFrames(1);
  auto balls = Named("Obstacle_SpringBall");
  ASSERT_EQ(balls.size(), 1u);
  EXPECT_NEAR(world.time().time - start, 10.8, 0.04);
  EXPECT_EQ(data->obstacleNum, 1);
  EXPECT_EQ(CountSound(world, "level_1_connon"), 1);
  // Fired from the left muzzle, in along its up axis (towards the middle).
  const glm::vec3 muzzle = arena->gunInitObjs[0]->transform().position();
  GameObject* ball = balls[0];
  world.StepFrames(3);
  EXPECT_GT(ball->GetComponent<Rigidbody2D>()->velocity().x, 1);
  EXPECT_LT(std::abs(ball->transform().position().x - muzzle.x), 1);

  // The next from the right gun, 15.8 s later.
  world.StepSeconds(15.8);
  ASSERT_NE(rightGun->State()->GetCurrent(0), nullptr);
  EXPECT_EQ(rightGun->State()->GetCurrent(0)->Name(), "usethis");
  EXPECT_EQ(Named("Obstacle_SpringBall").size(), 2u);

  // The round ends: no more balls.
  arena->SetArenaRunning(false);
  EXPECT_FALSE(arena->IsRoutineRunning("ObstacleLoop"));
  world.StepSeconds(20);
  EXPECT_LE(Named("Obstacle_SpringBall").size(), 2u);
}

TEST_F(SpringArena, EveryArenaStartsTheLevelMusicAndAmbienceWhenItOpens) {
  MgrAudio* audio = App::GetAudio();
  for (const char* name : {"SpringArena1", "SpringArena2", "SpringArena3", "SpringArenaTeach"}) {
    SCOPED_TRACE(name);
    audio->StopSound("bgm_level_1&2");
    audio->StopSound("level_2_background");
    world.StepFrames(1);
    auto* arena = Arena<ArenaPanel>(name);
    Open(arena);
    EXPECT_EQ(arena->openIndex, 0);
    for (const char* clip : {"bgm_level_1&2", "level_2_background"}) {
      AudioSource* s = audio->GetSource(clip);
      ASSERT_NE(s, nullptr) << clip;
      EXPECT_TRUE(s->isPlaying());
      EXPECT_TRUE(s->loop);
    }
    world.Destroy(&arena->gameObject());
    world.StepFrames(1);
  }
}

TEST_F(SpringArena, TheTutorialPutsItsPropCarBackWhenItOpens) {
  auto* teach = Arena<SpringArenaTeach>("SpringArenaTeach");
  world.StepFrames(1);
  GameObject* car = teach->propCar.Get();
  ASSERT_NE(car, nullptr);
  const glm::vec3 start = car->transform().position();
  EXPECT_EQ(teach->propCarStartPos, start);
  car->transform().SetPosition(start + glm::vec3(3, 1, 0));
  car->transform().SetLocalEulerAngles({0, 0, 40});
  Open(teach);
  EXPECT_EQ(car->transform().position(), start);
  EXPECT_NEAR(car->transform().localEulerAngles().z, 0, 1e-3);
}

}  // namespace
}  // namespace dino::test

namespace dino::test {
namespace {

// The shipped match scene: the second arena's gate lets its packets out under the scene's
// prop root, in its own arena.
TEST(SpringMatchScene, TheSecondArenasGateReleasesIntoThePropRootInItsArena) {
  auto o = TestWorld::DefaultOptions();
  o.sceneFolder = std::string(DINO_ASSET_DIR) + "/Scenes";
  TestWorld world(o);
  FightSceneManager::SetStageOver(false);
  world.Scenes().LoadScene("springtheme");
  world.StepFrames(1);
  auto* arena = world.Find("SpringArena2")->GetComponent<SpringArena2>();
  ASSERT_NE(arena, nullptr);
  arena->gameObject().SetActive(true);  // as the match flow does when its round comes
  RedPacketGate* gate = arena->m_gate.Get();
  ASSERT_NE(gate, nullptr);
  GameObject* propBase = world.Find("PropBase");
  EXPECT_EQ(gate->propBase.Get(), propBase);
  const glm::vec3 at = gate->transform().position();
  const int carLayer = world.Layers().NameToLayer("Car");
  std::vector<GameObject*> cars;
  for (float dx : {1.7f, -1.7f}) {
    CarClass* car = MakeTestCar(world, dx > 0 ? "Player" : "Enemy", {at.x + dx, at.y + 1.5f});
    car->mRigid->SetGravityScale(0);
    car->transform().Find("Body")->gameObject().layer = carLayer;
    cars.push_back(&car->gameObject());
  }
  gate->StartGateWatch();
  const float watchStart = gate->lastOpenTime;
  for (int f = 0; f < 60 * 12 && gate->lastOpenTime == watchStart; ++f) world.StepFrames(1);
  ASSERT_NE(gate->lastOpenTime, watchStart) << "the crowded gate opens";
  // The cars go before the packets come, so none is taken; the round goes on (whatever the
  // scene's first round did meanwhile).
  for (GameObject* car : cars) world.Destroy(car);
  FightSceneManager::SetStageOver(false);
  world.StepSeconds(4);
  int packets = 0;
  for (PropCell* c : world.FindObjectsOfType<PropCell>()) {
    if (c->kind != PropType::Prop_Redpacket) continue;
    ++packets;
    EXPECT_EQ(c->transform().parent(), &propBase->transform());
    EXPECT_NEAR(c->transform().position().x, at.x, gate->createOffset + 0.5f);
    EXPECT_GT(c->transform().position().y, at.y + 1) << "let out over the roof, sinking since";
  }
  EXPECT_GE(packets, 5);
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

}  // namespace
}  // namespace dino::test
