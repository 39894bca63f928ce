#pragma once
// What MgrTool needs of the touch-gesture facility and the tweening package.
#include <glm/vec3.hpp>

namespace dino {

class World;
class GameObject;

// Switches the scene's touch-gesture object on or off when it exists and is not already so.
void SetGesturesEnabled(World& world, bool enabled);
// A relative move of the object on the y axis with the tweening package.
void MoveShakerBy(GameObject* object, float dy, float time, const char* easeType);
// A move back to a local position with the tweening package.
void MoveShakerTo(GameObject* object, const glm::vec3& localPosition, float time, const char* easeType);

}  // namespace dino
