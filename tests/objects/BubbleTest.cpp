// Bubbles: the emitter's groups and loops, the sway of one bubble, the burst spawner's
// counts and directions, and how bubbles end (edge, car, safety lifetime).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/App.h"
#include "objects/Bubble.h"
#include "objects/BubbleFactory.h"
#include "objects/BubbleShake.h"
#include "objects/BubbleTrigger.h"
#include "physics/PhysicsKit.h"
#include "platform/data/Prefab.h"
#include "support/Sounds.h"

namespace dino::test {
namespace {

class BubbleTest : public ::testing::Test {
 protected:
  std::shared_ptr<Prefab> BubblePre() { return world.Assets().Load<Prefab>("Prefabs/Bubbles/Bubble"); }

  BubbleFactory* MakeFactory(int creatNum, float every, float group) {
    auto* f = world.CreateGameObject("Shell")->AddComponent<BubbleFactory>();
    f->creatNum = creatNum;
    f->everyInterval = every;
    f->groupInterval = group;
    f->bubblePre = BubblePre();
    return f;
  }
  int LiveBubbles() { return static_cast<int>(world.FindObjectsOfType<BubbleShake>().size()); }

  TestWorld world;
};

// Groups of three, 0.6 s apart, restarted every second: the third bubble of a group would
// come at 1.2 s, after the next group has begun, so each group is cut after two. A second
// loop doubles the rate.
TEST_F(BubbleTest, FactoryGroupsAreCutByTheNextAndEachActivateAddsALoop) {
  for (int loops : {1, 2}) {
    SCOPED_TRACE(loops);
    TestWorld w;
    auto* f = w.CreateGameObject("Shell")->AddComponent<BubbleFactory>();
    f->creatNum = 3;
    f->everyInterval = 0.6f;
    f->groupInterval = 1.0f;
    f->bubblePre = w.Assets().Load<Prefab>("Prefabs/Bubbles/Bubble");
    for (int i = 0; i < loops; ++i) f->Activate();
    w.StepSeconds(3.3);
    // groups at 0, 1, 2 and 3 s: 2 + 2 + 2 + 1
    EXPECT_EQ(w.FindObjectsOfType<BubbleShake>().size(), 7u * loops);
  }
}

TEST_F(BubbleTest, FactoryWithNoBubblesPerGroupEmitsNothing) {
  MakeFactory(0, 0.5f, 1)->Activate();
  world.StepSeconds(3);
  EXPECT_EQ(LiveBubbles(), 0);
}

TEST_F(BubbleTest, SwayTurnsAtEachEndAroundItsStartAndRises) {
  GameObject* b = world.Instantiate(*BubblePre());
  b->transform().SetPosition({3, 0, 0});
  auto* shake = b->GetComponent<BubbleShake>();
  shake->Setup(1, 2, 0.5f, false);
  EXPECT_FLOAT_EQ(shake->startX, 3);
  float lo = 3, hi = 3;
  int turns = 0;
  float lastSign = 1;
  for (int i = 0; i < 300; ++i) {
    world.StepFrames(1);
    lo = std::min(lo, b->transform().localPosition().x);
    hi = std::max(hi, b->transform().localPosition().x);
    const float sign = shake->speedH > 0 ? 1.f : -1.f;
    if (sign != lastSign) ++turns;
    lastSign = sign;
  }
  const float step = 2 * world.time().fixedDeltaTime;  // one drift step past the end at most
  EXPECT_LE(lo, 2.0f + 1e-4f);
  EXPECT_GE(lo, 2.0f - step - 1e-4f);
  EXPECT_GE(hi, 4.0f - 1e-4f);
  EXPECT_LE(hi, 4.0f + step + 1e-4f);
  EXPECT_GE(turns, 3);  // 5 s of sway at 2 units/s over a 2-unit span
  EXPECT_NEAR(b->transform().position().y, 0.5f * world.time().fixedTime, 0.05f);
}

// The prop bubbles keep their alpha animation when taken; the others stop both tweens.
TEST_F(BubbleTest, StopDriftStopsTheAlphaTweenOnlyWithoutKeepAlpha) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    GameObject* b = world.Instantiate(*BubblePre());
    auto* shake = b->GetComponent<BubbleShake>();
    shake->Setup(1, 2, 1, keep);
    auto* alpha = b->GetComponent<TweenAlpha>();
    auto* scale = b->GetComponent<TweenScale>();
    if (keep) alpha->PlayForward();  // a prop bubble's own fade, started by itself
    ASSERT_TRUE(scale->enabled());
    world.StepFrames(2);
    shake->StopDrift();
    const glm::vec3 at = b->transform().position();
    world.StepSeconds(0.2);
    EXPECT_EQ(b->transform().position(), at);
    EXPECT_FALSE(scale->enabled());
    EXPECT_EQ(alpha->enabled(), keep);
  }
}

