/*
 * Plays the car choice scene as shipped and checks its cars, its taps and its camera pan, then
 * tests the hop loop alone in a small world. MenuRecorder steps the world and collects sounds and
 * scene requests, so time that matters to a count passes through it. The manager's ready flag
 * divides the scene in two: taps before it are ignored, and after it the first car tapped is
 * final.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/MgrData.h"
#include "frontend/ChooseCarManager.h"
#include "frontend/MenuTestKit.h"
#include "platform/assets/SceneManager.h"
#include "support/InputInjection.h"
#include "support/UiInjection.h"

namespace dino::test {
namespace {

constexpr double kFrame = TestWorld::kFrame;

class CarMenuTest : public ::testing::Test {
 protected:
  // The scene needs a frame before listening starts, and Note picks up what is already playing, so
  // sounds begun on loading are counted too.
  CarMenuTest() : world(ShippedMenuOptions()), rec(world) {
    world.Scenes().LoadScene("choosecar");
    world.StepFrames(1);
    rec.Listen();
    rec.Note();
    manager = world.FindObjectOfType<ChooseCarManager>();
  }
  GameObject* Car(const char* name) { return world.Find(std::string("Cars/") + name); }
  // Gives up quietly after 600 frames, so the caller has to check ready afterwards.
  void StepUntilReady() {
    for (int i = 0; i < 600 && !manager->ready; ++i) rec.Step(kFrame);
  }

  // Members are built in the order declared, and rec is constructed from world, so world has to
  // come first.
  TestWorld world;
  MenuRecorder rec;
  ChooseCarManager* manager = nullptr;
};

TEST_F(CarMenuTest, EighteenCarsOneOfEachPairWithTheirSelectSoundsRestOnTheRoad) {
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->carBtns.size(), 18u);
  std::set<int> pairs;
  std::set<std::string> sounds;
  for (auto& ref : manager->carBtns) {
    GameObject* button = ref.Get();
    ASSERT_NE(button, nullptr);
    SCOPED_TRACE(button->name);
    auto kind = EnumFromName<CarType>(button->name);
    ASSERT_TRUE(kind.has_value()) << "named after its car kind";
    // The two colours of a car are neighbours in CarType, an even value and the odd one after it.
    // Halving gives both the same number, as 6 and 7 both give 3, so 18 different results mean no
    // car appears twice.
    pairs.insert(static_cast<int>(*kind) / 2);
    const char* sound = ChooseCarPanel::SelectSound(*kind);
    ASSERT_NE(sound, nullptr) << "the shown colour is the one with a sound";
    sounds.insert(sound);
    EXPECT_NE(button->GetComponent<Rigidbody2D>(), nullptr);
  }
  EXPECT_EQ(pairs.size(), 18u) << "one colour of each pair";
  // Fewer sounds than cars: some kinds share one.
  EXPECT_EQ(sounds.size(), 11u);
  EXPECT_EQ(manager->carBodies.size(), 18u);
  rec.Step(1.5);  // before the first hop
  for (auto& ref : manager->carBtns) {
    SCOPED_TRACE(ref->name);
    EXPECT_NEAR(ref->transform().position().y, -3.8, 0.25) << "standing on the road";
  }
}

TEST_F(CarMenuTest, TapsCountOnlyAfterTheShowPanAndOnlyTheFirstCar) {
  EXPECT_EQ(rec.Count("transition"), 1);
  EXPECT_EQ(rec.Count("bgm_logo"), 1);
  MgrData* data = App::GetData();
  const CarType before = data->userChooseCar;
  rec.Step(0.5);
  GameObject* tyra = Car("tyrayellow");
  // Kept from before the tap, because a tap that was taken would start a bounce and change the
  // scale.
  const glm::vec3 scale = tyra->transform().localScale();
  Click(tyra);
  rec.Step(0.2);
  EXPECT_EQ(rec.Count("select_tyrannosaurus"), 0) << "the camera is still showing the row";
  EXPECT_EQ(tyra->transform().localScale(), scale) << "no bounce";
  EXPECT_EQ(data->userChooseCar, before);

  StepUntilReady();
  ASSERT_TRUE(manager->ready);
  // A real tap through the UI on a car the camera shows.
  ASSERT_TRUE(ClickObject(world, "Cars/tyrayellow"));
  const double tap = world.time().time;
  rec.Note();
  EXPECT_EQ(rec.Count("select_tyrannosaurus"), 1);
  EXPECT_EQ(data->userChooseCar, CarType::tyrayellow);
  // The first choice is already stored and its scene change is pending, so this tap must neither
  // sound nor replace it.
  Click(Car("ambulancecarred"));  // a second car right after
  rec.Step(0.1);
  EXPECT_EQ(rec.Count("car_horn"), 0);
  EXPECT_EQ(data->userChooseCar, CarType::tyrayellow);
  rec.Step(1.0);
  ASSERT_EQ(rec.requests.size(), 1u);
  EXPECT_EQ(rec.requests[0].clip, "choosescene");
  // The scene is requested 0.8 s after the tap, not at once. Two frames of slack cover the
  // stepping.
  EXPECT_NEAR(rec.requests[0].time - tap, 0.8, 2 * kFrame);
}

TEST_F(CarMenuTest, ADragEndsTheShowPanAndTheNextTapIsTaken) {
  rec.Step(1.0);
  ASSERT_FALSE(manager->ready);
  // A finger across the empty sky (the backdrop's drag area).
  FingerDown(world, 0, 160, 150);
  world.StepFrames(1);
  FingerMove(world, 0, 130, 150);
  world.StepFrames(1);
  FingerUp(world, 0, 130, 150);
  world.StepFrames(1);
  // The drag sets ready straight away, well before the pan would have ended by itself.
  EXPECT_TRUE(manager->ready);
  Click(Car("lionred"));
  rec.Note();
  EXPECT_EQ(rec.Count("click_lion"), 1);
  EXPECT_EQ(App::GetData()->userChooseCar, CarType::lionred);
}

// The hop loop on its own: a panel-less manager (taps at once) with two cars that float
// (no gravity) so each hop's push stays in their speed, and a button without a body.
TEST(CarMenuHopTest, HopsDrawEveryCarWithABodyAndSkipTheRest) {
  TestWorld world;
  auto* manager = world.CreateGameObject("Manager")->AddComponent<ChooseCarManager>();
  Rigidbody2D* bodies[2];
  for (int i = 0; i < 2; ++i) {
    GameObject* car = world.CreateGameObject(i == 0 ? "pigred" : "lionred");
    bodies[i] = car->AddComponent<Rigidbody2D>();
    bodies[i]->SetGravityScale(0);
    // The mass enters the hop count below: 400 × 0.02 / 2 gives 4 units per second for each hop.
    bodies[i]->SetMass(2);
    manager->carBtns.push_back(Ref<GameObject>(car));
  }
  manager->carBtns.push_back(Ref<GameObject>(world.CreateGameObject("dragonred")));  // no body
  world.StepFrames(1);
  EXPECT_TRUE(world.HasLine(LogType::Error, "no panel"));
  // One hop every 2 s makes the twentieth fall at 40 s. The extra half second keeps it clear of
  // the edge.
  world.StepSeconds(40.5);  // 20 hops
  // Each hop is 400 for one 0.02 s step: 4 units per second on a body of 2.
  const float hops0 = bodies[0]->velocity().y / 4, hops1 = bodies[1]->velocity().y / 4;
  // With no gravity the speeds add up, so a total of 20 shows that no hop was lost on the button
  // without a body.
  EXPECT_NEAR(hops0 + hops1, 20, 0.01);
  EXPECT_GT(hops0, 0.5) << "the first car";
  EXPECT_GT(hops1, 0.5) << "the last car is drawn too";

  // Removes the bodies and leaves the cars. The next 4.5 s cover two more hop times, and the one
  // error counted is still the missing panel from the start.
  world.Destroy(bodies[0]);
  world.Destroy(bodies[1]);
  world.StepSeconds(4.5);
  EXPECT_EQ(world.CountLines(LogType::Error), 1) << "no hop, no complaint without bodies";
}

}  // namespace
}  // namespace dino::test
