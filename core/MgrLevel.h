#pragma once
#include "platform/object/World.h"

namespace dino {

// Scene switching with fades and the "Loading" scene. Its load modes arrive with the
// scene-switching work; until then it only exists so App can hand it out.
class MgrLevel : public Behaviour {};

}  // namespace dino
