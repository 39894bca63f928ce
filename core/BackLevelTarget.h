#pragma once
// A page that the back key opens and that, when confirmed, goes to the scene's back-key
// scene (the leave dialog). Lets core/ hand the scene name over without knowing the page.
#include <string>

namespace dino {

class BackLevelTarget {
 public:
  virtual ~BackLevelTarget() = default;
  virtual void SetBackLevelName(const std::string& name) = 0;
};

}  // namespace dino
