/*
 * Builds game objects from JSON nodes, either a scene's list of roots or one template. BuildScene
 * and BuildPrefab run inside Guarded, which turns exceptions into one message and discards what
 * was staged. BuildNode makes an object, fills its fields and components and recurses into its
 * children; a node with a template goes through BuildInstance, which builds the template in its
 * own scope and then lays the node's changes over it. Work queued in ctx.fixups runs once the tree
 * stands. Counters in world_.loading span nested builds, so caps and cycle checks hold across
 * templates.
 */
#include "platform/data/ObjectBuilder.h"

#include <new>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "platform/data/OverridePath.h"
#include "platform/data/Prefab.h"
#include "platform/object/World.h"

namespace dino {

namespace {

enum class Key { Name, Tag, Layer, Active, Position, Rotation, Scale, Components, Children, Template, Comment, Other };

// Sorts by length first, so a key is compared with at most four words. A new key needs a case for
// its length and a place in ApplyNodeFields, and an override path of the same name then needs "./"
// in front.
Key KeyOf(std::string_view key) {
  switch (key.size()) {
    case 3: return key == "tag" ? Key::Tag : Key::Other;
    case 4: return key == "name" ? Key::Name : Key::Other;
    case 5: return key == "layer" ? Key::Layer : key == "scale" ? Key::Scale : Key::Other;
    case 6: return key == "active" ? Key::Active : Key::Other;
    case 7: return key == "comment" ? Key::Comment : Key::Other;
    case 8:
      return key == "position"   ? Key::Position
             : key == "rotation" ? Key::Rotation
             : key == "children" ? Key::Children
             : key == "template" ? Key::Template
                                 : Key::Other;
    case 10: return key == "components" ? Key::Components : Key::Other;
    default: return Key::Other;
  }
}

// The keys of a node that shape it, found in one pass.
struct NodeParts {
  const Json* name = nullptr;
  const Json* templatePath = nullptr;
  const Json* components = nullptr;
  const Json* children = nullptr;
};

NodeParts PartsOf(const Json& node) {
  NodeParts parts;
  for (auto it = node.begin(); it != node.end(); ++it) {
    switch (KeyOf(it.key())) {
      case Key::Name: parts.name = &*it; break;
      case Key::Template: parts.templatePath = &*it; break;
      case Key::Components: parts.components = &*it; break;
      case Key::Children: parts.children = &*it; break;
      default: break;
    }
  }
  return parts;
}

// A key of an instance (or of a descendant's changes) that is a path, with "./" taken off.
std::optional<std::string_view> PathKey(const std::string& key) {
  // "./name" gives "name", which lets a path start at a child called like a field; "Arm/Hand"
  // passes as it is and "tag" gives nullopt.
  if (key.starts_with("./")) return std::string_view(key).substr(2);
  if (KeyOf(key) == Key::Other) return std::string_view(key);
  return std::nullopt;
}

std::string Join(const std::string& parent, std::string_view name) {
  if (parent.empty()) return std::string(name);
  std::string path;
  path.reserve(parent.size() + 1 + name.size());
  path += parent;
  path += '/';
  path += name;
  return path;
}

const Json* Member(const Json& node, const char* key) {
  auto it = node.find(key);
  return it == node.end() ? nullptr : &*it;
}

// The location is written only when it is needed.
[[noreturn]] void FailAtEntry(LoadContext& ctx, size_t index, const std::string& what) {
  ctx.field = "components[" + std::to_string(index) + "]";
  ctx.Fail(what);
}

// Counts one object of the load against the caps, for as long as it is being built.
class ObjectDepth {
 public:
  ObjectDepth(LoadState& state, const LoadContext& ctx) : state_(state) {
    // Exceeding a cap throws, and a constructor that throws gets no destructor call, so
    // objectDepth is raised last.
    if (state_.objectDepth >= kMaxObjectDepth)
      ctx.Fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    // Not lowered while the load runs, even for objects later discarded. A template instance
    // counts twice, once for its node and once for the template's root.
    if (++state_.objects > kMaxLoadObjects)
      ctx.Fail("more than " + std::to_string(kMaxLoadObjects) + " objects in one load");
    ++state_.objectDepth;
  }
  ~ObjectDepth() { --state_.objectDepth; }
  ObjectDepth(const ObjectDepth&) = delete;
  ObjectDepth& operator=(const ObjectDepth&) = delete;

