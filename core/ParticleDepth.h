#pragma once
// A marker that scenes may carry; it has no behaviour of its own.
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class ParticleDepth : public Behaviour {
 public:
  static void Describe(Fields<ParticleDepth>&) {}
};

}  // namespace dino
