#pragma once
// The menus' cross-promotion button: fetches the configuration when it starts, draws or takes
// the lists of promoted apps, downloads the picture of one of them and only then slides in.
// A tap opens the page; closing the page fetches again.
#include <cstdint>
#include <string>

#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class TweenPosition;

class AdButton : public Behaviour {
 public:
  static constexpr float kBeforeRequest = 0.1f;
  static constexpr float kClickGuard = 0.3f;

  Ref<GameObject> button;     // "_Button": takes the taps, its UITexture shows the picture
  Ref<GameObject> ad;         // "_Ad": moved on wide screens
  Ref<TweenPosition> tween;   // "_Tween": forward slides in, backward out

  static void Describe(Fields<AdButton>& f);

  void Start() override;
  Routine FetchAdConfig();
  void Refresh();
  void SelectAdUrlRoot();
  void OnButtonClick(GameObject* clicked);

  // The app whose picture the last fetch showed (0: none).
  int32_t posterAppId() const { return posterAppId_; }

 private:
  Routine RebindClick();
  void Listen();
  // Random mode: the drawn posters and apps; false when the draw cannot be made.
  bool DrawLists();

  int32_t posterAppId_ = 0;
};

}  // namespace dino
