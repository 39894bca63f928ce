/*
 * Owns the game objects and drives them through frames, from the scene switch and Start to
 * physics, updates, rendering and destruction. Behaviours sit in one list per frame hook, joined
 * in Enable and left in Disable; activation, reparenting and destruction all lead to those two.
 * Hooks may change the world while it is being walked, so removals leave null slots that are
 * compacted later, and Destroy only queues its target. New trees from prefabs or copies are built
 * staged, without hooks, and come alive in CommitStaged.
 */
#include "platform/object/World.h"

#include <algorithm>

#include "platform/assets/SceneManager.h"
#include "platform/assets/TextAsset.h"
#include "platform/data/Cloner.h"
#include "platform/data/ObjectBuilder.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabLoader.h"
#include "platform/data/TemplatePrefetch.h"
#include "platform/object/NewestLive.h"

namespace dino {

namespace {
// A world enters at the start of its constructor and leaves at the end of its destructor; Current
// reads from here.
NewestLive<World> g_live;
}

World* World::Current() { return g_live.Get(); }

World::World(const WorldOptions& options)
    : options_(options),
      random_(options.seed),
      prefetch_(std::make_unique<TemplatePrefetch>()),
      routines_(time_) {
  g_live.Enter(this);
  // The built-in folders are used only when the options name no root at all; a given list replaces
  // them rather than adding to them.
  if (options_.resourceRoots.empty()) {
    resources_.AddRoot(std::string(DINO_ASSET_DIR) + "/Resources");
    resources_.AddRoot(std::string(DINO_DATA_DIR) + "/Resources");
    // The art packed at build time; sprites look here before the SVG above.
    resources_.AddRoot(std::string(DINO_DATA_DIR) + "/Atlas");
  } else {
    for (auto& r : options_.resourceRoots) resources_.AddRoot(r);
  }
  activeScene_ = std::make_unique<Scene>();
  activeScene_->name = "";
  // Handles come from one counter that ReplaceActiveScene carries on, so a later scene does not
  // take an earlier one's handle.
  activeScene_->handle = nextSceneHandle_++;
  persistentScene_.name = "DontDestroyOnLoad";
  persistentScene_.handle = nextSceneHandle_++;
  persistentScene_.persistent = true;

  // The loaders capture this world, so they must not be called once it is gone.
  assets_.RegisterLoader<TextAsset>([this](const std::string& path) -> std::shared_ptr<TextAsset> {
    std::string file;
    auto text = ReadResourceText(resources_, path, {".json", ".txt"}, file);
    if (!text) return nullptr;
    return std::make_shared<TextAsset>(TextAsset{path, std::move(*text)});
  });
  assets_.RegisterLoader<Prefab>([this](const std::string& path) { return LoadPrefab(*this, path); });
  scenes_ = std::make_unique<SceneManager>(*this);
  scenes_->AddSceneFolder(options_.sceneFolder.empty() ? std::string(DINO_ASSET_DIR) + "/Scenes"
                                                       : options_.sceneFolder);
}

World::~World() {
  // Tear down without hooks: nothing of the game runs after the world is gone.
  // Systems go last-added first, so a system may still reach the ones it was built on.
  while (!systems_.empty()) {
    // The type map and the watcher list hold plain pointers, so the system's entries go before it
    // is freed.
    WorldSystem* raw = systems_.back().get();
    std::erase_if(systemsByType_, [raw](const auto& entry) { return entry.second == raw; });
    std::erase(transformWatchers_, raw);
    systems_.pop_back();
  }
  routines_.Clear();
  // Everything is marked dead before anything is freed, so a Ref read from a destructor is already
  // empty. Cutting the transform links next keeps a destructor from following a parent or child
  // that was freed before it.
  for (auto& o : objects_)
    if (o) o->MarkDead();
  for (auto& o : objects_)
    if (o)
      for (auto& c : o->components_) c->MarkDead();
  for (auto& o : objects_)
    if (o) o->transform_->children_.clear(), o->transform_->parent_ = nullptr;
  objects_.clear();
  systems_.clear();
  g_live.Leave(this);
}

void World::RequestQuit() {
  if (quitRequested_) return;
  // Set before the hooks run, so a hook that asks to quit again returns at once and no hook gets a
  // second call.
  quitRequested_ = true;
  for (auto* b : FindObjectsOfType<Behaviour>(true))
    if (b->Hooks() & kHookApplicationQuit) Guard(*b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
}

// ---- frame ----

void World::Frame(float dt) {
  // A negative frame length counts as 0, so game time does not run backwards through dt.
  if (dt < 0) dt = 0;
  ++time_.frameCount;
  routines_.BeginFrame();
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  time_.realtimeSinceStartup += dt;

  // 1. scene switch
  scenes_->CommitPending();
  for (auto& s : systems_) s->FrameStart();
  // 2. Start
  RunStarts();
  // 3. input
  for (auto& s : systems_) s->Input();
  // 4. physics steps at the fixed rate
  physicsAccumulator_ += std::min(static_cast<double>(time_.deltaTime), static_cast<double>(time_.maximumDeltaTime));
  // Unused time carries over: with a step of 0.02, a frame of 0.05 runs two steps and leaves 0.01,
  // and the next runs three. The cap of a third of a second limits a long frame to about 16 steps.
  // The 1e-9 absorbs rounding, and a step of 0 or less runs none instead of looping forever.
  const double step = time_.fixedDeltaTime;
  while (step > 0 && physicsAccumulator_ + 1e-9 >= step) {
    physicsAccumulator_ -= step;
    time_.inFixedStep = true;
    // Hooks and waits inside the step read the fixed length as deltaTime; the frame's own value
    // comes back after the loop.
    time_.deltaTime = static_cast<float>(step);
    time_.fixedTime += step;
    RunList(kFixedList, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
    for (auto& s : systems_) s->PhysicsStep(static_cast<float>(step));
    ++time_.physicsStepCount;
    routines_.ResumePhysicsWaits();
    time_.inFixedStep = false;
  }
  // Worked out anew from timeScale, so a change made in Start or a physics step already counts for
  // this frame's Update.
  time_.deltaTime = dt * time_.timeScale;
  // 5. Update and frame waits
  RunList(kUpdateList, "Update", [](Behaviour& b) { b.Update(); });
  routines_.ResumeFrameWaits();
  // 6. tweens, LateUpdate
  for (auto& s : systems_) s->Tweens();
  RunList(kLateList, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
  // 7. render, OnGUI
  for (auto& s : systems_) s->Render();
  RunList(kGuiList, "OnGUI", [](Behaviour& b) { b.OnGUI(); });
  for (auto& s : systems_) s->AfterGUI();
  // 8. end of frame
  routines_.ResumeEndOfFrameWaits();
  // 9. deferred destroys, asset release
  for (size_t i = 0; i < delayedDestroys_.size();) {
    // Entries whose target has died are dropped. A due one goes through Destroy with no delay and
    // is carried out by ProcessDestroys below, in this same frame. d refers into the vector, so
    // the target is copied out before the erase, and i stays put because the next entry moves into
    // its place.
    auto& d = delayedDestroys_[i];
    if (!d.life->alive) {
      delayedDestroys_.erase(delayedDestroys_.begin() + i);
    } else if (time_.time + 1e-9 >= d.due) {
      Object* target = d.target;
      delayedDestroys_.erase(delayedDestroys_.begin() + i);
      Destroy(target, 0);
    } else {
      ++i;
    }
  }
  ProcessDestroys();
  CompactObjects();
  CompactTracked();
  for (int l = 0; l < 4; ++l) CompactList(static_cast<ListId>(l));
  for (auto& s : systems_) s->EndFrame();
  // Comes after the destroys, so assets held only by objects that went this frame can be released
  // too.
  if (freeAssetsRequested_) {
    freeAssetsRequested_ = false;
    assets_.FreeUnused();
  }
  log_.Flush();
}

template <class Fn>
void World::RunList(ListId list, const char* hook, Fn&& fn) {
  // A count rather than a flag, so nested passes over one list work. While it is above 0,
  // CompactList leaves the list alone and the indices of the running pass stay valid.
  ++listIterating_[list];
  auto& l = lists_[list];
  size_t count = l.size();  // behaviours enabled during the loop wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = l[i];
    // A null slot belongs to a behaviour disabled since the last compaction. One that has not
    // started yet is passed over until RunStarts has reached it.
    if (!b || !b->started_) continue;
    Guard(*b, hook, [&] { fn(*b); });
  }
  --listIterating_[list];
  CompactList(list);
}

void World::CompactList(ListId list) {
  if (listIterating_[list] || !listDirty_[list]) return;
  // Keeps order: swap-free removal matters for deterministic runs.
  auto& l = lists_[list];
  // Closes the gaps and rewrites the slots: [A, null, C] becomes [A, C] and C's slot goes from 2
  // to 1. Unregister relies on slots_ naming the exact position.
  size_t out = 0;
  for (size_t i = 0; i < l.size(); ++i) {
    if (!l[i]) continue;
    l[i]->slots_[list] = static_cast<int32_t>(out);
    l[out++] = l[i];
  }
  l.resize(out);
  listDirty_[list] = false;
}

void World::RunStarts() {
  // Start may enable further behaviours; they start in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i];
    if (!b) continue;
    // Cleared before the checks below: a behaviour disabled while waiting loses this turn, and its
    // next Enable can queue it again.
    b->startQueued_ = false;
    if (b->started_ || !b->enabledInWorld_) continue;
    b->started_ = true;
    if (b->Hooks() & kHookStart) Guard(*b, "Start", [b] { b->Start(); });
  }
  startQueue_.clear();
}

// ---- lifecycle ----

void World::Register(Behaviour& b, ListId list) {
  // A slot of -1 means not listed, so a second call adds no duplicate.
  if (b.slots_[list] >= 0) return;
  b.slots_[list] = static_cast<int32_t>(lists_[list].size());
  lists_[list].push_back(&b);
}

void World::Unregister(Behaviour& b, ListId list) {
  int32_t slot = b.slots_[list];
  if (slot < 0) return;
  // The slot is emptied, not erased, because a pass may be walking the list by index. Enabling
  // again takes a new slot at the end.
  lists_[list][slot] = nullptr;
  b.slots_[list] = -1;
  listDirty_[list] = true;  // compacted after the next pass over the list
}

// Puts a behaviour to work: into the lists of the hooks it has, and into the start queue if it has
// never started. The flag and lists are set before OnEnable, so a hook that disables its own
// behaviour finds complete state to undo.
void World::Enable(Behaviour& b) {
  if (b.enabledInWorld_) return;
  b.enabledInWorld_ = true;
  uint32_t h = b.Hooks();
  if (h & kHookUpdate) Register(b, kUpdateList);
  if (h & kHookFixedUpdate) Register(b, kFixedList);
  if (h & kHookLateUpdate) Register(b, kLateList);
  if (h & kHookOnGUI) Register(b, kGuiList);
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    startQueue_.push_back(&b);
  }
  if (h & kHookOnEnable) Guard(b, "OnEnable", [&b] { b.OnEnable(); });
}

// Does nothing for a behaviour that is not enabled, so the destroy paths can call it freely and
// OnDisable still runs once per Enable. Routines are left running; callers that want them ended
// call StopAll.
void World::Disable(Behaviour& b) {
  if (!b.enabledInWorld_) return;
  b.enabledInWorld_ = false;
  for (int l = 0; l < 4; ++l) Unregister(b, static_cast<ListId>(l));
  if (b.Hooks() & kHookOnDisable) Guard(b, "OnDisable", [&b] { b.OnDisable(); });
}

// Wakes and enables the components of one object in order, then its children, so a parent's Awake
// and OnEnable come before its children's. Hooks can add components or switch the object off,
// hence the loop by index and the repeated active checks.
void World::ActivateTree(GameObject& object) {
  if (!object.activeInHierarchy() || object.destroying_) return;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->destroying_) continue;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!c->awoken_) {
      // Set before the hook, so Awake runs at most once per component, even if it leads back into
      // activation.
      c->awoken_ = true;
      if (b && (b->Hooks() & kHookAwake)) Guard(*b, "Awake", [b] { b->Awake(); });
      if (!object.activeInHierarchy()) return;  // Awake switched the object off
    }
    if (b && b->enabled_ && !b->destroying_) Enable(*b);
    if (!object.activeInHierarchy()) return;
  }
  // Walks a copy, since hooks may change the child list during the loop.
  auto children = object.transform_->children_;
  for (Transform* child : children) ActivateTree(child->gameObject());
}

