#include "objects/ObjectTypes.h"

#include "objects/AirEffect.h"
#include "objects/Collider2DEvent.h"
#include "objects/FingerTipClick.h"
#include "objects/HideCrashSelf.h"
#include "objects/ShrinkEffect.h"
#include "objects/SpriteAnimation.h"
#include "objects/TeleportActive.h"
#include "objects/TeleportLight.h"
#include "objects/VisibleEvent.h"
#include "objects/VisibleRange.h"
#include "platform/object/World.h"

namespace dino {

void RegisterObjectTypes(World& world) {
  auto& t = world.Types();
  t.Register<Collider2DEvent>("Collider2DEvent");
  t.Register<VisibleEvent>("VisibleEvent");
  t.Register<VisibleRange>("VisibleRange");
  t.Register<TeleportActive>("TeleportActive");
  t.Register<TeleportLight>("TeleportLight");
  t.Register<HideCrashSelf>("HideCrashSelf");
  t.Register<FingerTipClick>("FingerTipClick");
  t.Register<AirEffect>("AirEffect");
  t.Register<ShrinkEffect>("ShrinkEffect");
  t.Register<SpriteAnimation>("SpriteAnimation");
}

}  // namespace dino
