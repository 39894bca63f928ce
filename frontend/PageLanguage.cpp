/*
 * Reads the language from the platform services, falling back to English without them, and
 * switches a group of objects to one visible member.
 */
#include "frontend/PageLanguage.h"

#include "platform/services/PlatformServices.h"

namespace dino {

SystemLanguage PageLanguage(World& world) {
  auto* services = world.GetSystem<PlatformServices>();
  return services ? services->App().Language() : SystemLanguage::English;
}

void ShowOnly(GameObject* shown, std::initializer_list<GameObject*> all) {
  // A null shown hides everything in the list.
  for (GameObject* o : all)
    if (o) o->SetActive(o == shown);
}

}  // namespace dino
