#pragma once
// A floor that crumbles once cars have stood on it long enough: its box is a trigger that
// counts the car colliders on it (a car may bring several, each counted); while any is
// there the time adds up (kept, not reset, when they leave) and the road creaks; at
// brokenTime the box goes off and the pieces fall one by one, drawn over the cars.
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class BoxCollider2D;

class BrokenFloor : public Behaviour {
 public:
  float brokenTime = 3;  // seconds of occupancy before the floor breaks
  float timer = 0;
  int carCount = 0;
  Ref<BoxCollider2D> box;
  bool counting = false;

  static constexpr float kPieceGap = 0.1f;
  static constexpr int kFallingOrder = 50;  // falling pieces draw over the cars

  static void Describe(Fields<BrokenFloor>& f) { f.Add("brokenTime", &BrokenFloor::brokenTime); }

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

  bool IsBroken() const { return broken_; }

 private:
  void Break();
  bool broken_ = false;
};

}  // namespace dino
