/*
 * Enters the match component types in the world's type registry, each under a string spelled like
 * its class. It makes no objects and keeps nothing itself; the entries live in the world that is
 * passed in. The strings are typed by hand, so a renamed class needs its template argument and its
 * string changed here together.
 */
#include "match/MatchTypes.h"

#include "match/ArenaPanel.h"
#include "match/CameraFollow.h"
#include "match/CarClass.h"
#include "match/CarCrashTrigger.h"
#include "match/CoinActive.h"
#include "match/DinosaurControl.h"
#include "match/EvaluatePanel.h"
#include "match/FightSceneManager.h"
#include "match/MyCameraFollow.h"
#include "match/PanelManager.h"
#include "match/PropAnchor.h"
#include "match/PropCell.h"
#include "match/PropFrozon.h"
#include "match/PropManager.h"
#include "match/PropSnowBall.h"
#include "match/PropStoneBroke.h"
#include "match/RedPacketGate.h"
#include "match/UserControlManager.h"
#include "match/WheelCheck.h"
#include "match/WheelRotate.h"
#include "platform/object/World.h"

namespace dino {

void RegisterMatchTypes(World& world) {
  // Held by reference: a copy would take the registrations with it when the function returns.
  auto& t = world.Types();
  t.Register<UserControlManager>("UserControlManager");
  t.Register<ArenaPanel>("ArenaPanel");
  t.Register<FightSceneManager>("FightSceneManager");
  t.Register<PanelManager>("PanelManager");
  t.Register<EvaluatePanel>("EvaluatePanel");
  t.Register<CameraFollow>("CameraFollow");
  t.Register<CarClass>("CarClass");
  t.Register<WheelCheck>("WheelCheck");
  t.Register<WheelRotate>("WheelRotate");
  t.Register<CarCrashTrigger>("CarCrashTrigger");
  t.Register<DinosaurControl>("DinosaurControl");
  t.Register<MyCameraFollow>("MyCameraFollow");
  t.Register<PropFrozon>("PropFrozon");
  t.Register<PropSnowBall>("PropSnowBall");
  t.Register<PropStoneBroke>("PropStoneBroke");
  t.Register<CoinActive>("CoinActive");
  t.Register<PropCell>("PropCell");
  t.Register<PropManager>("PropManager");
  t.Register<PropAnchor>("PropAnchor");
  t.Register<RedPacketGate>("RedPacketGate");
}

}  // namespace dino
