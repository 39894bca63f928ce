#pragma once
// The one persistent root object of the running game: created from the template "App" on
// the first access to any accessor, it owns the managers as child components.
#include <memory>
#include <optional>
#include <string>

#include "core/GameEnums.h"
#include "platform/data/Prefab.h"
#include "platform/object/World.h"

namespace dino {

class MgrData;
class MgrTool;
class MgrResource;
class MgrBundle;
class MgrAudio;
class MgrPrefab;
class MgrLevel;
class MgrScene;

class App : public Behaviour {
 public:
  // Set on the template; the game never writes them. Files name them "_ExportType",
  // "_Debug"...; C++ reserves such names, so the members drop the underscore.
  std::shared_ptr<Prefab> gestureTemplate;
  ExportType exportType = ExportType::Google;
  AssetType assetType = AssetType::Resource;
  int appID = 0;
  std::string rateUrlGoogle, rateUrlAmazon, rateUrlHuaWei, rateUrlApple;
  bool debug = false;

  static void Describe(Fields<App>& f);

  // The registered App; creates it from the template when none is alive.
  static App* GetInstance();
  static MgrData* GetData();
  static MgrTool* GetTool();
  static MgrResource* GetResource();
  static MgrBundle* GetBundle();
  static MgrAudio* GetAudio();
  static MgrPrefab* GetPrefab();
  static MgrLevel* GetLevel();
  static void SetScene(MgrScene* scene);
  static MgrScene* GetScene();
  static bool FirstRun();

  // The first live T on the app object or any of its children (inactive ones too), else a
  // new child object named after the kind holding a new T.
  template <class T>
  T* GetOrAddManager(GameObject* parent, const char* kindName);

  void Awake() override;

 private:
  void CreateGestureObject();
  void CreateManagers();
  void SetFrameRate();
  void CheckFirstRun();
  void CheckStoreUpdate();
};

// Per-world static state of App: the instance and manager slots.
struct AppStatics {
  Ref<App> instance;
  Ref<MgrData> data;
  Ref<MgrTool> tool;
  Ref<MgrResource> resource;
  Ref<MgrBundle> bundle;
  Ref<MgrAudio> audio;
  Ref<MgrPrefab> prefab;
  Ref<MgrLevel> level;
  Ref<MgrScene> scene;
  bool firstRun = false;
  // Command-line overrides of the template's store and asset mode (for testing).
  std::optional<ExportType> exportOverride;
  std::optional<AssetType> assetOverride;
};

template <class T>
T* App::GetOrAddManager(GameObject* parent, const char* kindName) {
  if (T* existing = gameObject().GetComponentInChildren<T>(true)) return existing;
  GameObject* holder = world().CreateGameObject(kindName, parent ? &parent->transform() : nullptr);
  return holder->AddComponent<T>();
}

}  // namespace dino
