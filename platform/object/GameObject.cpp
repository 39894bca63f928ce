/*
 * Owns an object's components, works out whether it is active, and dispatches messages by name.
 * Activity is cached per object and computed on demand up the parent chain; SetActive clears the
 * cache downwards, then lets the world react.
 */
#include "platform/object/GameObject.h"

#include "platform/object/World.h"

namespace dino {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world) {}

GameObject::~GameObject() {
  // Components go first, in reverse attach order, the transform last.
  while (!components_.empty()) components_.pop_back();
}

// Climbs to the root, since a child's own scene_ is not kept up.
Scene* GameObject::scene() const {
  const Transform* t = transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject().scene_;
}

bool GameObject::activeInHierarchy() const {
  if (activeInHierarchy_ == Known::Unknown) {
    const Transform* parent = transform_->parent();
    // The object's own flags come first, so one switched off itself is known inactive without
    // asking its parent. That answer stays right whatever the parent does.
    const bool active = activeSelf_ && !staged_ && (!parent || parent->gameObject().activeInHierarchy());
    activeInHierarchy_ = active ? Known::Active : Known::Inactive;
  }
  return activeInHierarchy_ == Known::Active;
}

void GameObject::ForgetActive() {
  if (activeInHierarchy_ == Known::Unknown) return;
  activeInHierarchy_ = Known::Unknown;
  for (Transform* child : transform_->children()) child->gameObject().ForgetActive();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag changes, because the world needs the old state to tell whether anything
  // really switched.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  ForgetActive();
  world_->OnActiveChanged(*this, was);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("component type '" + type.name + "' cannot be created by name");
    return nullptr;
  }
  return Attach(type.create(), type);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
  if (destroying_) {
    Log::Warning("component '" + type.name + "' not added: '" + name + "' is being destroyed");
    return nullptr;
  }
  // Owner, type and hooks must be in place before AfterAddComponent, as Awake and OnEnable can run
  // inside it and use them.
  component->gameObject_ = this;
  component->type_ = &type;
  component->hooks_ = type.hooks;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  world_->AfterAddComponent(*raw);
  return raw;
}

bool GameObject::SendMessage(std::string_view method, const MessageArg& arg) {
  bool handled = false;
  // Index loop: a receiver may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsDestroying()) continue;
    const MethodInfo* m = c->Type().fields.FindMethod(method);
    if (!m) continue;
    // Set before the call, so a receiver that throws still counts as handled and later components
    // still get the message.
    handled = true;
    try {
      m->call(c, arg);
    } catch (const std::exception& e) {
      Log::Exception(c->TypeName() + "." + std::string(method) + " on '" + name + "': " + e.what());
    }
  }
  return handled;
}

}  // namespace dino
