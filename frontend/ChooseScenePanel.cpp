/*
 * Drives the scenery from references filled in by the scene. Start makes the ball and hooks the
 * limit trigger at once, then StartPanel leaves the movers, emitters, gun loop and camera to a
 * routine at the end of the frame. StartPanel may be called again: its routines are replaced by
 * name and the emitters sit behind a flag, so nothing is stacked. One ball serves each shot.
 * GunLoop times the rounds, FireBall places and pushes the ball, and OnLimitTrigger empties the
 * shared reference, which leaves the loop idling.
 */
#include "frontend/ChooseScenePanel.h"

#include <glm/gtc/quaternion.hpp>

#include "objects/Collider2DEvent.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

void ChooseScenePanel::Describe(Fields<ChooseScenePanel>& f) {
  // The ball and ballFade fields are left out because CreateBall fills them at run time.
  f.Add("bubbleFactorys", &ChooseScenePanel::bubbleFactorys)
      .Add("gunPos", &ChooseScenePanel::gunPos)
      .Add("gunAnim", &ChooseScenePanel::gunAnim)
      .Add("propLimitTrigger", &ChooseScenePanel::propLimitTrigger)
      .Add("moveLocals", &ChooseScenePanel::moveLocals)
      .Add("mChooseCamera", &ChooseScenePanel::mChooseCamera)
      .Add("leftEdge2", &ChooseScenePanel::leftEdge2)
      .Add("initLeft2", &ChooseScenePanel::initLeft2)
      .Add("rightEdge2", &ChooseScenePanel::rightEdge2)
      .Add("propPre", &ChooseScenePanel::propPre)
      .Method("StartPanel", &ChooseScenePanel::StartPanel);
}

void ChooseScenePanel::Start() {
  CreateBall();
  if (GameObject* limit = propLimitTrigger.Get()) {
    // The handler holds a Ref and looks the panel up at each event, so a panel that has gone is
    // skipped.
    Collider2DEvent::GetOrAdd(limit)->Event_TriggerEnter2D = [self = Ref<ChooseScenePanel>(this)](
                                                                 GameObject* relay, Collider2D* other) {
      if (ChooseScenePanel* p = self.Get()) p->OnLimitTrigger(relay, other);
    };
  } else {
    Log::Warning("ChooseScenePanel: no limit trigger; the ball never leaves play");
  }
  // Nothing else starts the scenery: it starts with the scene.
  StartPanel();
}

void ChooseScenePanel::StartPanel() { StartRoutine(StartAtEndOfFrame(), "StartPanel", RoutineStart::ReplaceByName); }

Routine ChooseScenePanel::StartAtEndOfFrame() {
  co_await EndOfFrame();
  ShowPanel();
}

void ChooseScenePanel::ShowPanel() {
  RestartDecorations();
  if (ChooseCamera* camera = mChooseCamera.Get())
    camera->SetupScroll(leftEdge2, rightEdge2, initLeft2, CameraAnchor::middle, false, {}, 0);
  else
    Log::Warning("ChooseScenePanel: no menu camera");
}

void ChooseScenePanel::RestartDecorations() {
  for (auto& mover : moveLocals)
    if (MoveLocal* m = mover.Get()) m->StartMove();
  // An emitter adds a loop at each activation: activating again would double the bubbles.
  if (!emittersStarted_) {
    emittersStarted_ = true;
    for (auto& factory : bubbleFactorys)
      if (BubbleFactory* b = factory.Get()) b->Activate();
  }
  // Replacing by name keeps a single loop; two would fire the same ball in turns. A restart also
  // begins again with the kFirstShot wait.
  StartRoutine(GunLoop(), "GunLoop", RoutineStart::ReplaceByName);
}

// Does nothing while a ball is in play. Once the ball has left, the reference is empty, so another
// call makes a new one and GunLoop picks it up on its next frame.
void ChooseScenePanel::CreateBall() {
  if (ball) return;
  if (!propPre) {
    Log::Warning("ChooseScenePanel: no ball template; the gun stays idle");
    return;
  }
  GameObject* made = world().Instantiate(*propPre);
  if (!made) return;
  // OnLimitTrigger recognises the ball by this name.
  made->name = kBallName;
  made->transform().SetLocalScale(glm::vec3(kBallScale));
  // A negative index means the layer is unknown; the ball then keeps the layer of its template.
  if (int layer = world().Layers().NameToLayer("PlatChip"); layer >= 0) made->layer = layer;
  if (SpriteRenderer* sprite = made->GetComponent<SpriteRenderer>()) sprite->sortingOrder = 11;
  ballFade = Ref<TweenAlpha>(made->GetComponent<TweenAlpha>());
  // Inactive tells GunLoop that no shot has been fired yet, so there is nothing to fade.
  made->SetActive(false);
  ball = Ref<GameObject>(made);
}

Routine ChooseScenePanel::GunLoop() {
  co_await Seconds(kFirstShot);
  while (true) {
    // Once the ball has left play there is nothing more to shoot.
    while (!ball) co_await NextFrame();
    // True from the second round on. The first shot comes about 5 + 0.8 = 5.8 seconds after the
    // loop starts; with a fade of 0.5 seconds in all, later shots follow every 0.5 + 0.8 + 8 = 9.3
    // seconds.
    if (ball->activeSelf()) {
      if (TweenAlpha* fade = ballFade.Get()) {
        fade->ResetToBeginning();
        fade->PlayForward();
        co_await Seconds(fade->delay + fade->duration);
      }
    }
    // Queued on track 0 without looping. The shot follows after kGunAnimation even when there is
    // no gun to animate.
    if (SkeletonAnimation* gun = gunAnim.Get(); gun && gun->State()) gun->State()->AddAnimation(0, "1", false, 0);
    co_await Seconds(kGunAnimation);
    // The ball may have left play during the waits above, so FireBall looks it up afresh.
    FireBall();
    co_await Seconds(kFlight);
  }
}

void ChooseScenePanel::FireBall() {
  GameObject* b = ball.Get();
  Transform* muzzle = gunPos.Get();
  if (!b || !muzzle) return;
  b->SetActive(true);
  // Brings back the opacity that the fade of this round has changed.
  if (SpriteRenderer* sprite = b->GetComponent<SpriteRenderer>()) sprite->color = Color::White();
  b->transform().SetPosition(muzzle->position());
  // The glm constructor takes w first, so this is the identity rotation.
  b->transform().SetRotation(glm::quat(1, 0, 0, 0));
  if (Rigidbody2D* body = b->GetComponent<Rigidbody2D>()) {
    // Each shot starts from rest, whatever the last flight left.
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    // The muzzle's up axis aims the shot: with up at (0, 1) the force is (0, 600).
    body->AddForce(glm::vec2(muzzle->up()) * kShotForce);
  }
}

void ChooseScenePanel::OnLimitTrigger(GameObject*, Collider2D* other) {
  if (!other || other->gameObject().name != kBallName) return;
  if (GameObject* b = ball.Get()) b->SetActive(false);
  // Hiding alone would not stop the gun, since GunLoop takes an inactive ball as ready to fire;
  // the empty reference does.
  ball = Ref<GameObject>();
}

}  // namespace dino
