/*
 * Maps a resource root to its folder prefix, slash included, so a name can follow directly.
 */
#include "core/GameEnums.h"

namespace dino {

const char* ResourceRootPrefix(ResourceRoot root) {
  switch (root) {
    case ResourceRoot::Root: return "";
    case ResourceRoot::JsonRoot: return "Jsons/";
    case ResourceRoot::PrefabRoot: return "Prefabs/";
    case ResourceRoot::AnimationRoot: return "Animations/";
    case ResourceRoot::TextureRoot: return "Textures/";
    case ResourceRoot::AudioRoot: return "Audios/";
  }
  // Reached only by a value outside the enum.
  return "";
}

}  // namespace dino
