#pragma once
// Keys and fingers for the frame. The app hands SDL events to HandleEvent (tests inject);
// they are applied in order in the frame's input phase. Fingers come from touch and from
// the left mouse button, in screen pixels with the origin at the bottom left. The mouse
// wheel gives a per-frame scroll; the mouse's own position is kept for what it hovers.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>
#include <glm/vec2.hpp>

#include "platform/input/HandlerList.h"
#include "platform/object/WorldSystem.h"

namespace dino {

class World;

struct Finger {
  int index = 0;
  glm::vec2 position{0};
  glm::vec2 startPosition{0};
  glm::vec2 delta{0};      // moved since the previous frame
  double downTime = 0;     // unscaled time of the press
  bool down = false;       // pressed this frame
  bool up = false;         // lifted this frame (still listed for this frame)
};

enum class FingerPhase { Down, Move, Up };

// One change of a finger, raised in order during the input phase.
struct FingerInput {
  FingerPhase phase = FingerPhase::Down;
  int finger = 0;
  glm::vec2 position{0};
  double time = 0;  // unscaled
};

class InputSystem : public WorldSystem {
 public:
  explicit InputSystem(World& world) : world_(world) {}

  void HandleEvent(const SDL_Event& event);
  void SetScreenSize(int width, int height);
  glm::ivec2 ScreenSize() const { return {width_, height_}; }

  // Test and tool injection (screen pixels, origin bottom left); applied next input phase.
  void InjectFingerDown(int index, glm::vec2 position);
  void InjectFingerMove(int index, glm::vec2 position);
  void InjectFingerUp(int index, glm::vec2 position);
  void InjectKey(SDL_Scancode key, bool down);
  // Wheel steps (x right, y away from the user), with the mouse at `at` when given.
  void InjectWheel(glm::vec2 steps, std::optional<glm::vec2> at = std::nullopt);

  void Input() override;

  // This frame's fingers: held ones and those lifted this frame.
  const std::vector<Finger>& Fingers() const { return fingers_; }
  const Finger* GetFinger(int index) const;
  bool FingerDown(int index) const;
  bool FingerUp(int index) const;
  bool FingerHeld(int index) const;
  int HeldFingerCount() const;

  // Wheel steps this frame: x positive right, y positive away from the user (scroll up).
  glm::vec2 Wheel() const { return wheel_; }
  // Where the mouse was last seen (screen pixels), pressed or not; nullopt before any
  // mouse event (touch-only devices).
  std::optional<glm::vec2> MousePosition() const { return mouse_; }

  bool KeyPressed(SDL_Scancode key) const { return pressed_.count(key) > 0; }
  bool KeyHeld(SDL_Scancode key) const { return held_.count(key) > 0; }
  bool KeyReleased(SDL_Scancode key) const { return released_.count(key) > 0; }
  // Escape on desktops, the system back key on phones.
  bool BackPressed() const { return KeyPressed(SDL_SCANCODE_ESCAPE) || KeyPressed(SDL_SCANCODE_AC_BACK); }
  bool BackHeld() const { return KeyHeld(SDL_SCANCODE_ESCAPE) || KeyHeld(SDL_SCANCODE_AC_BACK); }

  // Finger changes as they are applied (the touch gestures listen here).
  HandlerList<const FingerInput&>& FingerInputs() { return fingerInputs_; }

 private:
  enum class Source { Touch, Mouse, Injected };
  using SourceKey = std::pair<Source, int64_t>;
  struct Pending {
    enum Kind { Down, Move, Up, KeyDown, KeyUp, Wheel, Hover } kind;
    SourceKey source;
    glm::vec2 position;
    SDL_Scancode key;
    int preferredIndex;
    glm::vec2 steps{0};        // Wheel
    bool hasPosition = false;  // Wheel: position is where the mouse is
  };

  glm::vec2 TouchToScreen(float x, float y) const;
  glm::vec2 MouseToScreen(int x, int y) const;
  void Queue(Pending::Kind kind, SourceKey source, glm::vec2 position, int preferredIndex = -1);
  void ApplyFinger(const Pending& p, double now);
  Finger* Find(int index);
  int FreeIndex(int preferred) const;

  World& world_;
  int width_ = 1280, height_ = 720;
  std::vector<Pending> pending_;
  std::vector<Finger> fingers_;
  std::map<SourceKey, int> active_;  // source of each held finger
  std::set<SDL_Scancode> held_, pressed_, released_;
  glm::vec2 wheel_{0};
  std::optional<glm::vec2> mouse_;
  HandlerList<const FingerInput&> fingerInputs_;
};

// Adds the input system to the world once; later calls return the same one.
InputSystem& InstallInput(World& world);

}  // namespace dino
