#include "platform/data/ObjectBuilder.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/data/Prefab.h"
#include "platform/object/World.h"

namespace dino {

namespace {
constexpr int kMaxTemplateDepth = 16;

const char* const kNodeKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                 "components", "children", "template", "comment"};

bool IsNodeKey(const std::string& key) {
  for (const char* k : kNodeKeys)
    if (key == k) return true;
  return false;
}
}  // namespace

GameObject* ResolveInScope(const std::vector<GameObject*>& roots, std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (GameObject* r : roots) {
    if (!r || r->name != rootName) continue;
    if (slash == std::string_view::npos) return r;
    if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

ObjectBuilder::ObjectBuilder(World& world, std::string file) : world_(world), file_(std::move(file)) {}
ObjectBuilder::~ObjectBuilder() = default;

void ObjectBuilder::RunFixups(LoadContext& ctx) {
  auto fixups = std::move(ctx.fixups);
  ctx.fixups.clear();
  for (auto& f : fixups) f();
}

bool ObjectBuilder::BuildScene(const Json& nodes, std::vector<GameObject*>& roots, std::string* error) {
  LoadContext ctx;
  ctx.world = &world_;
  ctx.file = file_;
  std::vector<GameObject*> scope;
  ctx.resolve = [&scope](std::string_view path) { return ResolveInScope(scope, path); };
  try {
    if (!nodes.is_array()) ctx.Fail("expected a list of objects");
    for (size_t i = 0; i < nodes.size(); ++i) {
      GameObject* root = BuildNode(nodes[i], nullptr, ctx, "", scope);
      scope.push_back(root);
      built_.push_back(root);
    }
    RunFixups(ctx);
  } catch (const DataError& e) {
    if (error) *error = e.what();
    else Log::Error(e.what());
    world_.DiscardStaged(built_);
    built_.clear();
    return false;
  }
  roots = built_;
  built_.clear();
  return true;
}

GameObject* ObjectBuilder::BuildPrefab(const Prefab& prefab, Transform* parent, std::string* error) {
  LoadContext ctx;
  ctx.world = &world_;
  ctx.file = prefab.file;
  std::vector<GameObject*> scope;
  ctx.resolve = [&scope](std::string_view path) { return ResolveInScope(scope, path); };
  try {
    GameObject* root = BuildNode(prefab.root, parent, ctx, "", scope);
    built_.push_back(root);
    scope.push_back(root);
    RunFixups(ctx);
    built_.clear();
    return root;
  } catch (const DataError& e) {
    if (error) *error = e.what();
    else Log::Error(e.what());
    world_.DiscardStaged(built_);
    built_.clear();
    return nullptr;
  }
}

GameObject* ObjectBuilder::BuildNode(const Json& node, Transform* parent, LoadContext& ctx,
                                     const std::string& parentPath, std::vector<GameObject*>& scope) {
  if (!node.is_object()) ctx.Fail("expected an object node");
  std::string savedPath = ctx.objectPath;
  std::string savedField = ctx.field;
  ctx.field.clear();
  GameObject* object = nullptr;

  if (node.contains("template")) {
    const Json& t = node["template"];
    ctx.field = "template";
    if (!t.is_string()) ctx.Fail("expected a template path");
    std::string path = t.get<std::string>();
    if (world_.builderDepth >= kMaxTemplateDepth) ctx.Fail("templates nest too deep (does '" + path + "' include itself?)");
    auto prefab = world_.Assets().Load<Prefab>(path);
    if (!prefab) ctx.Fail("missing template '" + path + "'");
    // The template's own references resolve inside the template.
    LoadContext inner;
    inner.world = &world_;
    inner.file = prefab->file;
    std::vector<GameObject*> innerScope;
    inner.resolve = [&innerScope](std::string_view p) { return ResolveInScope(innerScope, p); };
    ++world_.builderDepth;
    try {
      object = BuildNode(prefab->root, parent, inner, "", innerScope);
      innerScope.push_back(object);
      RunFixups(inner);
    } catch (...) {
      --world_.builderDepth;
      if (object) world_.DiscardStaged({object});
      throw;
    }
    --world_.builderDepth;
    ctx.field.clear();
    try {
      ApplyNodeFields(*object, node, ctx, true);
      ctx.objectPath = parentPath.empty() ? object->name : parentPath + "/" + object->name;
      if (node.contains("components")) ApplyComponents(*object, node["components"], ctx, true);
    } catch (...) {
      world_.DiscardStaged({object});
      throw;
    }
  } else {
    std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "GameObject";
    object = world_.CreateStaged(name, parent);
    try {
      ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
      ApplyNodeFields(*object, node, ctx, false);
      if (node.contains("components")) ApplyComponents(*object, node["components"], ctx, false);
    } catch (...) {
      world_.DiscardStaged({object});
      throw;
    }
  }

  std::string path = parentPath.empty() ? object->name : parentPath + "/" + object->name;
  ctx.objectPath = path;
  if (node.contains("children")) {
    const Json& children = node["children"];
    ctx.field = "children";
    try {
      if (!children.is_array()) ctx.Fail("expected a list of objects");
      ctx.field.clear();
      for (size_t i = 0; i < children.size(); ++i) BuildNode(children[i], &object->transform(), ctx, path, scope);
    } catch (...) {
      world_.DiscardStaged({object});
      throw;
    }
  }
  ctx.objectPath = savedPath;
  ctx.field = savedField;
  return object;
}

void ObjectBuilder::ApplyNodeFields(GameObject& object, const Json& node, LoadContext& ctx, bool isOverride) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    ctx.field = key;
    if (!IsNodeKey(key)) ctx.Fail("unknown field");
    if (key == "name") {
      if (!v.is_string()) ctx.Fail("expected a string");
      object.name = v.get<std::string>();
    } else if (key == "tag") {
      if (!v.is_string()) ctx.Fail("expected a string");
      object.tag = v.get<std::string>();
    } else if (key == "layer") {
      if (v.is_string()) {
        int layer = world_.Layers().NameToLayer(v.get<std::string>());
        if (layer < 0) ctx.Fail("unknown layer '" + v.get<std::string>() + "'");
        object.layer = layer;
      } else if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < 32) {
        object.layer = v.get<int>();
      } else {
        ctx.Fail("expected a layer name or 0..31");
      }
    } else if (key == "active") {
      if (!v.is_boolean()) ctx.Fail("expected true or false");
      object.SetActive(v.get<bool>());
    } else if (key == "position") {
      glm::vec3 p{0, 0, 0};
      FieldCodec<glm::vec3>::Load(p, v, ctx);
      object.transform().SetLocalPosition(p);
    } else if (key == "rotation") {
      // A number is a turn about z in degrees; a list is Euler angles in degrees.
      glm::vec3 e{0, 0, 0};
      if (v.is_number())
        e.z = v.get<float>();
      else
        FieldCodec<glm::vec3>::Load(e, v, ctx);
      object.transform().SetLocalEulerAngles(e);
    } else if (key == "scale") {
      glm::vec3 s{1, 1, 1};
      if (v.is_number()) {
        float f = v.get<float>();
        s = {f, f, f};
      } else {
        s.z = 1;
        LoadFloats(&s.x, 3, 2, v, ctx, "xyz");
      }
      object.transform().SetLocalScale(s);
    }
  }
  ctx.field.clear();
  (void)isOverride;
}

