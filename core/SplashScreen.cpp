/*
 * Runs the splash as one routine started from Start, which paces sounds, logo drop and scene
 * change by timed waits rather than by the end of a clip or tween.
 */
#include "core/SplashScreen.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrLevel.h"
#include "platform/ui/UITweener.h"

namespace dino {

void SplashScreen::Describe(Fields<SplashScreen>& f) { f.Add("_Plim", &SplashScreen::plim); }

void SplashScreen::Start() { StartRoutine(PlayBrand(), "PlayBrand"); }

Routine SplashScreen::PlayBrand() {
  struct Beat {
    const char* clip;
    float wait;
  };
  // Each wait is the gap before the next step; together they put the drop 3.6 seconds in and the
  // scene request at about 4.1.
  static constexpr Beat kBeats[] = {{"plimvane_idea", 0.7f},
                                    {"plimvane_aha", 0.6f},
                                    {"plimvane_water", 0.5f},
                                    {"plimvane_new_brand", 1.5f},
                                    {"plimvane_end", 0.3f}};
  for (const Beat& beat : kBeats) {
    if (auto* audio = App::GetAudio()) audio->PlaySound(beat.clip, false, 1, 1, {}, false);
    co_await Seconds(beat.wait);
  }
  if (GameObject* logo = plim.Get()) {
    // Down from where the logo sits in its parent.
    glm::vec3 to = logo->transform().localPosition() - glm::vec3(0, kDropDistance, 0);
    TweenPosition::Begin(logo, kDropTime, to);
  } else {
    Log::Warning("SplashScreen: no brand logo (_Plim) to drop");
  }
  // Lasts as long as the tween, so the logo lands before the switch; without a logo the timing
  // stays the same.
  co_await Seconds(kDropTime);
  if (auto* level = App::GetLevel()) level->LoadLevel("logo", 0.1f, LevelLoadMode::StreamAsync);
}

}  // namespace dino
