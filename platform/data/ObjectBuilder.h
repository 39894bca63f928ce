#pragma once
// Builds objects from scene and template nodes. Everything is checked while building;
// on any error nothing built is kept and one error names the file, the object path and
// the field.
#include <string>
#include <vector>

#include "platform/data/FieldContext.h"
#include "platform/data/Json.h"

namespace dino {

class World;
class GameObject;
class Transform;
struct Prefab;

class ObjectBuilder {
 public:
  ObjectBuilder(World& world, std::string file);
  ~ObjectBuilder();

  // Builds a list of nodes as staged roots; returns false (error logged unless quiet) on failure.
  bool BuildScene(const Json& nodes, std::vector<GameObject*>& roots, std::string* error = nullptr);
  // Builds one template as a staged object under parent; nullptr (error logged) on failure.
  GameObject* BuildPrefab(const Prefab& prefab, Transform* parent, std::string* error = nullptr);

  // Throws DataError; used by the above and by template validation.
  GameObject* BuildNode(const Json& node, Transform* parent, LoadContext& ctx, const std::string& parentPath,
                        std::vector<GameObject*>& scope);

 private:
  void ApplyNodeFields(GameObject& object, const Json& node, LoadContext& ctx, bool isOverride);
  void ApplyComponents(GameObject& object, const Json& list, LoadContext& ctx, bool isOverride);
  void RunFixups(LoadContext& ctx);

  World& world_;
  std::string file_;
  std::vector<GameObject*> built_;  // roots built so far, discarded on failure
};

// Resolves "Root/Child/Grandchild" against the roots of one file.
GameObject* ResolveInScope(const std::vector<GameObject*>& roots, std::string_view path);

}  // namespace dino
