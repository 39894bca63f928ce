#pragma once
#include <string>
#include <vector>

#include "platform/object/Object.h"
#include "platform/object/Ref.h"

namespace dino {

class GameObject;
class Transform;
class World;
struct TypeInfo;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;
  const TypeInfo& Type() const { return *type_; }
  uint32_t Hooks() const { return hooks_; }
  const std::string& TypeName() const;

  template <class T>
  T* GetComponent() const;

  // True once Destroy was asked for (it takes effect at the end of the frame).
  bool IsDestroying() const { return destroying_; }

 private:
  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint32_t hooks_ = 0;
  bool destroying_ = false;
  bool awoken_ = false;
  friend class GameObject;
  friend class World;
};

}  // namespace dino
