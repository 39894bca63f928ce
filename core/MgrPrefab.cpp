/*
 * Copies templates into the world, hands out templates or their sprites, and opens the parental
 * gate and the store's review flow. The requested source and the app's asset mode choose between
 * two paths. The resource path finishes before the call returns, while the bundle path runs a
 * coroutine and may call back later, so callers should put follow-up work in the callback. Because
 * the manager or the parent can be gone by then, the late steps hold Ref handles and test them.
 */
#include "core/MgrPrefab.h"

#include "core/App.h"
#include "core/MgrBundle.h"
#include "core/MgrResource.h"
#include "core/MgrTool.h"
#include "core/ParentalGate.h"
#include "platform/assets/BundleName.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/UIRoot.h"

namespace dino {

// An explicit source wins; otherwise the app's asset mode decides. Without an App the answer is
// the resource folders.
bool MgrPrefab::UsesResources(LoadSource source) {
  if (source == LoadSource::Resources) return true;
  if (source == LoadSource::Bundle) return false;
  App* app = App::GetInstance();
  return !app || app->assetType == AssetType::Resource;
}

// The position is local under a living parent and a world position otherwise. It is set after
// SetParent, so it replaces whatever position the reparenting left.
void MgrPrefab::Place(GameObject* copy, GameObject* parent, const glm::vec3& position) {
  if (parent && parent->IsAlive()) {
    copy->transform().SetParent(&parent->transform(), true);
    copy->transform().SetLocalPosition(position);
  } else {
    copy->transform().SetPosition(position);
  }
}

// Without a bundle manager the request ends here and the callback is not called.
void MgrPrefab::TemplateFromBundle(const std::string& name, std::function<void(std::shared_ptr<Prefab>)> callback) {
  MgrBundle* bundle = App::GetBundle();
  if (!bundle) return;
  StartRoutine(bundle->LoadAsset<Prefab>(BundleNameOf(name), name, std::move(callback), true), "LoadTemplate");
}

void MgrPrefab::CreatePrefab(GameObject* parent, const std::string& name, const glm::vec3& position,
                             CreatedCallback callback, LoadSource source) {
  if (UsesResources(source)) {
    MgrResource* resource = App::GetResource();
    auto prefab = resource ? resource->Load<Prefab>(name, ResourceRoot::PrefabRoot) : nullptr;
    if (!prefab) {
      Log::Error("CreatePrefab: no template \"" + name + "\" in the resource folders");
      return;
    }
    GameObject* copy = world().Instantiate(*prefab);
    if (!copy) return;
    Place(copy, parent, position);
    // Called after placing, so the callback can rely on the parent and position, or change them.
    if (callback) callback(copy);
    return;
  }
  // From the template's bundle, later. A requester that named a parent and lost it in the
  // meantime gets nothing: the copy would land in whatever scene is current.
  bool hadParent = parent != nullptr;
  // An empty Ref looks the same for "no parent given" and "parent destroyed since", which is why
  // hadParent is kept beside it.
  Ref<GameObject> parentRef(parent);
  Ref<MgrPrefab> self(this);
  TemplateFromBundle(name, [self, hadParent, parentRef, name, position, callback](std::shared_ptr<Prefab> prefab) {
    if (!self) return;
    if (hadParent && !parentRef) {
      Log::Warning("CreatePrefab: the parent of \"" + name + "\" is gone; the copy is not made");
      return;
    }
    GameObject* copy = self->world().Instantiate(*prefab);
    if (!copy) return;
    self->Place(copy, parentRef.Get(), position);
    if (callback) callback(copy);
  });
}

// Zero means the parent's origin, or the world origin when parent is null.
void MgrPrefab::CreatePrefab(GameObject* parent, const std::string& name, CreatedCallback callback, LoadSource source) {
  CreatePrefab(parent, name, glm::vec3(0, 0, 0), std::move(callback), source);
}

void MgrPrefab::CreatePrefab(const std::string& name, const glm::vec3& position, CreatedCallback callback,
                             LoadSource source) {
  CreatePrefab(nullptr, name, position, std::move(callback), source);
}

// Makes no copy in the world. On the resource path a missing template is logged and the callback
// is not called.
void MgrPrefab::LoadPrefabAsset(const std::string& name, std::function<void(std::shared_ptr<Prefab>)> callback,
                                LoadSource source) {
  if (UsesResources(source)) {
    MgrResource* resource = App::GetResource();
    auto prefab = resource ? resource->Load<Prefab>(name, ResourceRoot::PrefabRoot) : nullptr;
    if (!prefab) {
      Log::Error("LoadPrefabAsset: no template \"" + name + "\" in the resource folders");
      return;
    }
    if (callback) callback(prefab);
    return;
  }
  TemplateFromBundle(name, std::move(callback));
}

namespace {
// The sprite path of the first sprite renderer on the template's root, if any.
std::optional<std::string> SpriteOf(const Json& component) {
  // The shape is tested step by step, so unexpected data gives no path instead of an error.
  if (component.is_object() && component.contains("sprite") && component["sprite"].is_string())
    return component["sprite"].get<std::string>();
  return std::nullopt;
}

// The sprite of the template's root renderer, read from the data. A variant may set it by
// its own components or a "SpriteRenderer" change, or leave it to its base.
std::optional<std::string> TemplateSpritePath(World& world, const Prefab& prefab, int depth = 0) {
  // The nearest setting wins: the template's own components, then its "SpriteRenderer" change,
  // then the base. A variant that names no sprite itself thus gets the one of its base.
  const Json& root = prefab.root;
  if (root.contains("components") && root["components"].is_array()) {
    for (const Json& c : root["components"])
      if (c.is_object() && c.value("type", "") == "SpriteRenderer")
        if (auto path = SpriteOf(c)) return path;
  }
  if (root.contains("SpriteRenderer"))
    if (auto path = SpriteOf(root["SpriteRenderer"])) return path;
  constexpr int kMaxBases = 16;
  // The limit ends a chain of templates that refer to each other in a circle. Depths 0 to 15 may
  // load a base, so at most 16 are followed, and the last is read only for its own data.
  if (depth < kMaxBases && root.contains("template") && root["template"].is_string()) {
    if (auto base = world.Assets().Load<Prefab>(root["template"].get<std::string>()))
      return TemplateSpritePath(world, *base, depth + 1);
  }
  return std::nullopt;
}
}  // namespace

void MgrPrefab::LoadSprite(const std::string& name, std::function<void(std::shared_ptr<Sprite>)> callback,
                           LoadSource source) {
  Ref<MgrPrefab> self(this);
  // One handler serves both paths. It may run after this manager is gone, and it ends without a
  // callback when the manager, template, path or sprite is missing.
  auto hand = [self, callback](std::shared_ptr<Prefab> prefab) {
    if (!self || !prefab || !callback) return;
    auto path = TemplateSpritePath(self->world(), *prefab);
    if (!path) return;  // no sprite renderer: no callback
    // The sprite is loaded through the world's assets even when the template came from a bundle.
    if (auto sprite = self->world().Assets().Load<Sprite>(*path)) callback(sprite);
  };
  LoadPrefabAsset(name, hand, source);
}

// A delay of exactly 0 acts at once, and a null object still triggers the freeing. Any other delay
// goes through MgrTool, so StopAll, which each scene release calls, also drops a pending
// destruction.
void MgrPrefab::DestroyObject(GameObject* object, float delay) {
  if (delay == 0) {
    if (object) world().Destroy(object);
    world().RequestFreeUnusedAssets();
    return;
  }
  MgrTool* tool = App::GetTool();
  if (!tool) return;
  // The object may be destroyed by someone else during the delay. The call captures the world
  // instead of this manager, so it does not need the manager to be alive.
  Ref<GameObject> ref(object);
  World* w = &world();
  tool->DelayCall(delay, [ref, w] {
    if (ref) w->Destroy(ref.Get());
    w->RequestFreeUnusedAssets();
  });
}

GameObject* MgrPrefab::ShowParentalGate(std::function<void()> onPass) {
  return ShowParentalGate(std::move(onPass), {});
}

GameObject* MgrPrefab::ShowParentalGate(std::function<void()> onPass, std::function<void()> onClose) {
  // When a gate is already open the new callbacks are dropped and the first caller's stay in
  // force. A gate that is being destroyed does not count, so a new one can open right after it.
  if (GameObject* open = gate_.Get(); open && !open->IsDestroying()) return open;
  UIRoot* root = UIRoot::Find(world());
  if (!root) {
    Log::Error("ShowParentalGate: no UI root in this scene; the gate stays shut");
    return nullptr;
  }
  // Always from the resource folders, whatever the asset mode.
  auto prefab = world().Assets().Load<Prefab>(kGateTemplate);
  if (!prefab) {
    Log::Error(std::string("ShowParentalGate: no template ") + kGateTemplate + "; the gate stays shut");
    return nullptr;
  }
  GameObject* copy = root->AddChild(*prefab);
  if (!copy) return nullptr;
  // Without this component nothing could run the callbacks, so the copy is removed again.
  auto* view = copy->GetComponent<ParentalGate>();
  if (!view) {
    Log::Error(std::string("ShowParentalGate: ") + kGateTemplate + " has no gate component; the gate stays shut");
    world().Destroy(copy);
    return nullptr;
  }
  view->SetCallbacks(std::move(onPass), std::move(onClose));
  // Remembered only once the gate is complete; the failure paths above leave gate_ as it was.
  gate_ = Ref<GameObject>(copy);
  return copy;
}

// Only the Google export starts the review; other builds just write the log line.
void MgrPrefab::ShowInAppReview() {
  try {
    App* app = App::GetInstance();
    if (app && app->exportType == ExportType::Google) StartRoutine(ReviewSequence(), "InAppReview");
    Log::Info("CreatReviewView");
  } catch (const std::exception& e) {
    Log::Info(e.what());
  }
}

// Two steps that depend on each other: the launch needs the info that the request returns. A reply
// without an error but also without info ends the routine too, since the info is dereferenced
// below.
Routine MgrPrefab::ReviewSequence() {
  Log::Info("start: in app review");
  auto* services = world().GetSystem<PlatformServices>();
  if (!services) co_return;
  auto request = services->Review().RequestReviewFlow();
  co_await request;
  if (!request->Error().empty() || !request->Info()) {
    Log::Info("requestFlowOperation open url ");
    co_return;
  }
  auto launch = services->Review().LaunchReviewFlow(*request->Info());
  co_await launch;
  if (!launch->Error().empty())
    Log::Info("launchFlowOperation open url ");
  else
    Log::Info(launch->Succeeded() ? "review is successful !" : "Open URL over !");
}

}  // namespace dino
