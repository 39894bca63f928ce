#pragma once
// Where an arena places one of its cars and which way it faces. Element 0 of an arena's list
// is the player's car, element 1 the enemy car.
#include <glm/vec3.hpp>

#include "match/CarEnums.h"
#include "platform/data/Fields.h"

namespace dino {

struct CarInitStruct {
  glm::vec3 pos{0, 0, 0};
  CarDirection direct = CarDirection::Right;  // Left mirrors the car (x scale -1)

  static void Describe(Fields<CarInitStruct>& f) {
    f.Add("pos", &CarInitStruct::pos).Add("direct", &CarInitStruct::direct);
  }
};

}  // namespace dino
