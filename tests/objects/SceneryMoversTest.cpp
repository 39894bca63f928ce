/*
 * Runs the moving scenery through simulated time and checks what can be seen from outside:
 * position, facing, scale, spin and animation. The lap movers go between two points and turn or
 * jump back at the end, the cuttlefish follows a named path, and the hand, claw and paw push a
 * rigid body by torque. Many tests sample every frame and keep the extremes or count the changes,
 * because turning points fall between the moments a single check would see. Several start a mover
 * twice, where a second loop left running would show as extra distance, flips or sounds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "objects/CuttlefishMove.h"
#include "objects/FishMove.h"
#include "objects/Forceps.h"
#include "objects/MoveLocal.h"
#include "objects/PawOrgan.h"
#include "objects/ShakeHand.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/skeleton/SkeletonJson.h"
#include "platform/tween/TweenPath.h"
#include "platform/ui/UIEventListener.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

constexpr float kFrame = TestWorld::kFrame;

// ---- MoveLocal ----

class MoveLocalTest : public ::testing::Test {
 protected:
  // Gives the mover a child because by default a turn mirrors the children, not the mover itself;
  // ArtScale reads that child. The fields are set before the first frame, when the mover starts by
  // itself.
  MoveLocal* Mover(MoveType type, glm::vec2 from, glm::vec2 to, float speed, Transform* parent = nullptr) {
    GameObject* object = world.CreateGameObject("Mover", parent);
    world.CreateGameObject("Art", &object->transform());
    auto* m = object->AddComponent<MoveLocal>();
    m->moveType = type;
    m->from = from;
    m->to = to;
    m->speed = speed;
    return m;
  }
  float X(MoveLocal* m) { return m->transform().localPosition().x; }
  float ArtScale(MoveLocal* m) { return m->transform().GetChild(0)->localScale().x; }
  TestWorld world;
};

// Both movers run 2 units at speed 4, half a second a lap. Four seconds hold about eight laps;
// asking for six turns leaves room for the frames lost at each end.
TEST_F(MoveLocalTest, PingPongTurnsAtEveryLapRepositionOnlyOnce) {
  MoveLocal* ping = Mover(MoveType::PingPong, {0, 0}, {-2, 0}, 4);
  MoveLocal* jump = Mover(MoveType::Reposition, {0, 0}, {-2, 0}, 4);
  world.StepFrames(2);  // started, then its delay of 0 (one frame)
  EXPECT_EQ(ping->facing, -1) << "the first lap runs left";
  EXPECT_FLOAT_EQ(ArtScale(ping), -1);
  EXPECT_FLOAT_EQ(ArtScale(jump), -1);
  int pingTurns = 0, jumpTurns = 0;
  int pingFacing = ping->facing, jumpFacing = jump->facing;
  // Each extreme starts at the opposite end of the lap, so it reaches its expected value only if
  // the mover really gets there.
  float minJump = 0, maxJump = -2;
  for (int i = 0; i < 60 * 4; ++i) {
    world.StepFrames(1);
    pingTurns += ping->facing != pingFacing;
    jumpTurns += jump->facing != jumpFacing;
    pingFacing = ping->facing;
    jumpFacing = jump->facing;
    minJump = std::min(minJump, X(jump));
    maxJump = std::max(maxJump, X(jump));
  }
  EXPECT_GE(pingTurns, 6) << "half a second a lap";
  EXPECT_EQ(jumpTurns, 0);
  EXPECT_NEAR(minJump, -2, 0.1);
  EXPECT_NEAR(maxJump, 0, 0.1) << "jumps back to from (and moves on in the same step)";
}

// The lap ends once the mover is near `to` or has passed it; a mover much faster than the
// 0.1 nearness, or a lap of no length, must not run off or stall.
TEST_F(MoveLocalTest, LapsEndWhenPassedAndALapOfNoLengthHasArrived) {
  // From 0 the steps land on 0.8 and 1.6 and miss the nearness around 1 altogether, so only the
  // test for having passed the end can finish the lap.
  MoveLocal* fast = Mover(MoveType::PingPong, {0, 0}, {1, 0}, 40);  // 0.8 a step
  MoveLocal* still = Mover(MoveType::PingPong, {3, 1}, {3, 1}, 5);
  world.StepFrames(1);
  float lo = 0, hi = 0;
  int turns = 0, facing = fast->facing;
  for (int i = 0; i < 120; ++i) {
    world.StepFrames(1);
    lo = std::min(lo, X(fast));
    hi = std::max(hi, X(fast));
    turns += fast->facing != facing;
    facing = fast->facing;
  }
  // The bounds are the ends of the lap plus one step of 0.8 and a little rounding: a mover may
  // overshoot by one step, no more.
  EXPECT_GE(lo, -0.81f);
  EXPECT_LE(hi, 1.81f);
  EXPECT_GT(turns, 10);
  EXPECT_FLOAT_EQ(still->transform().localPosition().x, 3);
  EXPECT_FLOAT_EQ(still->transform().localPosition().y, 1);
  // A lap of no length has no direction, so the facing keeps its starting value.
  EXPECT_EQ(still->facing, 1);
}

// A mirrored mover (it turns its own scale) under a mirrored parent still reaches its
// target in the parent's coordinates and comes back.
TEST_F(MoveLocalTest, MirroredMoverUnderAMirroredParentStillReachesItsTarget) {
  GameObject* parent = world.CreateGameObject("Parent");
  parent->transform().SetLocalScale({-1, 1, 1});
  parent->transform().SetLocalEulerAngles({0, 0, 30});
  MoveLocal* m = Mover(MoveType::PingPong, {0, 0}, {-3, 0}, 3, &parent->transform());
  // With this set the mover mirrors its own scale and leaves its children alone, as the two scale
  // checks below show.
  m->isFatherScale = true;
  m->transform().SetLocalEulerAngles({0, 0, 90});  // turned as well
  world.StepFrames(2);
  EXPECT_FLOAT_EQ(m->transform().localScale().x, -1) << "turns itself";
  EXPECT_FLOAT_EQ(ArtScale(m), 1) << "not its children";
  float lo = 0;
  // Ninety frames are 1.5 s. At speed 3 the target is reached after about one second, and the rest
  // is spent on the way back, which the facing confirms.
  for (int i = 0; i < 90; ++i) {
    world.StepFrames(1);
    lo = std::min(lo, X(m));
  }
  EXPECT_NEAR(lo, -3, 0.1);
  EXPECT_EQ(m->facing, 1) << "on its way back";
  // Staying at y 0 shows that the mover follows the line in its parent's coordinates in spite of
  // its own quarter turn.
  EXPECT_NEAR(m->transform().localPosition().y, 0, 1e-4);
}

// After 0.5 s of delay, one second at speed 2 gives x 2. The two restarts in a row must give the
// same 2; two loops running together would give about 4.
TEST_F(MoveLocalTest, StartMoveRestartsFromTheStartWithOneLoopAndTheDelay) {
  MoveLocal* m = Mover(MoveType::Reposition, {0, 0}, {20, 0}, 2);
  m->delay = 0.5f;
  world.StepSeconds(1.5);
  EXPECT_NEAR(X(m), 2, 0.1) << "one second of moving after the delay";
  m->StartMove();
  m->StartMove();
  // Checked before a frame has run, so the jump back to the start happens inside StartMove and
  // does not wait for the delay.
  EXPECT_FLOAT_EQ(X(m), 0) << "back at from";
  world.StepSeconds(1.5);
  EXPECT_NEAR(X(m), 2, 0.1) << "the same speed: one loop";
}

// ---- FishMove ----

// A skeleton with the puffer's three animations.
std::shared_ptr<SkeletonData> PufferData() {
  // The middle animation, shoubian, lasts 0.5 s; the puffer test relies on this when it looks for
  // pangyou 0.6 s after the tap.
  return SkeletonJson::Parse(R"({"bones": [{"name": "root"}], "slots": [], "skins": {"default": {}},
    "animations": {"shouyou": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 5}]}}},
                   "shoubian": {"bones": {"root": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.5, "x": 2, "y": 2}]}}},
                   "pangyou": {"bones": {"root": {"scale": [{"time": 0, "x": 2, "y": 2}, {"time": 1, "x": 2, "y": 2}]}}}}})",
                             "puffer");
}

class FishMoveTest : public ::testing::Test {
 protected:
  // The skeleton sits on a child, which is mirrored when the fish turns. The fish stays where the
  // test puts it: StartMove does not move it to `from`, so a fish can swim beside its line.
  FishMove* Fish(glm::vec2 from, glm::vec2 to, float speed, FishType type = FishType::Normal) {
    GameObject* fish = world.CreateGameObject("Fish");
    GameObject* art = world.CreateGameObject("Art", &fish->transform());
    auto* anim = art->AddComponent<SkeletonAnimation>();
    anim->skeletonData = PufferData();
    // Builds the animation state here, because a tap or a look at the current track needs it.
    anim->Initialize();
    auto* f = fish->AddComponent<FishMove>();
    f->moveType = MoveType::PingPong;
    f->from = from;
    f->to = to;
    f->speed = speed;
    f->fishType = type;
    return f;
  }
  std::string Playing(FishMove* f) {
    // The track may be empty, which Playing reports as an empty name.
    const TrackEntry* e = f->anim->State()->GetCurrent(0);
    return e ? e->Name() : "";
  }
  // Raises the click directly, so the answer can be checked at once, without a frame or any
  // pointer input.
  void Tap(FishMove* f) { UIEventListener::Get(&f->gameObject())->onClick.Raise(&f->gameObject()); }
  TestWorld world;
};

// Off its line the fish never comes within 0.5 of `to`; it ends the lap once past it.
TEST_F(FishMoveTest, AFishOffItsLineOrTurnedStillEndsItsLap) {
  FishMove* off = Fish({0, 0}, {5, 0}, 5);
  off->transform().SetPosition({0, 2, 0});
  FishMove* turned = Fish({0, -3}, {5, -3}, 5);
  turned->transform().SetPosition({0, -3, 0});
  turned->transform().SetLocalEulerAngles({0, 0, 90});
  off->StartMove();
  turned->StartMove();
  float hiOff = 0, hiTurned = 0;
  for (int i = 0; i < 60 * 3; ++i) {
    world.StepFrames(1);
    hiOff = std::max(hiOff, off->transform().position().x);
    hiTurned = std::max(hiTurned, turned->transform().position().x);
  }
  EXPECT_NEAR(hiOff, 5, 0.15);
  EXPECT_FLOAT_EQ(off->transform().position().y, 2) << "parallel to the line";
  // The turned fish is on its line and may end its lap 0.5 early, at x 4.5, so the tolerance has
  // to cover that.
  EXPECT_NEAR(hiTurned, 5, 0.6);
  EXPECT_NEAR(turned->transform().position().y, -3, 1e-4) << "heads for the target whatever its turn";
}

// A lap straight up has no sideways part to take a facing from, so the fish keeps the one it had.
TEST_F(FishMoveTest, FacingFollowsTheLapAndAnUprightLapKeepsIt) {
  FishMove* up = Fish({0, 0}, {0, 3}, 3);
  FishMove* left = Fish({0, 0}, {-3, 0}, 3);
  up->StartMove();
  left->StartMove();
  world.StepFrames(1);
  EXPECT_EQ(up->facing, 1);
  EXPECT_EQ(left->facing, -1);
  EXPECT_FLOAT_EQ(left->transform().GetChild(0)->localScale().x, -1);
  // At speed 3 the lap of 3 units is over within a second, so by now the fish is on its way back.
  world.StepSeconds(1.2);
  EXPECT_EQ(left->facing, 1) << "turned for the way back";
  EXPECT_FLOAT_EQ(left->transform().GetChild(0)->localScale().x, 1);
}

// A tap works only while shouyou plays. It starts shoubian and queues pangyou behind it, and the
// next lap brings shouyou back.
TEST_F(FishMoveTest, APufferInflatesOnlyFromItsSwimmingLookUntilTheNextLap) {
  FishMove* puffer = Fish({0, 0}, {3, 0}, 1, FishType::Puffer);  // its lap ends 0.5 short: 2.5 s
  puffer->StartMove();
  puffer->StartMove();  // once more: one loop, one tap handler
  world.StepFrames(1);
  EXPECT_EQ(Playing(puffer), "shouyou");
  Tap(puffer);
  EXPECT_EQ(Playing(puffer), "shoubian");
  // The one queued entry is pangyou. The count staying at 1 after the second tap shows that the
  // tap was ignored and not added to the queue.
  EXPECT_EQ(puffer->anim->State()->QueuedCount(0), 1u);
  Tap(puffer);  // while inflating: nothing
  EXPECT_EQ(puffer->anim->State()->QueuedCount(0), 1u);
  world.StepSeconds(0.6);
  EXPECT_EQ(Playing(puffer), "pangyou");
  Tap(puffer);
  EXPECT_EQ(Playing(puffer), "pangyou") << "stays inflated";
  // About 1.9 s after the start, still short of the lap's end at 2.5 s, so the inflated look must
  // hold.
  world.StepSeconds(1.3);
  EXPECT_EQ(Playing(puffer), "pangyou");
  world.StepSeconds(0.7);  // the lap ends 2.5 s after the start
  EXPECT_EQ(Playing(puffer), "shouyou");
  EXPECT_NEAR(puffer->transform().position().x, 2.5f, 0.2f) << "one loop at the set speed, now on its way back";
}

TEST_F(FishMoveTest, AFishOnAPathNeverSwimsButAPufferStillInflates) {
  FishMove* puffer = Fish({0, 0}, {4, 0}, 2, FishType::Puffer);
  puffer->isUsingPath = true;
  puffer->StartMove();
  world.StepSeconds(1);
  EXPECT_FLOAT_EQ(puffer->transform().position().x, 0);
  // The fish only answers a tap from this animation, so the test starts it by hand.
  puffer->anim->State()->SetAnimation(0, "shouyou", true);
  Tap(puffer);
  EXPECT_EQ(Playing(puffer), "shoubian");
}

// ---- CuttlefishMove ----

class CuttlefishTest : public ::testing::Test {
 protected:
  CuttlefishMove* Cuttlefish(const std::string& path) {
    GameObject* c = world.CreateGameObject("Cuttlefish");
    auto* m = c->AddComponent<CuttlefishMove>();
    m->pathName = path;
    m->time = 0.5f;
    return m;
  }
  // Places a path in the world that a cuttlefish refers to by its pathName, not by a pointer.
  void Path(const std::string& name, std::vector<glm::vec3> nodes) {
    auto* p = world.CreateGameObject("Path_" + name)->AddComponent<TweenPath>();
    p->pathName = name;
    p->nodes = std::move(nodes);
  }
  TestWorld world;
};

TEST_F(CuttlefishTest, APathOfFewerThanTwoPointsOrNoPathLeavesItStill) {
  Path("one", {{4, 4, 0}});
  for (const char* name : {"one", "nowhere"}) {
    SCOPED_TRACE(name);
    // Clears the log for each name, so the second case cannot pass on the first one's warning.
    world.ClearLines();
    CuttlefishMove* c = Cuttlefish(name);
    c->transform().SetPosition({1, 1, 0});
    c->StartMove();
    world.StepSeconds(2);
    EXPECT_TRUE(world.HasLine(LogType::Warning, "stays still"));
    // An exact comparison: the cuttlefish does not even jump to the single point at (4, 4).
    EXPECT_EQ(c->transform().position(), glm::vec3(1, 1, 0));
  }
}

// Legs 0 and 2 turn clockwise, the others counter-clockwise, even the long way; after the
// last leg it jumps back to the first point, upright.
TEST_F(CuttlefishTest, FollowsItsPathLegByLegTurningByTheLegCounter) {
  // Three points make two legs, first up and then to the right. Leg 1 has to turn from 0 to 270,
  // which is 90 degrees clockwise but 270 the other way; the odd leg takes the long way.
  Path("loop", {{0, 0, 0}, {0, 5, 0}, {5, 5, 0}});
  CuttlefishMove* c = Cuttlefish("loop");
  c->StartMove();
  bool reachedTop = false, turnedLeftFirst = false, reachedEnd = false, backHome = false;
  // Ends as soon as the cuttlefish is home; the 20 seconds only keep a stuck one from looping
  // forever.
  for (int i = 0; i < 60 * 20 && !backHome; ++i) {
    world.StepFrames(1);
    const glm::vec3 p = c->transform().position();
    const float z = c->transform().localEulerAngles().z;
    if (glm::distance(p, glm::vec3(0, 5, 0)) < 0.05f) reachedTop = true;
    // Leg 1 points the head right (z 270) by way of left (z 90): counter-clockwise.
    if (reachedTop && !reachedEnd && std::abs(z - 90) < 5) turnedLeftFirst = true;
    if (glm::distance(p, glm::vec3(5, 5, 0)) < 0.05f) reachedEnd = true;
    // The path also begins at this point, so being there counts only after the end was reached.
    // The tolerance is tight because the return is a jump, not a glide.
    if (reachedEnd && glm::distance(p, glm::vec3(0, 0, 0)) < 1e-4f) backHome = true;
  }
  EXPECT_TRUE(reachedTop);
  EXPECT_TRUE(turnedLeftFirst);
  EXPECT_TRUE(reachedEnd);
  ASSERT_TRUE(backHome);
  EXPECT_NEAR(c->transform().localEulerAngles().z, 0, 1e-3) << "upright again";
}

// ---- Paws, hands and claws ----

class SwingTest : public ::testing::Test {
 protected:
  // Makes a body that can turn but not move and feels no gravity, so any spin comes from the
  // component under test. Collider and body are added before the component, so it finds them in
  // place.
  template <class T>
  T* OnBody(float angle) {
    GameObject* o = world.CreateGameObject("Swinger");
    o->transform().SetLocalEulerAngles({0, 0, angle});
    o->AddComponent<BoxCollider2D>();
    auto* body = o->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetConstraints(RigidbodyConstraints2D::FreezePosition);
    auto* t = o->AddComponent<T>();
    return t;
  }
  float Spin(Component* c) { return c->gameObject().GetComponent<Rigidbody2D>()->angularVelocity(); }
  TestWorld world;
};

// Frames at time scale 0 run no physics step: their torques must not pile up into one kick.
TEST_F(SwingTest, TorqueWaitsForFramesThatStepThePhysics) {
  // The two get their torque at 50 each, but the claw is also turned by 30 degrees, since a claw
  // at angle 0 is not pushed.
  ShakeHand* hand = OnBody<ShakeHand>(0);
  hand->torqueNum = 50;
  Forceps* claw = OnBody<Forceps>(30);
  claw->SetTorque(50);
  world.StepFrames(1);
  hand->SetShaking(true);
  world.time().timeScale = 0;
  world.StepFrames(60);
  EXPECT_FLOAT_EQ(Spin(hand), 0);
  EXPECT_FLOAT_EQ(Spin(claw), 0);
  world.time().timeScale = 1;
  // A frame may pass without a physics step, so the loop waits for two real steps instead of
  // counting frames.
  const uint64_t steps = world.time().physicsStepCount;
  while (world.time().physicsStepCount < steps + 2) world.StepFrames(1);
  // At most one frame's torque, for one step: about 50 x 0.02 / inertia.
  auto* handBody = hand->gameObject().GetComponent<Rigidbody2D>();
  // Torque times the step length over inertia gives radians per second, converted to degrees
  // because angularVelocity is compared in degrees. The torque of all 60 stopped frames together
  // would be 60 times this.
  const float oneStep = glm::degrees(50 * 0.02f / handBody->inertia());
  EXPECT_LE(std::abs(Spin(hand)), 1.5f * oneStep);
  EXPECT_LE(std::abs(Spin(claw)), 1.5f * oneStep);
  // The lower bound matters as well: the torque may wait, but it must not be lost.
  EXPECT_GT(std::abs(Spin(claw)), 0.5f * oneStep);
}

// Even a large torque setting does nothing at angle 0, in contrast to the claw at 30 degrees
// above.
TEST_F(SwingTest, ClawAtRestGetsNoTorque) {
  Forceps* claw = OnBody<Forceps>(0);
  claw->SetTorque(3000);
  world.StepSeconds(1);
  EXPECT_FLOAT_EQ(Spin(claw), 0);
  EXPECT_FLOAT_EQ(claw->transform().localEulerAngles().z, 0);
}

TEST_F(SwingTest, HandFlipsItsPushEverySecondWithOneLoop) {
  ShakeHand* hand = OnBody<ShakeHand>(0);
  world.StepFrames(1);
  hand->SetShaking(true);
  EXPECT_EQ(hand->torqueSign, -1) << "pushes the other way first";
  world.StepSeconds(0.5);
  hand->SetShaking(true);  // again: replaces the running loop
  // Read after the restart, so the flip the restart itself makes is not counted. Three seconds
  // then give three flips, where two loops would give about six.
  int flips = 0, sign = hand->torqueSign;
  for (int i = 0; i < 60 * 3; ++i) {
    world.StepFrames(1);
    flips += hand->torqueSign != sign;
    sign = hand->torqueSign;
  }
  EXPECT_EQ(flips, 3);
  hand->SetShaking(false);
  // Two seconds would hold two more flips if the loop were still running.
  world.StepSeconds(2);
  EXPECT_EQ(hand->torqueSign, sign) << "stopped";
}

TEST_F(SwingTest, PawHangingAtRestSwingsFiveSecondsAfterItStartsOnce) {
  PawOrgan* paw = OnBody<PawOrgan>(0);
  paw->force = 40;
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(paw->transform().localEulerAngles().z, 0) << "upright at start";
  paw->transform().SetLocalEulerAngles({0, 0, 180});  // hanging
  // Turns the body as well as the transform, so that the physics agrees with the hanging pose when
  // it next steps.
  paw->GetComponent<Rigidbody2D>()->MoveRotation(180);
  world.StepFrames(2);
  paw->SetRunning(true);
  paw->SetRunning(true);
  // Just short of the five seconds: nothing may have moved yet. The loop below then allows up to
  // 20 more frames, a third of a second, for the swing to begin.
  world.StepSeconds(4.9);
  EXPECT_FALSE(paw->swinging);
  EXPECT_FLOAT_EQ(Spin(paw), 0);
  for (int i = 0; i < 20 && !paw->swinging; ++i) world.StepFrames(1);
  EXPECT_TRUE(paw->swinging);
  // The swing brings one sound source with it; a second loop from the repeated SetRunning would
  // have made another.
  EXPECT_EQ(world.FindObjectsOfType<AudioSource>().size(), 1u) << "one knock, one loop";
  world.StepSeconds(0.1);
  EXPECT_GT(Spin(paw), 0);
  paw->SetRunning(false);
  EXPECT_FALSE(paw->swinging);
}

}  // namespace
}  // namespace dino::test
