/*
 * Runs one bubble from spawn to removal. InitBubble must come first, as it finds the parts and
 * sets the kind, picture and handler; trigger contacts then lead to Take or Land. Take and the
 * landing of an empty bubble switch on the burst animator, and Update waits for that animation's
 * end to finish the bubble. Other landed kinds, red packets aside, fade after a wait unless a car
 * takes them first.
 */
#include "match/PropCell.h"

#include "core/GlobalFuncManager.h"
#include "match/CoinActive.h"
#include "match/FightSceneManager.h"
#include "match/PropAnchor.h"
#include "objects/ContactObject.h"

namespace dino {

void PropCell::Describe(Fields<PropCell>& f) {
  f.Add("child", &PropCell::child)
      .Add("snowSprite", &PropCell::snowSprite)
      .Add("stoneSprite", &PropCell::stoneSprite)
      .Add("coinSprite", &PropCell::coinSprite)
      .Add("iceSprite", &PropCell::iceSprite)
      .Add("goldSprite", &PropCell::goldSprite)
      .Add("redPacketSprite", &PropCell::redPacketSprite)
      .Add("childAnim", &PropCell::childAnim)
      .Add("childSprite", &PropCell::childSprite)
      .Add("childScaleTween", &PropCell::childScaleTween)
      .Add("childAlphaTween", &PropCell::childAlphaTween)
      .Add("bubbleAlphaTween", &PropCell::bubbleAlphaTween)
      .Add("bubbleCollider", &PropCell::bubbleCollider)
      .Add("kind", &PropCell::kind)
      .Add("shake", &PropCell::shake)
      .Add("bubbleAnim", &PropCell::bubbleAnim)
      .Add("body", &PropCell::body)
      .Method("TweenCallBack", &PropCell::TweenCallBack);
}

// Fills only references that the template left empty; without a child the child's parts can stay
// null, which is why later uses test them.
void PropCell::TakeParts() {
  GameObject& o = gameObject();
  if (!child && transform().childCount() > 0) child = &transform().GetChild(0)->gameObject();
  if (GameObject* c = child.Get()) {
    if (!childAnim) childAnim = c->GetComponent<FrameAnimator>();
    if (!childSprite) childSprite = c->GetComponent<SpriteRenderer>();
    if (!childScaleTween) childScaleTween = c->GetComponent<TweenScale>();
    if (!childAlphaTween) childAlphaTween = c->GetComponent<TweenAlpha>();
  }
  if (!bubbleAlphaTween) bubbleAlphaTween = o.GetComponent<TweenAlpha>();
  if (!bubbleCollider) bubbleCollider = o.GetComponent<CircleCollider2D>();
  if (!shake) shake = o.GetComponent<BubbleShake>();
  if (!bubbleAnim) bubbleAnim = o.GetComponent<FrameAnimator>();
  if (!body) body = o.GetComponent<Rigidbody2D>();
}

std::shared_ptr<Sprite> PropCell::PictureOf(PropType k) const {
  switch (k) {
    case PropType::Prop_Coin: return coinSprite;
    case PropType::Prop_Ice: return iceSprite;
    case PropType::Prop_SnowBall: return snowSprite;
    case PropType::Prop_Stone: return stoneSprite;
    case PropType::Prop_Gold: return goldSprite;
    case PropType::Prop_Redpacket: return redPacketSprite;
    case PropType::None: break;
  }
  return nullptr;
}

void PropCell::InitBubble(const PropSpawn& spawn, TakenHandler handler) {
  kind = spawn.kind;
  onTaken = std::move(handler);
  TakeParts();
  transform().SetLocalPosition({spawn.pos.x, spawn.pos.y, 0});

  GameObject* c = child.Get();
  // An empty bubble keeps whatever picture the template's child has.
  if (kind != PropType::None) {
    if (SpriteRenderer* picture = childSprite.Get())
      picture->sprite = PictureOf(kind);
    else
      Log::Warning("PropCell on '" + gameObject().name + "': no prop picture to show");
  }
  if (kind == PropType::Prop_Gold && c) c->transform().SetLocalScale({0.15f, 0.15f, 0.15f});

  // These kinds get their pickup script on the child at run time; Take later starts it through
  // coin.
  const bool flies = kind == PropType::Prop_Coin || kind == PropType::Prop_Gold || kind == PropType::Prop_Redpacket;
  if (flies && c) {
    CoinActive* pickup = c->AddComponent<CoinActive>();
    pickup->isProp = true;
    pickup->isRedpacket = kind == PropType::Prop_Redpacket;
    coin = pickup;
    if (kind != PropType::Prop_Coin) {
      if (SpriteRenderer* picture = childSprite.Get()) picture->sortingOrder = 69;
      if (FrameAnimator* a = childAnim.Get()) a->SetEnabled(true);
    }
  }
  // The sign is turned, so a spawn speed of 2 goes in as -2.
  if (BubbleShake* s = shake.Get())
    s->Setup(1, 2, -spawn.speed, true);
  else
    Log::Warning("PropCell on '" + gameObject().name + "': no BubbleShake; the bubble stays put");
}

void PropCell::OnTriggerEnter2D(Collider2D* other) {
  if (!other) return;
  GameObject* o = ContactObject(other);
  const bool car = o->CompareTag("Car");
  const bool accessory = o->CompareTag("CarAcce");
  if (car || accessory) {
    // Once a round is decided cars pass through bubbles.
    if (FightSceneManager::isStageOver()) return;
    // An accessory stands for its parent, since the manager looks for the CarClass on the object
    // it is given.
    GameObject* carObject = o;
    if (accessory && o->transform().parent()) carObject = &o->transform().parent()->gameObject();
    Take(carObject);
    return;
  }
  if (!landed && o->layer == world().Layers().NameToLayer("Floor")) Land(o);
}

void PropCell::FreezeBody() {
  if (Rigidbody2D* b = body.Get()) b->SetConstraints(RigidbodyConstraints2D::FreezeAll);
}

void PropCell::Take(GameObject* car) {
  // Reports already collected in the step that took it must not take it again.
  if (taken) return;
  taken = true;
  if (BubbleShake* s = shake.Get()) s->StopDrift();
  if (FrameAnimator* a = bubbleAnim.Get()) a->SetEnabled(true);
  if (CircleCollider2D* c = bubbleCollider.Get()) c->SetEnabled(false);
  FreezeBody();
  // A bubble taken while lying on a floor must not fade during its burst.
  StopRoutine("FadeAfterLanding");
  if (onTaken) {
    TakenHandler handler = onTaken;  // the callback may reach back into this bubble
    handler(kind, car);
  }
  // Read after the handler, which may have destroyed the pickup.
  if (CoinActive* pickup = coin.Get()) pickup->CollectCoin(car);
}

void PropCell::Land(GameObject* floor) {
  landed = true;
  // Under the floor the round clear of the prop root would miss it: an anchor stays there.
  if (Transform* root = transform().parent(); root && !anchor_) anchor_ = PropAnchor::Create(gameObject(), root);
  // Only after the anchor is made: from here on parent() is the floor, not the prop root.
  transform().SetParent(&floor->transform(), true);
  if (BubbleShake* s = shake.Get()) s->StopDrift();
  // A kinematic body is no longer moved by forces, so the bubble keeps its place on the floor.
  if (Rigidbody2D* b = body.Get()) {
    b->SetVelocity({0, 0});
    b->SetIsKinematic(true);
  }
  // A red packet only gets its flag and stays, an empty bubble bursts at once, and the others lie
  // for kLieTime.
  switch (kind) {
    case PropType::Prop_Redpacket:
      if (FrameAnimator* a = childAnim.Get()) a->SetBool("isGet", true);
      break;
    case PropType::None:
      if (FrameAnimator* a = bubbleAnim.Get()) a->SetEnabled(true);
      break;
    default:
      StartRoutine(FadeAfterLanding(), "FadeAfterLanding", RoutineStart::ReplaceByName);
      break;
  }
}

Routine PropCell::FadeAfterLanding() {
  co_await Seconds(kLieTime);
  // Off before the fade begins, so a car can't take a prop that is vanishing.
  if (CircleCollider2D* c = bubbleCollider.Get()) c->SetEnabled(false);
  FreezeBody();
  GlobalFuncManager::PlayTweenForward(bubbleAlphaTween.Get());
  GlobalFuncManager::PlayTweenForward(childAlphaTween.Get());
}

// The enabled animator is the sign that the bubble is bursting. A NormalizedTime of 0.7 still
// waits, 1 means played through, and isBroken lets the ending run only once.
void PropCell::Update() {
  FrameAnimator* a = bubbleAnim.Get();
  if (!a || isBroken || !a->enabled()) return;
  if (!a->IsInState("BubbleBreak2") || a->NormalizedTime() < 1) return;
  isBroken = true;
  a->SetEnabled(false);
  if (auto* picture = gameObject().GetComponent<SpriteRenderer>()) picture->sprite.reset();
  switch (kind) {
    case PropType::Prop_Coin:
    case PropType::Prop_Gold:
      break;  // the coin is on its way to the car and takes the bubble with it
    case PropType::None:
      TweenCallBack();
      break;
    default:
      // Ice, snowball, stone and red packet go this way; the tween's finish calls TweenCallBack,
      // which destroys the bubble.
      GlobalFuncManager::PlayTweenForward(childScaleTween.Get());
      break;
  }
}

void PropCell::TweenCallBack() { world().Destroy(&gameObject()); }

void PropCell::OnDestroy() {
  if (PropAnchor* a = anchor_.Get()) {
    // Emptied first, or the anchor's own OnDestroy would ask to destroy this object a second time.
    a->prop.Reset();
    world().Destroy(&a->gameObject());
  }
}

}  // namespace dino
