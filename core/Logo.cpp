/*
 * Plays the intro sound and then asks for the title scene frame by frame until the request is
 * accepted, while a click on the button takes the same path early.
 */
#include "core/Logo.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrLevel.h"
#include "platform/ui/UIEventListener.h"

namespace dino {

void Logo::Describe(Fields<Logo>& f) { f.Add("button", &Logo::button); }

void Logo::Start() {
  if (GameObject* b = button.Get()) {
    UIEventListener::Get(b)->onClick.Add([self = Ref<Logo>(this)](GameObject* clicked) {
      if (Logo* logo = self.Get()) logo->GoToTitle(clicked);
    });
  }
  StartRoutine(PlayIntro(), "PlayIntro");
}

Routine Logo::PlayIntro() {
  MgrAudio* audio = App::GetAudio();
  if (audio) audio->PlaySound("animate", false, 1, 1, {}, false);
  while (audio && audio->IsPlaying("animate")) co_await NextFrame();
  GoToTitle(nullptr);
}

void Logo::GoToTitle(GameObject*) {
  // The click and the end of the intro both arrive here; requesting_ keeps the later one from
  // starting a second request loop.
  if (switched_ || requesting_) return;
  requesting_ = true;
  StartRoutine(RequestTitle(), "RequestTitle");
}

Routine Logo::RequestTitle() {
  while (!switched_) {
    MgrLevel* level = App::GetLevel();
    if (level && level->LoadLevel("title", 0, LevelLoadMode::StreamFadeAsync)) {
      switched_ = true;
      co_return;
    }
    co_await NextFrame();
  }
}

}  // namespace dino
