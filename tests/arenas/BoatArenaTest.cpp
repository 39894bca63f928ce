// The boat match arenas: the cannons' capped life-belt loop (wind-up, timing, alternation,
// cap, count), the music, the reset that levels the boats, the stop when a panel is
// switched off, and arena 3's side cannons with the rocking they give the boat.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "arenas/BoatArena.h"
#include "arenas/BoatArena3.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrData.h"
#include "match/FightSceneManager.h"
#include "match/PropManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Prefab.h"
#include "platform/physics/Rigidbody2D.h"
#include "arenas/ArenaTestKit.h"
#include "support/Sounds.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

struct Shot {
  double at;          // seconds after the arena started running
  std::string name;
  glm::vec2 pos;
  glm::vec2 velocity;  // a few frames after it appeared
};

// One arena from its template at the origin, set up as the match does, its shots noted
// frame by frame.
class BoatArenaTest : public ArenaTest {
 protected:
  template <class T>
  T* Load(const std::string& name) {
    T* arena = SetUpArena<T>("Prefabs/Boat/" + name);
    panel = arena;
    if (arena) arena->ResetArena();
    return arena;
  }

  void StartRunning() {
    start = world.time().time;
    panel->SetArenaRunning(true);
  }
  std::vector<GameObject*> Fired() {
    std::vector<GameObject*> out;
    for (Transform* t : propBase->transform().children()) {
      GameObject& o = t->gameObject();
      if (o.CompareTag("Obstacle") && !o.IsDestroying() && o.GetComponent<Rigidbody2D>()) out.push_back(&o);
    }
    return out;
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += TestWorld::kFrame) {
      world.StepFrames(1);
      for (GameObject* o : Fired())
        if (!Seen(o)) {
          seen.emplace_back(o);
          const glm::vec3 p = o->transform().position();
          shots.push_back({world.time().time - start, o->name, {p.x, p.y}, {0, 0}});
          pending.push_back({Ref<GameObject>(o), shots.size() - 1});
        }
      for (auto it = pending.begin(); it != pending.end();) {
        if (!it->first) {
          it = pending.erase(it);
        } else if (Rigidbody2D* b = it->first->GetComponent<Rigidbody2D>();
                   b && world.time().time - start - shots[it->second].at > 0.04) {
          shots[it->second].velocity = b->velocity();
          it = pending.erase(it);
        } else {
          ++it;
        }
      }
    }
  }
  static std::string Current(const Ref<SkeletonAnimation>& gun) {
    const TrackEntry* e = gun && gun->State() ? gun->State()->GetCurrent(0) : nullptr;
    return e ? e->Name() : "";
  }

  ArenaPanel* panel = nullptr;
  double start = 0;
  // Refs, not addresses: a new obstacle may take the place of one that has gone.
  std::vector<Ref<GameObject>> seen;
  bool Seen(GameObject* o) const {
    return std::any_of(seen.begin(), seen.end(), [o](const Ref<GameObject>& r) { return r.Get() == o; });
  }
  std::vector<std::pair<Ref<GameObject>, size_t>> pending;
  std::vector<Shot> shots;
};

