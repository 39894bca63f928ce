#pragma once
// Enumerations of the cars; value names appear in templates, scenes and spawn records.
#include "platform/data/Enum.h"

namespace dino {

// Who drives a car.
DINO_ENUM(CarUserType, Player, Enemy, Prop)
// Enemy difficulty.
DINO_ENUM(AiType, TypeEasy, TypeNormal, TypeHard)
// Facing of a spawned car: Left is mirrored (x scale -1).
DINO_ENUM(CarDirection, Left, Right)
// Driving state.
DINO_ENUM(CarState, None, Init, RunLeft, RunRight, Idle, Jump, Frozon, Brake, stop, over)
// Engine-sound state, driven by the driving state.
DINO_ENUM(CarSoundState, None, Open, Idle, SpeedUp, Drive, Stop, Brake, Jump, over)

}  // namespace dino
