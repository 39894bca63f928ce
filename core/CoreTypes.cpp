#include "core/CoreTypes.h"

#include "core/App.h"
#include "core/CountedObstacle.h"
#include "core/FadeScene.h"
#include "core/GlobalFuncManager.h"
#include "core/Logo.h"
#include "core/MgrAudio.h"
#include "core/MgrBundle.h"
#include "core/MgrData.h"
#include "core/MgrLevel.h"
#include "core/MgrPrefab.h"
#include "core/MgrResource.h"
#include "core/MgrScene.h"
#include "core/MgrTool.h"
#include "core/QuitApp.h"
#include "core/SplashScreen.h"
#include "platform/object/World.h"

namespace dino {

void RegisterCoreTypes(World& world) {
  auto& t = world.Types();
  t.Register<App>("App");
  t.Register<MgrData>("MgrData");
  t.Register<MgrScene>("MgrScene");
  t.Register<MgrTool>("MgrTool");
  t.Register<MgrResource>("MgrResource");
  t.Register<MgrBundle>("MgrBundle");
  t.Register<MgrAudio>("MgrAudio");
  t.Register<MgrPrefab>("MgrPrefab");
  t.Register<MgrLevel>("MgrLevel");
  t.Register<FadeScene>("FadeScene");
  t.Register<SplashScreen>("SplashScreen");
  t.Register<Logo>("Logo");
  t.Register<QuitApp>("QuitApp");
  t.Register<GlobalFuncManager>("GlobalFuncManager");
  t.Register<CountedObstacle>("CountedObstacle");
}

}  // namespace dino
