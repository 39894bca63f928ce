/*
 * Asks a small sum and reports the outcome through two stored callbacks, either of which may be
 * empty. MakeQuestion draws the numbers and the winning slot, and OnAnswer compares the touched
 * button with that slot. A right answer goes on to PassThenGo, which runs the pass action and then
 * removes the gate. Both ways out set passed_, so whichever comes first shuts out the other.
 */
#include "frontend/NumLockView.h"

#include "platform/services/PlatformServices.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UITweener.h"

namespace dino {

void NumLockView::Describe(Fields<NumLockView>& f) {
  f.Add("_Close", &NumLockView::close)
      .Add("_AddNum1", &NumLockView::addNum1)
      .Add("_AddNum2", &NumLockView::addNum2)
      .Add("_QuePos", &NumLockView::quePos)
      .Add("_HiEn", &NumLockView::hiEn)
      .Add("_HiCn", &NumLockView::hiCn)
      .Add("_HiCnTr", &NumLockView::hiCnTr)
      .Add("_HiJa", &NumLockView::hiJa)
      .Add("_Anses", &NumLockView::anses)
      .Add("_AnsNums", &NumLockView::ansNums);
}

void NumLockView::SetCallbacks(std::function<void()> pass, std::function<void()> close) {
  onPass = std::move(pass);
  onClose = std::move(close);
}

void NumLockView::Start() {
  MakeQuestion();
  ShowGreeting();
  animator = Ref<FrameAnimator>(gameObject().GetComponent<FrameAnimator>());
  Ref<NumLockView> self(this);
  if (GameObject* button = close.Get()) {
    // The event comes for press and release alike; the handlers tell them apart by the flag.
    UIEventListener::Get(button)->onPress.Add([self](GameObject* g, bool pressed) {
      if (NumLockView* view = self.Get()) view->OnClose(g, pressed);
    });
  }
  for (auto& answer : anses) {
    if (GameObject* button = answer.Get()) {
      UIEventListener::Get(button)->onPress.Add([self](GameObject* g, bool pressed) {
        if (NumLockView* view = self.Get()) view->OnAnswer(g, pressed);
      });
    }
  }
}

void NumLockView::MakeQuestion() {
  Random& random = world().random();
  // Range leaves out its upper bound, so the numbers are 1 to 5 and 1 to 4 and the sum is 2 to 9.
  // Wrong answers are drawn from 1 to 9 and redrawn until all three differ, which leaves exactly
  // one right button.
  a_ = random.Range(1, 6);
  b_ = random.Range(1, 5);
  const int sum = a_ + b_;
  int wrong1 = random.Range(1, 10);
  while (wrong1 == sum) wrong1 = random.Range(1, 10);
  int wrong2 = random.Range(1, 10);
  while (wrong2 == sum || wrong2 == wrong1) wrong2 = random.Range(1, 10);
  correctIndex = random.Range(0, 3);
  int slot1 = random.Range(0, 3);
  while (slot1 == correctIndex) slot1 = random.Range(0, 3);
  // The slots 0, 1 and 2 add up to 3, so the remaining one is found by subtraction: correct 2 and
  // first wrong 0 leave 1.
  const int slot2 = 3 - correctIndex - slot1;
  answers_.assign(3, 0);
  answers_[correctIndex] = sum;
  answers_[slot1] = wrong1;
  answers_[slot2] = wrong2;
  if (UILabel* l = addNum1.Get()) l->SetText(std::to_string(a_));
  if (UILabel* l = addNum2.Get()) l->SetText(std::to_string(b_));
  // Labels and buttons are separate lists that must be in the same order: the text goes to
  // ansNums[i], while OnAnswer looks for the button in anses.
  for (int i = 0; i < 3; ++i) {
    if (i < int(ansNums.size()) && ansNums[i]) {
      ansNums[i]->SetText(std::to_string(answers_[i]));
    } else {
      Log::Error("NumLockView: no label for answer " + std::to_string(i));
    }
  }
}

void NumLockView::ShowGreeting() {
  SystemLanguage language = SystemLanguage::English;
  if (auto* services = world().GetSystem<PlatformServices>()) language = services->App().Language();
  Ref<GameObject>* shown = &hiEn;
  if (language == SystemLanguage::ChineseSimplified) shown = &hiCn;
  if (language == SystemLanguage::ChineseTraditional) shown = &hiCnTr;
  if (language == SystemLanguage::Japanese) shown = &hiJa;
  // Only switches one greeting on and none off, so all four are expected to start hidden.
  if (GameObject* greeting = shown->Get()) greeting->SetActive(true);
}

// A wrong answer shakes the panel on press. The right one only pulses on press and counts on
// release.
void NumLockView::OnAnswer(GameObject* button, bool pressed) {
  if (passed_ || !button) return;
  const bool right = correctIndex < int(anses.size()) && anses[correctIndex].Get() == button;
  if (pressed) {
    PressScale(button);
    if (!right) {
      if (FrameAnimator* a = animator.Get()) {
        a->updateMode = AnimatorUpdateMode::UnscaledTime;
        a->Play("Shake");
      }
    }
    return;
  }
  if (!right) return;
  passed_ = true;
  // The target is a local position, so the button lands on the question mark only if both share
  // the same parent space.
  if (GameObject* target = quePos.Get())
    TweenPosition::Begin(button, kFlyTime, target->transform().localPosition())->ignoreTimeScale = true;
  StartRoutine(PassThenGo(), "PassThenGo");
}

void NumLockView::OnClose(GameObject*, bool pressed) {
  if (!pressed || passed_) return;  // after the pass the gate is on its way out
  // Set before the callback so that no answer can pass once closing has begun.
  passed_ = true;
  if (onClose) onClose();
  world().Destroy(&gameObject());
}

void NumLockView::PressScale(GameObject* button) {
  // Zero marks a scale not yet taken. It is read once, before the first pulse; reading it again in
  // mid-pulse could let the button grow from 1 to 1.2 to 1.44. The one value serves all answers,
  // so they need equal scales.
  if (pressBaseScale == glm::vec3(0)) pressBaseScale = button->transform().localScale();
  TweenScale::Begin(button, kPulseTime, pressBaseScale * kPulseScale)->ignoreTimeScale = true;
  StartRoutine(PulseBack(Ref<GameObject>(button)));
}

Routine NumLockView::PulseBack(Ref<GameObject> button) {
  // Shorter than the 0.2 second growth, so the button turns back before it reaches full size.
  co_await RealSeconds(kPulseBackAfter);
  if (GameObject* b = button.Get()) TweenScale::Begin(b, kPulseTime, pressBaseScale)->ignoreTimeScale = true;
}

Routine NumLockView::PassThenGo() {
  co_await RealSeconds(kPassAfter);
  if (onPass) onPass();
  // The pass action runs at 0.5 seconds, after the 0.3 second flight, and the gate goes 0.1
  // seconds later.
  co_await RealSeconds(kGoneAfter - kPassAfter);
  world().Destroy(&gameObject());
}

}  // namespace dino
