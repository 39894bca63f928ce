#pragma once
// The match camera: glides from one arena panel to the next between rounds, keeps the cars
// in view inside a band around the arena, and shakes on request. Moves only x and y.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/object/World.h"

namespace dino {

class CarClass;

class MyCameraFollow : public Behaviour {
 public:
  bool isReGetMember = false;  // re-read the followed cars at the next frame
  Ref<GameObject> cars;        // parent under which the cars live
  float minMoveNum = -16;      // the follow band around the arena's x
  float maxMoveNum = 16;
  float shakeForce = 0;        // radius of a shake's random steps
  std::vector<Ref<CarClass>> members;
  float followOffset = 0;      // camera x minus the cars' midpoint at the last re-read
  bool isMovingTo = false;
  std::function<void()> onArrived;
  glm::vec2 moveTarget{0, 0};  // the last glide's target; its x is the band's centre

  static void Describe(Fields<MyCameraFollow>& f) {
    f.Add("cars", &MyCameraFollow::cars)
        .Add("minMoveNum", &MyCameraFollow::minMoveNum)
        .Add("maxMoveNum", &MyCameraFollow::maxMoveNum)
        .Add("shakeForce", &MyCameraFollow::shakeForce);
  }

  // The scene's instance, or nullptr.
  static MyCameraFollow* Instance();
  // The instance for a caller that needs one; logs an error naming the caller when absent.
  static MyCameraFollow* Require(const char* caller);

  void MoveTo(float x, float y, std::function<void()> done);
  void Shake();
  bool IsShaking() const { return IsRoutineRunning("ShakeRoutine"); }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void ReGetMembers();
  // Drops cars that are gone and sorts the rest by x; false when none is left.
  bool SortedMembers(float& left, float& right);
  Routine ShakeRoutine();
  float shakeBaseY_ = 0;  // the y before the first of overlapping shakes
};

struct MyCameraFollowStatics {
  Ref<MyCameraFollow> instance;
};

}  // namespace dino
