#pragma once
// What field codecs need while loading from a file or copying a live object.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/DataError.h"

namespace dino {

class World;
class GameObject;
class Component;

struct LoadContext {
  World* world = nullptr;
  std::string file;        // the scene or template file being read
  std::string objectPath;  // path of the object being read, for messages
  std::string field;       // field being read, for messages
  // Resolves a path written in the file ("Root/Child") to an object built from it.
  std::function<GameObject*(std::string_view path)> resolve;
  // References are bound once the whole tree exists.
  std::vector<std::function<void()>> fixups;

  [[noreturn]] void Fail(std::string_view what) const;
  std::string Where() const;
  // Resolves path once the tree exists and hands the object to bind (never null; a path
  // that leads nowhere fails with this field's location).
  void DeferResolve(std::string path, std::function<void(GameObject&, const LoadContext& where)> bind);
};

struct CloneContext {
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;

  GameObject* Remap(GameObject* original) const {
    auto it = objects.find(original);
    return it == objects.end() ? original : it->second;
  }
  Component* Remap(Component* original) const {
    auto it = components.find(original);
    return it == components.end() ? original : it->second;
  }
};

}  // namespace dino
