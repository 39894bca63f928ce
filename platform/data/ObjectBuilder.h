#pragma once
// Builds objects from scene and template nodes, applying template instances' changes (see
// PrefabLoader.h for the keys). Everything is checked while building; on any error nothing
// built is kept and one error names the file, the object path and the field.
#include <string>
#include <vector>

#include "platform/data/FieldContext.h"
#include "platform/data/Json.h"

namespace dino {

class World;
class GameObject;
class Component;
class Transform;
struct Prefab;
struct OverrideTarget;

class ObjectBuilder {
 public:
  ObjectBuilder(World& world, std::string file);
  ~ObjectBuilder();

  // Builds a list of nodes as staged roots; returns false (error logged unless given) on failure.
  bool BuildScene(const Json& nodes, std::vector<GameObject*>& roots, std::string* error = nullptr);
  // Builds one template as a staged object under parent; nullptr (error logged unless given) on failure.
  GameObject* BuildPrefab(const Prefab& prefab, Transform* parent, std::string* error = nullptr);

 private:
  struct Edit;

  // Throw DataError.
  GameObject* BuildNode(const Json& node, Transform* parent, LoadContext& ctx, const std::string& parentPath,
                        std::vector<GameObject*>& scope);
  GameObject* BuildInstance(const Json& node, const Json& templatePath, Transform* parent, LoadContext& ctx,
                            const std::string& parentPath, std::vector<GameObject*>& scope);
  std::shared_ptr<const Prefab> LoadTemplate(const std::string& path, LoadContext& ctx);
  void PlanEdits(GameObject& at, const Json& changes, const std::string& prefix, LoadContext& ctx,
                 const std::string& templatePath, std::vector<Edit>& edits);
  void ApplyObjectChanges(GameObject& object, const Json& changes, LoadContext& ctx, const std::string& path,
                          std::vector<GameObject*>& scope);
  void ApplyNodeFields(GameObject& object, const Json& node, LoadContext& ctx, bool allowPaths);
  void ApplyComponents(GameObject& object, const Json& list, LoadContext& ctx, bool isOverride);
  void LoadComponentFields(Component& component, const Json& entry, LoadContext& ctx, const std::string& label);
  void RunFixups(LoadContext& ctx);
  // Runs one whole build: counts it in the world's load state, turns every failure into one
  // error and drops what was built.
  template <class Fn>
  bool Guarded(LoadContext& ctx, std::string* error, Fn&& build);

  World& world_;
  std::string file_;
  std::vector<GameObject*> built_;  // roots built so far, discarded on failure
};

// Resolves "Root/Child/Grandchild" against the roots of one file.
GameObject* ResolveInScope(const std::vector<GameObject*>& roots, std::string_view path);

}  // namespace dino