void World::DeactivateTree(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(object.components_[i].get())) {
      Disable(*b);
      // A behaviour that was already disabled can still have routines, so they are stopped
      // whatever Disable did.
      routines_.StopAll(b);
    }
  }
  // The object already reads as inactive here, so activeSelf_ decides: a child that was switched
  // off itself had its subtree deactivated earlier and is skipped.
  auto children = object.transform_->children_;
  for (Transform* child : children)
    if (child->gameObject().activeSelf_) DeactivateTree(child->gameObject());
}

void World::OnActiveChanged(GameObject& object, bool wasActive) {
  bool now = object.activeInHierarchy();
  // wasActive is the state before the caller's change. Switching on an object under an inactive
  // parent changes nothing in effect and runs no hooks.
  if (now == wasActive) return;
  if (now)
    ActivateTree(object);
  else
    DeactivateTree(object);
}

void World::OnReparented(GameObject& object, bool wasActive, Scene* oldScene) {
  // An object that becomes a root stays in the scene of the tree it left.
  if (!object.transform_->parent_ && oldScene) object.scene_ = oldScene;
  // Staged objects run no hooks; CommitStaged activates them later.
  if (object.staged_) return;
  OnActiveChanged(object, wasActive);
}

void World::OnBehaviourEnabledChanged(Behaviour& b) {
  // On an inactive object only the enabled_ flag matters for now; ActivateTree reads it when the
  // object comes on.
  if (b.destroying_ || !b.gameObject().activeInHierarchy()) return;
  if (b.enabled_) {
    if (!b.awoken_) return;  // activation will enable it
    Enable(b);
  } else {
    Disable(b);
  }
}

