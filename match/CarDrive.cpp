// Driving: the per-step drive, the push in the air, wheel contacts, tilt correction in the
// air, jumping and braking, driving to a point, and the enemy's decisions.
#include <cmath>

#include <glm/geometric.hpp>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "match/CarClass.h"
#include "match/UserControlManager.h"
#include "match/WheelCheck.h"
#include "platform/physics/Collision2D.h"

namespace dino {

namespace {

// Moves a car by writing its body velocity once per physics step, according to `carState`. With a
// wheel in contact, `ApplyVelocity` computes, caps and writes `driveVelocity`; with none it only
// pushes sideways. `Update` refreshes the wheel counts and the `Acceleration` those steps read,
// and contact with the player overrides that acceleration. The enemy's decisions and `DriveToX`
// steer through `SetState` and write no velocity themselves. Clearing `isAlive` ends the drive
// loop for good but only pauses the decisions.
const std::vector<std::string> kBrakeClips = {"cartoon_brake_1", "cartoon_brake_2", "cartoon_brake_3",
                                              "cartoon_brake_4"};

}  // namespace

// ---- the drive loop ----

void CarClass::StartDriveLoop() {
  // A latch left from an earlier brake would make `ComputeDriveVelocity` return early and repeat
  // an old velocity.
  if (isTeach) reverseBrakeLatch = false;
  StartRoutine(DriveLoopSequence(), "DriveLoop", RoutineStart::ReplaceByName);
}

void CarClass::StopDriveLoop() { StopRoutine("DriveLoop"); }

Routine CarClass::DriveLoopSequence() {
  if (fireTween) SetFireBoost(true);
  for (;;) {
    // The loop does not wait for the car to come back: after a revival `StartDriveLoop` has to be
    // called again.
    if (!isAlive) co_return;
    ApplyVelocity();
    co_await PhysicsStep();
  }
}

void CarClass::ApplyVelocity() {
  Rigidbody2D* body = mRigid.Get();
  if (!body) return;
  if (floorWheelCount == 0 && carWheelCount == 0) {
    if (carUserType == CarUserType::Player || aiType != AiType::TypeHard) AirPush();
    return;
  }
  // May leave `driveVelocity` unchanged, for example in a state other than RunLeft or RunRight;
  // the previous value is then written again.
  ComputeDriveVelocity();
  glm::vec2 v = driveVelocity;
  float length = glm::length(v);
  // Scaling the whole vector keeps its direction: with a maximum of 8, (12, 5) of length 13
  // becomes about (7.4, 3.1).
  if (isUseMaxV && length > MaxVelocity) v *= MaxVelocity / length;
  body->SetVelocity(v);
}

void CarClass::AirPush() {
  Rigidbody2D* body = mRigid.Get();
  if (!body) return;
  if (carState == CarState::RunRight)
    body->AddForce({FSky, 0});
  else if (carState == CarState::RunLeft)
    body->AddForce({-FSky, 0});
}

void CarClass::ComputeDriveVelocity() {
  Rigidbody2D* body = mRigid.Get();
  if (!body) return;
  const glm::vec2 v = body->velocity();
  glm::vec3 right3 = transform().right();
  // The car's own right axis, so the drive follows the slope it stands on.
  glm::vec2 R(right3.x, right3.y);
  if (glm::length(R) > 0) R = glm::normalize(R);
  const float A = Acceleration;
  const float dt = world().time().deltaTime;
  const float k = paceRate;
  const glm::vec2 e(0.2f, 0);

  if (carState == CarState::RunRight) {
    // The small tolerance lets a car at rest count as already moving the requested way.
    if (v.x >= -0.01f) {
      if (reverseBrakeLatch) return;
      LockWheels(false);
      // From rest on level ground, with A 10 and dt 0.02, one step gives 0.2 + 0.2 = 0.4. `k`
      // scales the old speed too, so at 0.6 the car settles near 0.6 instead of gaining speed.
      driveVelocity = (v + e + R * A * dt) * k;
      return;
    }
    if (isTeach) {
      if (!reverseBrakeLatch && glm::length(v) > 5) reverseBrakeLatch = true;
      driveVelocity = v - e + R * A * dt;
    } else {
      PlayBrakeSqueal();
      // Turning round pulls four times as hard: from -6, with A 10 and dt 0.02 on level ground,
      // the step gives -6 - 0.2 + 0.8 = -5.4.
      driveVelocity = v - e + 4.f * R * A * dt;
    }
    if (reverseBrakeLatch) {
      // Braking that crosses zero ends in a standstill, not in a start the other way.
      if (driveVelocity.x > 0) driveVelocity = {0, 0};
      SetState(CarState::Brake);
      LockWheels(true);
    }
  } else if (carState == CarState::RunLeft) {
    if (v.x <= 0.01f) {
      if (reverseBrakeLatch) return;
      LockWheels(false);
      driveVelocity = (v - e - R * A * dt) * k;
      return;
    }
    if (isTeach) {
      if (!reverseBrakeLatch && glm::length(v) > 5) reverseBrakeLatch = true;
      driveVelocity = v + e - R * A * dt;
    } else {
      PlayBrakeSqueal();
      driveVelocity = v + e - 4.f * R * A * dt;
    }
    if (reverseBrakeLatch) {
      if (driveVelocity.x < 0) driveVelocity.x = 0;
      SetState(CarState::Brake);
    }
  }
}

void CarClass::PlayBrakeSqueal() {
  if (carUserType != CarUserType::Player) return;
  Rigidbody2D* body = mRigid.Get();
  // Called on every step of a turnaround, so the 1.5 second gap keeps the squeals from piling up.
  if (!body || Now() - lastBrakeSquealTime <= 1.5f || glm::length(body->velocity()) <= 5) return;
  if (MgrAudio* audio = App::GetAudio()) audio->PlayRandom(kBrakeClips, false);
  lastBrakeSquealTime = Now();
}

// ---- jumping, stopping, wheels ----

void CarClass::Jump() {
  if (fireTween) {
    SetFireBoost(true);
    StartRoutine(FireShrinkSequence(), "FireShrink", RoutineStart::ReplaceByName);
  }
  if (!isAlive) return;
  // An impulse acts at once: 12 on a body of mass 2 adds 6 to its upward speed. Wheel contact is
  // not checked here; that is up to the caller.
  if (Rigidbody2D* body = mRigid.Get()) body->AddForce({0, FJump}, ForceMode2D::Impulse);
}

void CarClass::Stop(bool keepState) {
  StopDriveLoop();
  if (!keepState) SetState(CarState::stop);
  if (fireTween) SetFireBoost(false);
}

void CarClass::StopAndLock(bool keepState) {
  Stop(keepState);
  LockWheels(true);
}

// Replaces the whole constraint set, so unlocking also clears any other constraint on a wheel.
void CarClass::LockWheels(bool locked) {
  for (const auto& w : wheelRigids)
    if (Rigidbody2D* wheel = w.Get())
      wheel->SetConstraints(locked ? RigidbodyConstraints2D::FreezeRotation : RigidbodyConstraints2D::None);
}

void CarClass::SetSuspensionFrequency(float frequency) {
  for (const auto& j : wheelsJoint) {
    if (WheelJoint2D* joint = j.Get()) {
      // The frequency is changed in a local copy that must be written back; the other suspension
      // values are kept.
      JointSuspension2D s = joint->suspension();
      s.frequency = frequency;
      joint->SetSuspension(s);
    }
  }
}

void CarClass::DriveToX(float targetX, std::function<void()> onArrived) {
  onDriveArrived = std::move(onArrived);
  StartRoutine(DriveToXSequence(targetX), "DriveToX", RoutineStart::Keep);
}

Routine CarClass::DriveToXSequence(float targetX) {
  auto request = [this, targetX] {
    float x = transform().position().x;
    if (targetX < x)
      SetState(CarState::RunLeft);
    else if (targetX > x)
      SetState(CarState::RunRight);
  };
  request();
  while (std::abs(targetX - transform().position().x) > 1) {
    // Asked again on every step, because the drive may have switched the state to Brake and an
    // overshoot needs the opposite direction.
    request();
    co_await PhysicsStep();
  }
  SetState(CarState::Brake);
  // Gives the brake time to act; the callback then waits until the body has slowed to 0.1 or less.
  co_await Seconds(0.8f);
  while (mRigid && glm::length(mRigid->velocity()) > 0.1f) co_await NextFrame();
  if (onDriveArrived) onDriveArrived();
}

// ---- per frame: wheel contacts and tilt ----

void CarClass::FixedUpdate() {
  if (Rigidbody2D* body = mRigid.Get()) preStepVelocity_ = body->velocity();
}

void CarClass::Update() {
  // Must come first: `CorrectTilt` acts only when these fresh counts are both zero.
  UpdateWheelContacts();
  CorrectTilt();
}

void CarClass::UpdateWheelContacts() {
  floorWheelCount = 0;
  carWheelCount = 0;
  for (const auto& w : allWheelCheck) {
    WheelCheck* check = w.Get();
    if (!check) continue;
    // A wheel touching both floor and car counts as a floor wheel only.
    if (check->isTouchFloor)
      floorWheelCount += 1;
    else if (check->isTouchCar)
      carWheelCount += 1;
  }
  // During contact with the player, `NonPlayerContact` decides the acceleration.
  if (isTouchPlayer) return;
  // With a base of 10, two wheels on a car give 2 and one gives 5. A single floor wheel with no
  // car wheel matches no branch and keeps the last value.
  if (floorWheelCount > 1)
    Acceleration = baseAcceleration;
  else if (carWheelCount >= 2)
    Acceleration = baseAcceleration * 0.2f;
  else if (carWheelCount == 1)
    Acceleration = baseAcceleration * 0.5f;
}

void CarClass::CorrectTilt() {
  if (!isUseAngleLimit || floorWheelCount != 0 || carWheelCount != 0) return;
  // Brings the angle into -180 to 180, so 350 becomes -10 and the correction takes the short way
  // round.
  float a = std::fmod(transform().eulerAngles().z, 360.f);
  if (a < 0) a += 360.f;
  if (a > 180) a -= 360.f;
  // The torque opposes the tilt and grows with mass: 70 degrees at mass 2 gives -126.
  if (std::abs(a) > 60)
    if (Rigidbody2D* body = mRigid.Get()) body->AddTorque(a * body->mass() * -0.9f);
  if (std::abs(a) > 35) {
    // Turning the transform leaves the wheel bodies behind, hence the carry that follows.
    transform().Rotate({0, 0, a * world().time().deltaTime * -0.8f});
    CarryChildBodies();
  }
}

// ---- contact of a non-player car with the player's car ----

void CarClass::NonPlayerContact(const Collision2D& collision, bool begins, bool ends) {
  GameObject* other = collision.gameObject;
  if (!other || other->name != "Player") return;
  if (begins && carUserType == CarUserType::Prop && propWheelsLocked) {
    LockWheels(false);
    propWheelsLocked = false;
  }
  if (!other->CompareTag("Car")) return;
  if (begins) {
    isTouchPlayer = true;
    playerContactStart = Now();
    playerContactTime = 0;
  } else if (ends) {
    isTouchPlayer = false;
    Acceleration = baseAcceleration;
    playerContactTime = 0;
  } else {
    // While the player's finger is down this car stops accelerating and can be pushed.
    Acceleration = FingerDown() ? 0 : baseAcceleration;
    playerContactTime = Now() - playerContactStart;
  }
}

// ---- the enemy's decisions ----

void CarClass::StartAI() {
  // A higher rate means fewer feints: the base chance `9 / aiRate` in `ThinkAI` is 18, about 12.9
  // and 9.
  switch (aiType) {
    case AiType::TypeEasy: aiRate = 0.5f; break;
    case AiType::TypeNormal: aiRate = 0.7f; break;
    case AiType::TypeHard: aiRate = 1.0f; break;
  }
  if (gameObject().activeInHierarchy()) StartRoutine(DecisionLoopSequence(), "AI", RoutineStart::ReplaceByName);
}

void CarClass::StopAI() { StopRoutine("AI"); }

Routine CarClass::DecisionLoopSequence() {
  for (;;) {
    // Also reached when the car stops being alive, so a revived enemy does not think at once.
    co_await Seconds(1);
    while (!userCarTran) co_await NextFrame();
    for (;;) {
      co_await PhysicsStep();
      if (isAlive && CanThink()) ThinkAI();
      if (!isAlive) break;
    }
  }
}

bool CarClass::CanThink() {
  if (lastThinkTime != 0 && !isTouchEdge) {
    // One second normally, half after a feint; a pace of 0.6 stretches these to about 1.67 and
    // 0.83. At an edge there is no wait.
    float interval = (feintPending ? 0.5f : 1.f) / paceRate;
    if (Now() - lastThinkTime < interval) return false;
  }
  lastThinkTime = Now();
  return true;
}

void CarClass::ThinkAI() {
  GameObject* player = userCarTran.Get();
  if (!player) {
    SetState(CarState::None);
    return;
  }
  if (isTouchEdge) {
    // Read before the state changes, which may affect the body.
    float vx = mRigid ? mRigid->velocity().x : 0;
    SetState(CarState::stop);
    SetState(vx > 0 ? CarState::RunLeft : CarState::RunRight);
    return;
  }
  glm::vec3 p = player->transform().position();
  glm::vec3 self = transform().position();
  float height = 0;
  if (SpriteRenderer* sprite = carSprite.Get())
    if (auto bounds = sprite->Bounds()) height = bounds->height;
  // Without a sprite the height is 0, so a player even slightly higher takes this branch.
  if (p.y > self.y && p.y - self.y > 2 * height) {
    paceRate = 0.6f;
    SetState(world().random().Range(0, 2) == 0 ? CarState::RunLeft : CarState::RunRight);
    SetState(CarState::stop);
    return;
  }
  paceRate = 1;
  CarState toward = p.x < self.x ? CarState::RunLeft : CarState::RunRight;
  CarState away = toward == CarState::RunLeft ? CarState::RunRight : CarState::RunLeft;
  // A feint lasts one decision; the next heads for the player without a new draw.
  if (feintPending) {
    SetState(toward);
    feintPending = false;
    return;
  }
  int r = world().random().Range(0, 100);
  // Long contact makes backing off likelier: at rate 0.7 after 2 seconds, 12.9 + 3 = 15.9, so a
  // draw of 15 feints and 16 attacks.
  float chance = 9 / aiRate + playerContactTime * 1.5f;
  if (r > chance) {
    SetState(toward);
  } else {
    feintPending = true;
    SetState(away);
  }
}

// ---- wheel contacts ----

void WheelCheck::Touch(const Collision2D& collision, bool on) {
  GameObject* other = collision.gameObject;
  if (!other) return;
  if (other->CompareTag("Floor") || other->CompareTag("Wall"))
    isTouchFloor = on;
  else if (other->CompareTag("Car") || other->CompareTag("CarAcce"))
    isTouchCar = on;
}

void WheelCheck::OnCollisionEnter2D(const Collision2D& collision) { Touch(collision, true); }
// Each flag is a single bool, so leaving one of two floor colliders clears it; the next stay
// report sets it again.
void WheelCheck::OnCollisionStay2D(const Collision2D& collision) { Touch(collision, true); }
void WheelCheck::OnCollisionExit2D(const Collision2D& collision) { Touch(collision, false); }

}  // namespace dino
