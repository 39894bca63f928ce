#pragma once
// The world: owns every object, the clock, the random generator, the log, the component
// types, the asset cache, the scenes and the timed sequences, and runs the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/assets/AssetCache.h"
#include "platform/assets/Resources.h"
#include "platform/data/LoadState.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"
#include "platform/object/LayerTable.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "platform/object/Scene.h"
#include "platform/object/Time.h"
#include "platform/object/WorldSystem.h"
#include "platform/routine/RoutineScheduler.h"

namespace dino {

class SceneManager;
struct Prefab;
class TemplatePrefetch;

struct WorldOptions {
  bool headless = true;
  uint64_t seed = 1;
  std::vector<std::string> resourceRoots;  // empty: the source assets, the generated data and the packed art
  std::string sceneFolder;                 // empty: the source assets' Scenes folder
  std::string persistentFolder;            // settings, analytics, download cache; empty: the user's pref folder
};

class World {
 public:
  explicit World(const WorldOptions& options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the game code runs in (the last one created and still alive).
  static World* Current();

  // One frame of dt unscaled seconds, in the fixed phase order.
  void Frame(float dt);

  const WorldOptions& Options() const { return options_; }
  Time& time() { return time_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  TypeRegistry& Types() { return types_; }
  Resources& ResourceFolders() { return resources_; }
  AssetCache& Assets() { return assets_; }
  SceneManager& Scenes() { return *scenes_; }
  RoutineScheduler& Routines() { return routines_; }
  LayerTable& Layers() { return layers_; }

  // Objects.
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  void Destroy(Object* target, float delaySeconds = 0);
  void MarkPersistent(GameObject* object);
  Scene& ActiveScene() { return *activeScene_; }
  Scene& PersistentScene() { return persistentScene_; }

  // Copies of a template (built from its file) or of a live object ("(Clone)" names).
  GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
  GameObject* Instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation);

  // Finding. Inactive objects count only when includeInactive is set (the same rule as
  // GameObject::GetComponentsInChildren); objects being destroyed never count.
  GameObject* Find(std::string_view nameOrPath);
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  // The same into a list the caller keeps (it is cleared first), for lookups every frame.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false);
  template <class T>
  T* FindObjectOfType(bool includeInactive = false);
  // Keeps a list of the live components of kind T (and kinds derived from it), so finding
  // them costs what they number, not what the whole world holds. Systems that look for
  // their components every frame ask for this once.
  template <class T>
  void Track();
  std::vector<GameObject*> RootObjects(const Scene* scene = nullptr);
  size_t ObjectCount() const { return liveObjects_; }

  // Systems.
  template <class T, class... Args>
  T& AddSystem(Args&&... args);
  template <class T>
  T* GetSystem() const;

  // Per-world storage for what the game keeps in statics (single instances as Refs).
  template <class T>
  T& Statics();

  // Frees unreferenced assets at the end of this frame.
  void RequestFreeUnusedAssets() { freeAssetsRequested_ = true; }
  // Quit was asked for (the app's loop ends after this frame).
  void RequestQuit();
  bool QuitRequested() const { return quitRequested_; }

  // Called by the kernel.
  void NotifyTransformChanged(Transform& transform, bool hierarchy);
  void OnReparented(GameObject& object, bool wasActive, Scene* oldScene);
  void OnActiveChanged(GameObject& object, bool wasActive);
  void OnBehaviourEnabledChanged(Behaviour& behaviour);
  void AfterAddComponent(Component& component);
  void WatchTransforms(WorldSystem* system);

  // Loader support: objects built by a loader stay invisible until committed.
  GameObject* CreateStaged(std::string name, Transform* parent);
  void CommitStaged(const std::vector<GameObject*>& roots, Scene* scene);
  void DiscardStaged(const std::vector<GameObject*>& objects);
  void ReplaceActiveScene(std::unique_ptr<Scene> scene);
  void NotifySceneLoaded(const Scene& scene);
  void DestroyImmediate(GameObject* object);
  // Removes a component at once (its OnDisable and OnDestroy run now).
  void DestroyImmediateComponent(Component* component);
  LoadState loading;  // scene and template builds in progress
  // Templates read and parsed ahead of the load that needs them.
  TemplatePrefetch& Prefetch() { return *prefetch_; }

  template <class Fn>
  void Guard(Behaviour& b, const char* hook, Fn&& fn);

 private:
  struct TrackedSet {
    bool (*matches)(Component*) = nullptr;
    std::vector<Component*> items;  // creation order; nullptr where one died
    size_t dead = 0;
  };
  // The tracked sets a component of this type belongs to (one cast per type and set, not per component).
  const std::vector<TrackedSet*>& SetsMatching(Component& component);
  void TrackComponent(Component& component);
  void UntrackComponent(Component& component);
  void CompactTracked();
  template <class T>
  bool Findable(Component* c, bool includeInactive) const;
  // A member of T's tracked set as a T (the set holds only those).
  template <class T>
  static T* TrackedAs(Component* c);
  enum ListId { kUpdateList, kFixedList, kLateList, kGuiList };
  void ActivateTree(GameObject& object);
  void DeactivateTree(GameObject& object);
  void Enable(Behaviour& b);
  void Disable(Behaviour& b);
  void Register(Behaviour& b, ListId list);
  void Unregister(Behaviour& b, ListId list);
  template <class Fn>
  void RunList(ListId list, const char* hook, Fn&& fn);
  void RunStarts();
  void CompactList(ListId list);
  void ProcessDestroys();
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void CollectTree(GameObject& object, std::vector<GameObject*>& out);
  void CompactObjects();
  GameObject* NewObject(std::string name, Transform* parent, bool staged);

  WorldOptions options_;
  Log log_;
  Time time_;
  Random random_;
  TypeRegistry types_;
  Resources resources_;
  AssetCache assets_;
  std::unique_ptr<TemplatePrefetch> prefetch_;
  LayerTable layers_;
  RoutineScheduler routines_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Scene> activeScene_;
  Scene persistentScene_;
  int nextSceneHandle_ = 1;

  std::vector<std::unique_ptr<GameObject>> objects_;
  size_t liveObjects_ = 0;
  bool objectsDirty_ = false;
  std::vector<Behaviour*> lists_[4];
  bool listDirty_[4] = {false, false, false, false};
  int listIterating_[4] = {0, 0, 0, 0};
  std::vector<Behaviour*> startQueue_;
  std::vector<std::pair<std::shared_ptr<LifeToken>, Object*>> destroyQueue_;
  struct DelayedDestroy {
    std::shared_ptr<LifeToken> life;
    Object* target;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;

  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unordered_map<std::type_index, WorldSystem*> systemsByType_;
  std::vector<WorldSystem*> transformWatchers_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> statics_;
  std::unordered_map<std::type_index, std::unique_ptr<TrackedSet>> tracked_;
  std::vector<TrackedSet*> trackedList_;
  std::unordered_map<const TypeInfo*, std::vector<TrackedSet*>> setsByType_;
  bool freeAssetsRequested_ = false;
  bool quitRequested_ = false;
  double physicsAccumulator_ = 0;
};

template <class T>
bool World::Findable(Component* c, bool includeInactive) const {
  if (!c || c->IsDestroying()) return false;
  GameObject& o = c->gameObject();
  if (o.staged_ || o.destroying_) return false;
  return includeInactive || o.activeInHierarchy();
}

template <class T>
T* World::TrackedAs(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  FindObjectsOfType(out, includeInactive);
  return out;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
  out.clear();
  if (auto it = tracked_.find(typeid(T)); it != tracked_.end()) {
    for (Component* c : it->second->items)
      if (Findable<T>(c, includeInactive)) out.push_back(TrackedAs<T>(c));
    return;
  }
  for (auto& o : objects_) {
    if (!o || o->staged_ || o->destroying_) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    for (auto& c : o->Components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
  }
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) {
  if (auto it = tracked_.find(typeid(T)); it != tracked_.end()) {
    for (Component* c : it->second->items)
      if (Findable<T>(c, includeInactive)) return TrackedAs<T>(c);
    return nullptr;
  }
  for (auto& o : objects_) {
    if (!o || o->staged_ || o->destroying_) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
void World::Track() {
  if (tracked_.count(typeid(T))) return;
  auto set = std::make_unique<TrackedSet>();
  set->matches = [](Component* c) { return dynamic_cast<T*>(c) != nullptr; };
  for (auto& o : objects_)
    if (o)
      for (auto& c : o->Components())
        if (set->matches(c.get())) set->items.push_back(c.get());
  trackedList_.push_back(set.get());
  tracked_[typeid(T)] = std::move(set);
  setsByType_.clear();
}

template <class T, class... Args>
T& World::AddSystem(Args&&... args) {
  auto system = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *system;
  systemsByType_[typeid(T)] = system.get();
  systems_.push_back(std::move(system));
  return ref;
}

template <class T>
T* World::GetSystem() const {
  auto it = systemsByType_.find(typeid(T));
  return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T& World::Statics() {
  auto& slot = statics_[typeid(T)];
  if (!slot) slot = std::make_shared<T>();
  return *static_cast<T*>(slot.get());
}

template <class Fn>
void World::Guard(Behaviour& b, const char* hook, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(b.TypeName() + "." + hook + " on '" + b.gameObject().name + "': " + e.what());
  } catch (...) {
    Log::Exception(b.TypeName() + "." + hook + " on '" + b.gameObject().name + "': unknown exception");
  }
}

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  const TypeInfo& type = world_->Types().Get<T>();
  return static_cast<T*>(Attach(std::make_unique<T>(), type));
}

}  // namespace dino
