/*
 * Drives two cars into each other, into walls and out of the arena in a stepped physics world,
 * then checks the flash, the sounds, the drivers' faces and the end of a round. Crash tests start
 * both cars at rest with a gap, set velocities directly and step until the flash shows. Tests for
 * leaving the arena call OnOut or Restart themselves and read what the recorded callbacks left
 * behind. Sounds are counted right after the event, because a count falls back to zero once the
 * world has stepped on for a while. Several waits are chosen to end just before or just after a
 * rule's time limit, so changing one can make a test prove nothing.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "match/CarTestKit.h"
#include "match/FightSceneManager.h"

namespace dino::test {
namespace {

class CarCrashTest : public CarArena {
 protected:
  // Both cars in a match, the enemy without its decisions, the player's car on the left.
  void StartStill() {
    StartMatchCar(player, CarUserType::Player);
    StartMatchCar(enemy, CarUserType::Enemy);
    enemy->StopAI();
    Place(player, 0);
    Place(enemy, 3.8f);
    Settle(0.5);
  }
  void Launch(CarClass* car, float vx) {
    // Sets the wheels and every other child body too; a body left at rest would drag on the rest
    // of the car through its joints. Vertical speed is reset to 0.
    for (Rigidbody2D* b : car->gameObject().GetComponentsInChildren<Rigidbody2D>()) b->SetVelocity({vx, 0});
  }
  // Steps until the flash shows (true) or 0.6 s have passed.
  bool WaitForFlash() {
    // 36 frames at 60 per second make 0.6 s. The flash hides itself again, so it is looked for
    // after each frame and not once at the end.
    for (int i = 0; i < 36; ++i) {
      world.StepFrames(1);
      if (player->crashEffectInstance->activeSelf()) return true;
    }
    return false;
  }
  GameObject* Flash() { return player->crashEffectInstance.Get(); }
};

TEST_F(CarCrashTest, CrashesRegisterAboveSpeedTwoAndSoundHardAboveEight) {
  struct Case {
    float playerSpeed, enemySpeed;
    CarType kind;
    bool flash;
    // How many sounds of each sort one crash must give; a pig car adds its cry to the crash sound.
    int soft, hard, pig;
  } cases[] = {
      {1.5f, 0, CarType::policecarblue, false, 0, 0, 0},
      {3, 0, CarType::policecarblue, true, 1, 0, 0},
      {0, -3, CarType::policecarblue, true, 1, 0, 0},  // the enemy hits a standing player's car
      {9, 0, CarType::pigred, true, 0, 1, 1},
      {9, 0, CarType::policecarblue, true, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player " << c.playerSpeed << " enemy " << c.enemySpeed << " "
                                    << EnumName(c.kind));
    player->carType = c.kind;
    StartStill();
    world.StepSeconds(1.2);  // longer than the 1 s rule since any earlier contact
    Launch(player, c.playerSpeed);
    Launch(enemy, c.enemySpeed);
    bool flashed = WaitForFlash();
    EXPECT_EQ(flashed, c.flash);
    EXPECT_EQ(CountSounds("car_crash_soft_"), c.soft);
    // The longer prefix is contained in the shorter one, so the hard sounds are what remains: one
    // soft crash gives 1 - 1 = 0 hard.
    EXPECT_EQ(CountSounds("car_crash_") - CountSounds("car_crash_soft_"), c.hard);
    EXPECT_EQ(CountSounds("crach_pig"), c.pig);
    if (flashed) {
      EXPECT_EQ(Emotion(player), "zhuangcheshi");
      EXPECT_EQ(Emotion(enemy), "zhuangcheshi");
      // At the contact point, between the two noses.
      EXPECT_NEAR(Flash()->transform().position().x, (player->transform().position().x + enemy->transform().position().x) / 2,
                  0.4f);
    }
    world.StepSeconds(0.6);
    EXPECT_FALSE(Flash()->activeSelf()) << "the flash hides itself";
    // Backs the player's car off, so that the next case doesn't begin in contact.
    Launch(player, -2);
    world.StepSeconds(0.5);
  }
}

TEST_F(CarCrashTest, AHitAtNineUnitsPerSecondKnocksAStandingCarBack) {
  StartStill();
  world.StepSeconds(1);
  float x0 = enemy->transform().position().x;
  // A drive step cuts the speed down to MaxVelocity, so the cap has to match the launch speed or
  // the hit would be slower than 9.
  player->MaxVelocity = 9;
  Launch(player, 9);
  player->SetState(CarState::RunRight);  // keeps its 9 units/s up to the hit
  ASSERT_TRUE(WaitForFlash());
  // Ends the drive at the hit, so that the distance measured below comes from the knock and not
  // from a second of pushing.
  player->Stop(false);
  EXPECT_GT(Body(enemy)->velocity().x, 3);
  world.StepSeconds(1);
  EXPECT_GT(enemy->transform().position().x - x0, 2);
  // The remainder maps an angle to -180..180: 350 degrees becomes -10, which counts as a small
  // tilt.
  EXPECT_LT(std::abs(std::remainder(enemy->transform().eulerAngles().z, 360.f)), 45) << "knocked back, not over";
}

// The same launch at 4 units/s is made after 0.5 s apart and after 1.2 s apart; only the time
// since the last contact differs.
TEST_F(CarCrashTest, ANewCrashNeedsTheCarsApartForMoreThanASecond) {
  StartStill();
  world.StepSeconds(1.2);
  Launch(player, 4);
  ASSERT_TRUE(WaitForFlash());
  // Stay in contact a while, then part.
  player->SetState(CarState::RunRight);
  world.StepSeconds(0.5);
  player->Stop(false);
  // The cars are now 4.8 apart, about 1.5 between the noses. At 4 units/s that takes under 0.4 s,
  // so the next contact comes less than 1 s after the parting.
  Place(player, -1);
  Place(enemy, 3.8f);
  world.StepSeconds(0.5);
  ASSERT_FALSE(Flash()->activeSelf());
  Launch(player, 4);
  EXPECT_FALSE(WaitForFlash()) << "0.5 s apart: no crash";
  EXPECT_EQ(CountSounds("car_crash_"), 0);
  Place(player, -1);
  Place(enemy, 3.8f);
  world.StepSeconds(1.2);
  Launch(player, 4);
  EXPECT_TRUE(WaitForFlash());
}

TEST_F(CarCrashTest, AFrozenCarKeepsItsFaceInACrash) {
  StartStill();
  enemy->SetFrozen(true);
  world.StepSeconds(1.2);
  // Played after the wait, so that this is the face showing at the hit. The player's car in the
  // same crash does change its face, which shows that the crash was registered.
  enemy->dinosaurControl->PlayEmotion(DinosaurEmotion::Angry);
  Launch(player, 4);
  ASSERT_TRUE(WaitForFlash());
  EXPECT_EQ(Emotion(player), "zhuangcheshi");
  EXPECT_EQ(Emotion(enemy), "kaicheshengqi");
}

// Contact reports come with the physics steps, 50 a second. The first second therefore stays below
// 61, and the second one passes it.
TEST_F(CarCrashTest, PushingWithTheFingerDownGruntsOnEverySixtyFirstContactReport) {
  StartStill();
  Place(player, 0.5f);
  Control()->isFingerDown = true;
  player->SetState(CarState::RunRight);
  world.StepSeconds(1.0);  // at most 50 contact reports
  EXPECT_EQ(CountSounds("en_hard"), 0);
  EXPECT_GT(player->pushEffortCount, 30);
  bool grunted = false;
  // Stops at the first frame with the grunt, because the next check needs the counter just after
  // it has started again from zero.
  for (int i = 0; i < 60 && !grunted; ++i) {
    world.StepFrames(1);
    grunted = CountSounds("en_hard") == 1;
  }
  EXPECT_TRUE(grunted);
  EXPECT_LT(player->pushEffortCount, 3);
  // Without the finger nothing counts.
  Control()->isFingerDown = false;
  float count = player->pushEffortCount;
  world.StepSeconds(0.5);
  EXPECT_EQ(player->pushEffortCount, count);
}

TEST_F(CarCrashTest, LandingAndWallSoundsFollowTheSpeedAndTheCarKind) {
  // The speeds sit on both sides of the limits: falling at 5 sounds and at 4.9 doesn't, hitting
  // the wall at 8.2 sounds and at 7.8 doesn't.
  struct Case {
    CarType kind;
    glm::vec2 velocity;
    glm::vec2 from;
    const char* sound;  // nullptr: none
  } cases[] = {
      {CarType::policecarblue, {0, -5}, {0, -3.4f}, "car_fall_metal"},
      {CarType::tyrablue, {0, -5}, {0, -3.4f}, "car_fall_bicycle"},
      {CarType::policecarblue, {0, -4.9f}, {0, -3.4f}, nullptr},
      {CarType::policecarblue, {8.2f, 0}, {27.5f, -3}, "collide_wall_"},
      {CarType::duckcarwhite, {8.2f, 0}, {27.5f, -3}, "duck_crash_"},
      {CarType::policecarblue, {7.8f, 0}, {27.5f, -3}, nullptr},
  };
  StartStill();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << EnumName(c.kind) << " at " << c.velocity.x << "," << c.velocity.y);
    player->carType = c.kind;
    Hover(player, c.from);
    world.StepSeconds(0.3);
    auto before = Sounds();
    for (Rigidbody2D* b : player->gameObject().GetComponentsInChildren<Rigidbody2D>()) b->SetVelocity(c.velocity);
    StepPhysics(6);
    int heard = 0;
    // Counts all three families, so that a car making the right sound together with a wrong one
    // fails too.
    for (const char* prefix : {"car_fall_", "collide_wall_", "duck_crash_"}) heard += CountSounds(prefix);
    if (c.sound) {
      EXPECT_EQ(CountSounds(c.sound), 1);
      EXPECT_EQ(heard, 1);
    } else {
      EXPECT_EQ(heard, 0);
    }
    Hover(player, {0, 3});
    world.StepSeconds(0.3);
  }
}

// Starts a whole round with recording callbacks: carsOut collects the names reported as out, and
// stopActions counts how often the round was stopped.
class CarOutTest : public CarCrashTest {
 protected:
  // The arena's stop action: both cars over.
  void StartRound(bool teach = false) {
    for (CarClass* car : {player, enemy}) {
      car->InitCar(car == player ? CarUserType::Player : CarUserType::Enemy, AiType::TypeNormal,
                   [this](const std::string& n) { carsOut.push_back(n); }, teach,
                   [this] {
                     ++stopActions;
                     enemy->SetState(CarState::over);
                     player->SetState(CarState::over);
                   },
                   nullptr);
      car->Release();
    }
    // Without a player's car to look at, the enemy never decides.
    enemy->userCarTran.Reset(&player->gameObject());
    Settle(0.5);
  }
};

TEST_F(CarOutTest, TheFirstCarOutSoundsTheAlarmAndReportsAfterItsDriverPopsTheSecondPopsSilently) {
  // The flag is static and outlives a test, so it is cleared before the check that OnOut sets it.
  FightSceneManager::SetStageOver(false);
  StartRound();
  enemy->OnOut(false);
  EXPECT_EQ(CountSounds("end_alarm"), 1);
  EXPECT_EQ(CountSounds("collide_wall_"), 1);  // a police car's voice
  EXPECT_EQ(stopActions, 1);
  EXPECT_TRUE(player->isOver);
  EXPECT_TRUE(enemy->isOver);
  EXPECT_TRUE(FightSceneManager::isStageOver());
  EXPECT_TRUE(enemy->dinosaurControl->hasPopped());
  // The report must arrive between 2.7 and 2.9 s after the car went out, not inside the call.
  world.StepSeconds(2.7);
  EXPECT_TRUE(carsOut.empty());
  world.StepSeconds(0.2);
  EXPECT_EQ(carsOut, (std::vector<std::string>{"Enemy"}));

  world.StepSeconds(0.5);
  // The stop action has already put this car in the over state, yet its driver still pops. Alarm,
  // stop action and report belong to the first car alone.
  player->OnOut(false);
  EXPECT_EQ(CountSounds("end_alarm"), 0);
  EXPECT_EQ(stopActions, 1);
  EXPECT_TRUE(player->dinosaurControl->hasPopped());
  // Longer than the 2.9 s above, so a late second report would be seen.
  world.StepSeconds(3.5);
  EXPECT_EQ(carsOut, (std::vector<std::string>{"Enemy"}));
  EXPECT_EQ(CountSounds("ai"), 0);  // silent
  // A car already handled ignores further entries.
  player->OnOut(false);
  enemy->OnOut(false);
  EXPECT_EQ(CountSounds("end_alarm"), 0);
}

TEST_F(CarOutTest, AnimalAndDuckCarsCryTheirOwnVoiceWhenTheyFallOut) {
  struct Case {
    CarType kind;
    const char* voice;
  } cases[] = {{CarType::dragonblue, "crach_dragon"}, {CarType::lionred, "crach_lion"},
               {CarType::pigblue, "crach_pig"},      {CarType::duckcaryellow, "duck_crash_"},
               {CarType::tractorred, "collide_wall_"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.kind));
    enemy->carType = c.kind;
    // The same car is used for each kind, and a car already handled ignores OnOut, so both marks
    // are cleared first.
    enemy->isOver = false;
    enemy->isOutHandled = false;
    enemy->onOut = nullptr;
    enemy->OnOut(false);
    EXPECT_EQ(CountSounds(c.voice), 1);
    world.StepSeconds(0.3);
  }
}

TEST_F(CarOutTest, TheEndGateReportsAtOnceWithoutAlarmOrPop) {
  StartRound(true);
  // No step lies between the call and the checks: at the gate the report is made inside OnOut.
  player->OnOut(true);
  EXPECT_EQ(carsOut, (std::vector<std::string>{"Player"}));
  EXPECT_EQ(CountSounds("end_alarm"), 0);
  EXPECT_FALSE(player->dinosaurControl->hasPopped());
  EXPECT_EQ(stopActions, 1);
}

TEST_F(CarOutTest, InTheTutorialACarFallsOutOnlyOnce) {
  StartRound(true);
  player->OnOut(false);
  EXPECT_FALSE(player->isOver);  // tutorial cars are never over
  // Gives any alarm from the first fall time to drop out of the count, so a zero below speaks for
  // the second call.
  world.StepSeconds(0.5);
  player->OnOut(false);
  EXPECT_EQ(CountSounds("end_alarm"), 0);
  EXPECT_EQ(stopActions, 1);
  world.StepSeconds(3);
  EXPECT_EQ(carsOut, (std::vector<std::string>{"Player"}));
}

TEST_F(CarOutTest, RestartSlidesUpOnceFromTheStartAndLetsTheCarGo) {
  StartRound();
  // Keeps the enemy out of the way, and makes the last check meaningful: its AI routine can only
  // be running if Restart started it.
  enemy->StopAI();
  glm::vec3 start = player->startPosition;
  Place(player, 12);
  player->SetState(CarState::RunRight);
  player->Restart();  // the border reports on entry...
  world.StepSeconds(0.3);
  player->Restart();  // ...and on exit: ignored
  EXPECT_FALSE(player->isAlive);
  EXPECT_NEAR(player->transform().position().x, start.x, 1e-3f);
  // 0.3 + 0.72 = 1.02 s after the first Restart, just past the 1 s slide. Had the second call
  // begun the slide anew, the car would not be alive yet.
  world.StepSeconds(0.72);
  EXPECT_TRUE(player->isAlive);
  EXPECT_NEAR(player->transform().position().y - start.y, 3, 0.15f);  // one slide of 3 units/s for 1 s
  EXPECT_FLOAT_EQ(player->carSprite->color.a, 1);
  EXPECT_FLOAT_EQ(Body(player)->gravityScale(), 1);
  EXPECT_EQ(player->carState, CarState::Idle);
  world.StepSeconds(1.5);  // it falls back onto the floor and drives again
  EXPECT_NEAR(player->transform().position().y, start.y, 0.2f);
  player->SetState(CarState::RunRight);
  world.StepSeconds(0.5);
  EXPECT_GT(Body(player)->velocity().x, 3);

  // An enemy starts deciding again.
  enemy->Restart();
  // Decisions resume only after the 1 s slide, hence the 1.1 s.
  world.StepSeconds(1.1);
  EXPECT_TRUE(enemy->IsRoutineRunning("AI"));
}

// The enemy's exit also puts the player's car in the over state. Restart then moves it to its
// start but does not revive it, even after 1.5 s, well past the length of a slide.
TEST_F(CarOutTest, ACarThatIsOutIsOnlyTeleportedByARestart) {
  StartRound();
  enemy->OnOut(false);
  Place(player, 12);
  player->Restart();
  EXPECT_NEAR(player->transform().position().x, player->startPosition.x, 1e-3f);
  world.StepSeconds(1.5);
  EXPECT_FALSE(player->isAlive);
  EXPECT_EQ(player->carState, CarState::over);
  EXPECT_FALSE(player->IsRoutineRunning("AI"));
}

}  // namespace
}  // namespace dino::test
