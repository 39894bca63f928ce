/*
 * Passes a link to the system opener only after the policy allows it, logging refusals and
 * openings.
 */
#include "platform/services/UrlOpener.h"

#include <SDL.h>
#include <fmt/format.h>

#include "platform/object/Log.h"

namespace dino {

UrlOpener::UrlOpener(LinkPolicy policy) : policy_(std::move(policy)) {
  opener_ = [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning(fmt::format("cannot open link {}: {}", url, SDL_GetError()));
    return false;
  };
}

bool UrlOpener::Open(const std::string& url, LinkSource source) {
  LinkVerdict verdict = policy_.Check(url, source);
  if (!verdict.allowed) {
    Log::Warning(fmt::format("link refused ({}): {}", verdict.reason, url.substr(0, 200)));
    return false;
  }
  Log::Info(fmt::format("open link {}", url));
  // An empty std::function would throw when called, so a cleared opener makes Open return false.
  return opener_ && opener_(url);
}

}  // namespace dino
