#pragma once
// Calls into the host activity that embeds the game (an Android activity). The desktop has
// no host, so a call is only logged; a handler can be installed where a host exists.
#include <functional>
#include <string>

namespace dino {

class HostBridge {
 public:
  using Handler = std::function<void(const std::string& method)>;

  // Calls a method without arguments; nothing comes back.
  void Call(const std::string& method);

  void SetHandler(Handler handler) { handler_ = std::move(handler); }

 private:
  Handler handler_;
};

}  // namespace dino
