/*
 * Moves the camera in LateUpdate, either along a glide started by MoveTo or after the cars'
 * midpoint; a running glide takes the whole step, so following waits until it ends. Following
 * needs ReGetMembers to have run, since that fills the car list and fixes the offset. The glide's
 * target also sets the centre of the follow band.
 */
#include "match/MyCameraFollow.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "match/CarClass.h"

namespace dino {

MyCameraFollow* MyCameraFollow::Instance() {
  World* w = World::Current();
  return w ? w->Statics<MyCameraFollowStatics>().instance.Get() : nullptr;
}

MyCameraFollow* MyCameraFollow::Require(const char* caller) {
  MyCameraFollow* camera = Instance();
  if (!camera) Log::Error(std::string(caller) + ": no MyCameraFollow in the scene; skipped");
  return camera;
}

// The first camera to wake takes the slot; a later one leaves it alone.
void MyCameraFollow::Awake() {
  auto& slot = world().Statics<MyCameraFollowStatics>().instance;
  if (!slot) slot = this;
}

// Only the registered one clears the slot: a stray second camera going must not leave the
// scene without its instance.
void MyCameraFollow::OnDestroy() {
  auto& slot = world().Statics<MyCameraFollowStatics>().instance;
  if (slot == this) slot.Reset();
}

void MyCameraFollow::MoveTo(float x, float y, std::function<void()> done) {
  moveTarget = {x, y};
  onArrived = std::move(done);
  isMovingTo = true;
}

void MyCameraFollow::Update() {
  if (isReGetMember) ReGetMembers();
}

// The offset is measured here once, so the camera keeps its distance to the cars: camera x 3 with
// cars at -4 and 6 (midpoint 1) gives 2, and a midpoint of 5 then asks for x 7.
void MyCameraFollow::ReGetMembers() {
  isReGetMember = false;
  members.clear();
  if (GameObject* parent = cars.Get())
    for (CarClass* car : parent->GetComponentsInChildren<CarClass>(false)) members.emplace_back(car);
  float left = 0, right = 0;
  if (!SortedMembers(left, right)) return;
  followOffset = transform().position().x - (left + right) / 2;
}

// Dead references go first, because the sort and the two ends read each car's transform. left and
// right are set only when it returns true.
bool MyCameraFollow::SortedMembers(float& left, float& right) {
  std::erase_if(members, [](const Ref<CarClass>& car) { return !car; });
  if (members.empty()) return false;
  if (members.size() > 1)
    std::stable_sort(members.begin(), members.end(), [](const Ref<CarClass>& a, const Ref<CarClass>& b) {
      return a->transform().position().x < b->transform().position().x;
    });
  left = members.front()->transform().position().x;
  right = members.back()->transform().position().x;
  return true;
}

void MyCameraFollow::LateUpdate() {
  const glm::vec3 cam = transform().position();
  const float dt = world().time().deltaTime;
  if (isMovingTo) {
    if (glm::distance(moveTarget, glm::vec2(cam.x, cam.y)) <= 0.1f) {
      transform().SetPosition({moveTarget.x, moveTarget.y, cam.z});
      isMovingTo = false;
      if (onArrived) {
        auto done = onArrived;  // the callback may start the next glide
        done();
      }
    } else {
      // Covers a share of the remaining distance, 4% at a dt of 0.02; the cap at 1 keeps a long
      // frame from overshooting.
      const float t = std::min(2 * dt, 1.0f);
      transform().SetPosition({glm::mix(cam.x, moveTarget.x, t), glm::mix(cam.y, moveTarget.y, t), cam.z});
    }
    return;
  }
  float left = 0, right = 0;
  if (!SortedMembers(left, right)) return;
  const float desired = followOffset + (left + right) / 2;
  // With a target x of 40 and the default limits the band is 24 to 56, so a desired x of 60 is cut
  // to 56.
  const float lo = moveTarget.x + minMoveNum;
  const float hi = moveTarget.x + maxMoveNum;
  float goal;
  if (desired < lo)
    goal = lo;
  else if (desired > hi)
    goal = hi;
  else if (desired > lo && desired < hi)
    goal = desired;
  else
    return;  // exactly on an edge of the band: stay
  transform().SetPosition({glm::mix(cam.x, goal, std::min(dt, 1.0f)), cam.y, cam.z});
}

void MyCameraFollow::Shake() {
  // A shake that starts while one runs keeps the first one's y, so the camera comes back
  // to where it was before any shaking.
  if (!IsShaking()) shakeBaseY_ = transform().position().y;
  StartRoutine(ShakeRoutine(), "ShakeRoutine", RoutineStart::ReplaceByName);
}

// Waits for a physics step before each offset, ends once more than 0.8 s have passed, then puts
// only y back.
Routine MyCameraFollow::ShakeRoutine() {
  const double start = world().time().time;
  while (true) {
    co_await PhysicsStep();
    if (world().time().time > start + 0.8) break;
    glm::vec2 offset = world().random().InsideUnitCircle() * shakeForce;
    transform().Translate({offset.x, offset.y * 0.5f, 0});
  }
  glm::vec3 p = transform().position();
  transform().SetPosition({p.x, shakeBaseY_, p.z});
}

}  // namespace dino
