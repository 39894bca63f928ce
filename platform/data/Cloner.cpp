/*
 * Copies an object tree in two passes. CopyStructure first creates the objects and components and
 * records each original with its copy in the CloneContext; CloneTree then copies field values. The
 * order matters because a field may refer to something later in the tree, which can be remapped
 * only once its copy exists.
 */
#include "platform/data/Cloner.h"

#include "platform/object/World.h"

namespace dino {

namespace {
struct Pair {
  Component* from;
  Component* to;
};

GameObject* CopyStructure(World& world, GameObject& original, Transform* parent, CloneContext& ctx,
                          std::vector<Pair>& pairs) {
  GameObject* copy = world.CreateStaged(original.name, parent);
  copy->tag = original.tag;
  copy->layer = original.layer;
  Transform& from = original.transform();
  Transform& to = copy->transform();
  to.SetLocalPosition(from.localPosition());
  to.SetLocalRotation(from.localRotation());
  to.SetLocalScale(from.localScale());
  ctx.objects[&original] = copy;
  // The new object already has its transform, so it is only recorded here, letting references to
  // it be remapped, and the loop below skips it.
  ctx.components[&from] = &to;
  for (auto& c : original.Components()) {
    if (c.get() == &from || c->IsDestroying()) continue;
    const TypeInfo& type = c->Type();
    if (!type.create) {
      Log::Warning("copy of '" + original.name + "' leaves out component '" + type.name + "' (no default form)");
      continue;
    }
    Component* made = copy->AddComponent(type);
    if (!made) continue;
    ctx.components[c.get()] = made;
    pairs.push_back({c.get(), made});
  }
  if (!original.activeSelf()) copy->SetActive(false);
  for (Transform* child : from.children())
    if (!child->gameObject().IsDestroying()) CopyStructure(world, child->gameObject(), &to, ctx, pairs);
  return copy;
}
}  // namespace

GameObject* CloneTree(World& world, GameObject& original, Transform* parent, bool worldPositionStays) {
  CloneContext ctx;
  std::vector<Pair> pairs;
  GameObject* copy = CopyStructure(world, original, parent, ctx, pairs);
  for (auto& p : pairs) {
    p.to->Type().fields.Clone(p.to, p.from, ctx);
    // The enabled state is copied apart from the field list, and only behaviours have one.
    auto* fromB = dynamic_cast<Behaviour*>(p.from);
    auto* toB = dynamic_cast<Behaviour*>(p.to);
    if (fromB && toB) toB->SetEnabled(fromB->enabled());
  }
  // Replaces the copied local placement with the original's world position and rotation; the local
  // scale stays as copied.
  if (worldPositionStays) {
    Transform& t = copy->transform();
    t.SetPosition(original.transform().position());
    t.SetRotation(original.transform().rotation());
  }
  return copy;
}

}  // namespace dino
