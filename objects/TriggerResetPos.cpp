#include "objects/TriggerResetPos.h"

#include "match/CarClass.h"
#include "match/UserControlManager.h"
#include "platform/physics/Collider2D.h"

namespace dino {

namespace {

bool IsOut(const CarClass* car) { return car && (car->carState == CarState::over || car->isOver); }

}  // namespace

void TriggerResetPos::OnTriggerEnter2D(Collider2D* other) {
  if (!other) return;
  GameObject* player = nullptr;
  if (other->gameObject().name == "Player")
    player = &other->gameObject();
  else if (Rigidbody2D* body = other->attachedRigidbody(); body && body->gameObject().name == "Player")
    player = &body->gameObject();
  if (!player) return;
  resetTarget = player;
  // Each entry gets its own reset, beside any that is still waiting.
  StartRoutine(ResetAfterDelay(), "ResetAfterDelay", RoutineStart::Keep);
}

bool TriggerResetPos::RoundEnded() const {
  GameObject* player = resetTarget.Get();
  if (!player) return false;
  if (IsOut(player->GetComponent<CarClass>())) return true;
  if (Transform* parent = player->transform().parent())
    if (Transform* enemy = parent->Find("Enemy")) return IsOut(enemy->gameObject().GetComponent<CarClass>());
  return false;
}

Routine TriggerResetPos::ResetAfterDelay() {
  co_await Seconds(1);
  if (GameObject* car = resetTarget.Get()) {
    car->transform().SetPosition(resetPos);
    car->transform().SetLocalEulerAngles(resetAngle);
    CarClass* carClass = car->GetComponent<CarClass>();
    if (carClass) carClass->SetState(CarState::Brake);
    Rigidbody2D* body = carClass && carClass->mRigid ? carClass->mRigid.Get() : car->GetComponent<Rigidbody2D>();
    if (body) body->SetVelocity({0, 0});
    // The wheels are bodies of their own: left where the car fell, they would hold it there.
    if (carClass) {
      carClass->CarryChildBodies();
      carClass->HoldBodies();
    }
  }
  // A round that ended meanwhile keeps the input locked for the next one.
  if (RoundEnded()) co_return;
  if (UserControlManager* control = UserControlManager::Instance())
    control->SetInputLocked(false);
  else
    Log::Error("TriggerResetPos on '" + gameObject().name + "': no UserControlManager to unlock");
}

}  // namespace dino
