#pragma once
// The cartoon dinosaur seated in a car: a skeletal picture while the car is live, a still
// sprite while it is hidden, emerging or leaving. Plays emotions with idle breathing queued
// behind them, speaks a few voice lines and, once its car is out, pops out, rises, bobs and
// reports back through the pop-out callback.
#include <functional>
#include <string>
#include <vector>

#include "match/CarUserType.h"
#include "platform/data/Enum.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "platform/ui/UITweener.h"

namespace dino {

DINO_ENUM(DinosaurEmotion, Idle, Happy, Angry, Crash, Out)
// Names the four driver templates "dinosaur1".."dinosaur4"; no field holds it.
DINO_ENUM(DinosaurType, Dinosaur1, Dinosaur2, Dinosaur3, Dinosaur4)

class DinosaurControl : public Behaviour {
 public:
  using PopDone = std::function<void(const std::string& carName)>;

  Ref<GameObject> dinoSprite;                // still picture
  Ref<SkeletonAnimation> dinosaurSpine;      // animated driver, track 0 only
  Ref<GameObject> spineBase;                 // holds the skeletal animation
  std::vector<Ref<TweenPosition>> popTweens;  // own position tweens, taken at Start: [0] rise, [1] bob
  PopDone onPopDone;
  CarUserType driverUserType = CarUserType::Player;
  std::string popCarName;
  bool emotionsEnabled = true;
  bool voiceBusy = false;
  bool playPopVoice = true;

  static void Describe(Fields<DinosaurControl>& f);

  void Start() override;
  // A pop-out cut short by deactivation starts again, so its report still comes.
  void OnEnable() override;
  // The voice spacing dies with its sequence; a stale flag would silence the driver.
  void OnDisable() override { voiceBusy = false; }

  void Init(CarUserType userType);
  void SetSpineVisible(bool visible);
  void HideDriver();
  void SetSortingOrder(int order);
  void PlayEmotion(DinosaurEmotion emotion);
  // Only the first call pops the driver out; a later one only supplies a callback if the
  // first had none. Waits for Start when called earlier.
  void PopOut(const std::string& carName, PopDone onDone, bool playVoice);
  void OnRiseFinished();

  // True from the first PopOut on.
  bool hasPopped() const { return popStarted_; }

 private:
  Routine IdleLoop();
  Routine HappyVoice();
  Routine PopOutSteps();
  void StartIdle();
  void Report();
  void StartPopOut();
  SkeletonAnimationState* SpineState();

  bool started_ = false;
  bool popStarted_ = false;
  bool popReported_ = false;
  CallbackList::Id riseCallback_ = 0;
};

}  // namespace dino
