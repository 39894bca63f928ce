/*
 * Passes test touches and the back key to the input system that InstallInput returns for the
 * world. Tap and PressBack put a frame between press and release, so that the two are never queued
 * for the same input phase.
 */
#include "support/InputInjection.h"

#include "platform/input/InputSystem.h"
#include "support/TestWorld.h"

namespace dino::test {

void FingerDown(World& world, int index, float x, float y) { InstallInput(world).InjectFingerDown(index, {x, y}); }
void FingerMove(World& world, int index, float x, float y) { InstallInput(world).InjectFingerMove(index, {x, y}); }
void FingerUp(World& world, int index, float x, float y) { InstallInput(world).InjectFingerUp(index, {x, y}); }

void Tap(World& world, float x, float y, int index) {
  FingerDown(world, index, x, y);
  world.Frame(TestWorld::kFrame);
  FingerUp(world, index, x, y);
  world.Frame(TestWorld::kFrame);
}

void PressBack(World& world) {
  InputSystem& input = InstallInput(world);
  input.InjectKey(SDL_SCANCODE_AC_BACK, true);
  world.Frame(TestWorld::kFrame);
  // Queued after the frame, so this release cannot cancel the press that frame has just applied.
  input.InjectKey(SDL_SCANCODE_AC_BACK, false);
}

}  // namespace dino::test
