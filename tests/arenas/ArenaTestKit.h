#pragma once
// Arena scripts under test: a world on the shipped templates and scenes with the match's car
// and prop parents, the shared obstacle count at 0 and the round not over; one arena from its
// template at the origin, set up as the match sets it up; the obstacles it has fired. And a
// world's tutorial scene as the tutorial menu opens it, with a finger to drive the car.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/App.h"
#include "core/MgrData.h"
#include "match/CarClass.h"
#include "match/DinosaurControl.h"
#include "match/FightSceneManager.h"
#include "match/PropManager.h"
#include "match/UserControlManager.h"
#include "platform/assets/SceneManager.h"
#include "platform/data/Prefab.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "support/InputInjection.h"
#include "support/TestWorld.h"

namespace dino::test {

inline WorldOptions ShippedSceneOptions() {
  auto o = TestWorld::DefaultOptions();
  o.sceneFolder = std::string(DINO_ASSET_DIR) + "/Scenes";
  return o;
}

// Opens a world's match scene as the menus leave the game for it: the player in a police
// car, the next enemy car and driver fixed, no obstacle out, the round not over.
inline MgrData* OpenMatchScene(TestWorld& world, const std::string& scene) {
  FightSceneManager::SetStageOver(false);
  MgrData* data = App::GetData();
  data->userChooseCar = CarType::policecarblue;
  data->nextCarIndex = 3;
  data->nextDinoIndex = 3;
  data->obstacleNum = 0;
  world.Scenes().LoadScene(scene);
  world.StepFrames(1);
  return data;
}

class ArenaTest : public ::testing::Test {
 protected:
  ArenaTest() : world(ShippedSceneOptions()) {
    FightSceneManager::SetStageOver(false);
    data = App::GetData();
    data->obstacleNum = 0;
    carBase = world.CreateGameObject("CarBase");
    propBase = world.CreateGameObject("PropBase");
  }
  ~ArenaTest() override { FightSceneManager::SetStageOver(false); }

  // The arena script of type T on a copy of the template, its prop waves (if it has them)
  // rising into propBase; nullptr, with a failure, when the template or the script is missing.
  template <class T>
  T* SetUpArena(const std::string& templatePath, bool teach = false) {
    auto prefab = world.Assets().Load<Prefab>(templatePath);
    if (!prefab) {
      ADD_FAILURE() << "no template " << templatePath;
      return nullptr;
    }
    GameObject* o = world.Instantiate(*prefab);
    T* arena = o ? o->GetComponent<T>() : nullptr;
    if (!arena) {
      ADD_FAILURE() << templatePath << " holds no arena script of the type asked for";
      return nullptr;
    }
    if (auto* props = o->GetComponent<PropManager>()) props->propBase = propBase;
    arena->SetupArena(carBase, propBase, [](const std::string&) {}, teach);
    return arena;
  }

  // The obstacles under propBase that are not on their way out.
  std::vector<GameObject*> Obstacles() const {
    std::vector<GameObject*> out;
    for (Transform* t : propBase->transform().children())
      if (t->gameObject().CompareTag("Obstacle") && !t->gameObject().IsDestroying()) out.push_back(&t->gameObject());
    return out;
  }

  TestWorld world;
  MgrData* data = nullptr;
  GameObject* carBase = nullptr;
  GameObject* propBase = nullptr;
};

// The tutorial scene `scene` with its arena script (type T, on the object "Arena"), the
// player's car and the prop car's driver in place, the player's car a police car.
template <class T>
class TeachTest : public ::testing::Test {
 protected:
  explicit TeachTest(std::string scene) : world(ShippedSceneOptions()), scene_(std::move(scene)) {}
  ~TeachTest() override { FightSceneManager::SetStageOver(false); }

  void SetUp() override {
    world.Scenes().AddSceneFolder(std::string(DINO_FIXTURE_DIR) + "/Scenes");  // "Loading"
    FightSceneManager::SetStageOver(false);
    App::GetData()->userChooseCar = CarType::policecarblue;
    world.Scenes().LoadScene(scene_);
    world.StepFrames(1);
    GameObject* o = world.Find("Arena");
    arena = o ? o->GetComponent<T>() : nullptr;
    ASSERT_NE(arena, nullptr) << scene_ << " has no arena script of the type asked for";
    ASSERT_TRUE(StepUntil([&] { return Player() && PropDriver(); }, 3)) << "the cars and the driver come";
  }

  CarClass* Player() { return arena->userCarClass.Get(); }
  CarClass* PropCar() { return arena->propCarClass.Get(); }
  DinosaurControl* PropDriver() { return PropCar() ? PropCar()->dinosaurControl.Get() : nullptr; }
  static Collider2D* Body(CarClass* car) { return car->gameObject().GetComponent<Collider2D>(); }

  // Steps frame by frame until done() holds, at most `seconds`.
  template <class Fn>
  bool StepUntil(Fn&& done, double seconds) {
    return world.StepUntil(done, seconds);
  }
  glm::vec2 ScreenOf(glm::vec3 p) {
    glm::vec3 s = Camera::Main(world)->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  // The tutorial's first step, played by a finger: once the controls open, the player's car
  // pushes the prop car left until it tips over the pocket's rim, then the finger goes to
  // the right of the car, which brakes it short of the pocket, until the prop car is in.
  void PushThePropCarIntoThePocket() {
    UserControlManager* control = UserControlManager::Instance();
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !control->isLockMove; }, 5)) << "the controls open";
    Hold(-120);
    ASSERT_TRUE(StepUntil([&] { return PropCar()->transform().position().x < -8.2f; }, 10));
    FingerUp(world, 0, 0, 0);
    world.StepFrames(1);
    Hold(120);
    ASSERT_TRUE(StepUntil([&] { return arena->pocketDone; }, 5)) << "the prop car went into the pocket";
  }
  // A reset puts the prop car back where it stood, upright, even when it was moved under a
  // parent that has moved since: the world place counts.
  void ExpectResetPutsThePropCarBack() {
    CarClass* car = PropCar();
    const glm::vec3 start = arena->propCarStartPos;
    EXPECT_EQ(start, car->transform().position());
    car->transform().SetPosition({6, -3, 0});
    car->transform().SetEulerAngles({0, 0, 40});
    arena->ResetArena();
    EXPECT_NEAR(car->transform().position().x, start.x, 1e-4f);
    EXPECT_NEAR(car->transform().position().y, start.y, 1e-4f);
    EXPECT_NEAR(car->transform().localEulerAngles().z, 0, 1e-4f);
  }
  // Holds a finger beside the player's car: it drives that way.
  void Hold(float dx) {
    glm::vec2 f = ScreenOf(Player()->transform().position()) + glm::vec2(dx, 60);
    FingerDown(world, 0, f.x, f.y);
  }

  TestWorld world;
  T* arena = nullptr;

 private:
  std::string scene_;
};

}  // namespace dino::test
