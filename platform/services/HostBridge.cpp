/*
 * Logs each host call, then passes it to the handler if one is set.
 */
#include "platform/services/HostBridge.h"

#include "platform/object/Log.h"

namespace dino {

void HostBridge::Call(const std::string& method) {
  Log::Info("host call " + method);
  if (handler_) handler_(method);
}

}  // namespace dino
