/*
 * Turns a falling stone into its pieces on its first floor trigger: the body is frozen, the
 * stone's picture gives way to the pieces, and the crush sound and camera shake follow. The broken
 * flag keeps later triggers out, and the object then stays until TweenCallBack destroys it.
 */
#include "match/PropStoneBroke.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "match/MyCameraFollow.h"
#include "objects/ContactObject.h"
#include "platform/physics/Collider2D.h"

namespace dino {

void PropStoneBroke::Describe(Fields<PropStoneBroke>& f) {
  f.Add("pieces", &PropStoneBroke::pieces)
      .Add("stoneBody", &PropStoneBroke::stoneBody)
      .Add("stoneSprite", &PropStoneBroke::stoneSprite)
      .Method("TweenCallBack", &PropStoneBroke::TweenCallBack);
}

void PropStoneBroke::TakeParts() {
  // A reference bound in the data wins; the first child is just the fallback.
  if (!pieces && transform().childCount() > 0) pieces = &transform().GetChild(0)->gameObject();
  if (!stoneBody) stoneBody = gameObject().GetComponent<Rigidbody2D>();
  if (!stoneSprite) stoneSprite = gameObject().GetComponent<SpriteRenderer>();
}

void PropStoneBroke::Start() {
  TakeParts();
  if (GameObject* p = pieces.Get()) p->SetActive(false);
}

void PropStoneBroke::OnTriggerEnter2D(Collider2D* other) {
  if (broken || !other) return;
  if (!ContactObject(other)->CompareTag("Floor")) return;
  TakeParts();
  broken = true;
  // Freezing position and rotation holds the stone where it struck, so pieces parented to it do
  // not go on falling.
  if (Rigidbody2D* body = stoneBody.Get()) {
    body->SetMass(1);
    body->SetConstraints(RigidbodyConstraints2D::FreezeAll);
  }
  if (SpriteRenderer* s = stoneSprite.Get()) s->sprite.reset();
  if (GameObject* p = pieces.Get()) p->SetActive(true);
  // Another stone's crush still sounding starts over for this one.
  if (MgrAudio* audio = App::GetAudio()) {
    if (audio->IsPlaying("stone_crush")) audio->StopSound("stone_crush");
    audio->PlaySound("stone_crush", false, 1, 1, {}, false);
  }
  if (MyCameraFollow* camera = MyCameraFollow::Require("PropStoneBroke")) camera->Shake();
}

void PropStoneBroke::TweenCallBack() { world().Destroy(&gameObject()); }

}  // namespace dino
