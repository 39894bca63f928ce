#pragma once
// An information page: close button, a mask that closes it too, and an optional web link
// (behind the parental gate on the Apple store build).
#include <string>

#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class PrivacyPolicy : public Behaviour {
 public:
  // A resting finger must not send a child to the browser: the link opens on a click, and
  // not again within this guard.
  static constexpr float kLinkGuard = 0.5f;

  Ref<GameObject> closeButton;
  Ref<GameObject> mask;
  Ref<GameObject> urlButton;
  std::string url;

  static void Describe(Fields<PrivacyPolicy>& f);
  void Start() override;
  void Close();
  void OpenLink();

 private:
  double lastLink_ = -1e9;
};

}  // namespace dino
