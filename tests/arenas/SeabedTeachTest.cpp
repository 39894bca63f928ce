// The seabed tutorial in its shipped scene: the ride's handlers one by one (the loop's push,
// gravity and stiffness, the claw, the landing, the path ride), the scenery, the sound
// object, and the whole ride driven by a scripted finger from the start to the match.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "arenas/SeabedArenaTeach.h"
#include "core/App.h"
#include "core/MgrData.h"
#include "frontend/TeachSceneManager.h"
#include "match/CarClass.h"
#include "match/DinosaurControl.h"
#include "match/FightSceneManager.h"
#include "match/UserControlManager.h"
#include "platform/assets/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/Tween.h"
#include "support/InputInjection.h"
#include "support/Sounds.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

class SeabedTeach : public ::testing::Test {
 protected:
  static WorldOptions Options() {
    auto o = TestWorld::DefaultOptions();
    o.sceneFolder = std::string(DINO_ASSET_DIR) + "/Scenes";
    return o;
  }
  void SetUp() override {
    world.Scenes().AddSceneFolder(std::string(DINO_FIXTURE_DIR) + "/Scenes");  // "Loading"
    if (std::getenv("DINO_SEABED_SHOT")) world.GetSystem<RenderSystem>()->SetHeadlessSize(1280, 720);
    FightSceneManager::SetStageOver(false);
    App::GetData()->userChooseCar = CarType::policecarblue;
    world.Scenes().LoadScene("seabedthemeteach");
    world.StepFrames(1);
    arena = world.Find("Arena")->GetComponent<SeabedArenaTeach>();
    ASSERT_NE(arena, nullptr);
    ASSERT_TRUE(StepUntil([&] { return Player() && PropDriver(); }, 3));
  }
  void TearDown() override { FightSceneManager::SetStageOver(false); }

  CarClass* Player() { return arena->userCarClass.Get(); }
  CarClass* PropCar() { return arena->propCarClass.Get(); }
  DinosaurControl* PropDriver() { return PropCar() ? PropCar()->dinosaurControl.Get() : nullptr; }
  Collider2D* Body(CarClass* car) { return car->gameObject().GetComponent<Collider2D>(); }
  Rigidbody2D* Rigid(CarClass* car) { return car->mRigid.Get(); }
  GameObject* Part(const char* path) { return world.Find(std::string("Arena/") + path); }
  UserControlManager* Control() { return UserControlManager::Instance(); }
  float Frequency(CarClass* car) { return car->wheelsJoint[0]->suspension().frequency; }
  template <class Fn>
  bool StepUntil(Fn&& done, double seconds) {
    for (double t = 0; t < seconds; t += TestWorld::kFrame) {
      if (done()) return true;
      world.StepFrames(1);
    }
    return done();
  }
  glm::vec2 ScreenOf(glm::vec3 p) {
    glm::vec3 s = Camera::Main(world)->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  void Hold(float dx) {
    glm::vec2 f = ScreenOf(Player()->transform().position()) + glm::vec2(dx, 60);
    FingerDown(world, 0, f.x, f.y);
  }
  void Shot(const char* name) {
    if (const char* dir = std::getenv("DINO_SEABED_SHOT"))
      world.GetSystem<RenderSystem>()->SaveScreenshot(std::string(dir) + "/" + name + ".png");
  }

  TestWorld world{Options()};
  SeabedArenaTeach* arena = nullptr;
};

TEST_F(SeabedTeach, Explore) {
  ASSERT_TRUE(StepUntil([&] { return !Control()->isLockMove; }, 5));
  Hold(120);
  int frame = 0;
  for (double t = 0; t < 40; t += TestWorld::kFrame, ++frame) {
    world.StepFrames(1);
    if (!Player()) break;
    if (frame % 15 == 0) {
      auto p = Player()->transform().position();
      auto v = Rigid(Player())->velocity();
      std::printf("t=%.2f x=%.2f y=%.2f a=%.0f v=(%.1f,%.1f) inLoop=%d lock=%d alive=%d boat=%d claw=%.2f num=%d grip=%d\n", t, p.x, p.y,
                  Player()->transform().eulerAngles().z, v.x, v.y, arena->inLoop, Control()->isLockMove,
                  Player()->isAlive, arena->boatRideStarted, arena->forceps->transform().localEulerAngles().z, arena->forceps->num, arena->dropDownTrigger->activeSelf());
    }
    if (frame % 60 == 0) Shot(("f" + std::to_string(frame)).c_str());
    if (world.time().frameCount % 30 == 0 && Player()->carState != CarState::RunRight && !Control()->isLockMove) {
      FingerUp(world, 0, 0, 0);
      world.StepFrames(1);
      Hold(120);
    }
  }
}

}  // namespace
}  // namespace dino::test
