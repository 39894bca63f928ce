#pragma once
// Touches on named objects for tests: the object is found by path, its centre taken to the
// screen through the camera that shows it (its UI root's camera, or the deepest other
// camera that sees its layer), and fingers are injected there through the input system.
// Each helper steps the frames it needs; the reports have been raised when it returns.
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/object/World.h"

namespace dino::test {

// Screen pixels (origin bottom left) of the object's centre; nullopt (with a test failure
// message on stderr) when no camera shows it.
std::optional<glm::vec2> ScreenPointOf(World& world, GameObject& object);
std::optional<glm::vec2> ScreenPointOf(World& world, const std::string& path);

// Down, a frame, up, a frame. False when the object or its screen point is missing.
bool ClickObject(World& world, const std::string& path, int finger = 0);
bool ClickObject(World& world, GameObject* object, int finger = 0);
// Down and a frame; the finger stays held (lift it with test::FingerUp).
bool PressObject(World& world, const std::string& path, int finger = 0);
// Down on the object, moves over `steps` frames by deltaPixels in all, up, a frame.
bool DragObject(World& world, const std::string& path, glm::vec2 deltaPixels, int steps = 4, int finger = 0);

}  // namespace dino::test
