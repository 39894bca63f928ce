/*
 * Fills the world's type table with the level components, entering each class under a string
 * spelled like the class itself. Data files name a component by its "type" string, and these
 * entries are what connect such a string to a C++ class. The function holds no state of its own
 * and makes no objects; it only writes to the table it gets from the world. Register takes the
 * class as a template argument, which is why the header of each component is included here.
 */
#include "objects/ObjectTypes.h"

#include "objects/AccountTrigger.h"
#include "objects/AirEffect.h"
#include "objects/BallCheck.h"
#include "objects/BombEffectClose.h"
#include "objects/Bubble.h"
#include "objects/BubbleFactory.h"
#include "objects/BubbleShake.h"
#include "objects/BubbleTrigger.h"
#include "objects/CloudMove.h"
#include "objects/CloudSmartMove.h"
#include "objects/CloudToMove.h"
#include "objects/Collider2DEvent.h"
#include "objects/CuttlefishMove.h"
#include "objects/DragObject.h"
#include "objects/DragRangeObject.h"
#include "objects/EdgeTrigger.h"
#include "objects/FeatherMove.h"
#include "objects/FingerTipClick.h"
#include "objects/Firecracker.h"
#include "objects/FishMove.h"
#include "objects/FloatingObject.h"
#include "objects/Forceps.h"
#include "objects/HideCrashSelf.h"
#include "objects/MoveLocal.h"
#include "objects/ObstacleBallCheck.h"
#include "objects/PawOrgan.h"
#include "objects/PlatformController.h"
#include "objects/Rope.h"
#include "objects/ShakeHand.h"
#include "objects/ShrinkEffect.h"
#include "objects/SnowBall.h"
#include "objects/SnowMan.h"
#include "objects/SpriteAnimation.h"
#include "objects/SpringItemTrigger.h"
#include "objects/TasselsCheck.h"
#include "objects/TeleportActive.h"
#include "objects/TeleportLight.h"
#include "objects/TriggerResetPos.h"
#include "objects/TriggerSwitch.h"
#include "objects/VisibleAudio.h"
#include "objects/VisibleEvent.h"
#include "objects/VisibleRange.h"
#include "objects/Water.h"
#include "objects/WaterDetector.h"
#include "objects/BreakIce.h"
#include "objects/BreakStage.h"
#include "objects/BrokenCellHide.h"
#include "objects/BrokenFloor.h"
#include "platform/object/World.h"

namespace dino {

// A new component needs both its include above and an entry here. The entries have to be in place
// before anything looks up one of these names in the table.
void RegisterObjectTypes(World& world) {
  // Held by reference, so the entries land in the world's own table and not in a local copy.
  auto& t = world.Types();
  // The string is separate from the class name as far as the compiler knows: renaming the class
  // leaves it untouched, and changing it breaks data that uses the old spelling.
  t.Register<Collider2DEvent>("Collider2DEvent");
  t.Register<VisibleEvent>("VisibleEvent");
  t.Register<VisibleRange>("VisibleRange");
  t.Register<TeleportActive>("TeleportActive");
  t.Register<TeleportLight>("TeleportLight");
  t.Register<AccountTrigger>("AccountTrigger");
  t.Register<EdgeTrigger>("EdgeTrigger");
  t.Register<TriggerResetPos>("TriggerResetPos");
  t.Register<HideCrashSelf>("HideCrashSelf");
  t.Register<FingerTipClick>("FingerTipClick");
  t.Register<AirEffect>("AirEffect");
  t.Register<ShrinkEffect>("ShrinkEffect");
  t.Register<SpriteAnimation>("SpriteAnimation");
  t.Register<FishMove>("FishMove");
  t.Register<CuttlefishMove>("CuttlefishMove");
  t.Register<PawOrgan>("PawOrgan");
  t.Register<ShakeHand>("ShakeHand");
  t.Register<Forceps>("Forceps");
  t.Register<MoveLocal>("MoveLocal");
  t.Register<BubbleShake>("BubbleShake");
  t.Register<BubbleTrigger>("BubbleTrigger");
  t.Register<Bubble>("Bubble");
  t.Register<BubbleFactory>("BubbleFactory");
  // One entry serves snowballs, wooden balls and life belts alike, since the component tells them
  // apart by its object's name.
  t.Register<ObstacleBallCheck>("ObstacleBallCheck");
  t.Register<BallCheck>("BallCheck");
  t.Register<SnowBall>("SnowBall");
  t.Register<BombEffectClose>("BombEffectClose");
  t.Register<PlatformController>("PlatformController");
  t.Register<TasselsCheck>("TasselsCheck");
  t.Register<FeatherMove>("FeatherMove");
  t.Register<TriggerSwitch>("TriggerSwitch");
  t.Register<SnowMan>("SnowMan");
  t.Register<VisibleAudio>("VisibleAudio");
  t.Register<Water>("Water");
  t.Register<FloatingObject>("FloatingObject");
  t.Register<WaterDetector>("WaterDetector");
  t.Register<CloudMove>("CloudMove");
  t.Register<CloudSmartMove>("CloudSmartMove");
  t.Register<CloudToMove>("CloudToMove");
  t.Register<DragObject>("DragObject");
  t.Register<DragRangeObject>("DragRangeObject");
  t.Register<Rope>("Rope");
  t.Register<Firecracker>("Firecracker");
  // Scrolls, fireworks and bells share this entry; the "itemType" field picks among them.
  t.Register<SpringItemTrigger>("SpringItemTrigger");
  t.Register<BreakIce>("BreakIce");
  t.Register<BrokenFloor>("BrokenFloor");
  t.Register<BreakStage>("BreakStage");
  t.Register<BrokenCellHide>("BrokenCellHide");
}

}  // namespace dino
