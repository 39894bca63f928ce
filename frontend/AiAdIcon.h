#pragma once
// One icon slot of the top panel: a placeholder until its picture arrives (up to four
// downloads), then it shakes when asked and a tap opens the app.
#include <optional>

#include "frontend/AdMessages.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class AiAdIcon : public Behaviour {
 public:
  static constexpr int kMaxTries = 4;
  static constexpr float kIconSize = 82.f;
  static constexpr const char* kShakeState = "Rotetion";

  Ref<GameObject> empty;    // "_Empty"
  Ref<GameObject> loading;  // "_Loading"
  int loadTries = 0;

  static void Describe(Fields<AiAdIcon>& f);

  void Init(AdUnitMessage unit);
  Routine LoadTexture(AdUnitMessage unit);
  void Shake();
  void OpenStoreAddress(GameObject* clicked);

  const std::optional<AdUnitMessage>& unit() const { return unit_; }
  bool Loaded() const { return loaded_; }

 private:
  std::optional<AdUnitMessage> unit_;
  bool loaded_ = false;
};

}  // namespace dino
