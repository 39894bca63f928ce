#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Hooks.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace dino {

class World;
struct Scene;
struct TypeInfo;

// The argument of an operation called by name (animation events, "oncomplete" callbacks).
using MessageArg = std::variant<std::monostate, int, float, bool, std::string, class GameObject*>;

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  World& world() const { return *world_; }
  Transform& transform() const { return *transform_; }
  Scene* scene() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool IsDestroying() const { return destroying_; }

  // Adds a component; Awake and OnEnable run inside this call when the object is active.
  // (Defined in World.h.)
  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth first. Inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Calls the operation registered under this name on every component of the object.
  // Returns false when no component has it.
  bool SendMessage(std::string_view method, const MessageArg& arg = {});

 private:
  template <class T, class Fn>
  void VisitTree(bool includeInactive, Fn&& fn) const;
  Component* Attach(std::unique_ptr<Component> component, const TypeInfo& type);
  // Has activeInHierarchy worked out again for this object and its descendants (after a
  // change to its own flags or its parent). An object not known yet has none known below
  // it that came from it, so the walk stops there.
  void ForgetActive();

  World* world_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;  // set on root objects; children use their root's
  bool activeSelf_ = true;
  bool destroying_ = false;
  bool staged_ = false;  // built by a loader, not yet handed to the world
  enum class Known : uint8_t { Unknown, Active, Inactive };
  mutable Known activeInHierarchy_ = Known::Unknown;  // kept: most frames ask for it many times
  size_t worldIndex_ = 0;
  friend class World;
  friend class Transform;
};

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
  return out;
}

template <class T, class Fn>
void GameObject::VisitTree(bool includeInactive, Fn&& fn) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying())
      if (!fn(t)) return;
  for (Transform* child : transform_->children())
    child->gameObject().VisitTree<T>(includeInactive, fn);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitTree<T>(includeInactive, [&](T* t) {
    if (!found) found = t;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitTree<T>(includeInactive, [&](T* t) {
    out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace dino