 private:
  LoadState& state_;
};

// Marks a template as being built for as long as it is.
class TemplateOnStack {
 public:
  TemplateOnStack(LoadState& state, const Prefab& prefab) : state_(state) { state_.templates.push_back(&prefab); }
  ~TemplateOnStack() { state_.templates.pop_back(); }
  TemplateOnStack(const TemplateOnStack&) = delete;
  TemplateOnStack& operator=(const TemplateOnStack&) = delete;

 private:
  LoadState& state_;
};

}  // namespace

// One change of an instance, aimed before any change is made.
struct ObjectBuilder::Edit {
  // Borrowed from the staged tree and the instance's JSON; component is null when the change is
  // for the object itself.
  GameObject* object;
  Component* component;
  const Json* changes;
  std::string objectPath;  // the object below the instance, as the template names it
  std::string label;       // the component step as written ("Holder[1]"), for components
};

GameObject* ResolveInScope(const std::vector<GameObject*>& roots, std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (GameObject* r : roots) {
    if (!r || r->name != rootName) continue;
    if (slash == std::string_view::npos) return r;
    // A miss here goes on to the next root, as several roots may share a name.
    if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

ObjectBuilder::ObjectBuilder(World& world, std::string file) : world_(world), file_(std::move(file)) {}
ObjectBuilder::~ObjectBuilder() = default;

void ObjectBuilder::RunFixups(LoadContext& ctx) {
  // Taken out of ctx first, so a fixup that queues another does not change the list being walked.
  auto fixups = std::move(ctx.fixups);
  ctx.fixups.clear();
  for (auto& f : fixups) f();
}

template <class Fn>
bool ObjectBuilder::Guarded(LoadContext& ctx, std::string* error, Fn&& build) {
  LoadState& state = world_.loading;
  // Only the outermost build resets these; a build started inside another adds to the same totals.
  // objectDepth and templates need no reset, as their guards undo them when an exception unwinds.
  if (state.builds++ == 0) {
    state.objects = 0;
    state.nestedError.reset();
  }
  std::string message;
  try {
    build();
  } catch (const DataError& e) {
    message = e.what();
  } catch (const std::bad_alloc&) {
    message = ctx.Where() + ": out of memory";
  } catch (const std::exception& e) {
    message = ctx.Where() + ": " + e.what();
  }
  --state.builds;
  // An empty message means success. The roots now stay in the world and built_ only forgets them.
  if (message.empty()) {
    built_.clear();
    return true;
  }
  if (error)
    *error = std::move(message);
  else
    Log::Error(message);
  // Holds only the finished roots; a root that failed halfway was discarded by BuildNode before
  // the exception came here.
  world_.DiscardStaged(built_);
  built_.clear();
  return false;
}

bool ObjectBuilder::BuildScene(const Json& nodes, std::vector<GameObject*>& roots, std::string* error) {
  LoadContext ctx;
  ctx.world = &world_;
  ctx.file = file_;
  std::vector<GameObject*> scope;
  ctx.resolve = [&scope](std::string_view path) { return ResolveInScope(scope, path); };
  bool ok = Guarded(ctx, error, [&] {
    if (!nodes.is_array()) ctx.Fail("expected a list of objects");
    scope.reserve(nodes.size());
    for (const Json& node : nodes) {
      GameObject* root = BuildNode(node, nullptr, ctx, "", scope);
      scope.push_back(root);
      built_.push_back(root);
    }
    // Runs after the last root, so a fixup can find objects that come later in the list.
    RunFixups(ctx);
    // Set only here, so after a failure the caller's list is as it was.
    roots = built_;
  });
  return ok;
}

GameObject* ObjectBuilder::BuildPrefab(const Prefab& prefab, Transform* parent, std::string* error) {
  LoadContext ctx;
  ctx.world = &world_;
  ctx.file = prefab.file;
  std::vector<GameObject*> scope;
  ctx.resolve = [&scope](std::string_view path) { return ResolveInScope(scope, path); };
  GameObject* root = nullptr;
  bool ok = Guarded(ctx, error, [&] {
    // Puts this template on the stack, so a node inside it that names it again is refused as a
    // cycle.
    TemplateOnStack building(world_.loading, prefab);
    root = BuildNode(prefab.root, parent, ctx, "", scope);
    // Recorded before the fixups run, so a fixup that throws still gets the tree discarded.
    built_.push_back(root);
    scope.push_back(root);
    RunFixups(ctx);
  });
  return ok ? root : nullptr;
}

GameObject* ObjectBuilder::BuildNode(const Json& node, Transform* parent, LoadContext& ctx,
                                     const std::string& parentPath, std::vector<GameObject*>& scope) {
  if (!node.is_object()) ctx.Fail("expected an object node");
  ObjectDepth depth(world_.loading, ctx);
  // On failure the innermost location stays in ctx for the message.
  std::string savedPath = std::move(ctx.objectPath);
  std::string savedField = std::move(ctx.field);
  ctx.field.clear();
  GameObject* object = nullptr;
  const NodeParts parts = PartsOf(node);

  if (parts.templatePath) {
    object = BuildInstance(node, *parts.templatePath, parent, ctx, parentPath, scope);
  } else {
    // A name that is no string gets the default for now; ApplyNodeFields then rejects it.
    object = world_.CreateStaged(parts.name && parts.name->is_string() ? parts.name->get<std::string>() : "GameObject",
                                 parent);
    try {
      ctx.objectPath = Join(parentPath, object->name);
      ApplyNodeFields(*object, node, ctx, false);
      if (parts.components) ApplyComponents(*object, *parts.components, ctx, false);
    } catch (...) {
      // The object is not in built_ yet, so it has to be discarded here; Guarded would not know of
      // it.
      world_.DiscardStaged({object});
      throw;
    }
  }

  std::string path = Join(parentPath, object->name);
  ctx.objectPath = path;
  if (const Json* children = parts.children) {
    ctx.field = "children";
    try {
      if (!children->is_array()) ctx.Fail("expected a list of objects");
      ctx.field.clear();
      // A child's result is not kept, as it hangs from the parent passed in. For an instance,
      // these children join those the template brought.
      for (const Json& child : *children) BuildNode(child, &object->transform(), ctx, path, scope);
    } catch (...) {
      world_.DiscardStaged({object});
      throw;
    }
  }
  ctx.objectPath = std::move(savedPath);
  ctx.field = std::move(savedField);
  return object;
}

std::shared_ptr<const Prefab> ObjectBuilder::LoadTemplate(const std::string& path, LoadContext& ctx) {
  LoadState& state = world_.loading;
  // Refused before loading: loading a template that is being built would build it again.
  for (size_t i = 0; i < state.templates.size(); ++i) {
    if (state.templates[i]->path != path) continue;
    std::string cycle;
    // With A, B and C being built, a request for B inside C gives "B -> C -> B".
    for (size_t k = i; k < state.templates.size(); ++k) cycle += state.templates[k]->path + " -> ";
    ctx.Fail("template cycle: " + cycle + path);
  }
  if (state.templates.size() >= static_cast<size_t>(kMaxTemplateDepth))
    ctx.Fail("templates nest more than " + std::to_string(kMaxTemplateDepth) + " deep");
  auto prefab = world_.Assets().Load<Prefab>(path);
  if (!prefab) {
    // A template that failed while this load ran said why; that is the one error to report.
    if (state.nestedError) {
      std::string nested = std::move(*state.nestedError);
      state.nestedError.reset();
      throw DataError(nested);
    }
    ctx.Fail("missing template '" + path + "'");
  }
  return prefab;
}

GameObject* ObjectBuilder::BuildInstance(const Json& node, const Json& templatePath, Transform* parent,
                                         LoadContext& ctx, const std::string& parentPath,
                                         std::vector<GameObject*>& scope) {
  ctx.field = "template";
  if (!templatePath.is_string()) ctx.Fail("expected a template path");
  const std::string& path = templatePath.get_ref<const std::string&>();
  auto prefab = LoadTemplate(path, ctx);

  // The template's own references resolve inside the template.
  LoadContext inner;
  inner.world = &world_;
  inner.file = prefab->file;
  std::vector<GameObject*> innerScope;
  inner.resolve = [&innerScope](std::string_view p) { return ResolveInScope(innerScope, p); };
  GameObject* object = nullptr;
  try {
    // Leaves the stack at the end of this block, before the node's changes: a child added to an
    // instance of A may itself be an instance of A.
    TemplateOnStack building(world_.loading, *prefab);
    object = BuildNode(prefab->root, parent, inner, "", innerScope);
    innerScope.push_back(object);
    // Run before any override, so the template's paths are resolved against its own names and not
    // the renamed ones.
    RunFixups(inner);
  } catch (...) {
    // Null when BuildNode threw, as it has discarded its own object already.
    if (object) world_.DiscardStaged({object});
    throw;
  }

  try {
    const NodeParts parts = PartsOf(node);
    const Json* name = parts.name;
    // The node's name is not applied yet, so it is read here for the messages; without one, the
    // template root's name serves.
    std::string instancePath = Join(parentPath, name && name->is_string() ? name->get_ref<const std::string&>()
                                                                         : object->name);
    ctx.field.clear();
    ctx.objectPath = instancePath;
    // Every path is aimed before anything changes, so renames and added children do not move them.
    std::vector<Edit> edits;
    PlanEdits(*object, node, "", ctx, prefab->path, edits);
    ctx.objectPath = instancePath;
    ApplyNodeFields(*object, node, ctx, true);
    ctx.objectPath = instancePath;
    if (parts.components) ApplyComponents(*object, *parts.components, ctx, true);
    // Parents come before their descendants, as PlanEdits lists an object before its inner
    // changes. A path can reach only components the template brought, because those added above
    // came after the planning.
    for (const Edit& edit : edits) {
      std::string objectPath = Join(instancePath, edit.objectPath);
      ctx.objectPath = objectPath;
      if (edit.component) {
        if (edit.changes->contains("type")) {
          ctx.field = edit.label + ".type";
          ctx.Fail("the path names the component already");
        }
        LoadComponentFields(*edit.component, *edit.changes, ctx, edit.label);
      } else {
        ApplyObjectChanges(*edit.object, *edit.changes, ctx, objectPath, scope);
      }
    }
    ctx.objectPath = instancePath;
    ctx.field.clear();
  } catch (...) {
    world_.DiscardStaged({object});
    throw;
  }
  return object;
}

// Resolves each path key against the untouched instance and goes into the changes of an object for
// further paths. "Arm": {"Hand": {}} yields edits for "Arm" and then "Arm/Hand". Plain field keys
// are left to ApplyNodeFields.
void ObjectBuilder::PlanEdits(GameObject& at, const Json& changes, const std::string& prefix, LoadContext& ctx,
                              const std::string& templatePath, std::vector<Edit>& edits) {
  for (auto it = changes.begin(); it != changes.end(); ++it) {
    auto key = PathKey(it.key());
    if (!key) continue;
    std::string full = Join(prefix, *key);
    ctx.field = full;
    std::string why;
    // A misspelt field also lands here, since it counts as a path; it fails when nothing in the
    // template matches.
    auto target = ResolveOverridePath(at, *key, world_.Types(), prefix, why);
    if (!target) ctx.Fail("template '" + templatePath + "' " + why);
    if (!it.value().is_object()) ctx.Fail(target->component ? "expected the component's fields" : "expected an object of changes");
    if (target->component) {
      // "Arm/Holder[1]" splits into objectPath "Arm" and label "Holder[1]"; a lone "Holder[1]"
      // belongs to the instance root and leaves objectPath empty.
      size_t slash = full.rfind('/');
      edits.push_back({target->object, target->component, &it.value(),
                       slash == std::string::npos ? std::string() : full.substr(0, slash),
                       slash == std::string::npos ? full : full.substr(slash + 1)});
    } else {
      edits.push_back({target->object, nullptr, &it.value(), full, {}});
      PlanEdits(*target->object, it.value(), full, ctx, templatePath, edits);
    }
  }
}

void ObjectBuilder::ApplyObjectChanges(GameObject& object, const Json& changes, LoadContext& ctx,
                                       const std::string& path, std::vector<GameObject*>& scope) {
  const NodeParts parts = PartsOf(changes);
  if (parts.templatePath) {
    ctx.field = "template";
    ctx.Fail("only a whole node can be a template instance");
  }
  // Path keys inside changes are let through, since PlanEdits has made them edits of their own.
  ApplyNodeFields(object, changes, ctx, true);
  if (parts.components) ApplyComponents(object, *parts.components, ctx, true);
  if (const Json* children = parts.children) {
    ctx.field = "children";
    if (!children->is_array()) ctx.Fail("expected a list of objects");
    ctx.field.clear();
    for (const Json& child : *children) BuildNode(child, &object.transform(), ctx, path, scope);
  }
  ctx.field.clear();
}

// Sets just the fields the node names, so an override keeps the template's other values. Keys come
// in the map's sorted order, not the file's, so with several mistakes the first by name is
// reported.
void ObjectBuilder::ApplyNodeFields(GameObject& object, const Json& node, LoadContext& ctx, bool allowPaths) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    ctx.field = key;
    if (allowPaths && key.starts_with("./")) continue;
    switch (KeyOf(key)) {
      case Key::Name:
        if (!v.is_string()) ctx.Fail("expected a string");
        object.name = v.get<std::string>();
        break;
      case Key::Tag:
        if (!v.is_string()) ctx.Fail("expected a string");
        object.tag = v.get<std::string>();
        break;
      case Key::Layer:
        if (v.is_string()) {
          int layer = world_.Layers().NameToLayer(v.get_ref<const std::string&>());
          if (layer < 0) ctx.Fail("unknown layer '" + v.get<std::string>() + "'");
          object.layer = layer;
        } else if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < 32) {
          object.layer = v.get<int>();
        } else {
          ctx.Fail("expected a layer name or 0..31");
        }
        break;
      case Key::Active:
        if (!v.is_boolean()) ctx.Fail("expected true or false");
        object.SetActive(v.get<bool>());
        break;
      case Key::Position: {
        glm::vec3 p{0, 0, 0};
        FieldCodec<glm::vec3>::Load(p, v, ctx);
        object.transform().SetLocalPosition(p);
        break;
      }
      case Key::Rotation: {
        // A number is a turn about z in degrees; a list is Euler angles in degrees.
        glm::vec3 e{0, 0, 0};
        if (v.is_number())
          e.z = v.get<float>();
        else
          FieldCodec<glm::vec3>::Load(e, v, ctx);
        object.transform().SetLocalEulerAngles(e);
        break;
      }
      case Key::Scale: {
        // Starts at ones, so an axis the list does not set stays unscaled; a plain 2 gives (2, 2,
        // 2).
        glm::vec3 s{1, 1, 1};
        if (v.is_number()) {
          float f = v.get<float>();
          s = {f, f, f};
        } else {
          LoadFloats(&s.x, 3, 2, v, ctx, "xyz");
        }
        object.transform().SetLocalScale(s);
        break;
      }
      // The first three are handled by the callers and a comment has no effect; they are listed so
      // that they do not count as unknown.
      case Key::Components:
      case Key::Children:
      case Key::Template:
      case Key::Comment:
        break;
      case Key::Other:
        // With paths allowed, PlanEdits has already resolved this key or failed.
        if (!allowPaths) ctx.Fail("unknown field");
        break;
    }
  }
  ctx.field.clear();
}

