// Floors that give way: the ice bridge that cracks a while after a car's touch, the floor
// that crumbles after cars have stood on it long enough, the laser-cut stage and the
// pieces that fade once shown.
#include <gtest/gtest.h>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "objects/BreakIce.h"
#include "objects/BreakStage.h"
#include "objects/BrokenCellHide.h"
#include "objects/BrokenFloor.h"
#include "physics/PhysicsKit.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UITweener.h"
#include "support/Sounds.h"
#include "support/TestCars.h"

#include <map>

namespace dino::test {
namespace {

// Holds a world, a builder for floors made of pieces, and a clock that notes when each piece
// starts to fall. The test classes for the crumbling floor and the stage build on it.
class BreakableTest : public ::testing::Test {
 protected:
  // A parent with its collider and `n` pieces side by side, each a sprite with a collider.
  GameObject* MakeFloor(const std::string& name, int n, bool trigger, glm::vec2 at = {0, 0}) {
    // A trigger box reaches a little over the pieces, so a car standing on them is in it.
    GameObject* parent = MakeBox(world, name, at, {n * 1.0f, trigger ? 1.6f : 1.0f}, std::nullopt, trigger);
    for (int i = 0; i < n; ++i) {
      GameObject* piece = world.CreateGameObject("Piece_" + std::to_string(i), &parent->transform());
      // Centres the row on the parent with a spacing of 1: six pieces stand from -2.5 to 2.5, five
      // from -2 to 2.
      piece->transform().SetLocalPosition({i - (n - 1) / 2.0f, 0, 0});
      piece->AddComponent<SpriteRenderer>();
      // A little narrower than the spacing, which leaves a gap of 0.1 between neighbours.
      piece->AddComponent<BoxCollider2D>()->SetSize({0.9f, 1});
    }
    return parent;
  }
  static std::vector<GameObject*> Pieces(GameObject* parent) {
    std::vector<GameObject*> out;
    for (Transform* t : parent->transform().children()) out.push_back(&t->gameObject());
    return out;
  }
  static Collider2D* BodyOf(CarClass* car) { return car->gameObject().GetComponentInChildren<Collider2D>(); }

  // Steps until `seconds` after `t0`, noting when each piece first had a body.
  void RunNoting(GameObject* parent, double t0, double seconds) {
    // The floor may be destroyed during a step, and the raw pointer would then dangle. The
    // reference goes empty, and the loop ends before touching the pieces.
    Ref<GameObject> p(parent);
    // Time is measured from t0 and not from the call, so calls in a row with growing `seconds`
    // carry on without adding up frame rounding. The small margin avoids an extra frame when the
    // sum falls a hair short.
    while (world.time().time - t0 < seconds - 1e-6) {
      world.StepFrames(1);
      if (!p) return;
      for (GameObject* piece : Pieces(parent))
        if (piece->GetComponent<Rigidbody2D>() && !dropped.count(piece->name))
          dropped[piece->name] = world.time().time - t0;
    }
  }

