#pragma once
// A light gate: its lamps light one after the other, the beam shows from the fourth lamp
// (the open callback), all lamps blink twice and the gate closes (the close callback).
// The gate knows nothing of cars; the arena moves and releases them in the callbacks.
#include <functional>
#include <vector>

#include "platform/object/World.h"
#include "platform/ui/UITweener.h"

namespace dino {

class TeleportActive : public Behaviour {
 public:
  // One alpha and one colour tween per lamp, in lighting order; the alpha tweens' durations
  // set the pace.
  std::vector<Ref<TweenAlpha>> lightTweenA;
  std::vector<Ref<TweenColor>> lightTweenC;
  Ref<GameObject> lightPart;  // the beam
  std::function<void(bool isPlayer, bool moveUp)> onSideOpen;
  std::function<void(bool isPlayer)> onSideClose;
  std::function<void()> onEndOpen;
  std::function<void()> onEndClose;
  bool isPlayer = false;
  bool moveUp = false;

  static void Describe(Fields<TeleportActive>& f) {
    f.Add("lightTweenA", &TeleportActive::lightTweenA)
        .Add("lightTweenC", &TeleportActive::lightTweenC)
        .Add("lightPart", &TeleportActive::lightPart)
        .Add("isPlayer", &TeleportActive::isPlayer)
        .Add("moveUp", &TeleportActive::moveUp);
  }

  // Each stores its own pair of callbacks, restarts the lamps from the first and plays its sound.
  void OpenSideGate(std::function<void(bool, bool)> onOpen, std::function<void(bool)> onClose, bool player, bool up);
  void OpenEndGate(std::function<void()> onOpen, std::function<void()> onClose);

  // Lamps the sequence uses: the shorter of the two lists.
  int LampCount() const;
  // The lamp after which the gate opens: the fourth, or the last of a shorter row.
  int OpenLamp() const;

  void Start() override;

 private:
  void Restart();
  Routine LampSequence();
  void PlayLamp(int i, bool forward);
  float LampDuration(int i) const;
  void CallOpen();
  void CallClose();
  void ShowLight(bool on);
  int run_ = 0;  // bumped by every open, so an abandoned run knows it
};

}  // namespace dino
