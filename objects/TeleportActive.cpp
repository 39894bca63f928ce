#include "objects/TeleportActive.h"

#include <algorithm>

#include "core/App.h"
#include "core/GlobalFuncManager.h"
#include "core/MgrAudio.h"

namespace dino {

namespace {
constexpr const char* kSequence = "LampSequence";
}

// A short or uneven row would otherwise leave the round waiting for an open call that
// never comes; say so once, the sequence copes with it.
void TeleportActive::Start() {
  const std::string where = "TeleportActive on '" + gameObject().name + "'";
  if (lightTweenA.size() != lightTweenC.size())
    Log::Error(where + ": " + std::to_string(lightTweenA.size()) + " alpha tweens but " +
               std::to_string(lightTweenC.size()) + " colour tweens; using " + std::to_string(LampCount()) + " lamps");
  if (LampCount() < 4)
    Log::Error(where + ": " + std::to_string(LampCount()) + " lamps, a gate needs 4; it opens after lamp " +
               std::to_string(OpenLamp() + 1));
}

int TeleportActive::LampCount() const { return static_cast<int>(std::min(lightTweenA.size(), lightTweenC.size())); }

int TeleportActive::OpenLamp() const { return std::min(3, LampCount() - 1); }

void TeleportActive::OpenSideGate(std::function<void(bool, bool)> onOpen, std::function<void(bool)> onClose,
                                  bool player, bool up) {
  onSideOpen = std::move(onOpen);
  onSideClose = std::move(onClose);
  isPlayer = player;
  moveUp = up;
  Restart();
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("transmit_out", 1.0f);
}

void TeleportActive::OpenEndGate(std::function<void()> onOpen, std::function<void()> onClose) {
  onEndOpen = std::move(onOpen);
  onEndClose = std::move(onClose);
  Restart();
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("transmit_in", 1.0f);
}

void TeleportActive::Restart() {
  StopRoutine(kSequence);
  ++run_;
  if (!gameObject().activeInHierarchy()) {
    Log::Warning("TeleportActive on '" + gameObject().name + "' is switched off; the gate cannot open");
    return;
  }
  StartRoutine(LampSequence(), kSequence);
}

float TeleportActive::LampDuration(int i) const {
  const TweenAlpha* a = lightTweenA[i].Get();
  return a ? a->duration : 0.0f;
}

void TeleportActive::PlayLamp(int i, bool forward) {
  // Both play from their own start, so a gate reopened mid-blink starts clean.
  for (UITweener* t : {static_cast<UITweener*>(lightTweenA[i].Get()), static_cast<UITweener*>(lightTweenC[i].Get())}) {
    if (forward)
      GlobalFuncManager::PlayTweenForward(t);
    else
      GlobalFuncManager::PlayTweenReverse(t);
  }
}

Routine TeleportActive::LampSequence() {
  // A callback that reopens the gate stops this run from inside; it must not go on.
  const int run = run_;
  const int n = LampCount();
  const int open = OpenLamp();
  if (n == 0) {
    // No lamps: nothing to wait for, the gate opens and closes at once.
    ShowLight(true);
    CallOpen();
    if (run != run_) co_return;
    ShowLight(false);
    CallClose();
    co_return;
  }
  for (int i = 0; i < n; ++i) {
    PlayLamp(i, true);
    co_await Seconds(LampDuration(i));
    if (i == open) {
      ShowLight(true);
      CallOpen();
      if (run != run_) co_return;
    }
  }
  const float blink = LampDuration(0);
  for (int pair = 0; pair < 2; ++pair) {
    for (bool forward : {false, true}) {
      for (int i = 0; i < n; ++i) PlayLamp(i, forward);
      co_await Seconds(blink);
    }
  }
  ShowLight(false);
  CallClose();
}

void TeleportActive::ShowLight(bool on) {
  if (lightPart) lightPart->SetActive(on);
}

// The side pair wins when both are stored. Copies are called: a callback may reopen the gate.
void TeleportActive::CallOpen() {
  if (onSideOpen) {
    auto fn = onSideOpen;
    fn(isPlayer, moveUp);
  } else if (onEndOpen) {
    auto fn = onEndOpen;
    fn();
  }
}

void TeleportActive::CallClose() {
  if (onSideClose) {
    auto fn = onSideClose;
    fn(isPlayer);
  } else if (onEndClose) {
    auto fn = onEndClose;
    fn();
  }
}

}  // namespace dino
