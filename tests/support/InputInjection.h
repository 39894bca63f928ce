#pragma once
// Finger and key injection for tests. Positions are screen pixels, origin bottom left.
// FingerDown/Move/Up only queue the change: it is applied in the next frame's input phase.
// Tap and PressBack step frames themselves.
#include "platform/object/World.h"

namespace dino::test {

void FingerDown(World& world, int index, float x, float y);
void FingerMove(World& world, int index, float x, float y);
void FingerUp(World& world, int index, float x, float y);
// Down, one frame, up, one frame: the tap has been raised when this returns.
void Tap(World& world, float x, float y, int index = 0);
// Back key down, one frame, key up (released in the next frame): BackPressed() reads true
// right after this returns.
void PressBack(World& world);

}  // namespace dino::test
