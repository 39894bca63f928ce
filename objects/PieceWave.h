#pragma once
// How a breakable floor falls apart: its pieces (children with colliders, no bodies) are
// given bodies in child order, a few per step, so they drop in a visible wave.
#include <functional>

#include "platform/object/World.h"

namespace dino {

struct PieceWave {
  int perStep = 1;              // pieces let go together
  float pause = 0.1f;           // seconds between steps; ignored with everyPhysicsStep
  bool everyPhysicsStep = false;
  std::function<void(GameObject&)> onPiece;  // extra work per piece
  std::function<void()> onDone;              // after the last piece
};

// Gives the piece a body of the default mass and gravity (one it already has is kept), so
// it falls.
void DropPiece(GameObject& piece);

// The wave over the children of `parent`, as a timed sequence of the caller. Children that
// go away meanwhile are skipped.
Routine BreakPieces(Ref<Transform> parent, PieceWave wave);

}  // namespace dino
