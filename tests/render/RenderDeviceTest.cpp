/*
 * Draws small frames through a RenderDevice, offscreen and windowed, and checks the resulting
 * pixels, sizes and saved pictures. Frames are cleared, drawn and presented, then read back with
 * ReadPixel or as a PNG reloaded through SDL_image. Refused creation must give a null device and
 * fill the error string. SDL_VIDEODRIVER is shared by the whole process: one test changes and
 * restores it, and the windowed test skips itself unless it is dummy.
 */
#include "platform/render/RenderDevice.h"

#include <cstdlib>
#include <filesystem>

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "render/RenderTestSupport.h"

namespace dino {
namespace {

using test::kBlack;
using test::kBlue;
using test::kRed;
using test::PixelAt;

// A failed load is recorded as a test failure and a default Color32 comes back, so the caller
// still runs its own comparison. Converting to RGBA32 puts the bytes in r, g, b, a order whatever
// layout the PNG was decoded to, and the first pixel of an SDL surface is the top left one.
Color32 TopLeftOfPng(const std::string& path) {
  SDL_Surface* shot = IMG_Load(path.c_str());
  EXPECT_NE(shot, nullptr) << IMG_GetError();
  if (!shot) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  auto* px = static_cast<uint8_t*>(rgba->pixels);
  Color32 c{px[0], px[1], px[2], px[3]};
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
  return c;
}

TEST(RenderDeviceTest, HeadlessDrawsOffscreenWithBottomLeftPixels) {
  auto device = test::MakeDevice(64, 32);
  ASSERT_TRUE(device);
  EXPECT_TRUE(device->IsHeadless());
  EXPECT_EQ(device->OutputSize(), glm::ivec2(64, 32));
  device->Clear(Color::Black());
  // A red block in the top left corner of the SDL pixel grid.
  DrawList list;
  list.BeginPixels(64, 32, 0.f);
  list.AddRect({}, Rect{0, 0, 8, 8}, Color{1, 0, 0, 1});
  list.Draw(device->Renderer());
  device->Present();
  // ReadPixel counts rows from the bottom, while the rectangle was given from the top. It fills
  // rows 0 to 7 of 32, so y 29 is row 31 - 29 = 2, inside it, and y 2 is row 29, outside.
  EXPECT_EQ(PixelAt(*device, 2, 29), kRed);  // top left in screen space
  EXPECT_EQ(PixelAt(*device, 2, 2), kBlack);
  // 64 is one past the last column and -1 is below the first row; both give no value rather than a
  // clamped pixel.
  EXPECT_FALSE(device->ReadPixel(64, 0).has_value());
  EXPECT_FALSE(device->ReadPixel(0, -1).has_value());
}

TEST(RenderDeviceTest, ScreenshotIsAPngOfTheLastFrame) {
  auto device = test::MakeDevice(16, 16);
  ASSERT_TRUE(device);
  device->Clear(Color{0, 0, 1, 1});
  device->Present();
  auto path = std::filesystem::temp_directory_path() / "dino_render_shot.png";
  ASSERT_TRUE(device->SaveScreenshot(path.string()));
  SDL_Surface* shot = IMG_Load(path.string().c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 16);
  EXPECT_EQ(shot->h, 16);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  auto* px = static_cast<uint8_t*>(rgba->pixels);
  EXPECT_EQ(px[0], 0);
  EXPECT_EQ(px[2], 255);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
  std::filesystem::remove(path);
}

TEST(RenderDeviceTest, BadSizesAndMissingDisplaysFailCleanly) {
  test::RenderLogCapture capture;
  std::string error;
  EXPECT_EQ(RenderDevice::CreateHeadless(0, 10, &error), nullptr);
  EXPECT_FALSE(error.empty());

  // A video driver that does not exist stands for a machine without a display.
  const char* previous = std::getenv("SDL_VIDEODRIVER");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::string saved = previous ? previous : "";
  setenv("SDL_VIDEODRIVER", "no-such-display", 1);
  error.clear();
  EXPECT_EQ(RenderDevice::CreateWindowed("Dino Bump", 320, 240, &error), nullptr);
  EXPECT_NE(error.find("display"), std::string::npos) << error;
  if (previous) setenv("SDL_VIDEODRIVER", saved.c_str(), 1); else unsetenv("SDL_VIDEODRIVER");

  auto headless = test::MakeDevice(8, 8);
  ASSERT_TRUE(headless);
  // An offscreen device has no window to change, so both calls report false and the size stays 8 x
  // 8.
  EXPECT_FALSE(headless->SetFullscreen(true));
  EXPECT_FALSE(headless->Resize(16, 16));
  EXPECT_EQ(headless->OutputSize(), glm::ivec2(8, 8));
}

TEST(RenderDeviceTest, WindowedWorksOnTheDummyDriver) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
  test::RenderLogCapture capture;  // the dummy driver has no accelerated renderer: a warning
  std::string error;
  auto device = RenderDevice::CreateWindowed("Dino Bump", 320, 240, &error);
  ASSERT_NE(device, nullptr) << error;
  EXPECT_FALSE(device->IsHeadless());
  EXPECT_EQ(device->OutputSize(), glm::ivec2(320, 240));
  device->Clear(Color::Black());
  device->Present();

  // A shown window frame is gone unless kept; a kept one is what the picture shows, until
  // the next frame is being drawn.
  auto path = (std::filesystem::temp_directory_path() / "dino_window_shot.png").string();
  EXPECT_FALSE(device->SaveScreenshot(path));
  EXPECT_TRUE(capture.Contains("none kept"));
  device->KeepPresentedFrames(true);
  device->Clear(Color{0, 0, 1, 1});
  device->Present();
  ASSERT_TRUE(device->SaveScreenshot(path));
  EXPECT_EQ(TopLeftOfPng(path), kBlue);
  // Clear begins a new frame, so the red one, though not presented, takes the place of the kept
  // blue one in the picture.
  device->Clear(Color{1, 0, 0, 1});
  ASSERT_TRUE(device->SaveScreenshot(path));
  EXPECT_EQ(TopLeftOfPng(path), kRed);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace dino
