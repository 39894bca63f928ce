#pragma once
// One prop bubble: it drifts through the arena carrying a prop kind; a car that touches it
// takes the prop (the bubble bursts and the manager's callback acts); one that reaches a
// floor sticks there, lies 5 s and fades (a red packet stays). The prop picture is a child.
//
// The template holds: the bubble's frame animator (off; enabling it plays "BubbleBreak2"),
// a circle trigger, a rigid body without gravity, a BubbleShake, the bubble's alpha tween;
// on the child its sprite, animator (with the "isGet" flag), scale and alpha tweens. The
// ends of the fade tweens and of the child's scale tween call TweenCallBack.
#include <functional>
#include <memory>

#include "match/PropTypes.h"
#include "objects/BubbleShake.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/FrameAnimator.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UITweener.h"

namespace dino {

class CoinActive;
class PropAnchor;

class PropCell : public Behaviour {
 public:
  using TakenHandler = std::function<void(PropType kind, GameObject* car)>;

  Ref<GameObject> child;
  std::shared_ptr<Sprite> snowSprite, stoneSprite, coinSprite, iceSprite, goldSprite, redPacketSprite;
  Ref<FrameAnimator> childAnim;
  Ref<SpriteRenderer> childSprite;
  Ref<TweenScale> childScaleTween;
  Ref<TweenAlpha> childAlphaTween;
  Ref<TweenAlpha> bubbleAlphaTween;
  Ref<CircleCollider2D> bubbleCollider;
  PropType kind = PropType::None;
  Ref<BubbleShake> shake;
  TakenHandler onTaken;
  Ref<FrameAnimator> bubbleAnim;
  Ref<Rigidbody2D> body;
  bool isBroken = false;
  Ref<CoinActive> coin;
  bool landed = false;
  bool taken = false;

  static constexpr float kLieTime = 5;  // a landed prop can be taken this long, then fades

  static void Describe(Fields<PropCell>& f);

  void InitBubble(const PropSpawn& spawn, TakenHandler onTaken);
  void TweenCallBack();

  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnDestroy() override;

 private:
  void TakeParts();
  std::shared_ptr<Sprite> PictureOf(PropType kind) const;
  void Take(GameObject* car);
  void Land(GameObject* floor);
  void FreezeBody();
  Routine FadeAfterLanding();
  Ref<PropAnchor> anchor_;
};

}  // namespace dino
