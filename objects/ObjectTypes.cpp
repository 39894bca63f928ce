#include "objects/ObjectTypes.h"

#include "objects/AccountTrigger.h"
#include "objects/Collider2DEvent.h"
#include "objects/EdgeTrigger.h"
#include "objects/TeleportActive.h"
#include "objects/TeleportLight.h"
#include "objects/TriggerResetPos.h"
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
  t.Register<AccountTrigger>("AccountTrigger");
  t.Register<EdgeTrigger>("EdgeTrigger");
  t.Register<TriggerResetPos>("TriggerResetPos");
}

}  // namespace dino
