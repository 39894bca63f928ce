// The arena base on a test arena with gates, pockets, edges and a border: a whole round from
// the spawn to the pocket, the placing of the cars, the ready count, the tutorial mode and its
// exit through the end gate, and what happens when a scene or a round lacks something.
#include <gtest/gtest.h>

#include <cstdlib>

#include "assets/BundleTestKit.h"
#include "core/App.h"
#include "core/MgrData.h"
#include "match/ArenaPanel.h"
#include "match/CarClass.h"
#include "match/FightSceneManager.h"
#include "match/MyCameraFollow.h"
#include "match/UserControlManager.h"
#include "objects/Collider2DEvent.h"
#include "objects/TeleportActive.h"
#include "platform/assets/SceneManager.h"
#include "platform/data/Prefab.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "support/InputInjection.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// The arena script of the test arena: opens both side gates when its cars are ready, as the
// match arenas do (a tutorial opens none), and notes every start and stop.
class TestArena : public ArenaPanel {
 public:
  std::vector<bool> running;
  static void Describe(Fields<TestArena>& f) { f.Inherit<ArenaPanel>(); }
  void SetArenaRunning(bool on) override {
    running.push_back(on);
    if (on && !isTeach) OpenSideGates(true);
  }
};

class ArenaRoundTest : public ::testing::Test {
 protected:
  explicit ArenaRoundTest(WorldOptions options = TestWorld::DefaultOptions()) : world(options) {
    world.Types().Register<TestArena>("TestArena");
    if (std::getenv("DINO_ARENA_SHOT")) world.GetSystem<RenderSystem>()->SetHeadlessSize(1280, 720);
  }

  // The game data of a round: the player's police car against the first enemy kind.
  void Load() {
    MgrData* data = App::GetData();
    ASSERT_NE(data, nullptr);
    data->userChooseCar = CarType::policecarblue;
    data->nextCarIndex = 0;
    data->nextDinoIndex = 2;
    world.Scenes().LoadScene("arena_round");
    world.StepFrames(1);
    GameObject* arena = world.Find("Arena");
    ASSERT_NE(arena, nullptr);
    panel = arena->GetComponent<TestArena>();
    ASSERT_NE(panel, nullptr);
    carBase = world.Find("CarBase");
    control = UserControlManager::Instance();
  }
  void Start(bool teach = false) {
    panel->SetupArena(carBase, world.Find("PropBase"), [this](const std::string& n) { reports.push_back(n); }, teach);
    panel->StartRoutine(panel->OpenArena(0), "OpenArena");
    panel->SpawnCars(AiType::TypeEasy, [this] { readyCalls.push_back(panel->running.size()); });
  }
  // A car under the car parent, shown or not.
  CarClass* Car(const std::string& name) {
    if (!carBase) return nullptr;
    for (Transform* child : carBase->transform().children())
      if (child->gameObject().name == name && !child->gameObject().IsDestroying())
        return child->gameObject().GetComponent<CarClass>();
    return nullptr;
  }
  // Steps until the condition holds, at most `seconds`; false when it never did.
  template <class Fn>
  bool StepUntil(Fn&& done, double seconds) {
    return world.StepUntil(done, seconds);
  }
  // To look at a round: DINO_ARENA_SHOT=/tmp/arena build/debug/tests/dino_tests --gtest_filter='ArenaRound*'
  // writes /tmp/arena_released.png and the like.
  void Shot(const std::string& suffix) {
    if (const char* base = std::getenv("DINO_ARENA_SHOT")) {
      EXPECT_TRUE(world.GetSystem<RenderSystem>()->SaveScreenshot(base + suffix + ".png"));
    }
  }
  glm::vec2 ScreenOf(glm::vec3 p) {
    glm::vec3 s = Camera::Main(world)->WorldToScreenPoint(p);
    return {s.x, s.y};
  }

  TestWorld world;
  TestArena* panel = nullptr;
  GameObject* carBase = nullptr;
  UserControlManager* control = nullptr;
  std::vector<std::string> reports;
  std::vector<size_t> readyCalls;  // how many SetArenaRunning calls had been made at each
};

