#pragma once
#include <string>

namespace dino {

// A text resource (.json or .txt), as loaded by path.
struct TextAsset {
  std::string path;
  std::string text;
};

}  // namespace dino
