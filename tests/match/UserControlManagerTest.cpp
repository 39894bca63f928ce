// The player's touch control on the flat car arena: fingers held beside the car drive it,
// lifting stops it, taps jump at most every 1.1 s, the catcher "BG" and the car itself take
// touches that do not steer, and the tap and drive-right hints hold and guide the car.
#include <gtest/gtest.h>

#include "match/CarTestKit.h"
#include "objects/FingerTipClick.h"
#include "platform/data/Prefab.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "support/InputInjection.h"

namespace dino::test {
namespace {

class TouchControlTest : public CarArena {
 protected:
  TouchControlTest() {
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 9;
    control = Control();
    StartPlayer();
  }

  // Binds the player's car and waits until its start has unlocked the input; the game clock
  // is then well past its first 1.1 s, in which no jump is accepted.
  void Bind() {
    control->SetUserCar(&player->gameObject());
    world.StepSeconds(0.5);
    ASSERT_FALSE(control->isLockMove);
    ASSERT_GT(world.time().time, UserControlManager::kJumpSpacing);
  }

  glm::vec2 CarOnScreen() {
    glm::vec3 p = camera->WorldToScreenPoint(player->transform().position());
    return {p.x, p.y};
  }
  // A point of empty sky dx pixels beside the car (the test screen is 320 x 180 pixels,
  // 10 pixels a unit).
  glm::vec2 Beside(float dx) { return CarOnScreen() + glm::vec2(dx, 60); }

  void Down(glm::vec2 at) {
    FingerDown(world, 0, at.x, at.y);
    world.StepFrames(1);
  }
  void Up(glm::vec2 at) {
    FingerUp(world, 0, at.x, at.y);
    world.StepFrames(1);
  }
  // True when the tap was taken as a jump.
  bool TapJumps(glm::vec2 at) {
    const double before = control->lastJumpTime;
    Tap(world, at.x, at.y);
    return control->lastJumpTime != before;
  }
  // Longer than a tap may last, so the lift is no tap.
  void Hold(double seconds) { world.StepSeconds(seconds); }
  bool XHeld() { return HasFlag(Body(player)->constraints(), RigidbodyConstraints2D::FreezePositionX); }

