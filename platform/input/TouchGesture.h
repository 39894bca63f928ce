#pragma once
// Finger-down, finger-up and tap events for game code. The app creates one from a template
// at start-up; it keeps itself across scene changes when `persistent` is set. Disabled, it
// raises nothing (and forgets fingers it was following).
#include <map>

#include <glm/vec2.hpp>

#include "platform/data/Fields.h"
#include "platform/input/HandlerList.h"
#include "platform/input/InputSystem.h"
#include "platform/object/Behaviour.h"

namespace dino {

struct FingerEvent {
  int finger = 0;
  glm::vec2 position{0};       // screen pixels, origin bottom left
  glm::vec2 startPosition{0};  // where the finger went down
  float timeHeld = 0;          // unscaled seconds since the press (finger up and tap)
};

class TouchGesture : public Behaviour {
 public:
  float tapMaxTime = 0.25f;      // seconds a tap may last
  float tapMaxDistance = 20.0f;  // pixels a tap may wander
  bool persistent = true;

  static void Describe(Fields<TouchGesture>& f) {
    f.Add("tapMaxTime", &TouchGesture::tapMaxTime)
        .Add("tapMaxDistance", &TouchGesture::tapMaxDistance)
        .Add("persistent", &TouchGesture::persistent);
  }

  HandlerList<const FingerEvent&> fingerDown;
  HandlerList<const FingerEvent&> fingerUp;
  HandlerList<const FingerEvent&> tap;  // raised after the finger-up of a quick, short press

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFinger(const FingerInput& input);

  struct Press {
    glm::vec2 start{0};
    double time = 0;
    float wander = 0;
  };
  std::map<int, Press> presses_;
  uint64_t subscription_ = 0;
};

}  // namespace dino
