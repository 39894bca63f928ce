#pragma once
// A coin, gold piece or red packet that flies to the car that took it in `flyTime` seconds
// (up first, then down onto the car), with its sound, and cheers the driver on arrival.
// Added at run time to a prop bubble's picture (`isProp`: the bubble goes with it) or
// placed on a stand-alone pickup that a car collects by touching it.
#include <glm/vec2.hpp>

#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/FrameAnimator.h"

namespace dino {

class CoinActive : public Behaviour {
 public:
  bool isGold = false;       // drawn by a mesh renderer
  bool isRedpacket = false;  // banknote sounds instead of the coin sound
  bool isProp = false;       // inside a bubble, which is destroyed with it
  Ref<FrameAnimator> animator;
  Ref<GameObject> targetCar;
  bool collected = false;
  glm::vec2 velocity{0, 0};
  float flyTime = 0.8f;

  static constexpr float kRiseSpeed = 30;   // vertical speed at the start of the flight
  static constexpr int kLandingOrder = 28;  // sorting order for the way down

  static void Describe(Fields<CoinActive>& f);

  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void CollectCoin(GameObject* car);

 private:
  Routine FlyToCar();
  void SetLandingOrder();
  // The pickup, or with isProp its bubble.
  GameObject* Holder();
};

}  // namespace dino
