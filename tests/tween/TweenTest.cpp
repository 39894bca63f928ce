/*
 * Runs tweens in a test world and checks where objects stand after a given number of frames. A
 * test starts a tween with a Hash of option names and values, steps the world at 60 frames a
 * second, then reads the transform or what a Receiver on the object recorded. Callbacks are given
 * by name and reach the Receiver through the methods it describes. Most expectations count exact
 * frames, so changing a step count shifts every later check in that test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/assets/SceneManager.h"
#include "platform/object/Tintable.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/TweenRunner.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// Collects the named calls tweens make.
class Receiver : public Behaviour {
 public:
  int arrivals = 0;
  std::vector<glm::vec3> arrivedAt;
  std::vector<float> values;
  std::string param;
  std::vector<glm::vec3> nextLegs;  // OnArrive starts a move to the next of these

  // Notes where the object stands when the call comes, then starts the next leg, if there is one,
  // with itself as the callback. The chain ends when nextLegs is empty.
  void OnArrive() {
    ++arrivals;
    arrivedAt.push_back(transform().position());
    if (!nextLegs.empty()) {
      glm::vec3 next = nextLegs.front();
      // The leg is copied and removed before the move starts, so the next arrival finds the
      // following one at the front.
      nextLegs.erase(nextLegs.begin());
      Tween::MoveTo(&gameObject(), Hash("position", next, "time", 0.5, "easeType", "linear", "oncomplete", "OnArrive"));
    }
  }
  void OnValue(float v) { values.push_back(v); }
  void OnParam(std::string s) { param = std::move(s); }

  // The names given here are the ones the tests pass as oncomplete and onupdate, so a new callback
  // method has to be added to this list.
  static void Describe(Fields<Receiver>& f) {
    f.Method("OnArrive", &Receiver::OnArrive).Method("OnValue", &Receiver::OnValue).Method("OnParam", &Receiver::OnParam);
  }
};

// Stands in for a sprite or label.
class Tint : public Component, public Tintable {
 public:
  // Starts opaque white, which the fade and color checks count on for the channels they leave
  // alone.
  Color color = Color::White();
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }
};

// GoogleTest builds a new fixture for each test, so objects, tweens and log lines do not carry
// over from one test to the next.
class TweenTest : public ::testing::Test {
 protected:
  // Attaches a Receiver so that callbacks have somewhere to land. The position is in world space.
  GameObject* Mover(glm::vec3 at = {0, 0, 0}, const char* name = "Mover") {
    GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(at);
    go->AddComponent<Receiver>();
    return go;
  }
  // Dereferences without a check, so it is only for objects that have a Receiver, such as those
  // from Mover.
  static Receiver& Rx(GameObject* go) { return *go->GetComponent<Receiver>(); }
  static float X(GameObject* go) { return go->transform().position().x; }

  TestWorld world;
};

// With speed the duration follows from the distance: 10 units at 5 a second take 2 s, which is 120
// frames.
TEST_F(TweenTest, MoveArrivesOnTimeWithTimeOrSpeedAndCompletesOnce) {
  struct Case {
    const char* key;
    float value;
    int frames;  // 10 units at 60 frames a second
  };
  const Case cases[] = {{"time", 1.0f, 60}, {"speed", 5.0f, 120}, {"time", 0.5f, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
    // Each case gets its own world, so the warning count at the end belongs to that case alone.
    TestWorld w;
    GameObject* go = w.CreateGameObject("Mover");
    auto* rx = go->AddComponent<Receiver>();
    ASSERT_NE(Tween::MoveTo(go, Hash("position", glm::vec3(10, 0, 0), c.key, c.value, "easeType", "linear",
                                     "oncomplete", "OnArrive")),
              nullptr);
    // Stops one frame short of the end. In the first case that is 10 * 59 / 60, about 9.83.
    w.StepFrames(c.frames - 1);
    EXPECT_EQ(rx->arrivals, 0);
    EXPECT_NEAR(X(go), 10.0f * (c.frames - 1) / c.frames, 1e-3f);
    w.StepFrames(1);
    EXPECT_EQ(rx->arrivals, 1);
    // Compared exactly: the last frame must land on the target itself, not on a sum of steps with
    // rounding in it.
    EXPECT_EQ(go->transform().position(), glm::vec3(10, 0, 0));
    // Half a second more shows that the callback does not come again and that the finished tween
    // is gone.
    w.StepFrames(30);
    EXPECT_EQ(rx->arrivals, 1);
    EXPECT_EQ(Tween::CountTweens(go), 0);
    EXPECT_EQ(w.CountLines(LogType::Warning), 0);
  }
}

// At half time easeInQuad has covered a quarter of the way, 2.5 of 10, while the default
// easeOutExpo is already at about 9.69.
TEST_F(TweenTest, EaseTypeShapesTheMoveAndDefaultsToEaseOutExpo) {
  GameObject* named = Mover({0, 0, 0}, "Named");
  GameObject* plain = Mover({0, 1, 0}, "Plain");
  Tween::MoveTo(named, Hash("x", 10, "time", 1, "easeType", "easeInQuad"));
  Tween::MoveTo(plain, Hash("x", 10, "time", 1));
  world.StepFrames(30);
  EXPECT_NEAR(X(named), 2.5f, 1e-3f);
  EXPECT_NEAR(X(plain), 10 * Ease(EaseType::easeOutExpo, 0.5f), 1e-3f);
  EXPECT_FLOAT_EQ(plain->transform().position().y, 1);  // only x was asked for
}

// With oncompletetarget the call goes to the other object in place of the moved one, and
// oncompleteparams becomes the argument of the method.
TEST_F(TweenTest, OnCompleteGoesToTheTargetWithItsParams) {
  GameObject* go = Mover();
  GameObject* other = Mover({0, 5, 0}, "Other");
  Tween::MoveTo(go, Hash("x", 1, "time", 0.1, "oncomplete", "OnParam", "oncompletetarget", other, "oncompleteparams",
                         "done"));
  world.StepSeconds(0.2);
  EXPECT_EQ(Rx(other).param, "done");
  EXPECT_EQ(Rx(go).param, "");
}

TEST_F(TweenTest, OnCompleteMayStartTheNextLeg) {
  GameObject* go = Mover();
  Rx(go).nextLegs = {{0, 4, 0}, {4, 4, 0}};
  Tween::MoveTo(go, Hash("position", glm::vec3(4, 0, 0), "time", 0.5, "easeType", "linear", "oncomplete", "OnArrive"));
  world.StepSeconds(2);
  EXPECT_EQ(Rx(go).arrivedAt, (std::vector<glm::vec3>{{4, 0, 0}, {0, 4, 0}, {4, 4, 0}}));
  EXPECT_EQ(Tween::CountTweens(go), 0);
}

class TweenPathTest : public TweenTest {
 protected:
  // Puts a path of four nodes into the world before each test of this fixture. Its object is
  // inactive, so finding zigzag by name also proves that disabled objects are searched.
  void SetUp() override {
    // Paths often sit on disabled helper objects.
    world.Scenes().RegisterScene("paths", R"({"objects": [{"name": "Paths", "active": false, "components": [
        {"type": "TweenPath", "pathName": "zigzag", "nodes": [[0, 0, 0], [5, 5, 0], [10, 0, 0], [15, 5, 0]]}]}]})",
                                 "test");
    world.Scenes().LoadScene("paths");
    world.StepFrames(1);
  }

  // Includes the starting position, so 120 frames give 121 entries.
  std::vector<glm::vec3> Trace(GameObject* go, int frames) {
    std::vector<glm::vec3> out{go->transform().position()};
    for (int i = 0; i < frames; ++i) {
      world.StepFrames(1);
      out.push_back(go->transform().position());
    }
    return out;
  }

  // Measures to the recorded positions, not to the lines between them, so a limit has to allow for
  // the distance covered in a frame.
  static float Nearest(const std::vector<glm::vec3>& trace, glm::vec3 p) {
    float best = 1e9f;
    for (auto& q : trace) best = std::min(best, glm::distance(p, q));
    return best;
  }
};

TEST_F(TweenPathTest, NamedPathIsFollowedThroughEveryPointAtSteadySpeed) {
  auto points = Tween::PathPoints(world, "zigzag");
  ASSERT_TRUE(points);
  ASSERT_EQ(points->size(), 4u);
  // The mover stands on the first node, so no extra leg leads up to the path.
  GameObject* go = Mover();
  ASSERT_NE(Tween::MoveTo(go, Hash("path", "zigzag", "time", 2, "easeType", "linear", "oncomplete", "OnArrive")),
            nullptr);
  auto trace = Trace(go, 120);
  // The straight lines between the nodes add up to about 21.2 units, or about 0.18 a frame over
  // 120 frames. The nearest recorded position can thus miss a node by about 0.09 even when the
  // curve goes right through it.
  for (auto& p : *points) EXPECT_LT(Nearest(trace, p), 0.15f) << p.x << "," << p.y;
  EXPECT_EQ(trace.back(), glm::vec3(15, 5, 0));
  EXPECT_EQ(Rx(go).arrivals, 1);
  // Constant speed along the curve, not per segment of the spline.
  float shortest = 1e9f, longest = 0;
  for (size_t i = 1; i < trace.size(); ++i) {
    float step = glm::distance(trace[i], trace[i - 1]);
    shortest = std::min(shortest, step);
    longest = std::max(longest, step);
  }
  // The longest step may exceed the shortest by less than 15 percent, which leaves room for
  // sampling a curve at whole frames.
  EXPECT_LT(longest / shortest, 1.15f);
}

// The leg from -5 to 0 counts toward the length, so the trip is 10 units and not 5.
TEST_F(TweenPathTest, PointListStartsWithALegFromWhereTheObjectStands) {
  GameObject* go = Mover({-5, 0, 0});
  Tween::MoveTo(go, Hash("path", std::vector<glm::vec3>{{0, 0, 0}, {5, 0, 0}}, "speed", 5, "easeType", "linear"));
  world.StepFrames(60);
  EXPECT_NEAR(X(go), 0, 0.01f);  // 10 units at 5 a second: half way after 1 s
  world.StepFrames(60);
  EXPECT_EQ(go->transform().position(), glm::vec3(5, 0, 0));

  GameObject* jumper = Mover({-5, 0, 0}, "Jumper");
  // With movetopath false the object jumps to the first point and the whole time goes to the path.
  // After one frame it is at 5 / 60, about 0.08, rather than still near -5.
  Tween::MoveTo(jumper, Hash("path", std::vector<glm::vec3>{{0, 0, 0}, {5, 0, 0}}, "time", 1, "movetopath", false,
                             "easeType", "linear"));
  world.StepFrames(1);
  EXPECT_NEAR(X(jumper), 5.0f / 60, 1e-3f);
}

// The path goes straight up, so the object's right axis must point to (0, 1, 0). It is read after
// 20 of 60 frames, while the move is still running.
TEST_F(TweenPathTest, OrientToPathTurnsTheRightAxisAlongTheWay) {
  GameObject* go = Mover();
  Tween::MoveTo(go, Hash("path", std::vector<glm::vec3>{{0, 0, 0}, {0, 10, 0}}, "time", 1, "orienttopath", true));
  world.StepFrames(20);
  glm::vec3 right = go->transform().right();
  EXPECT_NEAR(right.x, 0, 1e-3f);
  EXPECT_NEAR(right.y, 1, 1e-3f);
}

// A refused tween returns null, logs the name it looked for and leaves no tween behind. PathPoints
// reports the same miss as an empty optional.
TEST_F(TweenPathTest, UnknownPathIsRefusedWithAWarning) {
  GameObject* go = Mover();
  EXPECT_EQ(Tween::MoveTo(go, Hash("path", "nowhere", "time", 1)), nullptr);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "no path named 'nowhere'"));
  EXPECT_EQ(Tween::PathPoints(world, "nowhere"), std::nullopt);
  EXPECT_EQ(Tween::CountTweens(go), 0);
}

// A lap is 60 frames. At frame 75, a quarter into the second lap, pingPong is on its way back at 4
// - 1 = 3 while loop has started again and is at 1. At the exact end of a lap, as in frame 120,
// loop still shows its end value of 4.
TEST_F(TweenTest, LoopTypesRepeatTheMove) {
  GameObject* ping = Mover({0, 0, 0}, "Ping");
  GameObject* loop = Mover({0, 1, 0}, "Loop");
  Tween::MoveTo(ping, Hash("x", 4, "time", 1, "easeType", "linear", "looptype", "pingPong", "oncomplete", "OnArrive"));
  Tween::MoveTo(loop, Hash("x", 4, "time", 1, "easeType", "linear", "looptype", "loop"));
  struct Check {
    int frame;
    float ping, loop;
  };
  const Check checks[] = {{30, 2, 2}, {60, 4, 4}, {75, 3, 1}, {90, 2, 2}, {120, 0, 4}, {150, 2, 2}, {195, 3, 1}};
  int at = 0;
  for (const Check& c : checks) {
    // Frames in the table are counted from the start, so only the difference to the last check is
    // stepped.
    world.StepFrames(c.frame - at);
    at = c.frame;
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    EXPECT_NEAR(X(ping), c.ping, 1e-3f);
    EXPECT_NEAR(X(loop), c.loop, 1e-3f);
  }
  EXPECT_EQ(Rx(ping).arrivals, 3);  // one per lap
  // A looping tween does not end by itself, so it still counts after its completion calls.
  EXPECT_EQ(Tween::CountTweens(ping), 1);
}

// The delay takes 30 frames and the move 60, so the arrival falls on frame 90 and not on frame 89.
TEST_F(TweenTest, DelayHoldsTheStartAndTheMoveBeginsFromWhereTheObjectIsThen) {
  GameObject* go = Mover();
  Tween::MoveTo(go, Hash("x", 10, "time", 1, "delay", 0.5, "easeType", "linear", "oncomplete", "OnArrive"));
  world.StepFrames(20);
  EXPECT_EQ(X(go), 0);
  // Moved while the delay is still running. The start is taken when the delay ends, so at frame 60
  // the object is half way between 2 and 10, at 6.
  go->transform().SetPosition({2, 0, 0});
  world.StepFrames(40);  // 1 s: half way from 2
  EXPECT_NEAR(X(go), 6, 1e-3f);
  world.StepFrames(29);
  EXPECT_EQ(Rx(go).arrivals, 0);
  world.StepFrames(1);
  EXPECT_EQ(Rx(go).arrivals, 1);
  EXPECT_EQ(X(go), 10);
}

// Both tweens are half done when stopped: x is at 5 of 10, and the scale, going from 1 to 2, is at
// 1.5. Stopping must neither jump to the target nor make the completion call.
TEST_F(TweenTest, StopTweensLeavesThingsWhereTheyStandWithoutCompleting) {
  GameObject* go = Mover();
  Tween::MoveTo(go, Hash("x", 10, "time", 1, "easeType", "linear", "oncomplete", "OnArrive"));
  Tween::ScaleTo(go, Hash("scale", glm::vec3(2), "time", 1, "easeType", "linear"));
  world.StepFrames(30);
  Tween::StopTweens(go);
  // The count drops at once, without waiting for the next frame.
  EXPECT_EQ(Tween::CountTweens(go), 0);
  world.StepFrames(60);
  EXPECT_NEAR(X(go), 5, 1e-3f);
  EXPECT_NEAR(go->transform().localScale().x, 1.5f, 1e-3f);
  EXPECT_EQ(Rx(go).arrivals, 0);
}

TEST_F(TweenTest, StopInChildrenReachesDescendants) {
  GameObject* parent = Mover();
  GameObject* child = Mover({0, 1, 0}, "Child");
  child->transform().SetParent(&parent->transform());
  Tween::MoveTo(child, Hash("x", 10, "time", 1, "oncomplete", "OnArrive"));
  // Stopping the parent alone must not touch the child's tween, which the count below confirms
  // before the wider call is tried.
  Tween::StopTweens(parent);
  EXPECT_EQ(Tween::CountTweens(child), 1);
  Tween::StopTweensInChildren(parent);
  // Runs past the tween's 60 frames, so one that had survived would have moved the child and
  // called OnArrive.
  world.StepFrames(70);
  EXPECT_EQ(X(child), 0);
  EXPECT_EQ(Rx(child).arrivals, 0);
}

// The parent stands at 100 with a scale of 2, so the local target 5 is 100 + 2 * 5 = 110 in the
// world. Without islocal the same numbers are a world position, whatever the parent is.
TEST_F(TweenTest, IsLocalMovesInTheParentsSpace) {
  GameObject* parent = Mover({100, 0, 0}, "Parent");
  parent->transform().SetLocalScale(glm::vec3(2));
  GameObject* local = Mover({100, 0, 0}, "Local");
  GameObject* global = Mover({100, 0, 0}, "Global");
  local->transform().SetParent(&parent->transform());
  global->transform().SetParent(&parent->transform());
  Tween::MoveTo(local, Hash("position", glm::vec3(5, 0, 0), "islocal", true, "time", 0.5));
  Tween::MoveTo(global, Hash("position", glm::vec3(5, 0, 0), "time", 0.5));
  world.StepFrames(30);
  EXPECT_EQ(local->transform().localPosition(), glm::vec3(5, 0, 0));
  EXPECT_NEAR(local->transform().position().x, 110, 1e-3f);
  EXPECT_NEAR(global->transform().position().x, 5, 1e-3f);
}

// The walk is stopped half way and stays at 5, while the other tween on the same object runs to
// its end. The plain number 2 as scale sets all three axes.
TEST_F(TweenTest, StopByNameStopsOnlyThatTween) {
  GameObject* go = Mover();
  Tween::MoveTo(go, Hash("name", "walk", "x", 10, "time", 1, "easeType", "linear"));
  Tween::ScaleTo(go, Hash("name", "grow", "scale", 2, "time", 1));
  world.StepFrames(30);
  Tween::StopTweens(go, "walk");
  world.StepFrames(40);
  EXPECT_NEAR(X(go), 5, 1e-3f);
  EXPECT_EQ(go->transform().localScale(), glm::vec3(2));
}

TEST_F(TweenTest, IgnoreTimeScaleKeepsRunningWhileTheGameIsPaused) {
  GameObject* menu = Mover({0, 0, 0}, "Menu");
  GameObject* game = Mover({0, 1, 0}, "Game");
  Tween::MoveTo(menu, Hash("x", 10, "time", 1, "ignoretimescale", true, "oncomplete", "OnArrive"));
  Tween::MoveTo(game, Hash("x", 10, "time", 1, "oncomplete", "OnArrive"));
  // Set after both tweens have started, so the option has to work for a pause that comes in the
  // middle of a run.
  world.time().timeScale = 0;
  world.StepFrames(60);
  EXPECT_EQ(Rx(menu).arrivals, 1);
  EXPECT_EQ(X(menu), 10);
  EXPECT_EQ(Rx(game).arrivals, 0);
  EXPECT_EQ(X(game), 0);
}

// Position is one property whether it was asked for as x or as a vector. The second move has no
// callback, so zero arrivals means that the replaced one never completed.
TEST_F(TweenTest, NewTweenOfTheSamePropertyReplacesTheOldOne) {
  GameObject* go = Mover();
  Tween::MoveTo(go, Hash("x", 10, "time", 1, "oncomplete", "OnArrive"));
  Tween::ScaleTo(go, Hash("scale", 3, "time", 1));
  world.StepFrames(30);
  Tween::MoveTo(go, Hash("position", glm::vec3(0, 5, 0), "time", 1));
  world.StepSeconds(2);
  EXPECT_EQ(Rx(go).arrivals, 0);
  EXPECT_EQ(go->transform().position(), glm::vec3(0, 5, 0));
  EXPECT_EQ(go->transform().localScale(), glm::vec3(3));  // another property: untouched
}

// From 350 to 10 the short way is 20 degrees forward through 360, so a quarter of the time gives
// 355. RotateBy must not shorten its amount: 720 degrees would then come out as no turn at all.
TEST_F(TweenTest, RotateToTurnsTheShortWayAndRotateByAddsWholeTurns) {
  GameObject* to = Mover({0, 0, 0}, "To");
  to->transform().SetEulerAngles({0, 0, 350});
  GameObject* by = Mover({0, 1, 0}, "By");
  Tween::RotateTo(to, Hash("rotation", 10, "time", 1, "easeType", "linear"));
  Tween::RotateBy(by, Hash("amount", glm::vec3(0, 0, 720), "time", 1, "easeType", "linear"));
  world.StepFrames(15);
  EXPECT_NEAR(to->transform().eulerAngles().z, 355, 1e-2f);
  EXPECT_NEAR(by->transform().eulerAngles().z, 180, 1e-2f);
  world.StepFrames(15);
  float z = to->transform().eulerAngles().z;
  // At the halfway point the angle may read as just above 0 or just below 360, and both count as
  // close to zero.
  EXPECT_NEAR(std::min(z, 360 - z), 0, 1e-2f);
  world.StepFrames(10);
  EXPECT_NEAR(by->transform().eulerAngles().z, 120, 1e-2f);  // 480 degrees in
  world.StepFrames(20);
  EXPECT_NEAR(to->transform().eulerAngles().z, 10, 1e-2f);
}

// Starting from zero shows that the scale is not reached by multiplying the current one, which
// would stay zero. With the default ease the halfway value is about 1.45.
TEST_F(TweenTest, ScaleToGrowsFromNothing) {
  GameObject* go = Mover();
  go->transform().SetLocalScale(glm::vec3(0));
  Tween::ScaleTo(go, Hash("scale", glm::vec3(1.5f), "time", 1));
  world.StepFrames(30);
  EXPECT_GT(go->transform().localScale().x, 1.0f);
  world.StepFrames(30);
  EXPECT_EQ(go->transform().localScale(), glm::vec3(1.5f));
}

TEST_F(TweenTest, PunchAndShakeMoveAndSettleBackOnTheStart) {
  GameObject* punch = Mover({1, 1, 0}, "Punch");
  GameObject* shake = Mover({-1, -1, 0}, "Shake");
  GameObject* bump = Mover({0, 0, 0}, "Bump");
  Tween::PunchPosition(punch, Hash("amount", glm::vec3(2, 0, 0), "time", 1));
  Tween::ShakePosition(shake, Hash("amount", glm::vec3(1, 1, 0), "time", 0.5));
  Tween::PunchScale(bump, Hash("amount", glm::vec3(0.5f, 0.5f, 0), "time", 1));
  float punchReach = 0, shakeReach = 0, shakeWorst = 0;
  // Ends one frame before the punch does, so the final step can be checked alone.
  for (int i = 0; i < 59; ++i) {
    world.StepFrames(1);
    punchReach = std::max(punchReach, std::fabs(X(punch) - 1));
    glm::vec3 d = shake->transform().position() - glm::vec3(-1, -1, 0);
    // The shake lasts 30 frames, so only the first 29 count as movement.
    if (i < 29) shakeReach = std::max(shakeReach, glm::length(d));
    // The amount limits each axis by itself. The length of the offset may be more than 1 when both
    // axes swing out together.
    shakeWorst = std::max({shakeWorst, std::fabs(d.x), std::fabs(d.y)});
  }
  EXPECT_GT(punchReach, 0.5f);
  EXPECT_GT(shakeReach, 0.1f);
  EXPECT_LE(shakeWorst, 1.0f);
  // On its last frame the punch must be back exactly on its start. The shake settled 30 frames
  // earlier and must not have drifted since.
  world.StepFrames(1);
  EXPECT_EQ(punch->transform().position(), glm::vec3(1, 1, 0));
  EXPECT_EQ(shake->transform().position(), glm::vec3(-1, -1, 0));
  EXPECT_EQ(bump->transform().localScale(), glm::vec3(1));
}

// Of the 40 frames stepped only the 30 that the tween lasts give a value. Index 14 is the
// fifteenth frame, 15 / 30 of the way, so it holds 50.
TEST_F(TweenTest, ValueToHandsEveryFrameItsValueAndEndsOnTo) {
  GameObject* go = Mover();
  Tween::ValueTo(go, Hash("from", 0, "to", 100, "time", 0.5, "easeType", "linear", "onupdate", "OnValue"));
  world.StepFrames(40);
  auto& values = Rx(go).values;
  ASSERT_EQ(values.size(), 30u);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_NEAR(values[14], 50, 1e-3f);
  EXPECT_EQ(values.back(), 100);

  // A value tween without onupdate would have no effect, so it is refused.
  EXPECT_EQ(Tween::ValueTo(go, Hash("from", 0, "to", 1)), nullptr);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "needs onupdate"));
}

// Children are included unless the options say otherwise. A fade changes only alpha and keeps the
// other channels.
TEST_F(TweenTest, FadeAndColorChangeTintablesOfTheObjectAndItsChildren) {
  GameObject* parent = Mover();
  GameObject* child = world.CreateGameObject("Child", &parent->transform());
  auto* own = parent->AddComponent<Tint>();
  auto* childTint = child->AddComponent<Tint>();
  Tween::FadeTo(parent, Hash("alpha", 0, "time", 0.5));
  world.StepFrames(30);
  EXPECT_EQ(own->color, (Color{1, 1, 1, 0}));
  EXPECT_EQ(childTint->color, (Color{1, 1, 1, 0}));

  // Only red was asked for, so the alpha of 0 left by the fade has to stay. The child keeps its
  // color because includechildren is false.
  Tween::ColorTo(parent, Hash("r", 0.25, "time", 0.5, "includechildren", false));
  world.StepFrames(30);
  EXPECT_EQ(own->color, (Color{0.25f, 1, 1, 0}));
  EXPECT_EQ(childTint->color, (Color{1, 1, 1, 0}));
}

// A tween with no target value or no object is refused with null, while a mistake in a single
// option costs only that option.
TEST_F(TweenTest, BadOptionsAreReported) {
  GameObject* go = Mover();
  EXPECT_EQ(Tween::MoveTo(go, Hash("time", 1)), nullptr);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "MoveTo on 'Mover': needs a position"));
  EXPECT_EQ(Tween::MoveTo(nullptr, Hash("x", 1)), nullptr);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "no object to tween"));

  // Mistakes in single options are named and skipped; the tween still runs.
  EXPECT_NE(Tween::MoveTo(go, Hash("x", 1, "time", "fast", "tiem", 2, "easeType", "easeOutBananas")), nullptr);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "option 'time' should be a number, not a string"));
  EXPECT_TRUE(world.HasLine(LogType::Warning, "unknown option 'tiem'"));
  EXPECT_TRUE(world.HasLine(LogType::Warning, "unknown easeType 'easeOutBananas'"));
  // The unusable time falls back to a default, and the move must be over within 1.1 s.
  world.StepSeconds(1.1);
  EXPECT_EQ(X(go), 1);
}

// While the object is inactive the tween's own clock stands still: the 60 frames in between do not
// count, and the 30 that were left bring it from 5 to 10. The destroyed object's tween must end
// without an exception in the log.
TEST_F(TweenTest, TweensPauseOnInactiveObjectsAndEndWithDestroyedOnes) {
  GameObject* paused = Mover({0, 0, 0}, "Paused");
  GameObject* doomed = Mover({0, 1, 0}, "Doomed");
  Tween::MoveTo(paused, Hash("x", 10, "time", 1, "easeType", "linear", "oncomplete", "OnArrive"));
  Tween::MoveTo(doomed, Hash("x", 10, "time", 1, "oncomplete", "OnArrive"));
  world.StepFrames(30);
  paused->SetActive(false);
  world.Destroy(doomed);
  world.StepFrames(60);
  EXPECT_NEAR(X(paused), 5, 1e-3f);
  paused->SetActive(true);
  world.StepFrames(30);
  EXPECT_EQ(X(paused), 10);
  EXPECT_EQ(Rx(paused).arrivals, 1);
  EXPECT_EQ(world.CountLines(LogType::Exception), 0);
}

TEST_F(TweenTest, CopyOfAMovingObjectDoesNotMoveByItself) {
  GameObject* go = Mover();
  Tween::MoveTo(go, Hash("x", 10, "time", 1));
  world.StepFrames(10);
  // Copied 10 frames into the move, so the copy starts part of the way along and must stay there
  // while the original goes on to 10.
  GameObject* copy = world.Instantiate(*go);
  glm::vec3 at = copy->transform().position();
  world.StepFrames(60);
  EXPECT_EQ(copy->transform().position(), at);
  EXPECT_EQ(Tween::CountTweens(copy), 0);
  EXPECT_EQ(X(go), 10);
}

}  // namespace
}  // namespace dino::test
