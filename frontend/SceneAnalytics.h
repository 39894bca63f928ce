#pragma once
// Counts visits of the scene that holds it: "Enter_<scene>" when enabled, "Exit_<scene>"
// when destroyed.
#include <string>

#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class SceneAnalytics : public Behaviour {
 public:
  static void Describe(Fields<SceneAnalytics>&) {}
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace dino
