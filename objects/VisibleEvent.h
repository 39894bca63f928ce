#pragma once
// Hands the visibility changes of its object's renderer to code elsewhere. Like the contact
// relay, each field holds one handler and assigning replaces it.
#include <functional>

#include "platform/object/World.h"

namespace dino {

class VisibleEvent : public Behaviour {
 public:
  std::function<void()> Event_BecameVisible;
  std::function<void()> Event_BecameInvisible;

  static VisibleEvent* GetOrAdd(GameObject* object);

  // True while the object goes away with its scene or the app quits: the renderers that
  // vanish then are not "leaving the view", and their handlers may point at objects
  // that go in the same sweep.
  static bool IsReleasing(const GameObject& object);

  void OnBecameVisible() override { Raise(Event_BecameVisible); }
  void OnBecameInvisible() override { Raise(Event_BecameInvisible); }
  void OnApplicationQuit() override { SetEnabled(false); }

 private:
  void Raise(const std::function<void()>& field);
};

}  // namespace dino
