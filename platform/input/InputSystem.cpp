/*
 * Collects SDL events and injected input in one queue and applies it once a frame, so fingers,
 * keys and wheel change only inside Input(). HandleEvent and the Inject calls just append to
 * pending_, with positions already turned into pixels from the bottom left. Input() clears what
 * belonged to the last frame and replays the queue in order. Finger changes pass through
 * ApplyFinger, which maps the source of a contact to a small index, updates the finger list and
 * raises the change to listeners while the replay is still running.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/object/World.h"

namespace dino {

// Takes effect at once, not in the input phase: events are converted with the size known when they
// arrive. A zero or negative size is ignored and the last usable one stays.
void InputSystem::SetScreenSize(int width, int height) {
  if (width > 0 && height > 0) {
    width_ = width;
    height_ = height;
  }
}

// Touch positions are fractions of the window with y running down: at 1280 x 720, (0.25, 0.25)
// becomes (320, 540).
glm::vec2 InputSystem::TouchToScreen(float x, float y) const {
  return {x * static_cast<float>(width_), (1.0f - y) * static_cast<float>(height_)};
}

glm::vec2 InputSystem::MouseToScreen(int x, int y) const {
  return {static_cast<float>(x), static_cast<float>(height_ - y)};
}

void InputSystem::Queue(Pending::Kind kind, SourceKey source, glm::vec2 position, int preferredIndex) {
  pending_.push_back({kind, source, position, SDL_SCANCODE_UNKNOWN, preferredIndex});
}

void InputSystem::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's copy of a mouse press
      auto kind = e.type == SDL_FINGERDOWN ? Pending::Down : e.type == SDL_FINGERUP ? Pending::Up : Pending::Move;
      Queue(kind, {Source::Touch, static_cast<int64_t>(e.tfinger.fingerId)}, TouchToScreen(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // Queued first and for whichever button, so MousePosition() is already current when
      // listeners hear of the left button's press or lift.
      Queue(Pending::Hover, {Source::Mouse, 0}, MouseToScreen(e.button.x, e.button.y));
      if (e.button.button != SDL_BUTTON_LEFT) break;
      // Asks for index 0, which a press gets unless another listed finger has it.
      Queue(e.type == SDL_MOUSEBUTTONDOWN ? Pending::Down : Pending::Up, {Source::Mouse, 0},
            MouseToScreen(e.button.x, e.button.y), 0);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Queue(Pending::Hover, {Source::Mouse, 0}, MouseToScreen(e.motion.x, e.motion.y));
      if (!(e.motion.state & SDL_BUTTON_LMASK)) break;
      Queue(Pending::Move, {Source::Mouse, 0}, MouseToScreen(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // Precise values carry trackpads' fractions of a step; "flipped" devices report
      // natural scrolling reversed.
      float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      Pending p{Pending::Wheel, {Source::Mouse, 0}, MouseToScreen(e.wheel.mouseX, e.wheel.mouseY),
                SDL_SCANCODE_UNKNOWN, -1};
      p.steps = glm::vec2(e.wheel.preciseX, e.wheel.preciseY) * sign;
      p.hasPosition = true;
      pending_.push_back(p);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) break;
      InjectKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenSize(e.window.data1, e.window.data2);
      break;
    default: break;
  }
}

void InputSystem::InjectFingerDown(int index, glm::vec2 position) {
  Queue(Pending::Down, {Source::Injected, index}, position, index);
}
void InputSystem::InjectFingerMove(int index, glm::vec2 position) {
  Queue(Pending::Move, {Source::Injected, index}, position);
}
void InputSystem::InjectFingerUp(int index, glm::vec2 position) {
  Queue(Pending::Up, {Source::Injected, index}, position);
}
// Real keys come through here as well; source and position are not read for keys.
void InputSystem::InjectKey(SDL_Scancode key, bool down) {
  Pending p{down ? Pending::KeyDown : Pending::KeyUp, {Source::Injected, -1}, {0, 0}, key, -1};
  pending_.push_back(p);
}

void InputSystem::InjectWheel(glm::vec2 steps, std::optional<glm::vec2> at) {
  Pending p{Pending::Wheel, {Source::Injected, -1}, at.value_or(glm::vec2(0)), SDL_SCANCODE_UNKNOWN, -1};
  p.steps = steps;
  // Without `at` the stored zero is no position, and this flag keeps it from moving the mouse.
  p.hasPosition = at.has_value();
  pending_.push_back(p);
}

Finger* InputSystem::Find(int index) {
  for (auto& f : fingers_)
    if (f.index == index) return &f;
  return nullptr;
}

const Finger* InputSystem::GetFinger(int index) const {
  for (auto& f : fingers_)
    if (f.index == index) return &f;
  return nullptr;
}

bool InputSystem::FingerDown(int index) const {
  const Finger* f = GetFinger(index);
  return f && f->down;
}
bool InputSystem::FingerUp(int index) const {
  const Finger* f = GetFinger(index);
  return f && f->up;
}
// True from the frame of the press, false in the frame of the lift, though the finger is still
// listed then.
bool InputSystem::FingerHeld(int index) const {
  const Finger* f = GetFinger(index);
  return f && !f->up;
}
int InputSystem::HeldFingerCount() const {
  return static_cast<int>(std::count_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.up; }));
}

// Fingers lifted this frame still count as taken, so with 0 just lifted and 1 held, a new press
// gets 2. An index thus names one finger per frame.
int InputSystem::FreeIndex(int preferred) const {
  auto taken = [&](int i) { return GetFinger(i) != nullptr; };
  if (preferred >= 0 && !taken(preferred)) return preferred;
  int i = 0;
  while (taken(i)) ++i;
  return i;
}

void InputSystem::ApplyFinger(const Pending& p, double now) {
  auto it = active_.find(p.source);
  Finger* f = it == active_.end() ? nullptr : Find(it->second);
  // A second Down from a source that is still held skips this branch and is treated as a move.
  if (p.kind == Pending::Down && !f) {
    Finger n;
    n.index = FreeIndex(p.preferredIndex);
    n.position = n.startPosition = p.position;
    n.downTime = now;
    n.down = true;
    fingers_.push_back(n);
    active_[p.source] = n.index;
    fingerInputs_.Raise({FingerPhase::Down, n.index, p.position, now});
    return;
  }
  if (!f) return;  // a move or lift of a finger we never saw go down
  // Adds up over the frame: moves from x 10 to 14 and then to 20 leave a delta of 10.
  f->delta += p.position - f->position;
  f->position = p.position;
  int index = f->index;
  if (p.kind == Pending::Up) {
    f->up = true;
    // Frees the source, so its next press starts a new finger even in this frame; the lifted one
    // stays listed until the next Input().
    active_.erase(it);
    fingerInputs_.Raise({FingerPhase::Up, index, p.position, now});
  } else {
    fingerInputs_.Raise({FingerPhase::Move, index, p.position, now});
  }
}

void InputSystem::Input() {
  // Lifted fingers were reported last frame; the rest start the frame unchanged.
  std::erase_if(fingers_, [](const Finger& f) { return f.up; });
  for (auto& f : fingers_) {
    f.down = false;
    f.delta = glm::vec2(0);
  }
  pressed_.clear();
  released_.clear();
  wheel_ = glm::vec2(0);
  // One time serves the whole batch, so a press and lift queued for the same frame are 0 seconds
  // apart.
  double now = world_.time().unscaledTime;
  // Handlers may inject; what they add waits for the next frame.
  std::vector<Pending> events;
  events.swap(pending_);
  for (const Pending& p : events) {
    switch (p.kind) {
      case Pending::KeyDown:
        // Only a change of held_ counts: a repeated down adds nothing, while a down and up in one
        // frame set both pressed and released and leave the key not held.
        if (held_.insert(p.key).second) pressed_.insert(p.key);
        break;
      case Pending::KeyUp:
        if (held_.erase(p.key)) released_.insert(p.key);
        break;
      case Pending::Wheel:
        wheel_ += p.steps;
        if (p.hasPosition) mouse_ = p.position;
        break;
      case Pending::Hover: mouse_ = p.position; break;
      default: ApplyFinger(p, now);
    }
  }
}

InputSystem& InstallInput(World& world) {
  if (auto* s = world.GetSystem<InputSystem>()) return *s;
  return world.AddSystem<InputSystem>(world);
}

}  // namespace dino
