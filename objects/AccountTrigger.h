#pragma once
// The pocket beside an arena: a car that falls in is out (the round ends). The pocket's
// swinging body is let loose by the first car and its swing narrowed once the other car
// has fallen in too.
#include <string>

#include <glm/vec2.hpp>

#include "platform/object/World.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace dino {

class AccountTrigger : public Behaviour {
 public:
  Ref<Rigidbody2D> pocketRigid;  // may be empty: a pocket that does not swing
  Ref<HingeJoint2D> hinge;
  glm::vec2 endAngleLimit{0, 0};  // degrees: x lower, y upper
  std::string firstCarName;

  static void Describe(Fields<AccountTrigger>& f) {
    f.Add("pocketRigid", &AccountTrigger::pocketRigid)
        .Add("hinge", &AccountTrigger::hinge)
        .Add("endAngleLimit", &AccountTrigger::endAngleLimit);
  }

  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace dino
