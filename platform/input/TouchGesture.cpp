/*
 * Follows each finger from press to lift while enabled and raises down, up and tap events. A
 * record per finger index holds the start, the time and the farthest distance from the start;
 * moves only widen that distance, and the lift uses the record to build the event and judge the
 * tap.
 */
#include "platform/input/TouchGesture.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/object/World.h"

namespace dino {

void TouchGesture::Awake() {
  if (!persistent) return;
  // Keeping a child would keep its whole tree: only a root object is kept.
  if (transform().parent())
    Log::Warning("TouchGesture on '" + gameObject().name + "' is not a root object; it is not kept across scenes");
  else
    world().MarkPersistent(&gameObject());
}

void TouchGesture::OnEnable() {
  subscription_ = InstallInput(world()).FingerInputs().Add([this](const FingerInput& in) { OnFinger(in); });
}

void TouchGesture::OnDisable() {
  if (auto* input = world().GetSystem<InputSystem>()) input->FingerInputs().Remove(subscription_);
  subscription_ = 0;
  presses_.clear();
}

void TouchGesture::OnFinger(const FingerInput& in) {
  if (!isActiveAndEnabled()) return;  // disabled by an earlier handler of the same change
  switch (in.phase) {
    case FingerPhase::Down: {
      presses_[in.finger] = {in.position, in.time, 0};
      fingerDown.Raise({in.finger, in.position, in.position, 0});
      break;
    }
    case FingerPhase::Move: {
      auto it = presses_.find(in.finger);
      // The farthest point counts, not the last: straying 30 pixels and coming back is no tap at
      // the default limit of 20.
      if (it != presses_.end()) it->second.wander = std::max(it->second.wander, glm::distance(in.position, it->second.start));
      break;
    }
    case FingerPhase::Up: {
      auto it = presses_.find(in.finger);
      if (it == presses_.end()) break;  // went down while this was disabled
      Press press = it->second;
      // Erased before the events go out; the copy stays valid if a handler disables this and
      // clears presses_.
      presses_.erase(it);
      press.wander = std::max(press.wander, glm::distance(in.position, press.start));
      FingerEvent e{in.finger, in.position, press.start, static_cast<float>(in.time - press.time)};
      fingerUp.Raise(e);
      // The margin absorbs rounding at the limit, and a fingerUp handler may just have disabled
      // this.
      if (e.timeHeld <= tapMaxTime + 1e-6f && press.wander <= tapMaxDistance && isActiveAndEnabled()) tap.Raise(e);
      break;
    }
  }
}

}  // namespace dino
