/*
 * Feeds hand-made SDL events to the input system and checks the per-frame state that comes out.
 * Events sent between two frames are gathered, and the next StepFrames turns them into fingers,
 * wheel movement and key states, so a test must step a frame after sending and before checking.
 * Positions go in as SDL gives them, from the top left, and come out in pixels from the bottom
 * left. Down, up, pressed and wheel values last for one frame, while held states stay until the
 * release.
 */
#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "support/InputInjection.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

class InputSystemTest : public ::testing::Test {
 protected:
  // All expected positions below follow from this 800x600 screen, except in the resize test, which
  // sets its own.
  InputSystemTest() : input(*world.GetSystem<InputSystem>()) { input.SetScreenSize(800, 600); }

  void Send(SDL_Event e) { input.HandleEvent(e); }
  // Touch coordinates are fractions of the window from 0 to 1, not pixels. The default device is
  // an ordinary one, unlike SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
  static SDL_Event Touch(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that belongs to the type may be filled. For a
    // motion the button argument means "held": left sets the mask, and another button leaves it
    // empty, which is hovering.
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = button == SDL_BUTTON_LEFT ? SDL_BUTTON_LMASK : 0;
    } else {
      e.button.which = which;
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  static SDL_Event Wheel(float y, int x0, int y0, bool flipped = false, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    // The whole-number field cuts 1.5 down to 1; the exact amount travels in preciseY.
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.preciseY = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = x0;
    e.wheel.mouseY = y0;
    return e;
  }
  static SDL_Event Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }

  TestWorld world;
  InputSystem& input;
};

TEST_F(InputSystemTest, TouchAndMouseBecomeFingersInScreenPixelsFromTheBottomLeft) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
  Send(Touch(SDL_FINGERDOWN, 42, 0.25f, 0.25f));
  // SDL's copies of one kind as the other, and other buttons, are not fingers.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Send(Touch(SDL_FINGERDOWN, 9, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  world.StepFrames(1);
  ASSERT_EQ(input.Fingers().size(), 2u);
  const Finger* mouse = input.GetFinger(0);
  const Finger* touch = input.GetFinger(1);
  ASSERT_TRUE(mouse && touch);
  // The mouse's y is flipped: 600 - 50 = 550. The touch is scaled first: 0.25 * 800 = 200 across,
  // and 600 - 0.25 * 600 = 450 up.
  EXPECT_EQ(mouse->position, glm::vec2(100, 550));
  EXPECT_EQ(touch->position, glm::vec2(200, 450));
  EXPECT_TRUE(input.FingerDown(0) && input.FingerDown(1));

  Send(Touch(SDL_FINGERMOTION, 42, 0.5f, 0.25f));
  Send(Mouse(SDL_MOUSEMOTION, 120, 50));
  world.StepFrames(1);
  EXPECT_FALSE(input.FingerDown(1));
  EXPECT_TRUE(input.FingerHeld(1));
  // A quarter of the width is 200 pixels. The start position keeps the place of the first contact.
  EXPECT_EQ(input.GetFinger(1)->delta, glm::vec2(200, 0));
  EXPECT_EQ(input.GetFinger(1)->startPosition, glm::vec2(200, 450));
  EXPECT_EQ(input.GetFinger(0)->delta, glm::vec2(20, 0));

  Send(Touch(SDL_FINGERUP, 42, 0.5f, 0.5f));
  world.StepFrames(1);
  EXPECT_TRUE(input.FingerUp(1));
  EXPECT_FALSE(input.FingerHeld(1));
  // The mouse button was never released, so it remains the one held finger.
  EXPECT_EQ(input.HeldFingerCount(), 1);
  world.StepFrames(1);
  EXPECT_EQ(input.GetFinger(1), nullptr);  // reported for one frame only
  EXPECT_TRUE(input.FingerHeld(0));
}

TEST_F(InputSystemTest, ResizedWindowChangesTheTouchScale) {
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 1000;
  resize.window.data2 = 500;
  Send(resize);
  Send(Touch(SDL_FINGERDOWN, 1, 0.1f, 0.0f));
  world.StepFrames(1);
  EXPECT_EQ(input.ScreenSize(), glm::ivec2(1000, 500));
  // Scaled with the new size: 0.1 * 1000 = 100, and the top edge, y = 0, becomes 500.
  EXPECT_EQ(input.GetFinger(0)->position, glm::vec2(100, 500));
}

