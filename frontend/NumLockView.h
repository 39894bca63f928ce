#pragma once
// The parental gate: "a + b = ?" with three answers and a close button. The right answer
// flies to the question mark, then the pass action runs and the gate goes; a wrong one
// shakes the panel. Everything runs on real time, so the gate works while the game is
// paused.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/ParentalGate.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/FrameAnimator.h"
#include "platform/ui/UILabel.h"

namespace dino {

class NumLockView : public Behaviour, public ParentalGate {
 public:
  static constexpr float kFlyTime = 0.3f;
  static constexpr float kPassAfter = 0.5f;
  static constexpr float kGoneAfter = 0.6f;
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseTime = 0.2f;
  static constexpr float kPulseBackAfter = 0.1f;

  Ref<GameObject> close;
  Ref<UILabel> addNum1, addNum2;
  Ref<GameObject> quePos;
  Ref<GameObject> hiEn, hiCn, hiCnTr, hiJa;
  std::vector<Ref<GameObject>> anses;
  std::vector<Ref<UILabel>> ansNums;

  std::function<void()> onPass;
  std::function<void()> onClose;
  int correctIndex = 0;
  Ref<FrameAnimator> animator;
  glm::vec3 pressBaseScale{0, 0, 0};

  static void Describe(Fields<NumLockView>& f);
  void SetCallbacks(std::function<void()> pass, std::function<void()> close) override;
  void Start() override;

  // The question as drawn: a, b and the number on each answer button.
  int a() const { return a_; }
  int b() const { return b_; }
  const std::vector<int>& answers() const { return answers_; }
  bool passed() const { return passed_; }

 private:
  void MakeQuestion();
  void ShowGreeting();
  void OnAnswer(GameObject* button, bool pressed);
  void OnClose(GameObject* button, bool pressed);
  void PressScale(GameObject* button);
  Routine PulseBack(Ref<GameObject> button);
  Routine PassThenGo();

  int a_ = 0, b_ = 0;
  std::vector<int> answers_;
  // Only the first right answer counts: a second tap must not run the pass action twice.
  bool passed_ = false;
};

}  // namespace dino
