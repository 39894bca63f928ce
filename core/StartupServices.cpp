#include "core/StartupServices.h"

#include "platform/object/World.h"

namespace dino {

// The platform services system is being wired into the world; until it is, start-up
// behaves as on a desktop with an empty settings store.
bool IsMobilePlatform(World&) { return false; }
void SetTargetFrameRate(World&, int) {}
bool RecordFirstRun(World&) { return true; }
void CallHostActivity(World&, const std::string& method) { Log::Info("host call " + method); }

}  // namespace dino
