#pragma once
// Opens a link the way the build's store wants it: directly, or on the Apple store build
// only after the parental gate has been passed.
#include <string>

#include "platform/object/World.h"

namespace dino {

// False when nothing was opened or asked (no services, gate could not open, link refused).
bool OpenStoreLink(World& world, const std::string& url);
// The rating address of the build's store on the app template.
std::string RateUrlOfStore();

}  // namespace dino
