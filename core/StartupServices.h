#pragma once
// The platform services App's start-up uses, behind plain functions.
#include <string>

namespace dino {

class World;

bool IsMobilePlatform(World& world);
void SetTargetFrameRate(World& world, int fps);
// True on the first start of the installation; records "FirstRun" in the settings store.
bool RecordFirstRun(World& world);
void CallHostActivity(World& world, const std::string& method);

}  // namespace dino
