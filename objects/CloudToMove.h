#pragma once
// A cloud drifting along its own x axis at a speed drawn once: back and forth between two
// bounds of its local x (PingPong), or on without bounds (Reposition). It moves one physics
// step's length a frame, so its speed follows the frame rate.
#include "objects/MoveType.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class CloudToMove : public Behaviour {
 public:
  MoveType type = MoveType::PingPong;  // "moveType" in files
  float speedMin = 0, speedMax = 0;
  float minX = 0, maxX = 0;
  float speed = 0;

  static void Describe(Fields<CloudToMove>& f);

  void Start() override;
  void Update() override;
};

}  // namespace dino
