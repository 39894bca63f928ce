#pragma once
// A small scene button with a closed padlock: a tap opens the padlock and leaves for the
// scene named in the button. It takes no taps during its first second and for a short
// while after each accepted tap.
#include <string>

#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/ui/IPointerHandler.h"

namespace dino {

class Home : public Behaviour, public IPointerHandler {
 public:
  static constexpr float kStartGuard = 1.0f;
  static constexpr float kTapGuard = 0.5f;
  static constexpr float kLeaveDelay = 0.5f;
  static constexpr float kTurnTime = 0.3f;
  static constexpr float kPressTime = 0.2f;

  Ref<GameObject> lockSprite;
  Ref<GameObject> unlockSprite;
  std::string nextLevel;
  bool locked = true;
  bool busy = true;

  static void Describe(Fields<Home>& f);

  void Start() override;
  void OnPress(bool pressed) override;
  void OnClick() override;

  bool IsLocked() const { return locked; }
  void SetLocked(bool value);

 private:
  GameObject* Shown() const { return locked ? lockSprite.Get() : unlockSprite.Get(); }
  void ClearBusyAfter(float seconds);
};

}  // namespace dino
