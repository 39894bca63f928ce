/*
 * Turns the positions of two cars into events of one finger, at most one step per Drive call. The
 * flow overload finds the cars by name and passes them to the other overload, which holds the
 * finger beside the car and keeps its state between frames. A jump is spread over successive
 * calls: lift, down, up, then hold again.
 */
#include "tools/dinosim/ScriptedPlayer.h"

#include <cmath>

#include "match/CarClass.h"
#include "match/FightSceneManager.h"
#include "match/UserControlManager.h"
#include "platform/input/InputSystem.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"

namespace dino {

GameObject* ScriptedPlayer::MatchCarObject(FightSceneManager& flow, const char* name) {
  GameObject* cars = flow.carBase.Get();
  if (!cars) return nullptr;
  for (Transform* child : cars->transform().children()) {
    GameObject& car = child->gameObject();
    // The name alone does not decide: a car that is inactive or being destroyed is passed over,
    // and the search goes on to later children.
    if (car.name == name && !car.IsDestroying() && car.activeInHierarchy()) return &car;
  }
  return nullptr;
}

CarClass* ScriptedPlayer::MatchCar(FightSceneManager& flow, const char* name) {
  GameObject* car = MatchCarObject(flow, name);
  return car ? car->GetComponent<CarClass>() : nullptr;
}

CarClass* ScriptedPlayer::KnownCar::Find(FightSceneManager& flow, const char* name) {
  GameObject* found = MatchCarObject(flow, name);
  if (!found) return nullptr;
  if (object.Get() != found || !car) {
    object = found;
    car = found->GetComponent<CarClass>();
  }
  return car.Get();
}

void ScriptedPlayer::Drive(World& world, FightSceneManager* flow) {
  Drive(world, flow ? player_.Find(*flow, "Player") : nullptr, flow ? enemy_.Find(*flow, "Enemy") : nullptr);
}

void ScriptedPlayer::Lift(World& world) {
  if (holding_) InstallInput(world).InjectFingerUp(0, at_);
  holding_ = false;
}

void ScriptedPlayer::Drive(World& world, CarClass* car, CarClass* enemy) {
  InputSystem& input = InstallInput(world);
  UserControlManager* control = UserControlManager::Instance();
  Camera* camera = Camera::Main(world);
  if (!car || !camera || !control || control->isLockMove || !car->isAlive || car->carState == CarState::over) {
    Lift(world);
    stuckFor_ = 0;
    tapStep_ = 0;
    return;
  }
  const glm::vec3 carPos = car->transform().position();
  // An enemy at exactly the same x counts as being on the right.
  const int dir = enemy ? (enemy->transform().position().x >= carPos.x ? 1 : -1) : 1;
  const glm::vec3 screen = camera->WorldToScreenPoint(carPos);
  // For a car at screen x 600 with the enemy to its left, the finger goes to 600 - 160 = 440.
  const glm::vec2 point{screen.x + dir * kReach, screen.y + kAbove};

  if (tapStep_ == 1) {  // down for the tap (it drives that way for a frame)
    at_ = point;
    input.InjectFingerDown(0, at_);
    tapStep_ = 2;
    return;
  }
  if (tapStep_ == 2) {  // up: the tap jumps; the next frame holds again
    input.InjectFingerUp(0, at_);
    tapStep_ = 0;
    stuckFor_ = 0;
    return;
  }
  if (holding_ && dir != heldDir_) {  // the enemy got past: put the finger down anew
    Lift(world);
    return;
  }
  if (!holding_) {
    at_ = point;
    heldDir_ = dir;
    input.InjectFingerDown(0, at_);
    holding_ = true;
    return;
  }
  const float speed = car->mRigid ? std::abs(car->mRigid->velocity().x) : 0.f;
  // One frame at or above kStuckSpeed clears the count, so only unbroken slowness adds up: about
  // 60 frames of 1/60 second. A car without a body counts as standing still.
  stuckFor_ = speed < kStuckSpeed ? stuckFor_ + world.time().unscaledDeltaTime : 0;
  if (stuckFor_ >= kStuckAfter) {
    Lift(world);
    tapStep_ = 1;
  }
}

}  // namespace dino