  TestWorld world;
  std::map<std::string, double> dropped;  // piece name -> seconds after the touch
};

TEST_F(BreakableTest, IceCracksAfterItsDelayPiecesFallInTheirWaveAndTheBridgeGoesFiveSecondsLater) {
  struct Case {
    IceBreakType type;
    std::vector<double> drops;  // per piece, seconds after the touch
  };
  // Both waves begin after the 1 s delay. TeachIce drops piece i at 1 + 0.1 * i, FightIce drops
  // them in pairs, so pieces 4 and 5 both go at 1.2.
  const std::vector<Case> cases = {
      {IceBreakType::TeachIce, {1.0, 1.1, 1.2, 1.3, 1.4, 1.5}},
      {IceBreakType::FightIce, {1.0, 1.0, 1.1, 1.1, 1.2, 1.2}},
  };
  CarClass* car = MakeTestCar(world, "Player", {0, 5});
  // Keeps the car hanging at height 5, so the bridge gets only the contacts that the test hands
  // it.
  car->mRigid->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* stone = MakeBox(world, "Stone", {5, 5}, {1, 1}, std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type == IceBreakType::TeachIce ? "TeachIce" : "FightIce");
    dropped.clear();
    GameObject* ice = MakeFloor("Ice", 6, false);
    auto* breaker = ice->AddComponent<BreakIce>();
    breaker->delayTime = 1;
    breaker->type = c.type;
    Ref<GameObject> iceRef(ice);

    breaker->OnCollisionEnter2D(ContactWith(stone->GetComponent<Collider2D>()));
    EXPECT_FALSE(breaker->broken) << "only cars crack it";
    const double t0 = world.time().time;
    breaker->OnCollisionEnter2D(ContactWith(BodyOf(car)));
    EXPECT_TRUE(breaker->broken);
    RunNoting(ice, t0, 0.5);
    // If this touch restarted the wait, the crack would come at 1.5 s and the checks at 1.03 s
    // would fail.
    breaker->OnCollisionEnter2D(ContactWith(BodyOf(car)));  // a second touch while it waits changes nothing
    // 0.98 s and 1.03 s lie closely around the delay of 1 s: nothing may have changed at the
    // first, and everything must have at the second.
    RunNoting(ice, t0, 0.98);
    EXPECT_TRUE(dropped.empty());
    EXPECT_TRUE(ice->GetComponent<Collider2D>()->enabled());
    EXPECT_EQ(CountSound(world, "icebridge_break"), 0);
    RunNoting(ice, t0, 1.03);
    EXPECT_FALSE(ice->GetComponent<Collider2D>()->enabled());
    EXPECT_EQ(CountSound(world, "icebridge_break"), 1);
    RunNoting(ice, t0, 2);
    ASSERT_EQ(dropped.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(dropped["Piece_" + std::to_string(i)], c.drops[i], 0.02) << i;
    EXPECT_LT(Pieces(ice)[0]->transform().position().y, -0.5f) << "a piece with a body falls";
    // The crack at 1 s plus 5 s makes 6 s, again checked just before and just after.
    RunNoting(ice, t0, 5.98);
    EXPECT_TRUE(iceRef);
    RunNoting(ice, t0, 6.03);
    EXPECT_FALSE(iceRef) << "gone, pieces and all, 5 s after the crack";
    // The next case expects a count of 0 before its own crack, so this case's sound must be over
    // by then.
    world.StepSeconds(1.5);  // the crack sound ends
  }
}

// A car driven onto the bridge: its touch (on the body or on a wheel) is what counts.
TEST_F(BreakableTest, ACarLandingOnTheIceBreaksItAndFallsThrough) {
  GameObject* ice = MakeFloor("Ice", 4, false, {0, 0});
  ice->AddComponent<BreakIce>()->delayTime = 0.5f;
  CarClass* car = MakeTestCar(world, "Player", {0, 1.4f});
  // The wheel's underside is at 0.65 and the top of the ice at 0.5, so a short fall brings it down
  // on the bridge.
  GameObject* wheel = MakeBox(world, "Wheel", {0, 0.9f}, {0.5f, 0.5f});
  // The tag is what lets a collider that is not the car's body count as part of a car.
  wheel->tag = "CarAcce";
  wheel->transform().SetParent(&car->transform(), true);
  // Long enough for the touch, but shorter than the 0.5 s delay, so the bridge must be marked as
  // broken and still carry the car.
  world.StepSeconds(0.4);
  EXPECT_TRUE(ice->GetComponent<BreakIce>()->broken);
  EXPECT_GT(car->transform().position().y, 0.5f) << "it holds for its delay";
  world.StepSeconds(2);
  EXPECT_LT(car->transform().position().y, -3.0f);
}

class FloorTest : public BreakableTest {
 protected:
  void SetUp() override {
    floor = MakeFloor("Floor", 5, true);
    breaker = floor->AddComponent<BrokenFloor>();
    breaker->brokenTime = 3;
    world.StepFrames(1);  // Start takes the box
    a = MakeTestCar(world, "Player", {-20, 10});
    b = MakeTestCar(world, "Enemy", {20, 10});
    // The cars stay far off and do not fall, so the tests decide by their own calls who enters and
    // leaves the floor.
    for (CarClass* car : {a, b}) car->mRigid->SetBodyType(RigidbodyType2D::Kinematic);
  }
  GameObject* floor = nullptr;
  BrokenFloor* breaker = nullptr;
  CarClass* a = nullptr;
  CarClass* b = nullptr;
};

// The floor breaks after 3 s of being occupied. Two cars together for 1 s count as 1 s, one car
// alone for another second makes 2, and the empty 5 s add nothing, so 1 s is left when a car
// returns.
TEST_F(FloorTest, OccupancyTimeAddsUpWhileAnyCarIsOnAndIsKeptWhenTheyLeave) {
  breaker->OnTriggerEnter2D(BodyOf(a));
  breaker->OnTriggerEnter2D(BodyOf(b));
  EXPECT_EQ(breaker->carCount, 2);
  world.StepSeconds(1);
  breaker->OnTriggerExit2D(BodyOf(a));
  EXPECT_TRUE(breaker->counting) << "one car is still on";
  world.StepSeconds(1);
  breaker->OnTriggerExit2D(BodyOf(b));
  EXPECT_FALSE(breaker->counting);
  EXPECT_FALSE(App::GetAudio()->IsPlaying("break_road")) << "the creak stops when the floor is empty";
  const float kept = breaker->timer;
  EXPECT_NEAR(kept, 2, 0.03);
  world.StepSeconds(5);
  // Compared exactly, since the timer must not be touched at all while the floor is empty.
  EXPECT_EQ(breaker->timer, kept);

  // The loop below gives up after 3 s, so a floor that never breaks fails the check and does not
  // hang the test.
  const double back = world.time().time;
  breaker->OnTriggerEnter2D(BodyOf(a));
  while (!breaker->IsBroken() && world.time().time - back < 3) world.StepFrames(1);
  EXPECT_NEAR(world.time().time - back, 1, 0.03) << "the rest of its time, not all of it";
  EXPECT_FALSE(floor->GetComponent<BoxCollider2D>()->enabled());
}

TEST_F(FloorTest, ABrokenFloorsPiecesFallDrawnOverTheCarsAndTheCreakEndsWithTheLast) {
  breaker->brokenTime = 1;  // breaks while the creak still sounds
  breaker->OnTriggerEnter2D(BodyOf(a));
  const double t0 = world.time().time;
  AudioSource* creak = App::GetAudio()->GetSource("break_road");
  ASSERT_NE(creak, nullptr);
  world.StepSeconds(0.3);
  // Taken so that the check below can tell a sound that plays on from one started again from the
  // beginning, even on the same source.
  const double played = creak->time();
  breaker->OnTriggerEnter2D(BodyOf(b));  // a second car does not restart it
  EXPECT_EQ(App::GetAudio()->GetSource("break_road"), creak);
  EXPECT_GE(creak->time(), played);

  RunNoting(floor, t0, 1.02);
  ASSERT_TRUE(breaker->IsBroken());
  EXPECT_FALSE(floor->GetComponent<BoxCollider2D>()->enabled());
  // The cars' exits when the box goes off do not cut the creak short.
  breaker->OnTriggerExit2D(BodyOf(a));
  breaker->OnTriggerExit2D(BodyOf(b));
  EXPECT_TRUE(App::GetAudio()->IsPlaying("break_road"));
  // The break comes at about 1 s and the five pieces go 0.1 s apart, so the last one goes at about
  // 1.4. At 1.3 the creak must still sound, and at 1.5 it must have stopped.
  RunNoting(floor, t0, 1.3);
  EXPECT_TRUE(App::GetAudio()->IsPlaying("break_road"));
  RunNoting(floor, t0, 1.5);
  ASSERT_EQ(dropped.size(), 5u);
  // The other pieces are timed against the first, which keeps the exact frame of the break out of
  // the comparison.
  const double first = dropped["Piece_0"];
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(dropped["Piece_" + std::to_string(i)] - first, 0.1 * i, 0.02) << i;
  for (GameObject* piece : Pieces(floor)) EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->sortingOrder, 50);
  EXPECT_FALSE(App::GetAudio()->IsPlaying("break_road")) << "stopped after the last piece";
}

TEST_F(FloorTest, OnlyCarCollidersCountAndACarsWheelsCountEach) {
  GameObject* stone = MakeBox(world, "Stone", {0, 5}, {1, 1});
  breaker->OnTriggerEnter2D(stone->GetComponent<Collider2D>());
  EXPECT_EQ(breaker->carCount, 0);
  EXPECT_FALSE(breaker->counting);
  GameObject* wheel = MakeBox(world, "Wheel", {0, 5}, {0.5f, 0.5f});
  wheel->tag = "CarAcce";
  breaker->OnTriggerEnter2D(BodyOf(a));
  breaker->OnTriggerEnter2D(wheel->GetComponent<Collider2D>());
  // The count is of colliders, not of cars: one car's body and wheel make 2. When the wheel
  // leaves, the body still keeps the timer going.
  EXPECT_EQ(breaker->carCount, 2);
  breaker->OnTriggerExit2D(wheel->GetComponent<Collider2D>());
  EXPECT_TRUE(breaker->counting);
}

// Through the physics: a car resting on the pieces stands in the floor's trigger box.
TEST_F(FloorTest, ACarStandingOnTheFloorBreaksItAndFalls) {
  a->mRigid->SetBodyType(RigidbodyType2D::Dynamic);
  // The pieces end at height 0.5 and the trigger box at 0.8, so a car resting on the pieces
  // reaches into the box.
  a->transform().SetPosition({0, 1.3f, 0});
  world.StepSeconds(1);
  EXPECT_GE(breaker->carCount, 1);
  EXPECT_NEAR(a->transform().position().y, 1.3f, 0.2f);
  // 3.2 s in all: the 3 s the floor bears, and a little for the car to settle into the box.
  world.StepSeconds(2.2);
  EXPECT_TRUE(breaker->IsBroken());
  world.StepSeconds(1.5);
  EXPECT_LT(a->transform().position().y, -2.0f);
}

// A stage of four pieces behind the intact one, two guns and two lasers, bound as a scene
// binds them: the first gun's turn fires the lasers, the end of the first laser's display
// breaks the stage.
class StageTest : public BreakableTest {
 protected:
  void SetUp() override {
    GameObject* root = world.CreateGameObject("Stage");
    stage = root->AddComponent<BreakStage>();
    for (int i = 0; i < 2; ++i) {
      GameObject* gun = world.CreateGameObject("Gun_" + std::to_string(i), &root->transform());
      auto* turn = gun->AddComponent<TweenRotation>();
      turn->to = {0, 0, 30};
      turn->duration = 0.5f;
      // Turned off so that the gun does not turn by itself as soon as the world steps; the stage
      // has to start it.
      turn->SetEnabled(false);
      // Only the first gun reports its end. If both did, RotateCallBack would be called twice for
      // one firing. The lasers below follow the same rule with LaserCallBack.
      if (i == 0) turn->finishedMessages.push_back({Ref<GameObject>(root), "RotateCallBack"});
      stage->gunsRotates.emplace_back(turn);
      GameObject* laser = world.CreateGameObject("Laser_" + std::to_string(i), &root->transform());
      laser->AddComponent<SpriteRenderer>();
      auto* show = laser->AddComponent<TweenAlpha>();
      show->from = 0;
      show->to = 1;
      show->duration = 0.4f;
      if (i == 0) show->finishedMessages.push_back({Ref<GameObject>(root), "LaserCallBack"});
      laser->SetActive(false);
      stage->lasers.emplace_back(laser);
    }
    intact = MakeBox(world, "Intact", {0, 0}, {4, 1}, std::nullopt);
    intact->transform().SetParent(&root->transform(), true);
    stage->hideParts.emplace_back(intact);
    broken = MakeFloor("Broken", 4, false);
    world.DestroyImmediateComponent(broken->GetComponent<Collider2D>());  // the intact stage is the solid one
    broken->transform().SetParent(&root->transform(), true);
    // Each piece gets a fade that is switched off and a BrokenCellHide that brings it on 2 s after
    // the piece is shown.
    for (GameObject* piece : Pieces(broken)) {
      auto* fade = piece->AddComponent<TweenAlpha>();
      fade->from = 1;
      fade->to = 0;
      fade->duration = 0.5f;
      fade->SetEnabled(false);
      piece->AddComponent<BrokenCellHide>()->delay = 2;
    }
    // Hidden from the start, so the pieces appear, and their wait begins, only when the stage
    // breaks.
    broken->SetActive(false);
    stage->breakBase = Ref<Transform>(&broken->transform());
  }

