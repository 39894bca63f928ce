#pragma once
// The scene "logo": its sound plays, then the title follows (at once on a tap).
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class Logo : public Behaviour {
 public:
  Ref<GameObject> button;  // a click on it goes to the title at once

  static void Describe(Fields<Logo>& f);
  void Start() override;
  Routine PlayIntro();
  void GoToTitle(GameObject* clicked);

  bool switched() const { return switched_; }

 private:
  // Asks the switcher each frame until it accepts: the request may come while it is still
  // busy with loading this scene.
  Routine RequestTitle();
  bool switched_ = false;
  bool requesting_ = false;
};

}  // namespace dino
