/*
 * Checks how a car turns its drive state into motion: the first push, top speed, pushes in the
 * air, reversing, acceleration by wheel contact, tilt correction, driving to a point, jumping and
 * suspension. Most tests set a state, a velocity or wheel contacts by hand, step the world briefly
 * and read the body back. SetState runs the first drive step inside the call, so some checks
 * follow it without any stepping. Frames run at 60 a second and physics steps at 50, and a test
 * picks the one in which its rule is applied.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "match/CarTestKit.h"

namespace dino::test {
namespace {

using CarDriveTest = CarArena;

TEST_F(CarDriveTest, FirstStepFromRestAddsTheBoostAndOneAxisPushScaledByPaceAndCapped) {
  struct Case {
    float pace, maxV, tilt;
  } cases[] = {{1, 8, 0}, {0.6f, 8, 0}, {1, 0.1f, 0}, {1, 8, 20}};
  StartPlayer();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pace " << c.pace << " cap " << c.maxV << " tilt " << c.tilt);
    // Leaving Idle is what makes the next SetState a start from rest; a car still in RunRight
    // would not be starting again.
    player->SetState(CarState::Idle);
    player->paceRate = c.pace;
    player->MaxVelocity = c.maxV;
    player->transform().SetEulerAngles({0, 0, c.tilt});
    Body(player)->SetVelocity({0, 0});
    const float A = player->Acceleration, dt = world.time().deltaTime;
    const float r = glm::radians(c.tilt);
    // The boost of 0.2 points along world x whatever the tilt, while the push follows the car's
    // own axis. Pace scales both: at 0.6 the boost is worth 0.12.
    glm::vec2 expected = glm::vec2(0.2f + std::cos(r) * A * dt, std::sin(r) * A * dt) * c.pace;
    // The cap shortens the vector and keeps its direction. With a cap of 0.1 the boost alone is
    // already too much, so the result has length 0.1.
    if (glm::length(expected) > c.maxV) expected *= c.maxV / glm::length(expected);
    player->SetState(CarState::RunRight);  // the first step runs inside the call
    glm::vec2 v = Body(player)->velocity();
    EXPECT_NEAR(v.x, expected.x, 1e-4f);
    EXPECT_NEAR(v.y, expected.y, 1e-4f);
  }
}

TEST_F(CarDriveTest, DrivenRightTheCarReachesItsTopSpeedAndStaysThere) {
  StartPlayer();
  player->SetState(CarState::RunRight);
  world.StepSeconds(1.5);
  EXPECT_NEAR(Body(player)->velocity().x, player->MaxVelocity, 0.3f);
  EXPECT_GT(player->transform().position().x, -6 + 6);
  world.StepSeconds(0.5);
  EXPECT_LE(glm::length(Body(player)->velocity()), player->MaxVelocity + 0.3f);
}

TEST_F(CarDriveTest, InTheAirOnlyHardEnemiesGetNoSidewaysPushAndTheVelocityIsNotOverwritten) {
  struct Case {
    CarUserType user;
    AiType ai;
    bool pushed;
  } cases[] = {{CarUserType::Player, AiType::TypeHard, true},
               {CarUserType::Enemy, AiType::TypeEasy, true},
               {CarUserType::Enemy, AiType::TypeNormal, true},
               {CarUserType::Enemy, AiType::TypeHard, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << EnumName(c.user) << " " << EnumName(c.ai));
    CarClass* car = c.user == CarUserType::Player ? player : enemy;
    StartMatchCar(car, c.user, c.ai);
    car->aiType = c.ai;
    Hover(car, {c.user == CarUserType::Player ? -10.f : 10.f, 8});
    // Gravity is switched on for every body, because the check on v.y needs a car that really
    // falls.
    for (Rigidbody2D* body : car->gameObject().GetComponentsInChildren<Rigidbody2D>()) body->SetGravityScale(1);
    world.StepFrames(1);
    // Zeroed here so that the check at the end can tell whether driving in the air wrote to it.
    car->driveVelocity = {0, 0};
    car->SetState(CarState::RunLeft);
    StepPhysics(10);
    glm::vec2 v = Body(car)->velocity();
    EXPECT_LT(v.y, -1);  // still falling: nothing reset the velocity
    if (c.pushed)
      EXPECT_LT(v.x, -0.3f);
    else
      EXPECT_NEAR(v.x, 0, 0.1f);
    EXPECT_EQ(car->driveVelocity, glm::vec2(0, 0));
    car->SetState(CarState::stop);
  }
}

TEST_F(CarDriveTest, ReversingAtSpeedSquealsAtMostOnceEveryOneAndAHalfSeconds) {
  StartPlayer();
  world.StepSeconds(1.0);  // past the first 1.5 s of game time
  // The velocity is overwritten between the two states, so the reversal sees exactly 6 units/s,
  // however far the car had accelerated.
  auto reverseAtSix = [&] {
    player->SetState(CarState::RunRight);
    Body(player)->SetVelocity({6, 0});
    player->SetState(CarState::RunLeft);
  };
  reverseAtSix();
  EXPECT_EQ(CountSounds("cartoon_brake_"), 1);
  world.StepSeconds(1.0);
  EXPECT_EQ(CountSounds("cartoon_brake_"), 0);
  reverseAtSix();
  EXPECT_EQ(CountSounds("cartoon_brake_"), 0) << "only 1 s since the last squeal";
  // Now 1.6 s after the first squeal but only 0.6 s after the silent reversal. The squeal must
  // come, so a silent reversal doesn't restart the wait.
  world.StepSeconds(0.6);
  reverseAtSix();
  EXPECT_EQ(CountSounds("cartoon_brake_"), 1);

  // The enemy never squeals.
  world.StepSeconds(2);
  StartMatchCar(enemy, CarUserType::Enemy);
  enemy->SetState(CarState::RunRight);
  Body(enemy)->SetVelocity({6, 0});
  enemy->SetState(CarState::RunLeft);
  EXPECT_EQ(CountSounds("cartoon_brake_"), 0);
}

// In the tutorial the first RunLeft at speed is used up by braking: it sets the latch, locks the
// wheels and leaves the car in Idle. Only the second RunLeft drives.
TEST_F(CarDriveTest, TutorialCarReversedAtSpeedBrakesUntilTheNextDriveStart) {
  player->InitCar(CarUserType::Player, AiType::TypeNormal, nullptr, true, nullptr, nullptr);
  Settle();
  player->SetState(CarState::RunRight);
  Body(player)->SetVelocity({6, 0});
  player->SetState(CarState::RunLeft);
  EXPECT_TRUE(player->reverseBrakeLatch);
  EXPECT_EQ(player->carState, CarState::Idle);  // Brake passes to Idle at once
  for (auto& w : player->wheelRigids) EXPECT_TRUE(w->freezeRotation());
  world.StepSeconds(1.5);
  EXPECT_LT(Body(player)->velocity().x, 5);

  player->SetState(CarState::RunLeft);
  EXPECT_FALSE(player->reverseBrakeLatch);
  // A few steps later the car must still be driving, so the latch has not sent it back to Idle.
  StepPhysics(5);
  EXPECT_EQ(player->carState, CarState::RunLeft);
  for (auto& w : player->wheelRigids) EXPECT_FALSE(w->freezeRotation());
}

TEST_F(CarDriveTest, AccelerationFollowsHowTheWheelsTouch) {
  struct Case {
    std::vector<std::pair<bool, bool>> wheels;  // floor, car
    // Share of the base acceleration: a base of 10 would give 10, 5, 2 and 10 for the four cases.
    float factor;
  } cases[] = {{{{true, false}, {true, false}}, 1},
               {{{true, false}, {false, true}}, 0.5f},
               {{{false, true}, {false, true}}, 0.2f},
               {{{true, true}, {true, true}}, 1}};  // a floor contact wins over a car contact
  StartMatch();
  // Held in the air, the wheels get no real contacts that would replace the ones set by hand.
  Hover(enemy);
  const float base = enemy->baseAcceleration;
  for (const Case& c : cases) {
    // A marker value: it is overwritten when a rule applies and still there when none does.
    enemy->Acceleration = 123;
    SetWheels(enemy, c.wheels);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(enemy->Acceleration, base * c.factor);
  }
  // One floor wheel alone, or no contact at all, leaves the acceleration as it was.
  for (auto wheels : {std::vector<std::pair<bool, bool>>{{true, false}, {false, false}},
                      std::vector<std::pair<bool, bool>>{{false, false}, {false, false}}}) {
    enemy->Acceleration = 123;
    SetWheels(enemy, wheels);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(enemy->Acceleration, 123);
  }
  // While it touches the player's car the contact rule decides instead.
  enemy->isTouchPlayer = true;
  // Two floor wheels would normally restore the full base, so a value that stays 0 shows that the
  // wheel rule was skipped.
  enemy->Acceleration = 0;
  SetWheels(enemy, {{true, false}, {true, false}});
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(enemy->Acceleration, 0);
}

TEST_F(CarDriveTest, TiltIsCorrectedOnlyInTheAirWithTorqueBeyondSixtyDegrees) {
  StartPlayer();
  struct Case {
    float tilt;
    bool onGround, limitOn;
    bool turned, torqued;
  } cases[] = {{50, false, true, true, false}, {-50, false, true, true, false}, {70, false, true, true, true},
               {30, false, true, false, false}, {70, true, true, false, false},  {70, false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tilt << (c.onGround ? " on the ground" : " in the air"));
    // The correction is off while the car is put in place, or it would already turn the car during
    // the setup.
    player->isUseAngleLimit = false;
    Hover(player);  // also lets a torque of the last case run out
    Hover(player);
    player->isUseAngleLimit = c.limitOn;
    player->transform().SetEulerAngles({0, 0, c.tilt});
    player->CarryChildBodies();
    // One wheel on the floor is enough to count as on the ground.
    if (c.onGround) SetWheels(player, {{true, false}, {false, false}});
    float before = player->transform().eulerAngles().z;
    world.StepFrames(1);  // the correction runs in the frame's update
    float after = player->transform().eulerAngles().z;
    // Wraps the difference, so that a turn across 0 from 359.5 to 0.2 reads as 0.7 and not as
    // -359.3.
    float turned = std::remainder(after - before, 360.f);
    if (c.turned)
      EXPECT_NEAR(turned, -c.tilt * TestWorld::kFrame * 0.8f, 0.05f);
    else
      EXPECT_NEAR(turned, 0, 0.05f);
    StepPhysics(1);  // a torque shows as angular velocity after the next step
    float spin = Body(player)->angularVelocity();
    if (c.torqued)
      EXPECT_LT(spin * c.tilt, -50 * 70.f);
    else
      EXPECT_NEAR(spin, 0, 5.f);
  }
}

TEST_F(CarDriveTest, EnemyPushedByThePlayerStopsAcceleratingWhileTheFingerIsDown) {
  StartMatch();
  // Put the cars nose to nose and push.
  Place(player, 2.25f);
  Place(enemy, 5.6f);
  Control()->isFingerDown = true;
  player->SetState(CarState::RunRight);
  world.StepSeconds(0.5);
  ASSERT_TRUE(enemy->isTouchPlayer);
  EXPECT_FLOAT_EQ(enemy->Acceleration, 0);
  EXPECT_GT(enemy->playerContactTime, 0.2f);
  Control()->isFingerDown = false;
  // A single physics step after the finger lifts must bring the acceleration back, although the
  // cars still touch.
  StepPhysics(1);
  EXPECT_FLOAT_EQ(enemy->Acceleration, enemy->baseAcceleration);
  player->Stop(false);
  // Pulls the cars apart; the end of the contact has to clear both the flag and the contact time.
  Body(player)->SetVelocity({-3, 0});
  world.StepSeconds(0.5);
  EXPECT_FALSE(enemy->isTouchPlayer);
  EXPECT_FLOAT_EQ(enemy->playerContactTime, 0);
}

TEST_F(CarDriveTest, DriveToXBrakesWithinOneUnitWaitsForRestThenCallsBack) {
  StartPlayer();
  int arrived = 0;
  float x0 = player->transform().position().x;
  player->DriveToX(x0 + 0.5f, [&] { ++arrived; });  // already within 1 unit: brakes at once
  EXPECT_EQ(player->carState, CarState::Idle);
  // The callback comes between 0.7 and 1.0 s after the brake, even though this car was standing
  // from the start.
  world.StepSeconds(0.7);
  EXPECT_EQ(arrived, 0);
  world.StepSeconds(0.3);
  EXPECT_EQ(arrived, 1);

  float speedAtArrival = -1, xAtArrival = 0;
  player->DriveToX(x0 + 8, [&] {
    ++arrived;
    // Read inside the callback, because the car's state at the end of the 5 s says nothing about
    // the moment of arrival.
    speedAtArrival = glm::length(Body(player)->velocity());
    xAtArrival = player->transform().position().x;
  });
  EXPECT_EQ(player->carState, CarState::RunRight);
  world.StepSeconds(5);
  EXPECT_EQ(arrived, 2);
  EXPECT_LE(speedAtArrival, 0.1f);
  EXPECT_GT(xAtArrival, x0 + 7);  // braked at 1 unit before the target, then slid on
}

TEST_F(CarDriveTest, JumpFromRestClearsAboutOneCarHeight) {
  StartPlayer();
  // Height is taken at a wheel, since the body also moves up and down on its suspension.
  float ground = player->wheelRigids[0]->position().y;
  player->SetState(CarState::Jump);
  float highest = ground;
  // 90 frames are 1.5 s; the highest point is kept, as the car may be back on the floor by the
  // end.
  for (int i = 0; i < 90; ++i) {
    world.StepFrames(1);
    highest = std::max(highest, player->wheelRigids[0]->position().y);
  }
  float cleared = highest - ground;
  EXPECT_GT(cleared, 1.2f);
  EXPECT_LT(cleared, 2.4f);
}

TEST_F(CarDriveTest, SuspensionFrequencyChangesEveryWheelAndKeepsTheRest) {
  StartPlayer();
  ASSERT_EQ(player->wheelsJoint.size(), 2u);
  player->SetSuspensionFrequency(1.5f);
  for (auto& j : player->wheelsJoint) {
    EXPECT_FLOAT_EQ(j->suspension().frequency, 1.5f);
    // Damping and angle belong to the same suspension value as the frequency, so setting a newly
    // built one with just the frequency would lose them.
    EXPECT_FLOAT_EQ(j->suspension().dampingRatio, 0.7f);
    EXPECT_FLOAT_EQ(j->suspension().angle, 90);
  }
}

}  // namespace
}  // namespace dino::test