  BreakStage* stage = nullptr;
  GameObject* intact = nullptr;
  GameObject* broken = nullptr;
};

TEST_F(StageTest, GunsTurnLasersFireAndTheStageFallsApartOnePiecePerPhysicsStep) {
  world.StepSeconds(2);
  EXPECT_TRUE(intact->activeSelf()) << "nothing happens until the arena asks";
  stage->Activate();
  // The guns turn for 0.5 s, so the lasers must still be off at 0.45 s and on at 0.55 s.
  world.StepSeconds(0.45);
  EXPECT_FALSE(stage->lasers[0]->activeSelf());
  world.StepSeconds(0.1);
  EXPECT_TRUE(stage->lasers[0]->activeSelf());
  EXPECT_TRUE(stage->lasers[1]->activeSelf());
  EXPECT_EQ(CountSound(world, "laser_Gun"), 2) << "one for each laser";
  EXPECT_TRUE(intact->activeSelf());
  EXPECT_FALSE(broken->activeSelf());

  // The three steps add up to 0.9 s: 0.5 for the turn and 0.4 for the first laser's display, whose
  // end breaks the stage.
  world.StepSeconds(0.35);
  ASSERT_FALSE(intact->activeSelf()) << "the laser display has ended";
  EXPECT_TRUE(broken->activeSelf());
  EXPECT_EQ(CountSound(world, "level_4_break_road"), 1);
  // One a physics step: each has fallen a step less than the one before it.
  world.StepSeconds(1);
  // An assertion that stops the test, because the loop after it reads each body without checking
  // for null.
  for (GameObject* piece : Pieces(broken)) ASSERT_NE(piece->GetComponent<Rigidbody2D>(), nullptr);
  std::vector<float> speeds;
  for (GameObject* piece : Pieces(broken)) speeds.push_back(-piece->GetComponent<Rigidbody2D>()->velocity().y);
  // One step of 0.02 s adds about 0.196 to the falling speed. The tolerance of 0.02 is small
  // enough to tell a gap of one step from none or two.
  for (size_t i = 1; i < speeds.size(); ++i) EXPECT_NEAR(speeds[i - 1] - speeds[i], 9.81f * 0.02f, 0.02f) << i;
}

TEST_F(StageTest, ShownPiecesFadeAfterTheirDelayAndAShowingAgainStartsTheWaitAnew) {
  // Called directly to break the stage at once, without the guns and lasers.
  stage->LaserCallBack();
  GameObject* piece = Pieces(broken)[0];
  auto* sprite = piece->GetComponent<SpriteRenderer>();
  world.StepSeconds(1.5);
  // 1.5 s of the 2 s wait have passed. If they still counted, the fade would be over before the
  // check 1.8 s later.
  piece->SetActive(false);
  piece->SetActive(true);
  world.StepSeconds(1.8);
  EXPECT_FLOAT_EQ(sprite->color.a, 1) << "the wait began again when it was shown again";
  // 2.6 s since the second showing, which covers the 2 s wait and the 0.5 s fade.
  world.StepSeconds(0.8);
  EXPECT_NEAR(sprite->color.a, 0, 1e-3);
  // The neighbour was shown only once, so its fade ended long before.
  EXPECT_NEAR(Pieces(broken)[1]->GetComponent<SpriteRenderer>()->color.a, 0, 1e-3);
}

TEST_F(StageTest, AStageWithoutItsPiecesSaysSoAndStillHidesAndSounds) {
  // Emptying the reference must cost only the falling pieces: the intact part is still hidden, the
  // sound still plays, and an error names what is absent.
  stage->breakBase = {};
  stage->LaserCallBack();
  EXPECT_FALSE(intact->activeSelf());
  EXPECT_TRUE(world.HasLine(LogType::Error, "no breakBase"));
  EXPECT_EQ(CountSound(world, "level_4_break_road"), 1);
}

}  // namespace
}  // namespace dino::test
