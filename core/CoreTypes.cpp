#include "core/CoreTypes.h"

#include "core/App.h"
#include "core/CountedObstacle.h"
#include "core/GlobalFuncManager.h"
#include "core/MgrAudio.h"
#include "core/MgrBundle.h"
#include "core/MgrData.h"
#include "core/MgrLevel.h"
#include "core/MgrPrefab.h"
#include "core/MgrResource.h"
#include "core/MgrScene.h"
#include "core/MgrTool.h"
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
  t.Register<GlobalFuncManager>("GlobalFuncManager");
  t.Register<CountedObstacle>("CountedObstacle");
}

}  // namespace dino
