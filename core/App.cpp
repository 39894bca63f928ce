/*
 * Builds the game's root object on demand and hands out its managers. A manager accessor goes
 * through Slot to GetInstance, which loads and instantiates the template when no App is alive;
 * Awake then fills the slots in a set order. The slots live in AppStatics, kept by the World, so
 * this state belongs to one world and not to the process. The scene slot works apart from that: a
 * scene registers through SetScene, and GetScene makes one when the slot is empty.
 */
#include "core/App.h"

#include "core/MgrAudio.h"
#include "core/MgrBundle.h"
#include "core/MgrData.h"
#include "core/MgrLevel.h"
#include "core/MgrPrefab.h"
#include "core/MgrResource.h"
#include "core/MgrScene.h"
#include "core/MgrTool.h"
#include "core/StartupServices.h"

namespace dino {

namespace {
AppStatics& Statics() { return World::Current()->Statics<AppStatics>(); }

// The member pointer picks the slot, so one body serves the manager accessors. GetInstance goes
// first because it may create the App whose Awake fills that slot.
template <class T>
T* Slot(Ref<T> AppStatics::*slot) {
  if (!App::GetInstance()) return nullptr;
  return (Statics().*slot).Get();
}
}  // namespace

void App::Describe(Fields<App>& f) {
  f.Add("_GestureTemplate", &App::gestureTemplate)
      .Add("_ExportType", &App::exportType)
      .Add("_AssetType", &App::assetType)
      .Add("_AppID", &App::appID)
      .Add("_RateUrlGoogle", &App::rateUrlGoogle)
      .Add("_RateUrlAmazon", &App::rateUrlAmazon)
      .Add("_RateUrlHuaWei", &App::rateUrlHuaWei)
      .Add("_RateUrlApple", &App::rateUrlApple)
      .Add("_Debug", &App::debug);
}

App* App::GetInstance() {
  World* world = World::Current();
  if (!world) return nullptr;
  AppStatics& s = world->Statics<AppStatics>();
  if (App* app = s.instance.Get()) return app;
  auto prefab = world->Assets().Load<Prefab>("App");
  if (!prefab) {
    Log::Error("App: the template \"App\" is missing from the resource folders");
    return nullptr;
  }
  GameObject* object = world->Instantiate(*prefab);
  if (!object) return nullptr;
  object->name = "App";
  App* app = object->GetComponent<App>();
  if (!app) {
    Log::Error("App: the template \"App\" has no App component");
    return nullptr;
  }
  // Awake fills the same slot. Whichever comes first wins, so the result is the registered App,
  // not necessarily the one just instantiated.
  if (!s.instance) s.instance = app;
  return s.instance.Get();
}

MgrData* App::GetData() { return Slot(&AppStatics::data); }
MgrTool* App::GetTool() { return Slot(&AppStatics::tool); }
MgrResource* App::GetResource() { return Slot(&AppStatics::resource); }
MgrBundle* App::GetBundle() { return Slot(&AppStatics::bundle); }
MgrAudio* App::GetAudio() { return Slot(&AppStatics::audio); }
MgrPrefab* App::GetPrefab() { return Slot(&AppStatics::prefab); }
MgrLevel* App::GetLevel() { return Slot(&AppStatics::level); }
// Does not create the App: the flag reads false until an Awake has run CheckFirstRun.
bool App::FirstRun() { return Statics().firstRun; }

void App::SetScene(MgrScene* scene) {
  if (!scene) {
    Log::Error("MgrScene Error!");
    return;
  }
  GetInstance();
  Statics().scene = scene;
}

MgrScene* App::GetScene() {
  if (MgrScene* scene = Statics().scene.Get()) return scene;
  GameObject* object = World::Current()->CreateGameObject("MgrScene");
  object->AddComponent<MgrScene>();  // registers itself
  return Statics().scene.Get();
}

void App::Awake() {
  AppStatics& s = Statics();
  // The overrides go in first, so managers created further down and CheckStoreUpdate already see
  // the final values.
  if (s.exportOverride) exportType = *s.exportOverride;
  if (s.assetOverride) assetType = *s.assetOverride;
  // 1. The first App takes the slot before any manager exists, so managers asking for
  // App during their creation get this one.
  if (!s.instance) s.instance = this;
  // 2. Survives every scene change.
  world().MarkPersistent(&gameObject());
  // 3.
  world().log().SetEnabled(debug);
  // 4. - 8.
  CreateGestureObject();
  CreateManagers();
  SetFrameRate();
  CheckFirstRun();
  CheckStoreUpdate();
}

void App::CreateGestureObject() {
  if (!gestureTemplate) return;
  world().Instantiate(*gestureTemplate);
}

// MgrData has to come with the template as a child of that name; it is looked up, never added. The
// other managers are found or created. The slots fill from top to bottom, so a manager being
// created can count only on those assigned before it.
void App::CreateManagers() {
  AppStatics& s = Statics();
  GameObject* self = &gameObject();
  Transform* dataChild = transform().Find("MgrData");
  s.data = dataChild ? dataChild->gameObject().GetComponent<MgrData>() : nullptr;
  if (!s.data) Log::Error("App: the child \"MgrData\" with its MgrData is missing");
  s.tool = GetOrAddManager<MgrTool>(self, "MgrTool");
  s.resource = GetOrAddManager<MgrResource>(self, "MgrResource");
  s.bundle = GetOrAddManager<MgrBundle>(self, "MgrBundle");
  s.audio = GetOrAddManager<MgrAudio>(self, "MgrAudio");
  s.prefab = GetOrAddManager<MgrPrefab>(self, "MgrPrefab");
  s.level = GetOrAddManager<MgrLevel>(self, "MgrLevel");
}

void App::SetFrameRate() {
  if (IsMobilePlatform(world())) SetTargetFrameRate(world(), 60);
}

void App::CheckFirstRun() { Statics().firstRun = RecordFirstRun(world()); }

void App::CheckStoreUpdate() {
  if (exportType != ExportType::HuaWei) return;
  CallHostActivity(world(), "HWCheckUpdate");
}

}  // namespace dino
