/*
 * Fills the world's type table with the core components, pairing each class with a name string.
 * ApplyCustomShader is in the list because scenes still carry it, though it has little left to do.
 * Static helpers such as Detection and ArcGizmo are not components and have no entry.
 */
#include "core/CoreTypes.h"

#include "core/App.h"
#include "core/AE_Audio.h"
#include "core/ApplyCustomShader.h"
#include "core/AutoAnimatorEnable.h"
#include "core/HideAndroidButtons.h"
#include "core/HideObj.h"
#include "core/NativeExample.h"
#include "core/ParticleDepth.h"
#include "core/PawTriggerAudio.h"
#include "core/TestConsole.h"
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

// A new component needs its include above and a line here. The string is separate from the C++
// name, so renaming a class does not change the name it is registered under.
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
  t.Register<PawTriggerAudio>("PawTriggerAudio");
  t.Register<AE_Audio>("AE_Audio");
  t.Register<TestConsole>("TestConsole");
  // A nested class is registered with a dot where C++ writes two colons.
  t.Register<TestConsole::MyDebug>("TestConsole.MyDebug");
  t.Register<HideObj>("HideObj");
  t.Register<AutoAnimatorEnable>("AutoAnimatorEnable");
  t.Register<ApplyCustomShader>("ApplyCustomShader");
  t.Register<HideAndroidButtons>("HideAndroidButtons");
  t.Register<ParticleDepth>("ParticleDepth");
  t.Register<NativeExample>("NativeExample");
}

}  // namespace dino
