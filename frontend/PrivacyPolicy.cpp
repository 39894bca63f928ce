/*
 * Wires the page's click listeners to two actions: closing, which hands the page object to the
 * prefab manager for destruction, and opening the link, which is rate limited by a time mark. Each
 * listener goes through a Ref, so a click after the page is gone does nothing.
 */
#include "frontend/PrivacyPolicy.h"

#include "core/App.h"
#include "core/MgrPrefab.h"
#include "frontend/LinkOpener.h"
#include "platform/ui/UIEventListener.h"

namespace dino {

void PrivacyPolicy::Describe(Fields<PrivacyPolicy>& f) {
  f.Add("_CloseButton", &PrivacyPolicy::closeButton)
      .Add("_Mask", &PrivacyPolicy::mask)
      .Add("_UrlButton", &PrivacyPolicy::urlButton)
      .Add("_Url", &PrivacyPolicy::url);
}

void PrivacyPolicy::Start() {
  Ref<PrivacyPolicy> self(this);
  for (GameObject* closer : {closeButton.Get(), mask.Get()}) {
    if (!closer) continue;
    UIEventListener::Get(closer)->onClick.Add([self](GameObject*) {
      if (PrivacyPolicy* p = self.Get()) p->Close();
    });
  }
  if (GameObject* link = urlButton.Get()) {
    UIEventListener::Get(link)->onClick.Add([self](GameObject*) {
      if (PrivacyPolicy* p = self.Get()) p->OpenLink();
    });
  }
}

void PrivacyPolicy::Close() {
  if (MgrPrefab* prefab = App::GetPrefab()) prefab->DestroyObject(&gameObject(), 0);
}

void PrivacyPolicy::OpenLink() {
  const double now = world().time().realtimeSinceStartup;
  // The mark moves only when a link opens: after one at 10.0 s, a click at 10.3 is dropped and one
  // at 10.5 opens.
  if (now - lastLink_ < kLinkGuard) return;
  lastLink_ = now;
  OpenStoreLink(world(), url);
}

}  // namespace dino
