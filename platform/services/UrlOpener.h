#pragma once
// Opens links in the system's browser or store app, after the link policy. The system call
// is SDL_OpenURL (no shell); tests swap in a recorder.
#include <functional>
#include <string>

#include "platform/services/LinkPolicy.h"

namespace dino {

class UrlOpener {
 public:
  using Opener = std::function<bool(const std::string& url)>;

  explicit UrlOpener(LinkPolicy policy = {});

  // False when the policy refuses the link (logged with the reason) or the system fails.
  bool Open(const std::string& url, LinkSource source);

  void SetOpener(Opener opener) { opener_ = std::move(opener); }
  void SetPolicy(LinkPolicy policy) { policy_ = std::move(policy); }
  const LinkPolicy& Policy() const { return policy_; }

 private:
  LinkPolicy policy_;
  Opener opener_;
};

}  // namespace dino
