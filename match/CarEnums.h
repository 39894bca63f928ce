#pragma once
// Enumerations of the cars; value names appear in templates, scenes and spawn records.
#include "match/CarUserType.h"
#include "platform/data/Enum.h"

namespace dino {

// Enemy difficulty.
DINO_ENUM(AiType, TypeEasy, TypeNormal, TypeHard)
// Facing of a spawned car: Left is mirrored (x scale -1).
DINO_ENUM(CarDirection, Left, Right)
// Driving state.
DINO_ENUM(CarState, None, Init, RunLeft, RunRight, Idle, Jump, Frozon, Brake, stop, over)
// Engine-sound state, driven by the driving state.
DINO_ENUM(CarSoundState, None, Open, Idle, SpeedUp, Drive, Stop, Brake, Jump, over)

}  // namespace dino
