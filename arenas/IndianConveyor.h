#pragma once
// The Indian world's reversing conveyor belt, shared by match arena 3 and the tutorial: once
// started, the belt takes a random direction and reverses every tasselsTimeSpan seconds.
// Each reversal plays the turn-around sound and then the running loop, and restarts the
// wheels and the two rows of tassels (upper and lower run opposite ways) in the new
// direction; the belt surface carries what stands on it at tasselsSpeed.
#include <string>
#include <vector>

#include "arenas/BeltSounds.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/physics/SurfaceEffector2D.h"

namespace dino {

namespace conveyor {
inline constexpr const char* kSwitchLoop = "ConveyorSwitchLoop";
inline constexpr const char* kSounds = "ConveyorSounds";
inline constexpr const char* kCircles = "RotateCircles";
inline constexpr const char* kTassels = "MoveTassels";
}  // namespace conveyor

template <class Base>
class IndianConveyor : public Base {
 public:
  Ref<SurfaceEffector2D> tasselsEffect;  // the belt surface
  Ref<GameObject> upTasselsObj;          // upper row of tassels
  Ref<GameObject> downTasselsObj;        // lower row, running the other way
  std::vector<Ref<GameObject>> rotateCircles;
  float tasselsTimeSpan = 5;  // seconds between reversals
  float tasselsSpeed = 1;     // belt speed, metres a second
  bool conveyorRunning = false;

  // A wheel turns tasselsSpeed / kWheelRatio degrees each physics step.
  static constexpr float kWheelRatio = 0.95f;

  template <class T>
  static void DescribeBelt(Fields<T>& f) {
    f.Add("tasselsEffect", &IndianConveyor::tasselsEffect)
        .Add("upTasselsObj", &IndianConveyor::upTasselsObj)
        .Add("downTasselsObj", &IndianConveyor::downTasselsObj)
        .Add("rotateCircles", &IndianConveyor::rotateCircles)
        .Add("tasselsTimeSpan", &IndianConveyor::tasselsTimeSpan)
        .Add("tasselsSpeed", &IndianConveyor::tasselsSpeed);
  }

  void SetConveyorDirection(bool forward) {
    this->StopRoutine(conveyor::kSounds);
    this->StartRoutine(ConveyorSounds(), conveyor::kSounds);
    this->StopRoutine(conveyor::kCircles);
    this->StartRoutine(RotateCircles(forward), conveyor::kCircles);
    this->StopRoutine(conveyor::kTassels);
    this->StartRoutine(MoveTassels(forward), conveyor::kTassels);
    TurnFace(forward);
    if (SurfaceEffector2D* belt = tasselsEffect.Get())
      belt->SetSpeed(forward ? tasselsSpeed : -tasselsSpeed);
    else
      Log::Warning(BeltWhere() + ": no belt surface");
  }

 protected:
  // Arena 3 turns its face at each reversal; the tutorial has none.
  virtual void TurnFace(bool forward) {}

  // Starts the switching loop by name; firstWait before the first, random, direction.
  void StartSwitchLoop(float firstWait) {
    this->StopRoutine(conveyor::kSwitchLoop);
    this->StartRoutine(ConveyorSwitchLoop(firstWait), conveyor::kSwitchLoop);
  }

  // The wheels, tassels and sounds stop where they are; the belt surface keeps its speed.
  void StopBeltMotion() {
    for (const char* name : {conveyor::kSwitchLoop, conveyor::kSounds, conveyor::kCircles, conveyor::kTassels})
      this->StopRoutine(name);
  }

  Routine ConveyorSwitchLoop(float firstWait) {
    co_await Seconds(firstWait);
    int direction = this->world().random().Range(0, 2);  // 0 or 1
    conveyorRunning = true;
    while (true) {
      if (conveyorRunning) {
        direction = 1 - direction;
        SetConveyorDirection(direction == 1);
      }
      co_await Seconds(tasselsTimeSpan);
    }
  }

  Routine ConveyorSounds() { return BeltSounds(); }

  Routine RotateCircles(bool forward) {
    while (true) {
      co_await PhysicsStep();
      const float step = tasselsSpeed / kWheelRatio * this->world().time().timeScale;
      for (const Ref<GameObject>& wheel : rotateCircles)
        if (GameObject* w = wheel.Get()) w->transform().Rotate({0, 0, forward ? -step : step});
    }
  }

  Routine MoveTassels(bool forward) {
    while (true) {
      co_await PhysicsStep();
      const float dx = tasselsSpeed * this->world().time().fixedDeltaTime * (forward ? 1.f : -1.f);
      if (GameObject* up = upTasselsObj.Get()) up->transform().Translate({dx, 0, 0});
      if (GameObject* down = downTasselsObj.Get()) down->transform().Translate({-dx, 0, 0});
    }
  }

 private:
  std::string BeltWhere() const { return this->TypeName() + " on '" + this->gameObject().name + "'"; }
};

}  // namespace dino
