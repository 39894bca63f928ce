#pragma once
// The world menu's scenery: movers, bubble emitters and a toy gun that shoots a ball now and
// then; it also sets up the menu camera. It starts itself once, at the end of its first frame.
#include <memory>
#include <vector>

#include "frontend/ChooseCamera.h"
#include "objects/BubbleFactory.h"
#include "objects/MoveLocal.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "platform/object/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "platform/ui/UITweener.h"

namespace dino {

class ChooseScenePanel : public Behaviour {
 public:
  static constexpr const char* kBallName = "propBall";
  static constexpr float kFirstShot = 5.f;
  static constexpr float kGunAnimation = 0.8f;
  static constexpr float kFlight = 8.f;
  static constexpr float kShotForce = 600.f;
  static constexpr float kBallScale = 0.15f;

  std::vector<Ref<BubbleFactory>> bubbleFactorys;
  Ref<Transform> gunPos;
  Ref<SkeletonAnimation> gunAnim;
  Ref<GameObject> propLimitTrigger;
  std::vector<Ref<MoveLocal>> moveLocals;
  Ref<ChooseCamera> mChooseCamera;
  float leftEdge2 = 0;
  float initLeft2 = 0;
  float rightEdge2 = 0;
  std::shared_ptr<Prefab> propPre;
  Ref<GameObject> ball;
  Ref<TweenAlpha> ballFade;

  static void Describe(Fields<ChooseScenePanel>& f);

  void Start() override;
  // Waits for the end of the frame, then ShowPanel.
  void StartPanel();
  void ShowPanel();
  void RestartDecorations();
  void OnLimitTrigger(GameObject* relay, Collider2D* other);
  void CreateBall();
  void FireBall();

  bool emittersStarted() const { return emittersStarted_; }

 private:
  Routine StartAtEndOfFrame();
  Routine GunLoop();
  bool emittersStarted_ = false;
};

}  // namespace dino