// The first component of a type is tested against the sets and the answer is kept for that type. A
// set's test must therefore depend on the type alone, not on the component's state.
const std::vector<World::TrackedSet*>& World::SetsMatching(Component& component) {
  auto [it, fresh] = setsByType_.try_emplace(&component.Type());
  if (fresh)
    for (TrackedSet* set : trackedList_)
      if (set->matches(&component)) it->second.push_back(set);
  return it->second;
}

void World::TrackComponent(Component& component) {
  for (TrackedSet* set : SetsMatching(component)) set->items.push_back(&component);
}

void World::UntrackComponent(Component& component) {
  for (TrackedSet* set : SetsMatching(component)) {
    // Recent components tend to go first; search from the back.
    for (auto it = set->items.rbegin(); it != set->items.rend(); ++it)
      if (*it == &component) {
        *it = nullptr;
        // The count tells CompactTracked which sets have null entries to remove at the end of the
        // frame.
        ++set->dead;
        break;
      }
  }
}

void World::CompactTracked() {
  for (TrackedSet* set : trackedList_) {
    if (!set->dead) continue;
    std::erase(set->items, nullptr);
    set->dead = 0;
  }
}

void World::AfterAddComponent(Component& component) {
  TrackComponent(component);
  GameObject& object = component.gameObject();
  // On an inactive object awoken_ stays false, and ActivateTree wakes the component when the
  // object comes on.
  if (!object.activeInHierarchy()) return;
  component.awoken_ = true;
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  if (b->Hooks() & kHookAwake) Guard(*b, "Awake", [b] { b->Awake(); });
  // Checked again because Awake may have disabled or destroyed the component or switched its
  // object off.
  if (b->enabled_ && !b->destroying_ && object.activeInHierarchy()) Enable(*b);
}

