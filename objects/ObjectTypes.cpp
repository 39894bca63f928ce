#include "objects/ObjectTypes.h"

#include "objects/AirEffect.h"
#include "objects/FingerTipClick.h"
#include "objects/HideCrashSelf.h"
#include "objects/ShrinkEffect.h"
#include "objects/SpriteAnimation.h"
#include "platform/object/World.h"

namespace dino {

void RegisterObjectTypes(World& world) {
  auto& t = world.Types();
  t.Register<HideCrashSelf>("HideCrashSelf");
  t.Register<FingerTipClick>("FingerTipClick");
  t.Register<AirEffect>("AirEffect");
  t.Register<ShrinkEffect>("ShrinkEffect");
  t.Register<SpriteAnimation>("SpriteAnimation");
}

}  // namespace dino
