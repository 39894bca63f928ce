/*
 * Loads JSON text by name and treats an empty asset as missing, so a returned string is never
 * empty.
 */
#include "core/MgrResource.h"

namespace dino {

std::optional<std::string> MgrResource::LoadJsonText(const std::string& name) {
  auto text = Load<TextAsset>(name, ResourceRoot::JsonRoot);
  if (!text || text->text.empty()) {
    Log::Warning("this is jsons is null !");
    return std::nullopt;
  }
  return text->text;
}

}  // namespace dino