void World::NotifyTransformChanged(Transform& transform, bool hierarchy) {
  // Runs inside the write itself, so a watcher is called for every Transform::Changed, several
  // times a frame if need be.
  for (auto* w : transformWatchers_) w->TransformChanged(transform, hierarchy);
}

void World::WatchTransforms(WorldSystem* system) { transformWatchers_.push_back(system); }

// ---- objects ----

GameObject* World::NewObject(std::string name, Transform* parent, bool staged) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  raw->staged_ = staged;
  // Keeps objects_[worldIndex_] equal to the object, so destruction can free its slot without a
  // search; CompactObjects renews it.
  raw->worldIndex_ = objects_.size();
  // The transform is the first component and counts as awake from the start, as it has no hooks to
  // run.
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = raw;
  transform->type_ = &types_.Get<Transform>();
  transform->awoken_ = true;
  raw->transform_ = transform.get();
  raw->components_.push_back(std::move(transform));
  raw->scene_ = activeScene_.get();
  objects_.push_back(std::move(object));
  ++liveObjects_;
  if (parent) {
    // Linked directly rather than by SetParent, so no hooks or watchers run. The new transform's
    // world values start out stale, so nothing needs invalidating.
    raw->transform_->parent_ = parent;
    parent->children_.push_back(raw->transform_);
  }
  return raw;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, false);
}

