/*
 * These accessors dereference owner and type pointers that are still null in a component's
 * constructor; attaching fills them in.
 */
#include "platform/object/Component.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"

namespace dino {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::TypeName() const { return type_->name; }

}  // namespace dino
