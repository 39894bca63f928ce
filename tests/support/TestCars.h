#pragma once
// Bare cars for trigger and camera tests: a body tagged "Car" whose collider sits on a
// child ("Body", also tagged "Car"), as in the car templates, and a CarClass on the root.
#include <string>

#include "match/CarClass.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

namespace dino::test {

inline CarClass* MakeTestCar(World& world, const std::string& name, glm::vec2 at, GameObject* parent = nullptr) {
  GameObject* root = world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  root->tag = "Car";
  root->transform().SetPosition({at.x, at.y, 0});
  auto* body = root->AddComponent<Rigidbody2D>();
  GameObject* shell = world.CreateGameObject("Body", &root->transform());
  shell->tag = "Car";
  shell->AddComponent<BoxCollider2D>()->SetSize({3.2f, 1.6f});
  auto* car = root->AddComponent<CarClass>();
  car->mRigid = body;
  car->startPosition = root->transform().position();
  car->isTeach = false;
  return car;
}

}  // namespace dino::test