GameObject* World::CreateStaged(std::string name, Transform* parent) { return NewObject(std::move(name), parent, true); }

// Brings built trees to life in three passes: clear the staged flags, give roots their scene, then
// activate. With the passes kept apart, an Awake in the first tree already finds the other trees
// as ordinary objects.
void World::CommitStaged(const std::vector<GameObject*>& roots, Scene* scene) {
  std::vector<GameObject*> all;
  for (auto* r : roots) CollectTree(*r, all);
  for (auto* o : all) {
    o->staged_ = false;
    o->ForgetActive();
  }
  for (auto* r : roots) {
    // Only an object without a parent gets a scene here; null stands for the active one.
    if (!r->transform_->parent_) r->scene_ = scene ? scene : activeScene_.get();
  }
  for (auto* r : roots) ActivateTree(*r);
}

// Drops built trees without running any hook.
void World::DiscardStaged(const std::vector<GameObject*>& objects) {
  for (auto* o : objects) {
    if (!o || !o->IsAlive()) continue;
    std::vector<GameObject*> tree;
    CollectTree(*o, tree);
    // Takes the tree out of its parent's child list before it is freed, so the parent keeps no
    // pointer to it.
    o->transform_->DetachFromParent();
    for (auto* t : tree) {
      for (auto& c : t->components_) {
        c->MarkDead();
        if (!trackedList_.empty()) UntrackComponent(*c);
      }
      t->MarkDead();
    }
    for (auto* t : tree) {
      t->transform_->children_.clear();
      t->transform_->parent_ = nullptr;
      // Leaves a null slot that CompactObjects closes later, so the other objects' indices stay
      // valid meanwhile.
      objects_[t->worldIndex_].reset();
      --liveObjects_;
      objectsDirty_ = true;
    }
  }
}

void World::CollectTree(GameObject& object, std::vector<GameObject*>& out) {
  // Appends parents before children, depth first: A with children B and C, where B holds D, gives
  // A, B, D, C.
  out.push_back(&object);
  for (Transform* child : object.transform_->children_) CollectTree(child->gameObject(), out);
}

void World::MarkPersistent(GameObject* object) {
  if (!object) return;
  // The mark goes on the root, so the whole tree survives. ReplaceActiveScene destroys the roots
  // of the active scene, and this one no longer belongs to it.
  GameObject& root = object->transform_->root()->gameObject();
  root.scene_ = &persistentScene_;
}

void World::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
  scene->handle = nextSceneHandle_++;
  // Everything of the old scene goes now, with its hooks; persistent objects stay.
  for (auto& s : systems_) s->SceneUnloading(*activeScene_);
  for (auto* root : RootObjects(activeScene_.get())) Destroy(root, 0);
  // Run now instead of at the end of the frame, so the old objects are gone before the new scene
  // takes over.
  ProcessDestroys();
  CompactObjects();
  // This frees the old Scene, which its objects point to through scene_; that is why they had to
  // go first.
  activeScene_ = std::move(scene);
}

void World::NotifySceneLoaded(const Scene& scene) {
  for (auto& s : systems_) s->SceneLoaded(scene);
}

