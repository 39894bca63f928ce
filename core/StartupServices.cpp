/*
 * Looks up the world's PlatformServices on each call and forwards to it, with a quiet fallback
 * when the world has none.
 */
#include "core/StartupServices.h"

#include "platform/object/World.h"
#include "platform/services/PlatformServices.h"

namespace dino {

namespace {
PlatformServices* Services(World& world) { return world.GetSystem<PlatformServices>(); }
}  // namespace

bool IsMobilePlatform(World& world) {
  PlatformServices* s = Services(world);
  // Without services the platform counts as not mobile.
  if (!s) return false;
  RuntimePlatform p = s->App().Platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IOS;
}

void SetTargetFrameRate(World& world, int fps) {
  if (PlatformServices* s = Services(world)) s->App().SetTargetFrameRate(fps);
}

bool RecordFirstRun(World& world) {
  PlatformServices* s = Services(world);
  // With no store to ask, each call reports a first run and records nothing.
  if (!s) return true;
  // Only the key's presence counts; its value is never read.
  if (s->Settings().HasKey("FirstRun")) return false;
  // Written at once, so a second call already returns false.
  s->Settings().SetString("FirstRun", "false");
  return true;
}

void CallHostActivity(World& world, const std::string& method) {
  if (PlatformServices* s = Services(world)) s->Host().Call(method);
}

}  // namespace dino
