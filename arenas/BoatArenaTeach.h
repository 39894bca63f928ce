#pragma once
// The boat tutorial: the common tutorial frame and a spring launcher. A toy boat
// ("boatLoop") sails past the launcher again and again; each time it reaches the launcher's
// zone the sprung plate is pushed up for half a second, bouncing whatever stands on it,
// but only once the car the launcher watches is level. The watched car is the first car
// that drove into the catch zone.
#include "arenas/TeachArena.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"

namespace dino {

class BoatArenaTeach : public TeachArena {
 public:
  Ref<GameObject> springTrigger;    // the zone the boat sails through at the launcher
  Ref<GameObject> catchCarTrigger;  // picks the car whose tilt is watched
  Ref<SpringJoint2D> spring;        // the launcher's spring; its object's body is pushed
  Ref<Rigidbody2D> caughtCarBody;   // the first car in the catch zone; never cleared

  static constexpr int kDriverOrder = 20;
  static constexpr float kLevelWithin = 15;  // degrees either side of level
  static constexpr float kKickTime = 0.5f;
  static constexpr float kKickForce = 7000;
  static constexpr float kFrequencyAfter = 3;  // the spring once the boat has left its zone
  static constexpr const char* kSpringKick = "SpringKick";

  static void Describe(Fields<BoatArenaTeach>& f) {
    f.Inherit<TeachArena>()
        .Add("springTrigger", &BoatArenaTeach::springTrigger)
        .Add("catchCarTrigger", &BoatArenaTeach::catchCarTrigger)
        .Add("spring", &BoatArenaTeach::spring);
  }

  Routine OpenArena(int index) override;

  void OnCatchCarEnter(GameObject* self, Collider2D* other);
  void OnSpringZoneEnter(GameObject* self, Collider2D* other);
  void OnSpringZoneExit(GameObject* self, Collider2D* other);

 protected:
  // This tutorial does not put the prop car back.
  bool KeepsPropCarStart() const override { return false; }
  int DriverSortingOrder() const override { return kDriverOrder; }
  void BindWorldTriggers() override;

 private:
  Routine SpringKick(Ref<Rigidbody2D> body);
  bool CaughtCarLevel() const;
};

}  // namespace dino