// Gives a separate list, so the caller may destroy objects while walking it. A null scene means
// the roots of all scenes.
std::vector<GameObject*> World::RootObjects(const Scene* scene) {
  std::vector<GameObject*> out;
  for (auto& o : objects_) {
    if (!o || o->staged_ || o->transform_->parent_) continue;
    if (!scene || o->scene_ == scene) out.push_back(o.get());
  }
  return out;
}

// A bare name matches an active object at any depth, the first in objects_ order. With a slash, as
// in "Canvas/Panel", the first name must be a root, and further roots of that name are tried if
// the rest is not found under one. A leading slash is dropped, so "/Panel" is still a bare name.
GameObject* World::Find(std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (auto& o : objects_)
      if (o && !o->staged_ && !o->destroying_ && o->activeInHierarchy() && o->name == path) return o.get();
    return nullptr;
  }
  std::string_view rootName = path.substr(0, slash);
  for (auto& o : objects_) {
    if (!o || o->staged_ || o->destroying_ || o->transform_->parent_ || o->name != rootName) continue;
    if (Transform* t = o->transform_->Find(path.substr(slash + 1)); t && t->gameObject().activeInHierarchy())
      return &t->gameObject();
  }
  return nullptr;
}

void World::Destroy(Object* target, float delaySeconds) {
  if (!target || !target->IsAlive()) return;
  if (delaySeconds > 0) {
    // due is in scaled time: at 10 with a delay of 2 it is 12, and a timeScale of 0 holds it back.
    // The life token shows later whether the target died, without touching the target.
    delayedDestroys_.push_back({target->Life(), target, time_.time + delaySeconds});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    if (go->destroying_) return;
    // The object stays alive until ProcessDestroys, but the mark makes a second call do nothing
    // and hides it from Find.
    go->destroying_ = true;
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Warning("a Transform cannot be destroyed; destroy its object instead");
      return;
    }
    if (c->destroying_) return;
    c->destroying_ = true;
  }
  destroyQueue_.emplace_back(target->Life(), target);
}

void World::DestroyImmediate(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  // Skips the queue, so the hooks have run and the object is gone on return. If it was queued
  // already, its dead token makes ProcessDestroys pass over that entry.
  object->destroying_ = true;
  DestroyObjectNow(*object);
  CompactObjects();
}

void World::DestroyImmediateComponent(Component* component) {
  if (!component || !component->IsAlive() || dynamic_cast<Transform*>(component)) return;
  component->destroying_ = true;
  DestroyComponentNow(*component);
}

void World::ProcessDestroys() {
  while (!destroyQueue_.empty()) {
    // Hooks may call Destroy while the batch is walked, so the queue is moved out first and the
    // loop goes on until no new entries appear.
    auto batch = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& [life, target] : batch) {
      // An earlier entry may have taken this target along, as when a parent and its child are both
      // queued. The token is checked before the pointer is used.
      if (!life->alive) continue;
      if (auto* go = dynamic_cast<GameObject*>(target))
        DestroyObjectNow(*go);
      else if (auto* c = dynamic_cast<Component*>(target))
        DestroyComponentNow(*c);
    }
  }
}

// Runs the hooks while the whole tree is still intact, then marks everything dead, cuts the links
// and frees the objects last. A hook can thus still reach the other objects of the tree.
void World::DestroyObjectNow(GameObject& object) {
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  // Marked before any hook runs, so a hook cannot activate or queue a part of the tree again.
  for (auto* t : tree) t->destroying_ = true;
  // OnDisable for what was enabled, then OnDestroy for what had woken, then refs go empty.
  for (auto* t : tree)
    for (size_t i = 0; i < t->components_.size(); ++i)
      if (auto* b = dynamic_cast<Behaviour*>(t->components_[i].get())) {
        Disable(*b);
        routines_.StopAll(b);
      }
  for (auto* t : tree)
    for (size_t i = 0; i < t->components_.size(); ++i) {
      Component* c = t->components_[i].get();
      auto* b = dynamic_cast<Behaviour*>(c);
      // A component that never woke gets no OnDestroy.
      if (b && c->awoken_ && (b->Hooks() & kHookOnDestroy)) Guard(*b, "OnDestroy", [b] { b->OnDestroy(); });
      if (b) routines_.StopAll(b);  // OnDestroy must not leave sequences behind
    }
  // A hook may have given the doomed object new children; take them along.
  tree.clear();
  CollectTree(object, tree);
  object.transform_->DetachFromParent();
  for (auto* t : tree) {
    for (auto& c : t->components_) {
      c->MarkDead();
      if (!trackedList_.empty()) UntrackComponent(*c);
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        // Repeated after the hooks, because they may have enabled something again, and no list may
        // keep a pointer to a freed behaviour.
        for (int l = 0; l < 4; ++l) Unregister(*b, static_cast<ListId>(l));
        // Nulled rather than erased, since RunStarts may be walking the queue by index.
        if (b->startQueued_) std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
        routines_.StopAll(b);
      }
    }
    t->MarkDead();
  }
  for (auto* t : tree) {
    t->transform_->children_.clear();
    t->transform_->parent_ = nullptr;
  }
  // Objects are freed only once the whole tree is dead and unlinked, so none is freed while
  // another still points to it.
  for (auto* t : tree) {
    objects_[t->worldIndex_].reset();
    --liveObjects_;
  }
  objectsDirty_ = true;
}

