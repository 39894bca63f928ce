/*
 * Runs cars through their life in a match: getting a driver, emerging from a gate, driving,
 * braking, being frozen, cheering and going out. The tests use the player and enemy cars of the
 * shared CarArena fixture, call the car's methods directly and then read its state, bodies, sounds
 * and driver. Many state changes finish inside the call, so those checks come before a frame is
 * stepped; sounds, fades and tweens need stepped time. A car must be initialised before it is
 * driven, and one that went out in a match accepts no further state.
 */
#include <set>

#include <glm/geometric.hpp>

#include "core/GlobalFuncManager.h"
#include "core/MgrData.h"
#include "match/CarTestKit.h"
#include "platform/physics/HingeJoint2D.h"

namespace dino::test {
namespace {

using CarClassTest = CarArena;

// Takes the last child, so the driver seated latest is found even if an earlier one is still under
// the seat. Returns null for an empty seat.
GameObject* SeatedDriver(CarClass* car) {
  Transform& seat = car->dinoPos->transform();
  return seat.childCount() ? &seat.GetChild(seat.childCount() - 1)->gameObject() : nullptr;
}

TEST_F(CarClassTest, InitCarSeatsTheDriverAppliesMassAndReportsOnceSeated) {
  // The index picks the enemy's driver only: the player still gets "dinosaur1" while the enemy
  // gets "dinosaur3".
  App::GetData()->nextDinoIndex = 3;
  player->transform().SetPosition({-7, -3.9f, 0});
  StartMatchCar(player, CarUserType::Player);
  StartMatchCar(enemy, CarUserType::Enemy, AiType::TypeHard);
  // Each car reports once, and already within its start call, as no frame has been stepped.
  EXPECT_EQ(seated, (std::vector<bool>{true, true}));
  ASSERT_TRUE(player->dinosaurControl);
  EXPECT_EQ(SeatedDriver(player)->name, "dinosaur1(Clone)");
  EXPECT_EQ(SeatedDriver(enemy)->name, "dinosaur3(Clone)");
  EXPECT_EQ(player->dinosaurControl->driverUserType, CarUserType::Player);
  EXPECT_EQ(enemy->dinosaurControl->driverUserType, CarUserType::Enemy);
  EXPECT_EQ(player->dinosaurControl->dinosaurSpine->sortingOrder, 28);
  EXPECT_EQ(enemy->aiType, AiType::TypeHard);
  EXPECT_FLOAT_EQ(Body(player)->mass(), player->Mass);
  EXPECT_NEAR(Body(player)->centerOfMass().y, -0.3f, 1e-5f);
  EXPECT_EQ(player->startPosition, glm::vec3(-7, -3.9f, 0));
  EXPECT_EQ(player->wheelsJoint.size(), 2u);
  // Only the player's car gets a crash flash; both get a hidden pickup effect.
  EXPECT_TRUE(player->crashEffectInstance);
  EXPECT_FALSE(enemy->crashEffectInstance);
  ASSERT_TRUE(player->shrinkEffectInstance);
  EXPECT_FALSE(player->shrinkEffectInstance->activeSelf());
  // The car's pictures and the still driver fade together.
  EXPECT_EQ(player->fadeSprites.size(), player->allSpriteRender.size() + 1);
}

TEST_F(CarClassTest, PropCarGetsARandomDriverTwoToFourAndLockedWheels) {
  std::set<std::string> names;
  // The driver is drawn at random, so one binding proves little. With three equally likely
  // drivers, the chance that 40 draws miss one of them is about 3 in 10 million.
  for (int i = 0; i < 40; ++i) {
    enemy->BindPropCar(nullptr);
    names.insert(SeatedDriver(enemy)->name);
  }
  EXPECT_EQ(names, (std::set<std::string>{"dinosaur2(Clone)", "dinosaur3(Clone)", "dinosaur4(Clone)"}));
  EXPECT_EQ(enemy->carUserType, CarUserType::Prop);
  EXPECT_TRUE(enemy->propWheelsLocked);
  for (auto& w : enemy->wheelRigids) EXPECT_TRUE(w->freezeRotation());
  EXPECT_EQ(enemy->carState, CarState::Idle);  // a prop car counts as a tutorial car

  // The player's first push frees its wheels.
  StartMatchCar(player, CarUserType::Player);
  // Puts the player to the left of the prop car, so driving right for half a second runs into it.
  Place(player, 1);
  Place(enemy, 4.5f);
  player->SetState(CarState::RunRight);
  world.StepSeconds(0.5);
  EXPECT_FALSE(enemy->propWheelsLocked);
  for (auto& w : enemy->wheelRigids) EXPECT_FALSE(w->freezeRotation());
}

TEST_F(CarClassTest, ADriverThatCannotBeMadeLeavesACarThatStillPlaysAndReports) {
  App::GetData()->nextDinoIndex = 9;  // there is no "dinosaur9"
  StartMatchCar(enemy, CarUserType::Enemy);
  EXPECT_TRUE(world.HasLine(LogType::Error, "dinosaur9"));
  // The report must come even without a driver, since the arena starts only after its cars have
  // reported ready.
  EXPECT_EQ(seated, (std::vector<bool>{true}));
  EXPECT_FALSE(enemy->dinosaurControl);
  EXPECT_TRUE(enemy->isAlive);
  EXPECT_EQ(enemy->carState, CarState::Idle);
  enemy->OnOut(false);
  EXPECT_EQ(carsOut, (std::vector<std::string>{"Enemy"}));  // at once: no driver to pop out
}

TEST_F(CarClassTest, InitPassesToIdleInsideTheCallAndUnlocksTheInputWithOrWithoutAStartClip) {
  for (bool emptyStart : {false, true}) {
    SCOPED_TRACE(emptyStart ? "no start clip" : "start clip");
    CarClass* car = emptyStart ? enemy : player;
    if (emptyStart) car->mCarAudioStruct.start.clear();
    // Locked by hand first, so that the unlocked state below can only come from the car reaching
    // Idle.
    Control()->SetInputLocked(true);
    // Counted as a difference, because the start sound of the first pass may still be playing in
    // the second.
    int starts = CountSounds("car_test_start");
    car->InitCar(CarUserType::Player, AiType::TypeNormal, nullptr, false, nullptr, nullptr);
    EXPECT_EQ(car->carState, CarState::None);
    car->Release();
    // No frame is stepped between Release and this check: the car is in Idle when the call
    // returns, whether or not there is a clip to play.
    EXPECT_EQ(car->carState, CarState::Idle);
    EXPECT_FALSE(Control()->isLockMove);
    EXPECT_FALSE(Control()->isLockJump);
    EXPECT_EQ(CountSounds("car_test_start") - starts, emptyStart ? 0 : 1);
  }
  EXPECT_EQ(CountSounds("car_test_idle"), 1);  // one looped idle, shared by name
}

TEST_F(CarClassTest, SettingTheCurrentStateAgainChangesNothing) {
  StartPlayer();
  player->SetState(CarState::RunRight);
  world.StepSeconds(0.1);
  // The count covers sounds playing now, not those ever started, so it falls back to 0 once the
  // clip has ended.
  ASSERT_EQ(CountSounds("car_test_speedup"), 1);
  world.StepSeconds(0.3);  // the speed-up has played: the drive loop sounds
  EXPECT_EQ(CountSounds("car_test_speedup"), 0);
  EXPECT_EQ(CountSounds("car_test_drive"), 1);
  glm::vec2 v = Body(player)->velocity();
  player->SetState(CarState::RunRight);
  EXPECT_EQ(CountSounds("car_test_speedup"), 0);
  EXPECT_EQ(Body(player)->velocity(), v);  // no extra drive step
}

TEST_F(CarClassTest, BrakeWhileDrivingStopsTheDriveSoundsASquealAndEndsIdleWithLockedWheels) {
  StartPlayer();
  player->SetState(CarState::RunRight);
  world.StepSeconds(0.5);
  ASSERT_EQ(CountSounds("car_test_drive"), 1);
  player->SetState(CarState::Brake);
  // Brake is only passed through: the car is in Idle by the time SetState returns, but unlike a
  // car at rest before, its wheels stay locked.
  EXPECT_EQ(player->carState, CarState::Idle);
  EXPECT_EQ(CountSounds("cartoon_brake_"), 1);
  for (auto& w : player->wheelRigids) EXPECT_TRUE(w->freezeRotation());
  world.StepFrames(2);
  EXPECT_EQ(CountSounds("car_test_drive"), 0);
  // Braking does not stop the body at once. It slides on from here, so x still grows while the
  // speed falls below 0.1 within two seconds.
  float x = player->transform().position().x;
  world.StepSeconds(2);
  EXPECT_LT(glm::length(Body(player)->velocity()), 0.1f);  // the drive loop no longer pushes
  EXPECT_GT(player->transform().position().x, x);
}

TEST_F(CarClassTest, OverEndsTheRoundForTheCarExceptInTheTutorial) {
  StartMatch();
  enemy->SetState(CarState::RunLeft);
  enemy->SetState(CarState::over);
  EXPECT_TRUE(enemy->isOver);
  EXPECT_FALSE(enemy->isAlive);
  EXPECT_EQ(enemy->carState, CarState::over);  // the stop clip's wait does not bring Idle
  // Out is final in a match. Even Init is refused, so a late input, AI step or clip end cannot
  // bring the car back into play.
  for (CarState s : {CarState::Idle, CarState::RunRight, CarState::Jump, CarState::Init}) {
    enemy->SetState(s);
    EXPECT_EQ(enemy->carState, CarState::over);
  }
  world.StepSeconds(3);
  EXPECT_EQ(enemy->carState, CarState::over);
  EXPECT_EQ(enemy->soundState, CarSoundState::Stop);

  // A tutorial car passes on to Idle and stays usable.
  player->InitCar(CarUserType::Player, AiType::TypeNormal, nullptr, true, nullptr, nullptr);
  // The true passed to InitCar marks a tutorial car. For it, over leads on to Idle in the same
  // call and isOver stays false, which is why the RunRight below is accepted.
  player->SetState(CarState::over);
  EXPECT_FALSE(player->isOver);
  EXPECT_EQ(player->carState, CarState::Idle);
  player->SetState(CarState::RunRight);
  EXPECT_EQ(player->carState, CarState::RunRight);
}

TEST_F(CarClassTest, InactiveCarsIgnoreStateChanges) {
  StartPlayer();
  player->gameObject().SetActive(false);
  // The request is dropped rather than kept for later: the state stays Idle, as it was before the
  // car was hidden.
  player->SetState(CarState::RunRight);
  EXPECT_EQ(player->carState, CarState::Idle);
}

TEST_F(CarClassTest, IceFreezesTheCarUntilThawedAndAnOutCarStaysOut) {
  StartMatch();
  player->SetFrozen(true);
  EXPECT_TRUE(player->isFrozen);
  EXPECT_FALSE(player->isAlive);
  EXPECT_EQ(player->carState, CarState::Idle);  // Frozon, then stop, then Idle through the stop clip
  for (auto& w : player->wheelRigids) EXPECT_TRUE(w->freezeRotation());
  EXPECT_EQ(player->dinosaurControl->dinosaurSpine->timeScale, 0);

  // The height before the refused orders. A jump that got through would lift the body by more than
  // the 0.05 allowed, and a drive would show in its sideways speed.
  float y = Body(player)->position().y;
  player->SetState(CarState::Jump);
  player->SetState(CarState::RunRight);
  world.StepSeconds(0.3);
  EXPECT_NEAR(Body(player)->position().y, y, 0.05f);
  EXPECT_LT(std::abs(Body(player)->velocity().x), 0.1f);

  // A pickup while frozen shows the cheer but no happy face.
  player->PlayHappy();
  EXPECT_TRUE(player->shrinkEffectInstance->activeSelf());
  EXPECT_NE(Emotion(player), "kaichekaixin");

  player->SetFrozen(false);
  EXPECT_FALSE(player->isFrozen);
  EXPECT_TRUE(player->isAlive);
  EXPECT_EQ(player->dinosaurControl->dinosaurSpine->timeScale, 1);

  // Thawing gave the player's car its isAlive back. Here the car goes out while still frozen, and
  // the thaw must not revive it.
  enemy->SetFrozen(true);
  enemy->SetState(CarState::over);
  enemy->SetFrozen(false);
  EXPECT_FALSE(enemy->isAlive);
}

TEST_F(CarClassTest, AlphaFadesTheCarAndItsStillDriverAndIgnoresValuesOutsideZeroToOne) {
  StartPlayer();
  SpriteRenderer* still = player->dinosaurControl->dinoSprite->GetComponent<SpriteRenderer>();
  player->SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(player->carSprite->color.a, 0.25f);
  EXPECT_FLOAT_EQ(still->color.a, 0.25f);
  // Values out of range are ignored, not clamped. Clamping would leave 1 after the first call and
  // 0 after the second, but the alpha stays at 0.25. Zero itself is in range and is taken below.
  player->SetAlpha(1.5f);
  player->SetAlpha(-0.1f);
  EXPECT_FLOAT_EQ(player->carSprite->color.a, 0.25f);
  player->SetAlpha(0);
  for (auto& s : player->fadeSprites) EXPECT_FLOAT_EQ(s->color.a, 0);
}

TEST_F(CarClassTest, EmergeSlidesAndFadesInUntilReleasedThenTheCarIsLive) {
  struct Case {
    bool up;
    // Units per second. Over the 1.5 s stepped below, the car going down moves 1 x 1.5 = 1.5 units
    // and the one going up 3 x 1.5 = 4.5.
    float speed;
  } cases[] = {{false, 1}, {true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.up ? "up" : "down");
    CarClass* car = c.up ? enemy : player;
    car->InitCar(c.up ? CarUserType::Enemy : CarUserType::Player, AiType::TypeNormal, nullptr, false, nullptr, nullptr);
    enemy->userCarTran.Reset(&player->gameObject());
    Hover(car, {c.up ? 10.f : -10.f, 4});
    // Gravity is set to 1 on the car and its parts first, so the zero read after Emerge is
    // Emerge's doing and the 1 read after Release shows that it was put back.
    for (Rigidbody2D* b : car->gameObject().GetComponentsInChildren<Rigidbody2D>()) b->SetGravityScale(1);
    car->SetAlpha(0);
    float y0 = car->transform().position().y;
    car->Emerge(c.up);
    EXPECT_FALSE(car->isAlive);
    EXPECT_FLOAT_EQ(Body(car)->gravityScale(), 0);
    EXPECT_TRUE(Body(car)->freezeRotation());
    world.StepSeconds(0.5);
    // The fade takes about a second: half visible after 0.5 s and nearly full at 1.5 s, where
    // Release then sets exactly 1.
    EXPECT_NEAR(car->carSprite->color.a, 0.5f, 0.05f);
    world.StepSeconds(1.0);
    float y = car->transform().position().y;
    EXPECT_NEAR(y - y0, (c.up ? 1 : -1) * c.speed * 1.5f, 0.1f);
    EXPECT_GT(car->carSprite->color.a, 0.95f);
    // The wheels came along.
    EXPECT_NEAR(car->wheelRigids[0]->position().y - Body(car)->position().y, -0.55f, 0.1f);

    car->Release();
    EXPECT_FLOAT_EQ(car->carSprite->color.a, 1);
    EXPECT_TRUE(car->isAlive);
    EXPECT_FLOAT_EQ(Body(car)->gravityScale(), 1);
    EXPECT_FALSE(Body(car)->freezeRotation());
    EXPECT_EQ(car->carState, CarState::Idle);
    world.StepSeconds(0.2);
    EXPECT_LT(car->transform().position().y - y, 0);  // no longer carried: it falls
  }
  // Releasing a car starts the AI routine for the enemy only; the player's car waits for input.
  EXPECT_TRUE(enemy->IsRoutineRunning("AI"));
  EXPECT_FALSE(player->IsRoutineRunning("AI"));
}

TEST_F(CarClassTest, PickupCheersOnceAtATimeAndAgainAfterTheEffectHidesItself) {
  StartPlayer();
  player->PlayHappy();
  // The effect object is reused. The same pointer is checked through hiding and the second cheer,
  // so it must be hidden and shown again, not destroyed and remade.
  GameObject* effect = player->shrinkEffectInstance.Get();
  ASSERT_TRUE(effect->activeSelf());
  EXPECT_EQ(Emotion(player), "kaichekaixin");
  EXPECT_EQ(CountSounds("aha_"), 1);
  world.StepSeconds(0.2);
  // The angry face serves as a marker: a second cheer that got through would replace it with the
  // happy one.
  player->dinosaurControl->PlayEmotion(DinosaurEmotion::Angry);
  player->PlayHappy();  // still showing: nothing
  EXPECT_EQ(Emotion(player), "kaicheshengqi");
  world.StepSeconds(0.4);
  EXPECT_FALSE(effect->activeSelf());
  player->PlayHappy();
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_EQ(Emotion(player), "kaichekaixin");

  // Without an effect the driver still cheers.
  StartMatchCar(enemy, CarUserType::Enemy);
  world.Destroy(enemy->shrinkEffectInstance.Get());
  // Destroy takes effect with the frame, so the step makes sure that the effect is really gone
  // before the cheer.
  world.StepFrames(1);
  enemy->PlayHappy();
  EXPECT_EQ(Emotion(enemy), "kaichekaixin");
}

// A fire jet added to the test car: a child with a scale tween.
struct FireJet {
  GameObject* fire;
  TweenScale* tween;
};
// Gives the car a jet at the wanted scale and hooks both object and tween into its fields. The
// tween starts disabled, so the scale stays as given until the car itself plays it.
FireJet AddFireJet(World& world, CarClass* car, float scale) {
  GameObject* fire = world.CreateGameObject("Fire", &car->transform());
  fire->transform().SetLocalScale({scale, scale, 1});
  auto* tween = fire->AddComponent<TweenScale>();
  tween->SetEnabled(false);
  car->fireObj.Reset(fire);
  car->fireTween.Reset(tween);
  return {fire, tween};
}

TEST_F(CarClassTest, FireJetGrowsOnDriveAndJumpShrinksASecondAfterTheJumpAndNeverGetsANegativeDuration) {
  StartPlayer();
  FireJet jet = AddFireJet(world, player, 0.5f);
  player->SetState(CarState::RunRight);
  EXPECT_EQ(jet.tween->to, glm::vec3(1, 1, 1));
  EXPECT_NEAR(jet.tween->duration, 0.3f, 1e-5f);  // (1 - 0.5) x 0.6
  // Longer than the 0.3 s tween, so the jet has reached full size before the jump.
  world.StepSeconds(0.5);
  EXPECT_NEAR(jet.fire->transform().localScale().x, 1, 1e-3f);
  player->SetState(CarState::Jump);
  EXPECT_TRUE(player->fireOffPending);
  // 0.9 s after the jump the target is still full size; 0.2 s later the one second wait is over
  // and the target is 0.5.
  world.StepSeconds(0.9);
  EXPECT_EQ(jet.tween->to, glm::vec3(1, 1, 1));
  world.StepSeconds(0.2);
  EXPECT_EQ(jet.tween->to, glm::vec3(0.5f, 0.5f, 0.5f));
  EXPECT_FALSE(player->fireOffPending);

  // A jet scaled outside 0.5..1 gets zero-length tweens instead of negative ones.
  jet.fire->transform().SetLocalScale({1.4f, 1.4f, 1});
  // The duration comes from the distance still to go. From 1.4 up to 1 that is (1 - 1.4) x 0.6 =
  // -0.24, which must end as 0. Shrinking from 0.2 to 0.5 has a negative distance too.
  player->SetFireBoost(true);
  EXPECT_FLOAT_EQ(jet.tween->duration, 0);
  jet.fire->transform().SetLocalScale({0.2f, 0.2f, 1});
  player->SetFireBoost(false);
  EXPECT_FLOAT_EQ(jet.tween->duration, 0);

  // A tween without its fire object is reported and skipped.
  world.Destroy(jet.fire);
  // The car needs a live tween here while its fire object is gone. The old tween went with the
  // fire object, so one on the enemy's car is borrowed, or added if there is none.
  player->fireTween.Reset(enemy->GetComponent<TweenScale>() ? enemy->GetComponent<TweenScale>()
                                                             : enemy->gameObject().AddComponent<TweenScale>());
  world.StepFrames(1);
  // Clears earlier lines, so that the error found below comes from this one call.
  world.ClearLines();
  player->SetFireBoost(true);
  EXPECT_TRUE(world.HasLine(LogType::Error, "fire"));
}

TEST_F(CarClassTest, EffectsPauseWithTheDriverAndTheFireJet) {
  StartPlayer();
  FireJet jet = AddFireJet(world, player, 1);
  // The driver is paused by setting its animation speed to 0, the jet by hiding its object.
  // Resuming must undo both.
  player->PauseEffects(true);
  EXPECT_EQ(player->dinosaurControl->dinosaurSpine->timeScale, 0);
  EXPECT_FALSE(jet.fire->activeSelf());
  player->PauseEffects(false);
  EXPECT_EQ(player->dinosaurControl->dinosaurSpine->timeScale, 1);
  EXPECT_TRUE(jet.fire->activeSelf());
}

TEST_F(CarClassTest, LionHeadStartsRaisedSwingsDownAndSettles) {
  // Set before the car is started, because starting it is what places the driver and raises the
  // head by car type.
  player->carType = CarType::lionred;
  GameObject* body = &player->transform().GetChild(0)->gameObject();
  GameObject* head = world.CreateGameObject("Head", &body->transform());
  head->AddComponent<Rigidbody2D>()->SetMass(0.1f);
  auto* hinge = head->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(Body(player));
  auto* tween = head->AddComponent<TweenRotation>();
  // Kept off, so that the head moves only when the car starts the tween, not as soon as frames are
  // stepped.
  tween->SetEnabled(false);
  tween->from = {0, 0, 60};
  tween->to = {0, 0, 0};
  tween->duration = 0.5f;
  StartMatchCar(player, CarUserType::Player);
  // The player's driver sits forward in the lion's seat.
  EXPECT_EQ(player->dinosaurControl->transform().localPosition(), glm::vec3(0.42f, -0.1f, 0));
  EXPECT_NEAR(head->transform().localEulerAngles().z, 60, 0.5f);
  // The hinge must leave room for the whole 60 degree swing while the head is raised; a narrower
  // range would work against the tween.
  EXPECT_FLOAT_EQ(hinge->limits().min, -60);
  EXPECT_FLOAT_EQ(hinge->limits().max, 0);
  // The swing starts about 1.5 s after the start: the tween is still off at 1.4 s and on at 1.6 s.
  world.StepSeconds(1.4);
  EXPECT_FALSE(tween->enabled());
  world.StepSeconds(0.2);
  EXPECT_TRUE(tween->enabled());
  world.StepSeconds(1.0);
  // By 2.6 s the half second swing is over, and the lower limit has closed from -60 to -10, so the
  // head can only nod a little.
  EXPECT_FLOAT_EQ(hinge->limits().min, -10);

  // The player's lion car going out frees the head and plays the swing back.
  player->SetState(CarState::over);
  // The limit opens again before the head goes back up, since the narrow range would hold it down.
  // Direction -1 means the same tween runs backwards, from 0 to 60 degrees.
  EXPECT_FLOAT_EQ(hinge->limits().min, -60);
  EXPECT_EQ(tween->direction(), -1);
}

}  // namespace
}  // namespace dino::test