TEST_F(ArenaRoundTest, ARoundBringsBothCarsOutOfTheirGatesAndEndsOnceWhenTheEnemyIsPocketed) {
  Load();
  Start();
  CarClass* player = Car("Player");
  CarClass* enemy = Car("Enemy");
  ASSERT_TRUE(player && enemy);
  EXPECT_FALSE(player->gameObject().activeSelf()) << "hidden until its gate opens";
  EXPECT_FALSE(enemy->gameObject().activeSelf());
  EXPECT_EQ(panel->running, (std::vector<bool>{true}));
  EXPECT_EQ(readyCalls, (std::vector<size_t>{0})) << "onCarsReady comes before the arena runs";
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(control->isLockMove);

  // Six lamps of 0.15 s: the gates open after the fourth (0.6 s) and close after the sixth and
  // two blinks (1.5 s).
  world.StepSeconds(0.7);
  ASSERT_TRUE(player->gameObject().activeSelf());
  ASSERT_TRUE(enemy->gameObject().activeSelf());
  EXPECT_NEAR(player->transform().position().x, -7, 0.1);
  EXPECT_NEAR(enemy->transform().position().x, 7, 0.1);
  const float rise = player->transform().position().y;
  world.StepSeconds(0.3);
  EXPECT_GT(player->transform().position().y, rise + 0.5f) << "rising out of its gate";
  EXPECT_FALSE(player->isAlive);
  EXPECT_TRUE(control->isLockMove) << "still locked while the cars come out";

  world.StepSeconds(0.6);
  EXPECT_TRUE(player->isAlive) << "released when the gate closed";
  EXPECT_TRUE(enemy->isAlive);
  ASSERT_TRUE(StepUntil([&] { return !control->isLockMove; }, 3)) << "a released car reaching Idle unlocks";
  EXPECT_FALSE(control->isLockJump);
  MyCameraFollow* camera = MyCameraFollow::Instance();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->members.size(), 2u) << "the camera follows both released cars";
  Shot("_released");

  // The player holds a finger right of its car and shoves the (idle) enemy off the right end.
  enemy->StopAI();
  enemy->SetState(CarState::Idle);
  glm::vec2 finger = ScreenOf(player->transform().position()) + glm::vec2(80, 60);
  FingerDown(world, 0, finger.x, finger.y);
  ASSERT_TRUE(StepUntil([&] { return !reports.empty(); }, 15)) << "the pocketed enemy ends the round";
  FingerUp(world, 0, finger.x, finger.y);
  world.StepSeconds(3);
  EXPECT_EQ(reports, (std::vector<std::string>{"Enemy"}));
  EXPECT_TRUE(FightSceneManager::isStageOver());
  EXPECT_EQ(player->carState, CarState::over);
  EXPECT_EQ(enemy->carState, CarState::over);
  EXPECT_GT(enemy->transform().position().x, 10.f);
  EXPECT_EQ(world.CountLines(LogType::Error), 0) << world.LinesOf(LogType::Error).front();

  Shot("_end");
}