  Camera* camera = nullptr;
  UserControlManager* control = nullptr;
};

TEST_F(TouchControlTest, AHeldFingerDrivesTowardsItselfUntilLifted) {
  Bind();
  const float x0 = player->transform().position().x;
  Down(Beside(60));
  EXPECT_EQ(player->carState, CarState::RunRight);
  EXPECT_TRUE(control->isFingerDown);
  // Moving the held finger to the other side does not turn the car.
  FingerMove(world, 0, Beside(-100).x, Beside(-100).y);
  world.StepSeconds(0.6);
  EXPECT_EQ(player->carState, CarState::RunRight);
  EXPECT_GT(player->transform().position().x, x0 + 1);
  Up(Beside(-100));
  EXPECT_TRUE(player->carState == CarState::stop || player->carState == CarState::Idle) << "the drive ended";
  EXPECT_FALSE(control->isFingerDown);

  world.StepSeconds(1);
  Down(Beside(-60));
  EXPECT_EQ(player->carState, CarState::RunLeft);
  world.StepSeconds(0.8);
  EXPECT_LT(Body(player)->velocity().x, -2.f) << "it has turned and drives left";
  Up(Beside(-60));

  // Exactly at the car's screen x counts as right of it.
  world.StepSeconds(1);
  glm::vec2 at = Beside(0);
  Down(at);
  EXPECT_EQ(player->carState, CarState::RunRight);
  Up(at);
}

TEST_F(TouchControlTest, TapsJumpAtMostEveryElevenTenthsOfASecond) {
  Bind();
  struct Case {
    int framesApart;  // between the two taps, at 60 frames a second
    bool secondJumps;
  };
  for (Case c : {Case{60, false}, Case{72, true}, Case{66, false}}) {
    SCOPED_TRACE(c.framesApart);
    world.StepSeconds(2);
    ASSERT_TRUE(TapJumps(Beside(80)));
    EXPECT_EQ(player->carState, CarState::Jump);
    world.StepFrames(3);
    EXPECT_GT(Body(player)->velocity().y, 1.f) << "the accepted tap lifts the car";
    world.StepFrames(c.framesApart - 3 - 2);  // a tap takes two frames
    EXPECT_EQ(TapJumps(Beside(80)), c.secondJumps);
  }
}

TEST_F(TouchControlTest, ATapOnTheOwnCarJumpsOnceThroughItsClickWithoutSteering) {
  Bind();
  const glm::vec2 car = CarOnScreen();
  Down(car);
  EXPECT_EQ(player->carState, CarState::Idle) << "a finger on the car does not steer";
  EXPECT_TRUE(control->isFingerDown);
  const double before = control->lastJumpTime;
  Up(car);
  EXPECT_NE(control->lastJumpTime, before) << "the click on the car jumps";
  world.StepFrames(2);
  EXPECT_GT(Body(player)->velocity().y, 1.f);
  // The next accepted jump is a normal tap 1.2 s later: the car's tap used up one spacing.
  world.StepFrames(60);
  EXPECT_FALSE(TapJumps(Beside(80)));
  world.StepFrames(20);
  EXPECT_TRUE(TapJumps(Beside(80)));
}

// What lies under the finger decides: the catcher "BG" takes the touch, a bare spot of
// screen or an arena object leaves it to the car.
TEST_F(TouchControlTest, OnlyTheCatcherAndTheCarKeepATouchFromTheCar) {
  Bind();
  GameObject* bg = world.CreateGameObject("BG");
  bg->AddComponent<BoxCollider2D>()->SetSize({60, 30});
  bg->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  bg->transform().SetPosition({0, 0, 1});
  GameObject* rock = world.CreateGameObject("Rock");
  rock->AddComponent<BoxCollider2D>()->SetSize({2, 2});
  rock->transform().SetPosition({-20, 8, 0});  // out of the way until its case
  struct Case {
    const char* under;
    bool bgShown;
    bool steersAndJumps;
  };
  for (Case c : {Case{"BG", true, false}, Case{"nothing", false, true}, Case{"Rock", false, true}}) {
    SCOPED_TRACE(c.under);
    bg->SetActive(c.bgShown);
    world.StepSeconds(2);
    glm::vec2 at = Beside(80);
    if (std::string(c.under) == "Rock") {
      rock->transform().SetPosition(player->transform().position() + glm::vec3(4, 6, 0));
      glm::vec3 p = camera->WorldToScreenPoint(rock->transform().position());
      at = {p.x, p.y};
    }
    Down(at);
    EXPECT_EQ(player->carState == CarState::RunRight, c.steersAndJumps);
    EXPECT_TRUE(control->isFingerDown);
    Hold(0.4);  // not a tap
    Up(at);
    player->SetState(CarState::Idle);
    EXPECT_EQ(TapJumps(at), c.steersAndJumps);
  }
}

TEST_F(TouchControlTest, LockedInputLeavesTheCarAloneAndLiftingKeepsItsDrive) {
  Bind();
  Down(Beside(60));
  ASSERT_EQ(player->carState, CarState::RunRight);
  control->SetInputLocked(true);
  Up(Beside(60));
  EXPECT_EQ(player->carState, CarState::RunRight) << "lifting under the lock keeps the drive";
  EXPECT_FALSE(control->isFingerDown);
  player->SetState(CarState::Idle);
  world.StepSeconds(2);
  Down(Beside(-60));
  EXPECT_EQ(player->carState, CarState::Idle);
  Up(Beside(-60));
  EXPECT_FALSE(TapJumps(Beside(80)));
}

// The flag the cars read must not stay set when the car went away under the finger.
TEST_F(TouchControlTest, TheFingerFlagClearsOnEveryLift) {
  Bind();
  Down(Beside(60));
  ASSERT_TRUE(control->isFingerDown);
  player->gameObject().SetActive(false);
  Up(Beside(60));
  EXPECT_FALSE(control->isFingerDown);
}

class TouchHintTest : public TouchControlTest {
 protected:
  TouchHintTest() {
    auto prefab = world.Assets().Load<Prefab>("Prefabs/Effects/FingerTipClick");
    tip = prefab ? world.Instantiate(*prefab) : nullptr;
    right = world.CreateGameObject("RightButton");
    control->fingerTipObj = tip;
    control->rightButtonObj = right;
  }
  GameObject* tip = nullptr;
  GameObject* right = nullptr;
};

TEST_F(TouchHintTest, TheTapHintHoldsTheCarUntilAFingerBesideItTouchesDown) {
  ASSERT_NE(tip, nullptr);
  Body(player)->SetFreezeRotation(true);  // a freeze of the car's own, which the hint must keep
  Bind();
  EXPECT_TRUE(tip->activeSelf());
  EXPECT_TRUE(control->tapHintPending);
  EXPECT_TRUE(XHeld());

  // Under the lock: a tap on the car is its click, which takes the hint away but neither
  // jumps nor frees the car; a finger beside it frees it without steering.
  control->SetInputLocked(true);
  const double lastJump = control->lastJumpTime;
  Down(CarOnScreen());
  Up(CarOnScreen());
  EXPECT_TRUE(XHeld());
  EXPECT_FALSE(control->tapHintPending);
  EXPECT_EQ(control->lastJumpTime, lastJump);
  Down(Beside(60));
  EXPECT_FALSE(XHeld());
  EXPECT_TRUE(Body(player)->freezeRotation()) << "only the hold in x is taken off";
  EXPECT_NE(player->carState, CarState::RunRight);
  Hold(0.4);
  Up(Beside(60));
}

TEST_F(TouchHintTest, AFirstTapClearsTheHintEvenWhenTheJumpIsRefused) {
  Bind();
  control->SetInputLocked(true);
  EXPECT_FALSE(TapJumps(Beside(80)));
  EXPECT_FALSE(control->tapHintPending);
  world.StepSeconds(0.5);
  EXPECT_EQ(world.Find("FingerTipClick(Clone)"), nullptr) << "the hint fades and goes";
}

// A car bound while the tap hint still waits is held too, and the next steering finger frees it.
TEST_F(TouchHintTest, ACarBoundLaterWhileTheHintWaitsIsHeldAndFreedAgain) {
  Bind();
  Down(Beside(60));
  Hold(0.4);
  Up(Beside(60));
  ASSERT_FALSE(XHeld());
  ASSERT_TRUE(control->tapHintPending);

  control->SetUserCar(&enemy->gameObject());
  EXPECT_TRUE(control->holdUntilFirstTouch);
  EXPECT_TRUE(HasFlag(Body(enemy)->constraints(), RigidbodyConstraints2D::FreezePositionX));
  FingerDown(world, 0, 20, 170);
  world.StepFrames(1);
  EXPECT_FALSE(HasFlag(Body(enemy)->constraints(), RigidbodyConstraints2D::FreezePositionX));
  FingerUp(world, 0, 20, 170);
  world.StepFrames(1);
}

TEST_F(TouchHintTest, TheRightHintSitsInTheCornerUntilTheCarPassesTheMiddle) {
  Bind();
  ASSERT_TRUE(right->activeSelf());
  const glm::vec3 corner = camera->ScreenToWorldPoint({static_cast<float>(camera->pixelWidth()), 0, 10});
  EXPECT_NEAR(right->transform().position().x, corner.x - 2, 1e-3);
  EXPECT_NEAR(right->transform().position().y, corner.y + 2, 1e-3);
  EXPECT_NEAR(control->rightHintLineX, 0.f, 1e-3);

  Down(Beside(60));
  world.StepSeconds(0.5);
  EXPECT_TRUE(right->activeSelf()) << "still left of the middle";
  world.StepSeconds(3);
  ASSERT_GT(player->transform().position().x, 0.f);
  EXPECT_FALSE(right->activeSelf());
  Up(Beside(60));
}

}  // namespace
}  // namespace dino::test