// For a plain node each entry adds a component, so two entries of one type give two. For an
// override, the second entry changes the same component as the first.
void ObjectBuilder::ApplyComponents(GameObject& object, const Json& list, LoadContext& ctx, bool isOverride) {
  ctx.field = "components";
  if (!list.is_array()) ctx.Fail("expected a list of components");
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    const Json* typeName = entry.is_object() ? Member(entry, "type") : nullptr;
    if (!typeName || !typeName->is_string()) FailAtEntry(ctx, i, "expected {\"type\": name, fields...}");
    const std::string& name = typeName->get_ref<const std::string&>();
    const TypeInfo* type = world_.Types().Find(name);
    if (!type) FailAtEntry(ctx, i, "unknown component type '" + name + "'");
    Component* component = nullptr;
    if (isOverride) {
      // Changes the first component of that kind, or adds one.
      for (auto& c : object.Components())
        if (&c->Type() == type && !c->IsDestroying()) {
          component = c.get();
          break;
        }
    }
    if (!component) {
      // Tested only when one must be added: an override can still change an existing component
      // whose type has no create.
      if (!type->create) FailAtEntry(ctx, i, "component type '" + name + "' cannot be created from data");
      component = object.AddComponent(*type);
      if (!component) FailAtEntry(ctx, i, "could not add component '" + name + "'");
    }
    LoadComponentFields(*component, entry, ctx, name);
  }
  ctx.field.clear();
}

// label is the type name for a list entry and the path step for an edit, so a field in an error
// reads like "Holder[1].enabled".
void ObjectBuilder::LoadComponentFields(Component& component, const Json& entry, LoadContext& ctx,
                                        const std::string& label) {
  ctx.field = label;
  if (!entry.is_object()) ctx.Fail("expected the component's fields");
  if (const Json* enabled = Member(entry, "enabled")) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    ctx.field = label + ".enabled";
    if (!b) ctx.Fail("only behaviours can be disabled");
    if (!enabled->is_boolean()) ctx.Fail("expected true or false");
    b->SetEnabled(enabled->get<bool>());
    ctx.field = label;
  }
  // type and enabled have been dealt with by now, so they are named here, with comment, as keys
  // outside the type's own fields.
  component.Type().fields.Load(&component, entry, ctx, {"type", "enabled", "comment"});
  ctx.field.clear();
}

}  // namespace dino
