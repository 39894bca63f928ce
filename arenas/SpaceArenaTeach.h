#pragma once
// The space tutorial: the common tutorial frame, a stage that the lasers cut apart when the
// player's car reaches it, and a flying saucer that comes down over the player's car, lifts
// it in its beam, carries it over the gap and sets it down. The ride is a chain of tween end
// callbacks; each step takes its own callback off again, so it runs once per ride.
#include <glm/vec3.hpp>

#include "arenas/TeachArena.h"
#include "platform/ui/UITweener.h"
#include "objects/BreakStage.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {


class SpaceArenaTeach : public TeachArena {
 public:
  Ref<GameObject> ufoTrigger;    // where the ride starts
  Ref<GameObject> stageTrigger;  // where the stage breaks
  Ref<BreakStage> breakStage;
  Ref<GameObject> ufo;        // with a position and a rotation tween
  Ref<GameObject> carFollow;  // the holder under the saucer; a position tween (the lift) and a rotation tween
  Ref<SkeletonAnimation> ufoAnim;
  Ref<TweenScale> lightTweenScale;  // on the beam
  Ref<TweenAlpha> lightTweenAlpha;  // on the beam; fades its sprite

  Ref<TweenPosition> ufoTweenPos;
  Ref<TweenRotation> ufoTweenRot;
  Ref<TweenPosition> carFollowTweenPos;
  Ref<TweenRotation> carFollowTweenRot;
  glm::vec3 carFollowStartPos{0, 0, 0};

  static constexpr float kDriveToX = 28;
  static const glm::vec3 kUfoAway;    // where the saucer waits, off the top of the view
  static const glm::vec3 kCarryTo;    // where it lets the car go
  static constexpr float kHoverY = 5;  // over the car
  static const glm::vec3 kBeamClosed;
  static const glm::vec3 kBeamOpen;

  static void Describe(Fields<SpaceArenaTeach>& f) {
    f.Inherit<TeachArena>()
        .Add("ufoTrigger", &SpaceArenaTeach::ufoTrigger)
        .Add("stageTrigger", &SpaceArenaTeach::stageTrigger)
        .Add("breakStage", &SpaceArenaTeach::breakStage)
        .Add("ufo", &SpaceArenaTeach::ufo)
        .Add("carFollow", &SpaceArenaTeach::carFollow)
        .Add("ufoAnim", &SpaceArenaTeach::ufoAnim)
        .Add("lightTweenScale", &SpaceArenaTeach::lightTweenScale)
        .Add("lightTweenAlpha", &SpaceArenaTeach::lightTweenAlpha);
  }

  void Start() override;
  Routine OpenArena(int index) override;

  void OnStageTriggerEnter(GameObject* self, Collider2D* other);
  void OnUfoTriggerEnter(GameObject* self, Collider2D* other);

  // The ride, step by step.
  void UfoDescend();
  void UfoOpenBeam();
  void UfoHoldBeam();
  void UfoLiftCar();
  void UfoCarryCar();
  void UfoDropCar();
  void UfoLeave();
  void UfoCloseBeam();

  bool IsCarryingCar() const { return carrying_; }

 protected:
  bool KeepsPropCarStart() const override { return false; }
  void BindWorldTriggers() override;

 private:
  Routine OpenSpaceTutorial(int index);
  // A held car's wheels are bodies of their own: they are carried along each step.
  Routine HoldCarStill();
  GameObject* BeamObject() const;
  std::string Where() const;

  bool carrying_ = false;
  CallbackList::Id openBeamId_ = 0, liftCarId_ = 0, holdBeamId_ = 0, carryCarId_ = 0;
  CallbackList::Id dropCarId_ = 0, leaveId_ = 0, closeBeamId_ = 0;
};

}  // namespace dino
