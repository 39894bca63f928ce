#pragma once
// Plays a clip (or a random one of several) while a watched object is on screen: once after
// a delay, or on every beat of a repeating gap. Placed by scene designers, needs no code.
#include <string>
#include <vector>

#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class VisibleAudio : public Behaviour {
 public:
  std::vector<std::string> audioName;  // one name plays it, several play one at random
  Ref<GameObject> visibleObj;          // empty: this object
  float delay = 0;                     // before the first sound
  float gap = 1;                       // between sounds when repeating
  bool isLoop = false;
  bool isPlayOnStart = false;  // time from the scene start, else from the first time on screen

  bool isVisible = false;
  bool timingStarted = false;

  static void Describe(Fields<VisibleAudio>& f);

  void Start() override;

 private:
  void OnVisible();
  void OnInvisible() { isVisible = false; }
  void StartTiming();
  Routine Timing();
  void Play();
};

}  // namespace dino
