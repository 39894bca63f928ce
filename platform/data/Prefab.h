#pragma once
#include <string>

#include "platform/data/Json.h"

namespace dino {

// An object template: a node tree read from a resource file, checked when loaded and
// built anew for every copy.
struct Prefab {
  std::string path;  // resource path, e.g. "Prefabs/Coin"
  std::string file;  // the file it came from, for messages
  std::string name;  // its root object's name
  Json root;
};

}  // namespace dino
