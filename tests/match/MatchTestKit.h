#pragma once
// Playing a match scene in a test: finding the flow and the round's cars, stepping until a
// condition holds (with bundle transfers given time), and ending a round by dropping the
// losing car into the current arena's pocket, where it goes out as in play.
#include <gtest/gtest.h>

#include <string>

#include "core/App.h"
#include "match/ArenaPanel.h"
#include "match/CarClass.h"
#include "match/FightSceneManager.h"
#include "match/PanelManager.h"
#include "match/UserControlManager.h"
#include "objects/TeleportActive.h"
#include "platform/services/PlatformServices.h"
#include "support/TestWorld.h"

namespace dino::test {

// A bare match arena for the fixture scenes: both side gates open once the cars are ready.
class GateArena : public ArenaPanel {
 public:
  static void Describe(Fields<GateArena>& f) { f.Inherit<ArenaPanel>(); }
  void SetArenaRunning(bool running) override {
    if (running) OpenSideGates(true);
  }
};

class MatchKit {
 public:
  explicit MatchKit(TestWorld& world) : world_(world) {}

  FightSceneManager* Flow() { return world_.FindObjectOfType<FightSceneManager>(); }
  PanelManager* Panels() {
    FightSceneManager* flow = Flow();
    return flow ? flow->mPanel.Get() : nullptr;
  }
  // The round's car of that name under the car parent (not one on its way out).
  CarClass* Car(const std::string& name) {
    FightSceneManager* flow = Flow();
    GameObject* cars = flow ? flow->carBase.Get() : nullptr;
    if (!cars) return nullptr;
    for (Transform* child : cars->transform().children()) {
      GameObject& car = child->gameObject();
      if (car.name == name && !car.IsDestroying()) return car.GetComponent<CarClass>();
    }
    return nullptr;
  }
  // A round not yet decided, both its cars out of their gates and the player's input open.
  bool RoundRunning() {
    FightSceneManager* flow = Flow();
    CarClass* player = Car("Player");
    CarClass* enemy = Car("Enemy");
    UserControlManager* control = UserControlManager::Instance();
    return flow && !flow->isRoundOver && player && enemy && player->isAlive && enemy->isAlive &&
           player->carState != CarState::over && enemy->carState != CarState::over && control && !control->isLockMove;
  }

  template <class Fn>
  bool StepUntil(Fn&& done, double seconds) {
    return world_.StepUntil(done, seconds, [this] {
      if (auto* services = world_.GetSystem<PlatformServices>()) services->WaitForTransfers(1);
    });
  }

  // Puts the car over the right pocket of the current arena; it falls in and goes out.
  void DropInPocket(CarClass* car) {
    ASSERT_NE(car, nullptr);
    PanelManager* panels = Panels();
    ASSERT_NE(panels, nullptr);
    GameObject* panel = panels->PanelObject(panels->panelIndex);
    ASSERT_NE(panel, nullptr);
    GameObject* pocket = world_.Find(panel->name + "/PocketRight/Bucket");
    ASSERT_NE(pocket, nullptr);
    glm::vec3 at = pocket->transform().position();
    car->transform().SetPosition({at.x, at.y + 1.5f, 0});
  }

  // Plays the running round to its end: the named car drops into the pocket.
  void Lose(const std::string& loser) {
    ASSERT_TRUE(StepUntil([&] { return RoundRunning(); }, 20)) << "the round's cars never came out";
    DropInPocket(Car(loser));
    ASSERT_TRUE(StepUntil([&] { return Flow() && Flow()->isRoundOver; }, 15)) << loser << " never went out";
  }

 private:
  TestWorld& world_;
};

}  // namespace dino::test
