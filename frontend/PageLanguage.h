#pragma once
// The player's language as the pages and prompts see it.
#include "platform/object/World.h"
#include "platform/services/AppInfo.h"

namespace dino {

SystemLanguage PageLanguage(World& world);
inline bool IsSimplifiedChinese(World& world) { return PageLanguage(world) == SystemLanguage::ChineseSimplified; }
// Shows the object and hides the others of the list (missing ones are skipped).
void ShowOnly(GameObject* shown, std::initializer_list<GameObject*> all);

}  // namespace dino