TEST_F(BubbleTest, FactoryBubblesGoAtTheEdgeOrAfterTheirLifetime) {
  MakeBox(world, "EdgeCollider", {0, 3}, {20, 0.5f}, std::nullopt);
  BubbleFactory* f = MakeFactory(1, 0.1f, 0.5f);
  f->speedV = 4;
  f->lifeTime = 0;  // the edge alone
  f->Activate();
  world.StepSeconds(5);
  // rising 4 units/s to the edge 3 units up: each lives under a second, two a second are made
  EXPECT_LE(LiveBubbles(), 2);
  EXPECT_GE(LiveBubbles(), 1);

  TestWorld open;  // no edge: only the safety lifetime ends them
  auto* g = open.CreateGameObject("Shell")->AddComponent<BubbleFactory>();
  g->creatNum = 1;
  g->groupInterval = 0.5f;
  g->bubblePre = open.Assets().Load<Prefab>("Prefabs/Bubbles/Bubble");
  g->lifeTime = 2;
  g->Activate();
  open.StepSeconds(10);
  EXPECT_LE(open.FindObjectsOfType<BubbleShake>().size(), 5u);
}

// Bursts of four or five bubbles (a whole number from 4 to 6, six excluded), 0.1 s apart,
// under the prop root, each pushed along one of the directions, the last one included.
TEST_F(BubbleTest, BurstSpawnsFourOrFiveBubblesPushedAlongEveryDirection) {
  Physics(world).SetGravity({0, 0});
  GameObject* base = world.CreateGameObject("PropBase");
  auto* spawner = world.CreateGameObject("Octopus")->AddComponent<Bubble>();
  spawner->transform().SetPosition({0, 0, 0});
  spawner->propBase = base;
  spawner->bubblePre = BubblePre();
  spawner->minForce = spawner->maxForce = 100;
  for (float angle : {0.f, 90.f, -90.f}) {
    GameObject* dir = world.CreateGameObject("Dir");
    dir->transform().SetEulerAngles({0, 0, angle});
    spawner->dirs.push_back(dir);
  }
  std::set<int> counts;
  std::set<int> directions;
  for (int burst = 0; burst < 30; ++burst) {
    spawner->Activate();
    world.StepSeconds(0.05);
    EXPECT_EQ(base->transform().childCount(), 0);
    world.StepSeconds(0.72);
    const int n = base->transform().childCount();
    counts.insert(n);
    for (Transform* t : base->transform().children()) {
      const glm::vec2 v = t->gameObject().GetComponent<Rigidbody2D>()->velocity();
      ASSERT_GT(glm::length(v), 0.5f);
      if (v.y > std::abs(v.x)) directions.insert(0);
      else if (v.x < 0) directions.insert(1);
      else directions.insert(2);
      world.Destroy(&t->gameObject());
    }
    world.StepFrames(1);
  }
  EXPECT_EQ(counts, (std::set<int>{4, 5}));
  EXPECT_EQ(directions, (std::set<int>{0, 1, 2}));
}

TEST_F(BubbleTest, BurstWithoutDirectionsWarnsAndStillSpawns) {
  auto* spawner = world.CreateGameObject("Octopus")->AddComponent<Bubble>();
  spawner->bubblePre = BubblePre();
  spawner->Activate();
  world.StepSeconds(0.7);
  EXPECT_GE(world.FindObjectsOfType<BubbleShake>().size(), 4u);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "no directions"));
}

TEST_F(BubbleTest, ACarBurstsAScenicBubbleWithItsSoundAndTheBurstRemovesIt) {
  Physics(world).SetGravity({0, 0});
  GameObject* b = world.Instantiate(*BubblePre());
  world.StepFrames(1);
  GameObject* car = MakeBox(world, "Player", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  car->tag = "Car";
  world.StepFrames(2);
  EXPECT_TRUE(b->GetComponent<FrameAnimator>()->enabled());
  EXPECT_EQ(CountSound(world, "bubbles_crush"), 1);
  Ref<GameObject> bubble(b);
  world.StepSeconds(0.4);
  EXPECT_FALSE(bubble);
}

}  // namespace
}  // namespace dino::test
