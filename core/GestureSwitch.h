#pragma once
// What MgrTool needs of the touch-gesture facility and the tweening package.
namespace dino {

class World;
class GameObject;

// Switches the scene's touch-gesture object on or off when it exists and is not already so.
void SetGesturesEnabled(World& world, bool enabled);
// A relative move of the object on the y axis with the tweening package.
void MoveShakerBy(GameObject* object, float dy, float time, const char* easeType);

}  // namespace dino
