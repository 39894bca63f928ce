#pragma once
#include "platform/object/World.h"

namespace dino {

// The loaded-bundle table; bundle fetching joins once the platform's bundle layer lands.
class MgrBundle : public Behaviour {};

}  // namespace dino
