/*
 * Checks the arithmetic of OrthoCamera between world units and screen pixels, with no device or
 * world needed. Screen size, viewport and orthographic size together fix the scale and the visible
 * rect, and the camera's position sits at the centre of its viewport. The expected numbers follow
 * from orthographicSize being half the visible height.
 */
#include "platform/render/OrthoCamera.h"

#include <gtest/gtest.h>

namespace dino {
namespace {

// A height of 2 x 9 = 18 units on 720 pixels gives 40 pixels per unit, and 1280 / 40 = 32 units of
// width.
OrthoCamera MatchCamera() {
  OrthoCamera camera;
  camera.orthographicSize = 9.f;
  camera.SetScreenSize(1280, 720);
  return camera;
}

TEST(OrthoCameraTest, ScreenOriginIsBottomLeftAndSizeIsHalfHeight) {
  OrthoCamera camera = MatchCamera();
  camera.position = {40.f, 2.f};
  // 16:9 at size 9 shows 32 x 18 units.
  Rect seen = camera.VisibleWorldRect();
  EXPECT_FLOAT_EQ(seen.width, 32.f);
  EXPECT_FLOAT_EQ(seen.height, 18.f);
  EXPECT_FLOAT_EQ(camera.Aspect(), 1280.f / 720.f);
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 40.f);

  // With the camera at (40, 2) the visible rect starts at (40 - 16, 2 - 9) = (24, -7), which must
  // land on pixel (0, 0).
  glm::vec2 bottomLeft = camera.WorldToScreen({seen.x, seen.y});
  EXPECT_NEAR(bottomLeft.x, 0.f, 1e-3f);
  EXPECT_NEAR(bottomLeft.y, 0.f, 1e-3f);
  glm::vec2 centre = camera.WorldToScreen(camera.position);
  EXPECT_NEAR(centre.x, 640.f, 1e-3f);
  EXPECT_NEAR(centre.y, 360.f, 1e-3f);
  // Up in the world is up on screen.
  EXPECT_GT(camera.WorldToScreen({40.f, 3.f}).y, centre.y);
}

TEST(OrthoCameraTest, RoundTripsThroughViewports) {
  struct Case {
    Rect viewport;
    glm::vec2 position;
    float size;
  };
  const Case cases[] = {
      {{0, 0, 1, 1}, {0, 0}, 5},
      {{0.5f, 0, 0.5f, 1}, {-3, 7}, 2.5f},
      {{0.1f, 0.2f, 0.3f, 0.4f}, {100, -50}, 12},
  };
  for (const Case& c : cases) {
    OrthoCamera camera;
    camera.SetScreenSize(1000, 500);
    camera.viewport = c.viewport;
    camera.position = c.position;
    camera.orthographicSize = c.size;
    // Some of these points lie outside the view, such as (0, 0) for the camera at (100, -50), so
    // the conversions must not clamp to the viewport.
    for (glm::vec2 world : {glm::vec2{0, 0}, glm::vec2{1.5f, -2.25f}, c.position + glm::vec2{3, 1}}) {
      glm::vec2 back = camera.ScreenToWorld(camera.WorldToScreen(world));
      EXPECT_NEAR(back.x, world.x, 1e-3f);
      EXPECT_NEAR(back.y, world.y, 1e-3f);
    }
    // The camera's position lands in the middle of its viewport.
    Rect vp = camera.ViewportPixels();
    // The last case covers pixels 100 to 400 across and 100 to 300 up, so its centre is (250,
    // 200).
    glm::vec2 centre = camera.WorldToScreen(c.position);
    EXPECT_NEAR(centre.x, vp.x + vp.width / 2, 1e-3f);
    EXPECT_NEAR(centre.y, vp.y + vp.height / 2, 1e-3f);
  }
}

TEST(OrthoCameraTest, AspectFollowsViewportUnlessOverridden) {
  OrthoCamera camera;
  camera.SetScreenSize(2000, 900);
  EXPECT_GT(camera.Aspect(), 2.f);  // a wide screen
  camera.viewport = {0, 0, 0.5f, 1};
  EXPECT_FLOAT_EQ(camera.Aspect(), 1000.f / 900.f);
  camera.aspectOverride = 2.f;
  EXPECT_FLOAT_EQ(camera.Aspect(), 2.f);
  // The height is 2 x size and the override makes the width twice that, whatever the viewport's
  // own shape.
  EXPECT_FLOAT_EQ(camera.VisibleWorldRect().width, 4.f * camera.orthographicSize);
}

TEST(OrthoCameraTest, CullingMaskSelectsLayers) {
  OrthoCamera camera;
  // Bits 0 and 31 are the ends of the mask. If a layer number were wrapped to 0..31 before the
  // shift, 32 would pass as layer 0 and -1 as layer 31, so the last two checks would fail.
  camera.cullingMask = (1u << 0) | (1u << 31);
  EXPECT_TRUE(camera.SeesLayer(0));
  EXPECT_TRUE(camera.SeesLayer(31));
  EXPECT_FALSE(camera.SeesLayer(5));
  EXPECT_FALSE(camera.SeesLayer(32));
  EXPECT_FALSE(camera.SeesLayer(-1));
}

}  // namespace
}  // namespace dino