// Placed where its record says, named, capped at the arena's speed, mirrored when it faces
// left, hidden, and the enemy set against the player's car.
TEST_F(ArenaRoundTest, PlacedCarsAreNamedCappedMirroredAndHidden) {
  auto templateSpeed = [&](const std::string& path) {
    auto prefab = world.Assets().Load<Prefab>(path);
    GameObject* copy = prefab ? world.Instantiate(*prefab) : nullptr;
    float v = copy ? copy->GetComponent<CarClass>()->MaxVelocity : -1;
    if (copy) world.DestroyImmediate(copy);
    return v;
  };
  const float policeSpeed = templateSpeed("Prefabs/policecarblue");
  const float ambulanceSpeed = templateSpeed("Prefabs/ambulancecarblue");
  ASSERT_GT(policeSpeed, 6.f);
  for (float maxV : {6.f, 100.f}) {
    SCOPED_TRACE(maxV);
    Load();
    panel->maxV = maxV;
    Start();
    CarClass* player = Car("Player");
    CarClass* enemy = Car("Enemy");
    ASSERT_TRUE(player && enemy);
    EXPECT_EQ(player->carType, CarType::policecarblue);
    EXPECT_EQ(enemy->carType, CarType::ambulancecarblue);
    EXPECT_FLOAT_EQ(player->MaxVelocity, std::min(maxV, policeSpeed));
    EXPECT_FLOAT_EQ(enemy->MaxVelocity, std::min(maxV, ambulanceSpeed));
    EXPECT_EQ(player->transform().parent(), &carBase->transform());
    EXPECT_EQ(enemy->transform().parent(), &carBase->transform());
    EXPECT_EQ(player->transform().position(), glm::vec3(-7, -4.1f, 0));
    EXPECT_EQ(enemy->transform().position(), glm::vec3(7, -4.1f, 0));
    EXPECT_EQ(player->transform().localScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(enemy->transform().localScale(), glm::vec3(-1, 1, 1));
    EXPECT_EQ(enemy->userCarTran.Get(), &player->gameObject());
    EXPECT_EQ(enemy->aiType, AiType::TypeEasy);
    EXPECT_EQ(player->carUserType, CarUserType::Player);
    EXPECT_EQ(enemy->carUserType, CarUserType::Enemy);
    EXPECT_EQ(panel->userCarClass.Get(), player);
    EXPECT_EQ(panel->enemyCarClass.Get(), enemy);
    EXPECT_EQ(control->userCar.Get(), player);
    EXPECT_FALSE(player->gameObject().activeSelf());
    EXPECT_FALSE(enemy->gameObject().activeSelf());
    // Its pictures wait invisible for the gate.
    for (const auto& s : enemy->fadeSprites) {
      if (s) {
        EXPECT_FLOAT_EQ(s->color.a, 0.f);
      }
    }
  }
}

TEST_F(ArenaRoundTest, TheArenaRunsOnceEveryCarIsReadyAndOnlyThen) {
  Load();
  std::vector<std::string> order;
  panel->onCarsReady = [&] { order.push_back("ready:" + std::to_string(panel->running.size())); };
  panel->OnCarReady(true);
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(panel->running.empty());
  panel->OnCarReady(true);
  EXPECT_EQ(order, (std::vector<std::string>{"ready:0"}));
  EXPECT_EQ(panel->running, (std::vector<bool>{true}));
  panel->OnCarReady(true);  // a car reporting again starts nothing
  EXPECT_EQ(panel->running.size(), 1u);
}

TEST_F(ArenaRoundTest, TheTutorialMakesOnlyThePlayersCarAndKeepsItVisible) {
  Load();
  panel->carInitStructs.resize(1);
  Start(true);
  CarClass* player = Car("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(Car("Enemy"), nullptr);
  EXPECT_TRUE(player->gameObject().activeSelf());
  EXPECT_EQ(panel->running, (std::vector<bool>{true})) << "runs once the one driver is seated";
  MyCameraFollow* camera = MyCameraFollow::Instance();
  panel->ReleaseCar(true);
  EXPECT_FALSE(camera->isReGetMember) << "the tutorial camera is not told to re-read cars";
  panel->StopCars();  // no enemy car to stop: skipped
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

class EndGateTest : public ArenaRoundTest {
 protected:
  void SetUp() override {
    Load();
    panel->carInitStructs.resize(1);
    panel->endTeleport = world.Find("Arena/RightGate")->GetComponent<TeleportActive>();
    panel->targetX = 4;
    Start(true);
    player = Car("Player");
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !control->isLockMove; }, 3));
    exit = world.CreateGameObject("Exit");
    exit->transform().SetPosition({0, -4, 0});
    auto* box = exit->AddComponent<BoxCollider2D>();
    box->SetSize({0.5f, 4});
    box->SetIsTrigger(true);
    Collider2DEvent::GetOrAdd(exit)->Event_TriggerEnter2D = [this](GameObject* self, Collider2D* other) {
      panel->OnEndTrigger(self, other);
    };
  }
  void DriveRight() {
    glm::vec2 f = ScreenOf(player->transform().position()) + glm::vec2(80, 60);
    FingerDown(world, 0, f.x, f.y);
  }
  CarClass* player = nullptr;
  GameObject* exit = nullptr;
};

TEST_F(EndGateTest, OnlyThePlayersCarStartsTheDriveOut) {
  // A collider tagged "Car" on something named "Player" that is no car, a car that is not
  // the player's, and a "Player" without the tag.
  struct Stranger {
    const char* name;
    const char* tag;
  };
  for (Stranger s : {Stranger{"Enemy", "Car"}, Stranger{"Player", "Untagged"}, Stranger{"PropCar", "Car"}}) {
    SCOPED_TRACE(s.name);
    GameObject* o = world.CreateGameObject(s.name);
    o->tag = s.tag;
    auto* c = o->AddComponent<BoxCollider2D>();
    panel->OnEndTrigger(exit, c);
    EXPECT_FALSE(panel->IsDrivingOut());
    EXPECT_FALSE(control->isLockMove);
    world.DestroyImmediate(o);
  }
}

