// dinobump: the game. Windowed by default; --headless runs without window or audio device
// on a fixed frame length (tests, CI, simulation).
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/CommandLine.h"
#include "app/SceneList.h"
#include "game/GameTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/assets/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/object/ProcessMemory.h"
#include "platform/object/World.h"
#include "platform/render/RenderSystem.h"

namespace {

int SaveShot(dino::RenderSystem& render, const std::string& path) {
  if (path.empty()) return 0;
  if (!render.SaveScreenshot(path)) {
    std::fprintf(stderr, "dinobump: cannot write the screenshot %s\n", path.c_str());
    return 3;
  }
  return 0;
}

// The start scene loads at the first frame boundary; a scene that exists but does not load
// ends the run, since nothing would be on screen.
bool StartSceneFailed(const dino::SceneLoadOperation& load) {
  if (!load.isDone || load.error.empty()) return false;
  std::fprintf(stderr, "dinobump: cannot load the scene '%s': %s\n", load.sceneName.c_str(), load.error.c_str());
  return true;
}

int RunHeadless(const dino::CommandLine& cl, const std::string& startScene) {
  dino::WorldOptions options;
  options.headless = true;
  options.seed = cl.seed;
  dino::World world(options);
  dino::RegisterPlatformTypes(world);
  dino::ApplyCommandLine(cl, world);
  dino::RegisterGameTypes(world);
  auto load = world.Scenes().LoadSceneAsync(startScene);
  auto& render = *world.GetSystem<dino::RenderSystem>();
  if (!cl.screenshot.empty()) {
    // A frame for the picture even when nothing on screen asks for the device.
    render.SetHeadlessSize(1280, 720);
    if (!render.Device()) return 3;
  }
  const float frame = 1.0f / 60.0f;
  for (long i = 0; cl.frames < 0 || i < cl.frames; ++i) {
    world.Frame(frame);
    if (StartSceneFailed(*load)) return 1;
    if (world.QuitRequested()) break;
  }
  return SaveShot(render, cl.screenshot);
}

// Every SDL event of the frame goes through here.
bool DispatchEvent(dino::World& world, dino::RenderDevice& device, const SDL_Event& e) {
  if (e.type == SDL_QUIT) return false;
  if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat)
    device.SetFullscreen(!device.IsFullscreen());
  if (auto* input = world.GetSystem<dino::InputSystem>()) input->HandleEvent(e);
  return true;
}

int RunWindowed(const dino::CommandLine& cl, const std::string& startScene) {
  std::string error;
  auto device = dino::RenderDevice::CreateWindowed("Dino Bump", 1280, 720, &error);
  if (!device) {
    std::fprintf(stderr, "dinobump: cannot open a window (%s)\n(run with --headless where there is no display)\n",
                 error.c_str());
    SDL_Quit();
    return 2;
  }
  dino::WorldOptions options;
  options.headless = false;
  options.seed = cl.seed;
  int code = 0;
  {
    dino::World world(options);
    dino::RegisterPlatformTypes(world);
    dino::ApplyCommandLine(cl, world);
    dino::RegisterGameTypes(world);
    auto load = world.Scenes().LoadSceneAsync(startScene);
    auto& render = *world.GetSystem<dino::RenderSystem>();
    dino::RenderDevice& window = *device;
    // The run may end on any frame (quit asked, window closed, frame count): keep each
    // shown frame so the picture is the last one fully drawn.
    if (!cl.screenshot.empty()) window.KeepPresentedFrames(true);
    render.SetDevice(std::move(device));
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool running = true;
    for (long i = 0; cl.frames < 0 || i < cl.frames; ++i) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) running = DispatchEvent(world, window, e) && running;
      if (!running) break;  // closed: the last shown frame stays the last
      if (auto* input = world.GetSystem<dino::InputSystem>()) {
        glm::ivec2 size = window.OutputSize();
        input->SetScreenSize(size.x, size.y);
      }
      auto now = Clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      world.Frame(dt);
      if (StartSceneFailed(*load)) {
        code = 1;
        break;
      }
      if (world.QuitRequested()) break;
      // Frame pacing: the only place that reads the wall clock.
      auto spent = Clock::now() - now;
      auto target = std::chrono::microseconds(16667);
      if (spent < target) std::this_thread::sleep_for(target - spent);
    }
    if (code == 0) code = SaveShot(render, cl.screenshot);
  }
  SDL_Quit();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  dino::MapLargeBlocksSeparately();
  std::string error;
  auto cl = dino::ParseCommandLine(argc, argv, &error);
  if (!cl) {
    std::fprintf(stderr, "dinobump: %s\n%s", error.c_str(), dino::CommandLineHelp().c_str());
    return 1;
  }
  if (cl->help) {
    std::printf("%s", dino::CommandLineHelp().c_str());
    return 0;
  }
  auto scenes = dino::SceneList::Load(dino::SceneList::DefaultFile(), dino::SceneList::DefaultFolder(), &error);
  if (!scenes) {
    std::fprintf(stderr, "dinobump: %s\n", error.c_str());
    return 1;
  }
  if (cl->listScenes) {
    std::printf("%s", scenes->Describe().c_str());
    return 0;
  }
  auto start = scenes->StartScene(cl->scene, &error);
  if (!start) {
    std::fprintf(stderr, "dinobump: %s\n", error.c_str());
    return 1;
  }
  return cl->headless ? RunHeadless(*cl, *start) : RunWindowed(*cl, *start);
}