// The two cannon arenas differ in their muzzle lists; both run the same loop.
TEST_F(BoatArenaTest, CannonsKickThenFireCountedBeltsAlternatelyTenPointEightSecondsInThenEvery15Point8) {
  for (const char* which : {"BoatArena1", "BoatArena2"}) {
    SCOPED_TRACE(which);
    shots.clear();
    seen.clear();
    data->obstacleNum = 0;
    BoatArena* arena = std::string(which) == "BoatArena1" ? static_cast<BoatArena*>(Load<BoatArena1>(which))
                                                          : static_cast<BoatArena*>(Load<BoatArena2>(which));
    const auto& muzzles = std::string(which) == "BoatArena1" ? static_cast<BoatArena1*>(arena)->gunInitObjs
                                                             : static_cast<BoatArena2*>(arena)->gunDirs;
    arena->maxObstacleNum = 5;
    StartRunning();
    Run(9.95);
    EXPECT_EQ(Current(arena->gunAnims[0]), "") << "the cannons stand still in the first wait";
    Run(0.1);
    EXPECT_EQ(Current(arena->gunAnims[0]), "1") << "the first cannon winds up at 10 s";
    EXPECT_FALSE(arena->gunAnims[0]->State()->GetCurrent(0)->loop);
    EXPECT_TRUE(shots.empty()) << "the belt leaves 0.8 s after the kick starts";
    Run(0.8);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(CountSound(world, "level_1_connon"), 1);
    EXPECT_EQ(data->obstacleNum, 1);
    Run(32);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(Current(arena->gunAnims[1]), "1") << "the second cannon fired the second belt";
    for (size_t i = 0; i < shots.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(shots[i].name, "Obstacle_LifeBelt");
      EXPECT_NEAR(shots[i].at, 10.8 + 15.8 * i, 0.05);
      const glm::vec3 muzzle = muzzles[i % 2]->transform().position();
      EXPECT_NEAR(shots[i].pos.x, muzzle.x, 0.2) << "from the muzzle";
      // Along the barrel, up and over the deck towards the other side.
      const glm::vec2 up = glm::vec2(muzzles[i % 2]->transform().up());
      EXPECT_GT(glm::dot(glm::normalize(shots[i].velocity), up), 0.9f);
      EXPECT_GT(shots[i].velocity.x * (i % 2 == 0 ? 1 : -1), 2);
    }
    EXPECT_EQ(data->obstacleNum, static_cast<int>(Fired().size()));
    panel->SetArenaRunning(false);
    world.Destroy(&panel->gameObject());
    for (GameObject* o : Fired()) world.Destroy(o);
    world.StepFrames(1);
  }
}

TEST_F(BoatArenaTest, TheCapIsTestedBeforeTheWindUpOnlyAndHoldsTheLoopFrameByFrame) {
  auto* arena = Load<BoatArena1>("BoatArena1");
  StartRunning();
  Run(10.1);  // wound up, the belt not out yet
  data->obstacleNum = arena->maxObstacleNum;
  Run(0.8);
  ASSERT_EQ(shots.size(), 1u) << "a shot follows its wind-up whatever the count";
  EXPECT_EQ(data->obstacleNum, arena->maxObstacleNum + 1);
  Run(25);
  EXPECT_EQ(shots.size(), 1u) << "at the cap nothing winds up";
  EXPECT_EQ(Current(arena->gunAnims[1]), "") << "not even the cannon's kick";
  data->obstacleNum = arena->maxObstacleNum - 1;
  Run(0.05);
  EXPECT_EQ(Current(arena->gunAnims[1]), "1") << "the next frame after one has gone";
  Run(0.8);
  EXPECT_EQ(shots.size(), 2u);

  // A cap of 0: never a shot, the loop goes on testing.
  arena->SetArenaRunning(false);
  arena->maxObstacleNum = 0;
  data->obstacleNum = 0;
  StartRunning();
  const size_t before = shots.size();
  Run(40);
  EXPECT_EQ(shots.size(), before);
  EXPECT_TRUE(arena->IsRoutineRunning("ObstacleLoop"));
}

TEST_F(BoatArenaTest, ARoundThatEndsInTheFirstWaitFiresNothingAndSwitchingThePanelOffStopsEverything) {
  auto* arena = Load<BoatArena2>("BoatArena2");
  PropManager* props = arena->GetComponent<PropManager>();
  StartRunning();
  EXPECT_TRUE(props->IsSpawning());
  Run(5);
  arena->SetArenaRunning(false);
  EXPECT_FALSE(props->IsSpawning());
  EXPECT_FALSE(arena->IsRoutineRunning("ObstacleLoop"));
  Run(20);
  EXPECT_TRUE(shots.empty());

  // Switched off while running: every sequence of the panel ends, for all three arenas.
  StartRunning();
  arena->SetEnabled(false);
  EXPECT_FALSE(arena->IsRoutineRunning("ObstacleLoop"));
  auto* third = Load<BoatArena3>("BoatArena3");
  StartRunning();
  third->SpawnObstacle(false);
  EXPECT_TRUE(third->IsRoutineRunning("BoatRecoil"));
  third->SetEnabled(false);
  for (const char* name : {"ObstacleLoop", "SideCannonLoop", "BoatRecoil"}) EXPECT_FALSE(third->IsRoutineRunning(name)) << name;
}

