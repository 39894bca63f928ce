#pragma once
// The base of every arena script: one arena's floor, walls, pocket, gates and hazards sit
// under its object. It makes the round's cars from their templates, places, names, caps and
// hides them, counts the cars whose drivers are seated, shows and releases them through the
// side gates, stops both when one is out and, in a tutorial, drives the player's car out
// through the end gate.
//
// A round: SetupArena, then OpenArena (a timed sequence the driver starts on this panel),
// then SpawnCars. When every car's driver is seated the panel calls onCarsReady, then
// SetArenaRunning(true), where an arena script opens its side gates (OpenSideGates). A car
// that is out runs StopCars and reports through onCarOut. A panel serves one round.
#include <functional>
#include <string>
#include <vector>

#include "match/CarEnums.h"
#include "match/CarInitStruct.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class CarClass;
class Collider2D;
class PropManager;
class TeleportActive;

class ArenaPanel : public Behaviour {
 public:
  std::vector<CarInitStruct> carInitStructs;  // [0] the player's car, [1] the enemy car
  float maxV = 8;                             // speed cap of every car of this arena
  Ref<CarClass> userCarClass;
  Ref<TeleportActive> leftTeleport;   // the player's car comes out here
  Ref<TeleportActive> rightTeleport;  // the enemy car
  Ref<TeleportActive> endTeleport;    // tutorial exit; may be empty
  float targetX = 0;                  // where the player's car stops before the end gate opens
  Ref<GameObject> propBase;
  Ref<PropManager> propManager;  // looked up and kept by the arena scripts
  Ref<GameObject> carBase;
  Ref<GameObject> airEffect;  // tutorial air puff; may be empty
  Ref<CarClass> enemyCarClass;
  AiType aiType = AiType::TypeNormal;
  bool isTeach = false;
  std::function<void(const std::string&)> onCarOut;
  std::function<void()> onCarsReady;
  int openIndex = 0;
  int readyCarCount = 0;

  // The scene's settings of an arena (the rest is given by its drivers or made at run time).
  static void Describe(Fields<ArenaPanel>& f);

  // ---- what arena scripts override ----
  // Waits for the end of the frame, notes the index and resets the scenery.
  virtual Routine OpenArena(int index);
  // Puts the scenery back to its start.
  virtual void ResetArena() {}
  // Starts (true) or stops (false) the gates, hazards and props.
  virtual void SetArenaRunning(bool running) {}

  // ---- what the drivers call ----
  void SetupArena(GameObject* carBase, GameObject* propBase, std::function<void(const std::string&)> onCarOut,
                  bool isTeach);
  void HideAirEffect();
  void SpawnCars(AiType aiType, std::function<void()> onCarsReady);
  void SpawnCar(CarUserType userType);
  void OnPlayerCarLoaded(GameObject* car);
  void OnEnemyCarLoaded(GameObject* car);
  void PlaceCar(GameObject* car, CarUserType userType, const CarInitStruct& record);

  // ---- the gates and the cars ----
  // Both side gates: the left one shows and releases the player's car, the right one the
  // enemy car. A missing gate is logged and skipped.
  void OpenSideGates(bool moveUp);
  void ShowCar(bool isPlayer, bool moveUp);
  void ReleaseCar(bool isPlayer);
  void OnCarReady(bool ready);
  void StopCars();

  // ---- the tutorial exit ----
  // Trigger handler for the exit (bound through Collider2DEvent): the player's car drives to
  // targetX and out through the end gate, once; later entries are ignored.
  void OnEndTrigger(GameObject* self, Collider2D* other);
  void ArmEndTeleport();
  void FreezePlayerCar();
  void SendPlayerCarOut();
  bool IsDrivingOut() const { return drivingOut_; }

 private:
  // The car of a spawned template; its name, for the errors when it never comes.
  std::string CarTemplateName(CarUserType userType);
  Routine WatchCarLoad(std::string name, CarUserType userType);
  bool& LoadedFlag(CarUserType userType) { return userType == CarUserType::Player ? playerLoaded_ : enemyLoaded_; }

  bool playerLoaded_ = false;
  bool enemyLoaded_ = false;
  bool drivingOut_ = false;
};

}  // namespace dino
