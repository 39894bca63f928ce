/*
 * Makes TouchGesture known to the world by name and installs the input system it listens to.
 */
#include "platform/input/InputTypes.h"

#include "platform/input/InputSystem.h"
#include "platform/input/TouchGesture.h"
#include "platform/object/World.h"

namespace dino {

void RegisterInputTypes(World& world) {
  world.Types().Register<TouchGesture>("TouchGesture");
  InstallInput(world);
}

}  // namespace dino
