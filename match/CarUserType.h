#pragma once
// Who drives a car; shared by the car and its driver.
#include "platform/data/Enum.h"

namespace dino {

DINO_ENUM(CarUserType, Player, Enemy, Prop)

}  // namespace dino