void ObjectBuilder::ApplyComponents(GameObject& object, const Json& list, LoadContext& ctx, bool isOverride) {
  ctx.field = "components";
  if (!list.is_array()) ctx.Fail("expected a list of components");
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    ctx.field = "components[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
      ctx.Fail("expected {\"type\": name, fields...}");
    std::string typeName = entry["type"].get<std::string>();
    const TypeInfo* type = world_.Types().Find(typeName);
    if (!type) ctx.Fail("unknown component type '" + typeName + "'");
    Component* component = nullptr;
    if (isOverride) {
      // Overrides change the first component of that kind on the template's root, or add one.
      for (auto& c : object.Components())
        if (&c->Type() == type) {
          component = c.get();
          break;
        }
    }
    if (!component) {
      if (!type->create) ctx.Fail("component type '" + typeName + "' cannot be created from data");
      component = object.AddComponent(*type);
      if (!component) ctx.Fail("could not add component '" + typeName + "'");
    }
    ctx.field = typeName;
    if (entry.contains("enabled")) {
      auto* b = dynamic_cast<Behaviour*>(component);
      ctx.field = typeName + ".enabled";
      if (!b) ctx.Fail("only behaviours can be disabled");
      if (!entry["enabled"].is_boolean()) ctx.Fail("expected true or false");
      b->SetEnabled(entry["enabled"].get<bool>());
    }
    ctx.field = typeName;
    type->fields.Load(component, entry, ctx, {"type", "enabled", "comment"});
  }
  ctx.field.clear();
}

}  // namespace dino
