#pragma once
// The page that asks a grown-up before the game leads out of the app. core/ opens it from
// its template and hands it the callbacks; the page itself lives with the front end.
#include <functional>

namespace dino {

class ParentalGate {
 public:
  virtual ~ParentalGate() = default;
  virtual void SetCallbacks(std::function<void()> onPass, std::function<void()> onClose) = 0;
};

}  // namespace dino
