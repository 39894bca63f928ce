#include "core/MgrPrefab.h"

#include "core/App.h"
#include "core/MgrResource.h"
#include "core/MgrTool.h"

namespace dino {

bool MgrPrefab::UsesResources(LoadSource source) {
  if (source == LoadSource::Resources) return true;
  if (source == LoadSource::Bundle) return false;
  App* app = App::GetInstance();
  return !app || app->_AssetType == AssetType::Resource;
}

void MgrPrefab::Place(GameObject* copy, GameObject* parent, const glm::vec3& position) {
  if (parent && parent->IsAlive()) {
    copy->transform().SetParent(&parent->transform(), true);
    copy->transform().SetLocalPosition(position);
  } else {
    copy->transform().SetPosition(position);
  }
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
    if (callback) callback(copy);
    return;
  }
  Log::Error("CreatePrefab: bundles are not available in this build; \"" + name + "\" not created");
}

void MgrPrefab::CreatePrefab(GameObject* parent, const std::string& name, CreatedCallback callback, LoadSource source) {
  CreatePrefab(parent, name, glm::vec3(0, 0, 0), std::move(callback), source);
}

void MgrPrefab::CreatePrefab(const std::string& name, const glm::vec3& position, CreatedCallback callback,
                             LoadSource source) {
  CreatePrefab(nullptr, name, position, std::move(callback), source);
}

void MgrPrefab::LoadPrefabAsset(const std::string& name, std::function<void(std::shared_ptr<Prefab>)> callback,
                                LoadSource source) {
  if (UsesResources(source)) {
    MgrResource* resource = App::GetResource();
    auto prefab = resource ? resource->Load<Prefab>(name, ResourceRoot::PrefabRoot) : nullptr;
    if (callback) callback(prefab);
    return;
  }
  Log::Error("LoadPrefabAsset: bundles are not available in this build");
}

void MgrPrefab::DestroyObject(GameObject* object, float delay) {
  if (delay == 0) {
    if (object) world().Destroy(object);
    world().RequestFreeUnusedAssets();
    return;
  }
  MgrTool* tool = App::GetTool();
  if (!tool) return;
  Ref<GameObject> ref(object);
  World* w = &world();
  tool->DelayCall(delay, [ref, w] {
    if (ref) w->Destroy(ref.Get());
    w->RequestFreeUnusedAssets();
  });
}

}  // namespace dino
