#include "objects/VisibleAudio.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "objects/VisibleEvent.h"
#include "platform/render/Renderer.h"

namespace dino {

void VisibleAudio::Describe(Fields<VisibleAudio>& f) {
  f.Add("audioName", &VisibleAudio::audioName)
      .Add("visibleObj", &VisibleAudio::visibleObj)
      .Add("delay", &VisibleAudio::delay)
      .Add("gap", &VisibleAudio::gap)
      .Add("isLoop", &VisibleAudio::isLoop)
      .Add("isPlayOnStart", &VisibleAudio::isPlayOnStart);
}

void VisibleAudio::Start() {
  if (isPlayOnStart) StartTiming();
  if (!visibleObj) visibleObj = Ref<GameObject>(&gameObject());
  VisibleEvent* relay = VisibleEvent::GetOrAdd(visibleObj.Get());
  if (!relay) return;
  // The relay may sit on another object and outlive this component: hold it by Ref.
  Ref<VisibleAudio> self(this);
  relay->Event_BecameVisible = [self] {
    if (VisibleAudio* a = self.Get()) a->OnVisible();
  };
  relay->Event_BecameInvisible = [self] {
    if (VisibleAudio* a = self.Get()) a->OnInvisible();
  };
  // Already on screen (the watched object was drawn before this started): no change will
  // be raised for it, so count it as becoming visible now.
  if (auto* r = visibleObj->GetComponent<Renderer>(); r && r->isVisible()) OnVisible();
}

void VisibleAudio::OnVisible() {
  isVisible = true;
  if (!isPlayOnStart && !timingStarted) {
    timingStarted = true;
    StartTiming();
  }
}

void VisibleAudio::StartTiming() {
  if (audioName.empty()) {
    Log::Warning("VisibleAudio on '" + gameObject().name + "': no clip names; it stays silent");
    return;
  }
  StartRoutine(Timing(), "Timing");
}

Routine VisibleAudio::Timing() {
  co_await Seconds(delay);
  if (!isLoop) {
    Play();
    co_return;
  }
  if (gap <= 0) {
    // A repeat without a gap would start a new one-shot source every frame.
    Log::Warning("VisibleAudio on '" + gameObject().name + "': repeating with no gap; it plays once");
    if (isVisible) Play();
    co_return;
  }
  while (true) {
    if (isVisible) Play();
    co_await Seconds(gap);
  }
}

void VisibleAudio::Play() {
  MgrAudio* audio = App::GetAudio();
  if (!audio) return;
  if (audioName.size() == 1)
    audio->PlayOneShot(audioName.front(), 1, 1, false);
  else
    audio->PlayRandom(audioName, false);
}

}  // namespace dino
