#include "match/MatchTypes.h"

#include "match/CameraFollow.h"
#include "match/CarClass.h"
#include "match/CarCrashTrigger.h"
#include "match/DinosaurControl.h"
#include "match/EvaluatePanel.h"
#include "match/FightSceneManager.h"
#include "match/UserControlManager.h"
#include "match/WheelCheck.h"
#include "match/WheelRotate.h"
#include "platform/object/World.h"

namespace dino {

void RegisterMatchTypes(World& world) {
  auto& t = world.Types();
  t.Register<UserControlManager>("UserControlManager");
  t.Register<FightSceneManager>("FightSceneManager");
  t.Register<EvaluatePanel>("EvaluatePanel");
  t.Register<CameraFollow>("CameraFollow");
  t.Register<CarClass>("CarClass");
  t.Register<WheelCheck>("WheelCheck");
  t.Register<WheelRotate>("WheelRotate");
  t.Register<CarCrashTrigger>("CarCrashTrigger");
  t.Register<DinosaurControl>("DinosaurControl");
}

}  // namespace dino
