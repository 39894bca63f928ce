/*
 * Opens the arena with its world's music through the shared OpenWithMusic.
 */
#include "arenas/IceMountainArena.h"

namespace dino {

Routine IceMountainArena::OpenArena(int index) { return OpenWithMusic(index, "bgm_level_1&2", "level_2_background"); }

}  // namespace dino
