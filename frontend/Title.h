#pragma once
// The title screen: the dinosaur pair comes in with their voices, the game's title in the
// player's language, the play button slides in; the play button leads to the car menu.
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "platform/ui/UITweener.h"

namespace dino {

class Title : public Behaviour {
 public:
  static constexpr const char* kMusic = "bgm_logo";
  static constexpr const char* kNextScene = "choosecar";
  static constexpr float kSwitchWait = 0.6f;

  Ref<SkeletonAnimation> dinosaurSpine;
  Ref<GameObject> playBtn;
  Ref<SkeletonAnimation> engTitleAnim, chiTitleAnim, chnTitleAnim, japTitleAnim;
  Ref<TweenPosition> btnTweenPosition;
  bool playPressed = false;

  static void Describe(Fields<Title>& f);

  void Start() override;
  void OnPlayClick(GameObject* pressed);

  // The title animation of the player's language.
  SkeletonAnimation* TitleAnimForLanguage();

 private:
  Routine IntroSequence();
  Routine PlayIntroVoices();
  Routine GoToCarMenu();
};

}  // namespace dino