TEST_F(BoatArenaTest, OnlyArenaOneStartsTheSeaMusicAndResetLevelsTheBoats) {
  MgrAudio* audio = App::GetAudio();
  auto* second = Load<BoatArena2>("BoatArena2");
  second->StartRoutine(second->OpenArena(1), "OpenArena");
  world.StepFrames(1);
  EXPECT_EQ(second->openIndex, 1);
  EXPECT_EQ(audio->GetSource("bgm_level_1&2"), nullptr) << "arena 2 leaves the music to arena 1";
  EXPECT_EQ(audio->GetSource("level_1_background"), nullptr);

  auto* first = Load<BoatArena1>("BoatArena1");
  first->spawnIndex = 1;
  first->StartRoutine(first->OpenArena(0), "OpenArena");
  world.StepFrames(1);
  EXPECT_EQ(first->spawnIndex, 0);
  for (const char* clip : {"bgm_level_1&2", "level_1_background"}) {
    AudioSource* s = audio->GetSource(clip);
    ASSERT_NE(s, nullptr) << clip;
    EXPECT_TRUE(s->loop) << clip;
  }

  // Tipped boat parts come back level, in arena 2 both of them.
  second->boatBase->transform().SetLocalEulerAngles({0, 0, 12});
  second->boat2->transform().SetLocalEulerAngles({0, 0, -7});
  second->spawnIndex = 1;
  second->ResetArena();
  EXPECT_NEAR(second->boatBase->transform().localEulerAngles().z, 0, 1e-4f);
  EXPECT_NEAR(second->boat2->transform().localEulerAngles().z, 0, 1e-4f);
  EXPECT_EQ(second->spawnIndex, 0);

  auto* third = Load<BoatArena3>("BoatArena3");
  third->boatBase->transform().SetLocalEulerAngles({0, 0, 8});
  third->spawnIndex = 1;
  std::set<int> firstSideGuns;
  for (int i = 0; i < 60; ++i) {
    third->ResetArena();
    firstSideGuns.insert(third->sideGunIndex);
  }
  EXPECT_NEAR(third->boatBase->transform().localEulerAngles().z, 0, 1e-4f);
  EXPECT_EQ(third->spawnIndex, 0);
  EXPECT_EQ(firstSideGuns, (std::set<int>{0, 1, 2, 3}));
}

// Side balls come 8.8 s in and every 15.8 s after, whatever the count, and never add to it;
// the counted belts keep their own timing from the crow's nest.
TEST_F(BoatArenaTest, ArenaThreesSideCannonsFireUncountedBallsOnTheirOwnClock) {
  auto* arena = Load<BoatArena3>("BoatArena3");
  data->obstacleNum = arena->maxObstacleNum;  // the cap is full from the start
  StartRunning();
  Run(8.7);
  EXPECT_TRUE(shots.empty());
  const int firstGun = arena->sideGunIndex;
  Run(0.2);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].name, "SideBall(Clone)") << "its name left as the copy's";
  EXPECT_NEAR(shots[0].pos.x, arena->gunsPos2[firstGun]->transform().position().x, 0.2);
  EXPECT_EQ(Current(arena->gunAnims2[firstGun]), "1");
  EXPECT_EQ(CountSound(world, "level_1_connon"), 1);
  EXPECT_EQ(data->obstacleNum, arena->maxObstacleNum) << "side balls are not counted";
  Run(31.6);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NEAR(shots[1].at, 8.8 + 15.8, 0.05);
  EXPECT_NEAR(shots[2].at, 8.8 + 31.6, 0.05);
  EXPECT_EQ(data->obstacleNum, arena->maxObstacleNum);

  // With room under the cap the nest's cannons fire belts, counted, alternating.
  data->obstacleNum = 0;
  arena->SetArenaRunning(false);
  shots.clear();
  arena->ResetArena();
  arena->rotateRecoil = 0;  // the nest stays where it is
  for (GameObject* o : Fired()) world.Destroy(o);
  world.StepSeconds(10);  // the boat settles
  const float nestMuzzle = arena->gunsPos1[0]->transform().position().x;
  StartRunning();
  Run(16);
  std::vector<Shot> belts;
  for (const Shot& s : shots)
    if (s.name == "Obstacle_LifeBelt") belts.push_back(s);
  ASSERT_EQ(belts.size(), 1u);
  EXPECT_NEAR(belts[0].at, 10.8, 0.05);
  EXPECT_NEAR(belts[0].pos.x, nestMuzzle, 0.2);
  EXPECT_EQ(data->obstacleNum, 1);
}

