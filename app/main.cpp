// dinobump: the game. Windowed by default; --headless runs without window or audio device
// on a fixed frame length (tests, CI, simulation).
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/CommandLine.h"
#include "core/GameTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/object/World.h"

namespace {

int RunHeadless(const dino::CommandLine& cl) {
  dino::WorldOptions options;
  options.headless = true;
  options.seed = cl.seed;
  dino::World world(options);
  dino::RegisterPlatformTypes(world);
  dino::ApplyCommandLine(cl, world);
  dino::RegisterGameTypes(world);
  const float frame = 1.0f / 60.0f;
  for (long i = 0; cl.frames < 0 || i < cl.frames; ++i) {
    world.Frame(frame);
    if (world.QuitRequested()) break;
  }
  return 0;
}

int RunWindowed(const dino::CommandLine& cl) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "dinobump: cannot start video: %s\n(run with --headless where there is no display)\n",
                 SDL_GetError());
    return 2;
  }
  SDL_Window* window = SDL_CreateWindow("Dino Bump", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE);
  if (!window) {
    std::fprintf(stderr, "dinobump: cannot open a window: %s\n(run with --headless where there is no display)\n",
                 SDL_GetError());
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
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool running = true;
    for (long i = 0; running && (cl.frames < 0 || i < cl.frames); ++i) {
      SDL_Event e;
      while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) running = false;
      auto now = Clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      world.Frame(dt);
      if (world.QuitRequested()) running = false;
      // Frame pacing: the only place that reads the wall clock.
      auto spent = Clock::now() - now;
      auto target = std::chrono::microseconds(16667);
      if (spent < target) std::this_thread::sleep_for(target - spent);
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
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
  return cl->headless ? RunHeadless(*cl) : RunWindowed(*cl);
}
