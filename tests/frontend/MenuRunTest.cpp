// A child's whole way through the menus, headless, with real taps on the screen: the title's
// play button, a car, a world, then the ice-mountain tutorial driven by a finger held right
// of the car, to the world's match. The back key leads home to the title again.
#include <gtest/gtest.h>

#include "core/MgrAudio.h"
#include "core/MgrData.h"
#include "frontend/ConfirmView.h"
#include "frontend/ChooseCarManager.h"
#include "frontend/MenuTestKit.h"
#include "frontend/TeachSceneManager.h"
#include "match/CarClass.h"
#include "platform/assets/SceneManager.h"
#include "platform/render/Camera.h"
#include "support/InputInjection.h"
#include "support/UiInjection.h"

namespace dino::test {
namespace {

class MenuRunTest : public ::testing::Test {
 protected:
  MenuRunTest() : world(ShippedMenuOptions()), rec(world) {}
  // Steps until the scene is the active one (and a few frames more for its start).
  bool WaitForScene(const std::string& name, double limit) {
    for (double t = 0; t < limit; t += TestWorld::kFrame) {
      rec.Step(TestWorld::kFrame);
      if (world.ActiveScene().name == name) {
        rec.Step(0.1);
        return true;
      }
    }
    return false;
  }
  TestWorld world;
  MenuRecorder rec;
};

TEST_F(MenuRunTest, TitleCarMenuWorldMenuTutorialMatchAndHome) {
  world.Scenes().LoadScene("title");
  world.StepFrames(1);
  rec.Listen();
  rec.Step(3);  // the play button has slid in
  ASSERT_TRUE(ClickObject(world, "UI Root/PlayButton"));

  ASSERT_TRUE(WaitForScene("choosecar", 5)) << world.ActiveScene().name;
  auto* cars = world.FindObjectOfType<ChooseCarManager>();
  ASSERT_NE(cars, nullptr);
  for (int i = 0; i < 600 && !cars->ready; ++i) rec.Step(TestWorld::kFrame);
  ASSERT_TRUE(ClickObject(world, "Cars/fireenginered"));
  EXPECT_EQ(App::GetData()->userChooseCar, CarType::fireenginered);

  ASSERT_TRUE(WaitForScene("choosescene", 5)) << world.ActiveScene().name;
  ASSERT_NE(App::GetAudio()->GetSource("bgm_logo"), nullptr) << "one menu track all along";
  rec.Step(0.5);
  ASSERT_TRUE(ClickObject(world, "Worlds/icemountaintheme"));

  ASSERT_TRUE(WaitForScene("icemountainthemeteach", 5)) << world.ActiveScene().name;
  EXPECT_EQ(App::GetAudio()->GetSource("bgm_logo"), nullptr) << "the menu music ended";
  auto* tutorial = world.FindObjectOfType<TeachSceneManager>();
  ASSERT_NE(tutorial, nullptr);
  for (int i = 0; i < 60 * 10 && !tutorial->mCamera->target; ++i) rec.Step(TestWorld::kFrame);
  ASSERT_TRUE(tutorial->mCamera->target) << "the player's driver is seated";
  CarClass* car = tutorial->arenaPanel->userCarClass.Get();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->carType, CarType::fireenginered) << "the car chosen in the menu";
  rec.Step(2);  // released through the side gate

  // Hold a finger right of the car until the tutorial hands over.
  bool down = false;
  for (int i = 0; i < 60 * 60 && world.ActiveScene().name == "icemountainthemeteach"; ++i) {
    if (!down && i % 30 == 0) {
      Camera* camera = Camera::Main(world);
      if (camera && tutorial && tutorial->arenaPanel && tutorial->arenaPanel->userCarClass) {
        glm::vec3 at = camera->WorldToScreenPoint(tutorial->arenaPanel->userCarClass->transform().position());
        FingerDown(world, 0, std::min(at.x + 60.f, static_cast<float>(camera->pixelWidth() - 2)), at.y);
        down = true;
      }
    }
    rec.Step(TestWorld::kFrame);
  }
  if (down) FingerUp(world, 0, 1, 1);
  ASSERT_TRUE(WaitForScene("icemountaintheme", 5)) << "still in " << world.ActiveScene().name;
  ASSERT_EQ(rec.requests.back().clip, "icemountaintheme");

  // The back key of the match asks first; confirming leads home.
  rec.Step(1);
  PressBack(world);
  rec.Step(0.3);
  auto* dialog = world.FindObjectOfType<ConfirmView>();
  ASSERT_NE(dialog, nullptr) << "the match asks before leaving";
  dialog->Confirm();
  ASSERT_TRUE(WaitForScene("title", 6)) << world.ActiveScene().name;
  rec.Step(0.5);
  ASSERT_NE(App::GetAudio()->GetSource("bgm_logo"), nullptr) << "the menu music starts again";
}

}  // namespace
}  // namespace dino::test
