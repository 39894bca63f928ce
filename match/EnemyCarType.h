#pragma once
// The cars the enemy may drive: the blue kinds of CarType in their order, without the pig and
// the lion. The match draws an index into this list for each round; the value's name is the
// car's template.
#include "platform/data/Enum.h"

namespace dino {

DINO_ENUM(EnemyCarType, ambulancecarblue, policecarblue, fireengineblue, tractorblue, tyrablue, forklifeblue,
          truckblue, dustcartblue, tricblue, spacecarblue, excavatorblue, drillblue, cokecarblue, rocketcarblue,
          dragonblue)

}  // namespace dino
