#pragma once
// The seabed tutorial: the common tutorial frame, the seabed scenery (shaking hands, fish,
// clams) and a ride for the player's car: into a loop track that carries it round under a
// push and a press-down force, out and over a drop into a claw that closes on it and lets
// go further on, a landing, and a glide along the path "myPath". A sound object plays while
// its marker is on screen.
#include <vector>

#include <glm/vec3.hpp>

#include "arenas/TeachArena.h"
#include "objects/BubbleFactory.h"
#include "objects/FishMove.h"
#include "objects/Forceps.h"
#include "objects/PhysicsStepWatch.h"
#include "objects/ShakeHand.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer.h"

namespace dino {

class SeabedArenaTeach : public TeachArena {
 public:
  Ref<GameObject> accelerTrigger;  // the loop's entrance
  Ref<GameObject> circleTrigger;   // the loop's exit
  Ref<Collider2D> circleCollider;  // the loop's running surface, on only during the ride
  Ref<Renderer> circleChangeRender;  // the part of the loop drawn over or under the car
  Ref<GameObject> stopBackObj;     // the stop at the loop, out of the way during the ride
  float circleForce = 0;           // push along the car's right axis, each physics step
  float circleVelocity = 0;        // launch speed factor of the drop
  Ref<GameObject> dropTrigger;
  Ref<GameObject> dropDownTrigger;  // the claw closes
  Ref<GameObject> passTrigger;      // the claw opens
  Ref<GameObject> dropOverTrigger;  // the landing
  Ref<Forceps> forceps;
  Ref<GameObject> boatTrigger;      // the start of the path ride
  Ref<GameObject> showAudioObj;     // its visibility switches the sound object
  Ref<GameObject> audioTriggerObj;
  std::vector<Ref<ShakeHand>> shakeHands;
  std::vector<Ref<FishMove>> fishMoves;
  std::vector<Ref<BubbleFactory>> bubbleFactorys;

  bool inLoop = false;  // the car is pressed onto the track each frame
  std::vector<glm::vec3> boatPath;
  bool boatRideStarted = false;
  float savedSuspensionFrequency = 10;

  static constexpr int kLoopFrontOrder = 50;
  static constexpr int kLoopBackOrder = 17;
  static constexpr float kMinLoopFrequency = 10;  // stiffer wheels in the loop
  static constexpr float kPressDown = 200;
  static constexpr float kLaunchShare = 0.2f;
  static constexpr float kClawTorque = 3000;
  static constexpr float kBoatSpeed = 13;
  static constexpr const char* kLoopPush = "LoopPush";
  static constexpr const char* kPathName = "myPath";

  static void Describe(Fields<SeabedArenaTeach>& f);

  void Start() override;
  void Update() override;
  Routine OpenArena(int index) override;
  void ResetArena() override;
  void SetArenaRunning(bool running) override;

  // ---- the ride (trigger handlers: the trigger's object, the other collider) ----
  void OnLoopEnter(GameObject* self, Collider2D* other);
  void OnLoopExit(GameObject* self, Collider2D* other);
  void OnDropEnter(GameObject* self, Collider2D* other);
  void OnDropDownEnter(GameObject* self, Collider2D* other);
  void OnPassEnter(GameObject* self, Collider2D* other);
  void OnDropOverEnter(GameObject* self, Collider2D* other);
  void OnBoatEnter(GameObject* self, Collider2D* other);
  void RideBoatPath();

  void OnAudioObjVisible();
  void OnAudioObjInvisible();

 protected:
  bool KeepsPropCarStart() const override { return false; }
  void BindWorldTriggers() override;

 private:
  // The player's car when `other` is its body.
  CarClass* PlayerOf(Collider2D* other) const;
  Routine LoopPush();
  Routine CarryAlongPath();
  void SetLoopOrder(int order);
  void SetActiveIf(const Ref<GameObject>& object, bool active, const char* what);
  std::string Where() const;

  bool riding_ = false;  // between OnLoopEnter and OnLoopExit
  PhysicsStepWatch steps_;
};

}  // namespace dino