TEST_F(EndGateTest, ThePlayersCarDrivesOutThroughTheEndGateOnce) {
  DriveRight();
  ASSERT_TRUE(StepUntil([&] { return panel->IsDrivingOut(); }, 5));
  FingerUp(world, 0, 0, 0);
  EXPECT_TRUE(control->isLockMove) << "the exit takes the car out of the player's hands";
  // The car keeps touching the exit while it drives out; every second drive-out would open
  // the end gate afresh, and the car would never leave.
  Collider2D* body = player->gameObject().GetComponent<Collider2D>();
  ASSERT_NE(body, nullptr);
  for (int i = 0; i < 30 && reports.empty(); ++i) {
    world.StepSeconds(0.3);
    panel->OnEndTrigger(exit, body);
  }
  ASSERT_FALSE(reports.empty()) << "it went out through the end gate";
  EXPECT_GE(player->transform().position().x, 4.f) << "it drove on to targetX before the gate took it";
  EXPECT_LT(player->transform().position().x, 6.f);
  world.StepSeconds(2);
  EXPECT_EQ(reports, (std::vector<std::string>{"Player"}));
  EXPECT_FALSE(FightSceneManager::isStageOver()) << "leaving by the end gate is no lost round";
}

TEST_F(EndGateTest, WithoutAnEndGateTheCarWaitsAtTheExitAndSaysWhy) {
  panel->endTeleport = nullptr;
  DriveRight();
  ASSERT_TRUE(StepUntil([&] { return panel->IsDrivingOut(); }, 5));
  FingerUp(world, 0, 0, 0);
  world.StepSeconds(5);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(control->isLockMove);
  EXPECT_EQ(world.CountLines(LogType::Error, "no end gate"), 1);
}

// Data a scene or a round may lack: each is logged and its step skipped.
TEST_F(ArenaRoundTest, MissingDataIsLoggedAndSkipped) {
  {
    SCOPED_TRACE("one record in a match");
    Load();
    panel->carInitStructs.resize(1);
    Start();
    EXPECT_NE(Car("Player"), nullptr);
    EXPECT_EQ(Car("Enemy"), nullptr);
    EXPECT_EQ(world.CountLines(LogType::Error, "no spawn record 1"), 1);
  }
  {
    SCOPED_TRACE("enemy index out of range");
    world.ClearLines();
    Load();
    App::GetData()->nextCarIndex = 15;
    Start();
    EXPECT_EQ(Car("Enemy"), nullptr);
    EXPECT_EQ(world.CountLines(LogType::Error, "enemy car index 15 is outside 0..14"), 1);
  }
  {
    SCOPED_TRACE("no gates, no camera, no touch control");
    world.ClearLines();
    Load();
    world.DestroyImmediate(world.Find("Control"));
    world.DestroyImmediate(world.Find("Main Camera"));
    panel->leftTeleport = nullptr;
    Start();
    EXPECT_EQ(world.CountLines(LogType::Error, "no UserControlManager"), 1);
    EXPECT_EQ(world.CountLines(LogType::Error, "no left gate"), 1);
    world.StepSeconds(2);
    CarClass* enemy = Car("Enemy");
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->isAlive) << "the right gate still let its car out";
    EXPECT_EQ(world.CountLines(LogType::Error, "no MyCameraFollow"), 1);
  }
}

// A car template that does not load must say so: the round would wait for it for ever.
// The folders come first: the world is made from them.
struct BrokenCarFolders {
  BrokenCarFolders() {
    const std::string cut = "{ \"name\": ";
    broken.Write("Prefabs/policecarblue.json", std::vector<uint8_t>(cut.begin(), cut.end()));
  }
  TempFolder broken{"broken car"};
  TempFolder empty{"no bundles"};
};

class BrokenCarTemplateTest : private BrokenCarFolders,
                              public ArenaRoundTest,
                              public ::testing::WithParamInterface<AssetType> {
 protected:
  static WorldOptions Options(const TempFolder& folder) {
    auto o = TestWorld::DefaultOptions();
    o.resourceRoots.insert(o.resourceRoots.begin(), folder.Path().string());
    return o;
  }
  BrokenCarTemplateTest() : ArenaRoundTest(Options(broken)) {
    if (GetParam() == AssetType::Bundle) {
      Services(world).App().SetDataPath(empty.Path());  // no bundles at all
      world.Statics<AppStatics>().assetOverride = AssetType::Bundle;
    }
  }
};

TEST_P(BrokenCarTemplateTest, SaysWhichCarTemplateFailed) {
  Load();
  Start();
  for (int i = 0; i < 30; ++i) {
    Services(world).WaitForTransfers(5);
    world.StepFrames(1);
  }
  EXPECT_EQ(Car("Player"), nullptr);
  EXPECT_EQ(world.CountLines(LogType::Error, "car template \"policecarblue\" did not load"), 1);
  EXPECT_TRUE(panel->running.empty());
}

INSTANTIATE_TEST_SUITE_P(BothAssetModes, BrokenCarTemplateTest, ::testing::Values(AssetType::Resource, AssetType::Bundle),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

}  // namespace
}  // namespace dino::test
