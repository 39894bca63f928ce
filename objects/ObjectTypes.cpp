#include "objects/ObjectTypes.h"

#include "objects/AirEffect.h"
#include "objects/Collider2DEvent.h"
#include "objects/CuttlefishMove.h"
#include "objects/FingerTipClick.h"
#include "objects/FishMove.h"
#include "objects/Forceps.h"
#include "objects/HideCrashSelf.h"
#include "objects/MoveLocal.h"
#include "objects/PawOrgan.h"
#include "objects/ShakeHand.h"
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
  t.Register<FishMove>("FishMove");
  t.Register<CuttlefishMove>("CuttlefishMove");
  t.Register<PawOrgan>("PawOrgan");
  t.Register<ShakeHand>("ShakeHand");
  t.Register<Forceps>("Forceps");
  t.Register<MoveLocal>("MoveLocal");
}

}  // namespace dino
