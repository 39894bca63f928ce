#pragma once
// Where a path key of a template instance points inside the built template: "A/B" is an
// object, "A/B/Type" or "A/B/Type[i]" a component, "A[i]" the i-th child named A (the full
// rules are in PrefabLoader.h).
#include <optional>
#include <string>
#include <string_view>

namespace dino {

class GameObject;
class Component;
class TypeRegistry;

struct OverrideTarget {
  GameObject* object = nullptr;     // the object named, or the one holding the component
  Component* component = nullptr;  // set when the path names a component
};

// Resolves path below root. On failure returns nullopt and sets why ("has no object 'A/B'",
// "has no component 'A/Type[1]'", ...) naming the path up to the step that leads nowhere,
// after shownPrefix (where root itself is, for the message).
std::optional<OverrideTarget> ResolveOverridePath(GameObject& root, std::string_view path, const TypeRegistry& types,
                                                  std::string_view shownPrefix, std::string& why);

}  // namespace dino