void World::DestroyComponentNow(Component& component) {
  // Taken up front: the owner is needed at the end to free the component.
  GameObject& object = component.gameObject();
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    Disable(*b);
    routines_.StopAll(b);
    if (component.awoken_ && (b->Hooks() & kHookOnDestroy)) Guard(*b, "OnDestroy", [b] { b->OnDestroy(); });
    routines_.StopAll(b);
    for (int l = 0; l < 4; ++l) Unregister(*b, static_cast<ListId>(l));
    if (b->startQueued_) std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
  }
  component.MarkDead();
  if (!trackedList_.empty()) UntrackComponent(component);
  auto& list = object.components_;
  // Looked up after the hooks, since OnDestroy may have added or removed components and moved the
  // position. The erase frees the component, so it must not be used afterwards.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) list.erase(it);
}

void World::CompactObjects() {
  if (!objectsDirty_) return;
  size_t out = 0;
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (!objects_[i]) continue;
    // [A, null, C] becomes [A, C] and C's index goes from 2 to 1; order is kept, which Find and
    // RootObjects follow.
    objects_[i]->worldIndex_ = out;
    objects_[out++] = std::move(objects_[i]);
  }
  objects_.resize(out);
  objectsDirty_ = false;
}

// ---- copies ----

GameObject* World::Instantiate(const Prefab& prefab, Transform* parent) {
  ObjectBuilder builder(*this, prefab.file);
  GameObject* root = builder.BuildPrefab(prefab, parent);
  // A failed build returns null and commits nothing.
  if (!root) return nullptr;
  root->name = prefab.name + "(Clone)";
  CommitStaged({root}, nullptr);
  return root;
}

GameObject* World::Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
  ObjectBuilder builder(*this, prefab.file);
  GameObject* root = builder.BuildPrefab(prefab, parent);
  if (!root) return nullptr;
  root->name = prefab.name + "(Clone)";
  // Placed in world space before CommitStaged, so Awake and OnEnable already see the final name,
  // position and rotation, under a parent as well.
  root->transform_->SetPosition(position);
  root->transform_->SetRotation(rotation);
  CommitStaged({root}, nullptr);
  return root;
}

GameObject* World::Instantiate(GameObject& original, Transform* parent, bool worldPositionStays) {
  // The copy is renamed before it is committed, and its hooks run in CommitStaged, before the
  // caller gets the pointer.
  GameObject* root = CloneTree(*this, original, parent, worldPositionStays);
  if (!root) return nullptr;
  root->name = original.name + "(Clone)";
  CommitStaged({root}, nullptr);
  return root;
}

GameObject* World::Instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation) {
  // Made without a parent, so the position and rotation set below are both local and world values,
  // and the copy joins the active scene.
  GameObject* root = CloneTree(*this, original, nullptr, false);
  if (!root) return nullptr;
  root->name = original.name + "(Clone)";
  root->transform_->SetPosition(position);
  root->transform_->SetRotation(rotation);
  CommitStaged({root}, nullptr);
  return root;
}

}  // namespace dino
