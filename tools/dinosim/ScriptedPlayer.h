#pragma once
// The scripted player of the headless runs: finger 0 held on the side of its car where the
// enemy is (right when there is none), and a tap to jump when the car has been stuck for a
// moment. It acts through the input system, as a child's finger would, one call a frame,
// before the frame.
#include <glm/vec2.hpp>

#include "platform/object/Ref.h"

namespace dino {

class CarClass;
class FightSceneManager;
class GameObject;
class World;

class ScriptedPlayer {
 public:
  static constexpr float kReach = 160;        // pixels beside the car: off its body
  static constexpr float kAbove = 80;
  static constexpr double kStuckAfter = 1.0;  // game seconds pushing without moving
  static constexpr float kStuckSpeed = 0.4f;  // units per second

  // One frame of play with these cars; the finger is lifted while the input is locked or the
  // car is out or missing.
  void Drive(World& world, CarClass* car, CarClass* enemy);
  // One frame of play in a match scene: the flow's cars of the running round.
  void Drive(World& world, FightSceneManager* flow);
  // Lifts a held finger.
  void Lift(World& world);

  // The round's car of that name under the flow's car parent ("Player", "Enemy"), not one on
  // its way out.
  static CarClass* MatchCar(FightSceneManager& flow, const char* name);

 private:
  // A round's car, its CarClass looked up again only when the name finds another object.
  struct KnownCar {
    Ref<GameObject> object;
    Ref<CarClass> car;
    CarClass* Find(FightSceneManager& flow, const char* name);
  };
  static GameObject* MatchCarObject(FightSceneManager& flow, const char* name);

  KnownCar player_, enemy_;
  bool holding_ = false;
  int heldDir_ = 0;
  glm::vec2 at_{0, 0};
  double stuckFor_ = 0;
  int tapStep_ = 0;  // 0 none; 1 put down; 2 lift (the tap)
};

}  // namespace dino
