#pragma once
#include <string>

namespace dino {

struct Scene {
  std::string name;
  int handle = 0;
  bool persistent = false;  // the scene of objects that survive scene changes
};

}  // namespace dino
