/*
 * Makes the cars of a round one after the other and, outside a tutorial, keeps them hidden until
 * gate callbacks show and free them. A request in SpawnCar leads to a load callback and then to
 * PlaceCar, which gives the car the callbacks that come back as StopCars and OnCarReady. The
 * player's car has to come first, because placing it is what requests the enemy car. Calls out of
 * the panel may run arena code that destroys it, so the code holds a Ref to itself and tests it
 * before touching members again.
 */
#include "match/ArenaPanel.h"

#include <algorithm>

#include "core/App.h"
#include "core/MgrBundle.h"
#include "core/MgrData.h"
#include "core/MgrPrefab.h"
#include "match/CarClass.h"
#include "match/EnemyCarType.h"
#include "match/MyCameraFollow.h"
#include "match/UserControlManager.h"
#include "objects/CarOfCollider.h"
#include "objects/TeleportActive.h"
#include "platform/assets/BundleName.h"
#include "platform/physics/Collider2D.h"

namespace dino {

namespace {
std::string Where(const GameObject& object) { return "ArenaPanel '" + object.name + "'"; }
}  // namespace

void ArenaPanel::Describe(Fields<ArenaPanel>& f) {
  f.Add("carInitStructs", &ArenaPanel::carInitStructs)
      .Add("maxV", &ArenaPanel::maxV)
      .Add("leftTeleport", &ArenaPanel::leftTeleport)
      .Add("rightTeleport", &ArenaPanel::rightTeleport)
      .Add("endTeleport", &ArenaPanel::endTeleport)
      .Add("targetX", &ArenaPanel::targetX)
      .Add("airEffect", &ArenaPanel::airEffect);
}

Routine ArenaPanel::OpenArena(int index) {
  co_await EndOfFrame();
  // Stored before the reset, so a ResetArena override already sees the new index.
  openIndex = index;
  ResetArena();
}

void ArenaPanel::SetupArena(GameObject* cars, GameObject* props, std::function<void(const std::string&)> carOut,
                            bool teach) {
  carBase = cars;
  propBase = props;
  onCarOut = std::move(carOut);
  isTeach = teach;
  HideAirEffect();
}

void ArenaPanel::HideAirEffect() {
  if (GameObject* puff = airEffect.Get()) puff->SetActive(false);
}

// ---- making the cars ----

void ArenaPanel::SpawnCars(AiType ai, std::function<void()> carsReady) {
  // Both values are stored before the request: in resource mode the car is placed inside SpawnCar,
  // and PlaceCar already passes aiType on.
  aiType = ai;
  onCarsReady = std::move(carsReady);
  SpawnCar(CarUserType::Player);
}

// An empty result means no car can be chosen; SpawnCar then makes none. The enum names double as
// template names, so renaming an enumerator also changes which template is loaded.
std::string ArenaPanel::CarTemplateName(CarUserType userType) {
  MgrData* data = App::GetData();
  if (!data) {
    Log::Error(Where(gameObject()) + ": no game data to choose the " + std::string(EnumName(userType)) + " car by");
    return {};
  }
  if (userType == CarUserType::Player) return std::string(EnumName(data->userChooseCar));
  const int index = data->nextCarIndex;
  // Checked before the cast, because an index from the game data may match no enumerator. With 5
  // enemy types, 4 is the last index accepted and 5 is refused.
  if (index < 0 || index >= EnumCount<EnemyCarType>()) {
    Log::Error(Where(gameObject()) + ": enemy car index " + std::to_string(index) + " is outside 0.." +
               std::to_string(EnumCount<EnemyCarType>() - 1) + "; no enemy car");
    return {};
  }
  return std::string(EnumName(static_cast<EnemyCarType>(index)));
}

void ArenaPanel::SpawnCar(CarUserType userType) {
  if (userType != CarUserType::Player && userType != CarUserType::Enemy) return;
  const size_t record = userType == CarUserType::Player ? 0 : 1;
  // The player needs one record and the enemy two. With a single record the player's car is made,
  // 1 <= 1 refuses the enemy, and OnCarReady then waits for just one car.
  if (carInitStructs.size() <= record) {
    Log::Error(Where(gameObject()) + ": no spawn record " + std::to_string(record) + " for the " +
               std::string(EnumName(userType)) + " car; not made");
    return;
  }
  GameObject* parent = carBase.Get();
  if (!parent) {
    Log::Error(Where(gameObject()) + ": no car parent; SetupArena first");
    return;
  }
  MgrPrefab* prefab = App::GetPrefab();
  const std::string name = CarTemplateName(userType);
  if (!prefab || name.empty()) {
    if (!prefab) Log::Error(Where(gameObject()) + ": no template manager; no cars");
    return;
  }
  // Cleared before the request, since the callback may run inside CreatePrefab; clearing it
  // afterwards would wipe out a successful load.
  LoadedFlag(userType) = false;
  Ref<ArenaPanel> self(this);
  prefab->CreatePrefab(
      parent, name,
      [self, userType](GameObject* car) {
        ArenaPanel* panel = self.Get();
        if (!panel) return;
        // Set before placing, so a car that loaded but could not be placed is not also reported as
        // never loaded.
        panel->LoadedFlag(userType) = true;
        if (userType == CarUserType::Player)
          panel->OnPlayerCarLoaded(car);
        else
          panel->OnEnemyCarLoaded(car);
      },
      LoadSource::Auto);
  if (!self) return;
  // A template that never arrives gives no callback: the round would wait for ever without
  // a word, so say which car it was.
  if (MgrPrefab::UsesResources(LoadSource::Auto)) {
    // In resource mode the callback has had its chance by now, so a flag that is still false means
    // the load failed.
    if (!LoadedFlag(userType))
      Log::Error(Where(gameObject()) + ": car template \"" + name + "\" did not load; the round cannot start");
    return;
  }
  if (!LoadedFlag(userType)) StartRoutine(WatchCarLoad(name, userType));
}

// The name is taken by value because the routine outlives the local string in SpawnCar.
Routine ArenaPanel::WatchCarLoad(std::string name, CarUserType userType) {
  const std::string bundle = BundleNameOf(name);
  // The load counts as pending from the request on; the callback runs as it finishes.
  while (!LoadedFlag(userType)) {
    MgrBundle* bundles = App::GetBundle();
    // No pending load while the flag is still false means the request ended without a callback.
    // The flag is tested again below because either condition may have ended the loop.
    if (!bundles || bundles->PendingLoads(bundle) == 0) break;
    co_await NextFrame();
  }
  if (!LoadedFlag(userType))
    Log::Error(Where(gameObject()) + ": car template \"" + name + "\" did not load; the round cannot start");
}

void ArenaPanel::OnPlayerCarLoaded(GameObject* car) {
  // SpawnCar checked the list too, but a load may finish much later and the list may have changed
  // by then.
  if (carInitStructs.empty()) {
    Log::Error(Where(gameObject()) + ": no spawn record for the player's car; not placed");
    return;
  }
  PlaceCar(car, CarUserType::Player, carInitStructs[0]);
}

void ArenaPanel::OnEnemyCarLoaded(GameObject* car) {
  if (carInitStructs.size() < 2) {
    Log::Error(Where(gameObject()) + ": no spawn record for the enemy car; not placed");
    return;
  }
  PlaceCar(car, CarUserType::Enemy, carInitStructs[1]);
}

void ArenaPanel::PlaceCar(GameObject* car, CarUserType userType, const CarInitStruct& record) {
  if (!car) return;
  // A copy: the callbacks below run arena code, which may change the list.
  const CarInitStruct spot = record;
  // Must precede InitCar, which records the current position as the car's start.
  car->transform().SetPosition(spot.pos);
  CarClass* cc = car->GetComponent<CarClass>();
  if (!cc) {
    Log::Error(Where(gameObject()) + ": '" + car->name + "' has no CarClass; not placed");
    return;
  }
  Ref<ArenaPanel> self(this);
  Ref<CarClass> carRef(cc);
  if (userType == CarUserType::Player) {
    // Set before the enemy is requested: in resource mode the enemy's own PlaceCar runs inside
    // SpawnCar and reads this to fill userCarTran.
    userCarClass = cc;
    // OnEndTrigger recognises the player's car by this name.
    car->name = "Player";
    if (UserControlManager* control = UserControlManager::Require("ArenaPanel.PlaceCar")) control->SetUserCar(car);
    // In resource mode the enemy is placed and initialised completely before this car goes on.
    if (!isTeach) SpawnCar(CarUserType::Enemy);
    if (!self || !carRef) return;
  } else if (userType == CarUserType::Enemy) {
    car->name = "Enemy";
    enemyCarClass = cc;
    CarClass* player = userCarClass.Get();
    cc->userCarTran.Reset(player ? &player->gameObject() : nullptr);
  }
  // The arena can lower a car's speed but not raise it: with maxV 8, a car of 10 is cut to 8 and a
  // car of 6 keeps 6.
  cc->MaxVelocity = std::min(maxV, cc->MaxVelocity);
  cc->InitCar(
      userType, aiType, onCarOut, isTeach,
      [self] {
        if (self) self->StopCars();
      },
      [self](bool ready) {
        if (self) self->OnCarReady(ready);
      });
  if (!self || !carRef) return;
  cc->transform().SetLocalScale({spot.direct == CarDirection::Left ? -1.f : 1.f, 1, 1});
  cc->CarryChildBodies();  // the wheels follow the mirrored body
  if (!isTeach) {
    // Undone in two steps: ShowCar activates the object, then Emerge raises the alpha from 0.
    cc->SetAlpha(0);
    car->SetActive(false);
  }
}

// ---- gates ----

void ArenaPanel::OpenSideGates(bool moveUp) {
  Ref<ArenaPanel> self(this);
  auto show = [self](bool isPlayer, bool up) {
    if (self) self->ShowCar(isPlayer, up);
  };
  auto release = [self](bool isPlayer) {
    if (self) self->ReleaseCar(isPlayer);
  };
  if (TeleportActive* gate = leftTeleport.Get())
    gate->OpenSideGate(show, release, true, moveUp);
  else
    Log::Error(Where(gameObject()) + ": no left gate; the player's car stays hidden");
  // Opening the left gate may already have run callbacks, so the panel is tested before its
  // members are read again.
  if (!self) return;
  if (TeleportActive* gate = rightTeleport.Get())
    gate->OpenSideGate(show, release, false, moveUp);
  else
    Log::Error(Where(gameObject()) + ": no right gate; the enemy car stays hidden");
}

void ArenaPanel::ShowCar(bool isPlayer, bool moveUp) {
  CarClass* car = (isPlayer ? userCarClass : enemyCarClass).Get();
  if (!car) {
    Log::Warning(Where(gameObject()) + ": no " + std::string(isPlayer ? "player's" : "enemy") + " car to show");
    return;
  }
  car->gameObject().SetActive(true);
  car->Emerge(moveUp);
}

void ArenaPanel::ReleaseCar(bool isPlayer) {
  CarClass* car = (isPlayer ? userCarClass : enemyCarClass).Get();
  if (!car) {
    Log::Warning(Where(gameObject()) + ": no " + std::string(isPlayer ? "player's" : "enemy") + " car to release");
    return;
  }
  car->Release();
  // The tutorial has a camera of its own, so the match camera is left alone.
  if (isTeach) return;
  if (MyCameraFollow* camera = MyCameraFollow::Require("ArenaPanel.ReleaseCar")) camera->isReGetMember = true;
}

void ArenaPanel::OnCarReady(bool ready) {
  // With two spawn records the first report gives 1 and returns, the second gives 2 and starts the
  // arena, and a third gives 3 and no longer matches. The value of ready passed on is that of the
  // last car to report.
  ++readyCarCount;
  // Exactly once: a car that reported again must not start the arena a second time.
  if (readyCarCount != static_cast<int>(carInitStructs.size())) return;
  Ref<ArenaPanel> self(this);
  if (onCarsReady) {
    // Runs a copy, so the function stays alive if the call replaces onCarsReady or destroys the
    // panel.
    auto fn = onCarsReady;
    fn();
    if (!self) return;
  }
  SetArenaRunning(ready);
}

void ArenaPanel::StopCars() {
  if (CarClass* car = enemyCarClass.Get()) car->SetState(CarState::over);
  if (CarClass* car = userCarClass.Get()) car->SetState(CarState::over);
}

// ---- the tutorial exit ----

void ArenaPanel::OnEndTrigger(GameObject*, Collider2D* other) {
  if (!other || !other->gameObject().CompareTag("Car")) return;
  // The car's colliders may sit on its parts: the car itself carries the name.
  CarClass* car = CarOfCollider(other);
  const bool isPlayer = other->gameObject().name == "Player" || (car && car->gameObject().name == "Player");
  if (!isPlayer || drivingOut_) return;
  CarClass* player = userCarClass.Get();
  if (!player) {
    Log::Error(Where(gameObject()) + ": the player's car reached the exit but was never placed here; ignored");
    return;
  }
  // Set only once the player's car is known, so a refused entry does not use up the single exit.
  // From here on, further colliders of the same car are ignored.
  drivingOut_ = true;
  if (UserControlManager* control = UserControlManager::Require("ArenaPanel.OnEndTrigger")) control->SetInputLocked(true);
  Ref<ArenaPanel> self(this);
  player->DriveToX(targetX, [self] {
    if (self) self->ArmEndTeleport();
  });
}

void ArenaPanel::ArmEndTeleport() {
  TeleportActive* gate = endTeleport.Get();
  if (!gate) {
    Log::Error(Where(gameObject()) + ": no end gate; the player's car stays at the exit");
    return;
  }
  Ref<ArenaPanel> self(this);
  gate->OpenEndGate(
      [self] {
        if (self) self->FreezePlayerCar();
      },
      [self] {
        if (self) self->SendPlayerCarOut();
      });
}

void ArenaPanel::FreezePlayerCar() {
  // The car is looked up when the gate calls back, so one destroyed in the meantime is skipped.
  if (CarClass* car = userCarClass.Get()) car->FreezeInPlace();
}

void ArenaPanel::SendPlayerCarOut() {
  if (CarClass* car = userCarClass.Get()) car->OnOut(true);
}

}  // namespace dino
