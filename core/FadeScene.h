#pragma once
// The white full-screen fade that covers scene switches. One persistent overlay object
// ("Fade Scene"), made on first use; it keeps drawing (at alpha 0 when clear) for the run.
#include "platform/object/World.h"

namespace dino {

class FadeScene : public Behaviour {
 public:
  // Alpha change per second: 3 per drawing pass at two passes a frame, and this engine runs
  // one pass a frame, so a whole fade takes 1/6 s.
  static constexpr float kRate = 6.0f;

  static FadeScene* GetInstance();
  // Jumps to `alpha` at once and moves towards white (+1) or clear (-1).
  void StartFade(float alpha, int direction);
  void FadeOut() { StartFade(0, +1); }
  void FadeIn() { StartFade(1, -1); }

  float alpha() const { return alpha_; }
  int direction() const { return direction_; }

  void OnGUI() override;

 private:
  float alpha_ = 0;
  int direction_ = -1;
};

struct FadeSceneStatics {
  Ref<FadeScene> instance;
};

}  // namespace dino
