/*
 * Lets the children of an object fall in groups, with a wait between groups and optional callbacks
 * per piece and at the end.
 */
#include "objects/PieceWave.h"

#include <vector>

#include "platform/physics/Rigidbody2D.h"

namespace dino {

void DropPiece(GameObject& piece) {
  if (!piece.GetComponent<Rigidbody2D>()) piece.AddComponent<Rigidbody2D>();
}

Routine BreakPieces(Ref<Transform> parent, PieceWave wave) {
  if (!parent) co_return;
  // Taken once: a piece that falls may be reparented or destroyed by what it lands in.
  std::vector<Ref<GameObject>> pieces;
  for (Transform* child : parent->children()) pieces.emplace_back(&child->gameObject());
  // A count of 0 or less becomes 1, else the loop would never advance. Five pieces at 2 per step
  // fall as 2, 2, 1 with two waits.
  const size_t perStep = wave.perStep > 0 ? static_cast<size_t>(wave.perStep) : 1;
  for (size_t i = 0; i < pieces.size(); i += perStep) {
    if (i > 0) {
      if (wave.everyPhysicsStep)
        co_await PhysicsStep();
      else
        co_await Seconds(wave.pause);
    }
    for (size_t k = i; k < i + perStep && k < pieces.size(); ++k) {
      GameObject* piece = pieces[k].Get();
      if (!piece || piece->IsDestroying()) continue;
      DropPiece(*piece);
      if (wave.onPiece) wave.onPiece(*piece);
    }
  }
  // Also called when there were no children.
  if (wave.onDone) wave.onDone();
}

}  // namespace dino
