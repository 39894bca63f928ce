#pragma once
// Objects from templates, taken from the resource folders or from bundles by the app's
// asset mode; destroying objects and freeing what nothing references any more.
#include <functional>
#include <string>

#include "core/GameEnums.h"
#include "platform/data/Prefab.h"
#include "platform/render/Sprite.h"
#include "platform/object/World.h"

namespace dino {

class MgrPrefab : public Behaviour {
 public:
  using CreatedCallback = std::function<void(GameObject*)>;

  void CreatePrefab(GameObject* parent, const std::string& name, const glm::vec3& position, CreatedCallback callback,
                    LoadSource source = LoadSource::Auto);
  void CreatePrefab(GameObject* parent, const std::string& name, CreatedCallback callback,
                    LoadSource source = LoadSource::Auto);
  void CreatePrefab(const std::string& name, const glm::vec3& position, CreatedCallback callback,
                    LoadSource source = LoadSource::Auto);
  void LoadPrefabAsset(const std::string& name, std::function<void(std::shared_ptr<Prefab>)> callback,
                       LoadSource source = LoadSource::Auto);
  // Hands over the sprite of the template's sprite renderer (read from the template
  // itself: no copy is made, so none of its creation steps run).
  void LoadSprite(const std::string& name, std::function<void(std::shared_ptr<Sprite>)> callback,
                  LoadSource source = LoadSource::Auto);
  void DestroyObject(GameObject* object, float delay);
  void ShowInAppReview();
  // Opens the parental gate under the UI root, or hands back the one already open (gates
  // never stack). Fails closed: without a UI root or the template nothing opens, the error
  // is logged and nullptr returned, so the caller's link stays shut.
  static constexpr const char* kGateTemplate = "Lock/NumLockView";
  GameObject* ShowParentalGate(std::function<void()> onPass);
  GameObject* ShowParentalGate(std::function<void()> onPass, std::function<void()> onClose);

  // True when this source means the resource folders for the current build.
  static bool UsesResources(LoadSource source);

 private:
  void Place(GameObject* copy, GameObject* parent, const glm::vec3& position);
  void TemplateFromBundle(const std::string& name, std::function<void(std::shared_ptr<Prefab>)> callback);
  Routine ReviewSequence();

  Ref<GameObject> gate_;
};

}  // namespace dino
