#pragma once
namespace dino {

class World;
class GameObject;
class Transform;

// Copies a live object tree field by field as staged objects; references inside the
// copied tree point at the copies, references outside it stay.
GameObject* CloneTree(World& world, GameObject& original, Transform* parent, bool worldPositionStays);

}  // namespace dino