TEST_F(InputSystemTest, ALiftedIndexIsFreeAgainAndAFastClickIsBothDownAndUp) {
  // Press and lift both arrive before a frame is stepped, and neither may be lost.
  FingerDown(world, 0, 10, 10);
  FingerUp(world, 0, 12, 10);
  world.StepFrames(1);
  const Finger* f = input.GetFinger(0);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->down && f->up);
  // Sent while the lifted finger is still reported; the new touch takes index 0 in the next frame.
  Send(Touch(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  world.StepFrames(1);
  EXPECT_TRUE(input.FingerDown(0));
  // Moves and lifts of fingers never seen going down are dropped.
  FingerMove(world, 3, 1, 1);
  FingerUp(world, 3, 1, 1);
  world.StepFrames(1);
  EXPECT_EQ(input.Fingers().size(), 1u);
}

TEST_F(InputSystemTest, WheelIsAPerFrameSumAndTheMouseIsSeenWithoutAPress) {
  EXPECT_FALSE(input.MousePosition().has_value());
  Send(Mouse(SDL_MOUSEMOTION, 300, 100, SDL_BUTTON_RIGHT));  // hovering: no finger
  world.StepFrames(1);
  EXPECT_TRUE(input.Fingers().empty());
  ASSERT_TRUE(input.MousePosition().has_value());
  EXPECT_EQ(*input.MousePosition(), glm::vec2(300, 500));
  EXPECT_EQ(input.Wheel(), glm::vec2(0, 0));

  Send(Wheel(1.5f, 40, 60));
  Send(Wheel(2.f, 40, 60, true));  // natural scrolling reports the other way round
  Send(Wheel(9.f, 0, 0, false, SDL_TOUCH_MOUSEID));  // a touch's copy as a wheel
  input.InjectWheel({0.f, 3.f});
  world.StepFrames(1);
  // 1.5 - 2 + 3 = 2.5: the flipped event counts negatively, and the touch's copy adds nothing.
  // That copy does not move the pointer either, which stays at (40, 600 - 60).
  EXPECT_EQ(input.Wheel(), glm::vec2(0, 2.5f));
  EXPECT_EQ(*input.MousePosition(), glm::vec2(40, 540));

  // An injected position is already measured from the bottom left and comes back unflipped.
  input.InjectWheel({1.f, 0.f}, glm::vec2(5, 6));
  world.StepFrames(1);
  EXPECT_EQ(input.Wheel(), glm::vec2(1, 0));
  EXPECT_EQ(*input.MousePosition(), glm::vec2(5, 6));
  world.StepFrames(1);
  EXPECT_EQ(input.Wheel(), glm::vec2(0, 0)) << "one frame only";
}

TEST_F(InputSystemTest, EscapeAndTheSystemBackKeyAreTheBackKey) {
  Send(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  world.StepFrames(1);
  EXPECT_TRUE(input.BackPressed());
  EXPECT_TRUE(input.BackHeld());
  Send(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true));  // auto-repeat is not a new press
  world.StepFrames(1);
  EXPECT_FALSE(input.BackPressed());
  EXPECT_TRUE(input.BackHeld());
  Send(Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
  world.StepFrames(1);
  EXPECT_FALSE(input.BackHeld());
  EXPECT_TRUE(input.KeyReleased(SDL_SCANCODE_ESCAPE));

  PressBack(world);
  EXPECT_TRUE(input.BackPressed());
  EXPECT_TRUE(input.KeyPressed(SDL_SCANCODE_AC_BACK));
  world.StepFrames(1);
  EXPECT_FALSE(input.BackPressed());
  EXPECT_FALSE(input.BackHeld());

  Send(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
  world.StepFrames(1);
  // An ordinary key is reported as pressed without counting as the back key.
  EXPECT_FALSE(input.BackPressed());
  EXPECT_TRUE(input.KeyPressed(SDL_SCANCODE_A));
}

}  // namespace
}  // namespace dino::test