// The rocking: a second of torque one way or the other by the side the cannon is on; a new
// side shot restarts it with its own way; the round's end lets a rocking finish.
TEST_F(BoatArenaTest, ASideShotRocksTheBoatForOneSecondByItsSide) {
  auto* arena = Load<BoatArena3>("BoatArena3");
  Rigidbody2D* boat = arena->boatBase->GetComponent<Rigidbody2D>();
  ASSERT_NE(boat, nullptr);
  struct Case {
    int gun;
    float sign;  // of the boat's turn
  };
  for (const Case c : {Case{0, -1}, Case{1, -1}, Case{2, 1}, Case{3, 1}}) {
    SCOPED_TRACE(c.gun);
    arena->ResetArena();
    boat->SetAngularVelocity(0);
    world.StepSeconds(4);  // settled
    arena->sideGunIndex = c.gun;
    arena->SpawnObstacle(false);
    world.StepSeconds(0.5);
    EXPECT_GT(boat->angularVelocity() * c.sign, 1) << "degrees a second, the way of its side";
    EXPECT_TRUE(arena->IsRoutineRunning("BoatRecoil"));
    world.StepSeconds(0.55);
    EXPECT_FALSE(arena->IsRoutineRunning("BoatRecoil")) << "a second of steps";
    world.StepSeconds(6);
  }

  // A shot from the other side while it rocks: the new way from then on.
  arena->ResetArena();
  boat->SetAngularVelocity(0);
  world.StepSeconds(4);
  arena->sideGunIndex = 0;
  arena->SpawnObstacle(false);
  world.StepSeconds(0.6);
  const float clockwise = boat->transform().localEulerAngles().z;
  arena->sideGunIndex = 3;
  arena->SpawnObstacle(false);
  StartRunning();
  arena->SetArenaRunning(false);  // the round ends: the rocking goes on to its end
  world.StepSeconds(0.9);
  EXPECT_TRUE(arena->IsRoutineRunning("BoatRecoil"));
  EXPECT_GT(boat->angularVelocity(), 0);
  world.StepSeconds(0.2);
  EXPECT_FALSE(arena->IsRoutineRunning("BoatRecoil"));
  EXPECT_NE(clockwise, 0);
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

TEST_F(BoatArenaTest, MissingCannonsAndMuzzlesAreLoggedAndTheRoundGoesOn) {
  auto* arena = Load<BoatArena3>("BoatArena3");
  arena->gunAnims1.clear();  // no cannon to kick: the belt still flies
  arena->gunsPos2[2].Reset();
  arena->sideGunIndex = 2;
  arena->SpawnObstacle(false);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "side cannon 2 has no muzzle"));
  EXPECT_TRUE(arena->IsRoutineRunning("BoatRecoil")) << "the boat still rocks";
  StartRunning();
  Run(11);
  ASSERT_FALSE(shots.empty());
  EXPECT_TRUE(world.HasLine(LogType::Warning, "no cannon animation 0"));
  bool belt = false;
  for (const Shot& s : shots) belt = belt || s.name == "Obstacle_LifeBelt";
  EXPECT_TRUE(belt);
}

}  // namespace
}  // namespace dino::test
