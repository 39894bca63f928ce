/*
 * Holds the tap handling shared by the page buttons; a subclass supplies the guard time and two
 * template names. Each Start shifts the visual root on wide screens, shows a language label and
 * connects one object to OnTap. OnTap blocks further taps for a while, bounces, plays the sound
 * and adds the page under the UI root. It reads the language again at that moment rather than
 * relying on the label.
 */
#include "frontend/PageButton.h"

#include "core/App.h"
#include "core/Detection.h"
#include "core/MgrAudio.h"
#include "core/MgrTool.h"
#include "frontend/PageLanguage.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIRoot.h"

namespace dino {

GameObject* PageButton::OpenPage(World& world, const std::string& templateName) {
  UIRoot* root = UIRoot::Find(world);
  if (!root) {
    Log::Error("no UI root for the page " + templateName);
    return nullptr;
  }
  auto prefab = world.Assets().Load<Prefab>(templateName);
  if (!prefab) {
    Log::Error("no page template " + templateName);
    return nullptr;
  }
  return root->AddChild(*prefab);
}

GameObject* PageButton::ShowLanguage() {
  // Only simplified Chinese gets the Chinese label; traditional Chinese falls to English like the
  // rest.
  GameObject* shown = IsSimplifiedChinese(world()) ? chinese.Get() : english.Get();
  ShowOnly(shown, {chinese.Get(), english.Get()});
  return shown;
}

void PageButton::MoveOnWideScreen(float x) {
  // The callback carries a Ref and the x value instead of this, so it does not depend on the
  // button still being there.
  Ref<GameObject> ok = oK;
  Detection::IfWideScreen([ok, x] {
    if (GameObject* o = ok.Get()) o->transform().SetLocalPosition({x, -49, 0});
  });
}

void PageButton::ListenTo(GameObject* button) {
  if (!button) return;
  UIEventListener::Get(button)->onClick.Add([self = Ref<PageButton>(this)](GameObject* g) {
    if (PageButton* b = self.Get()) b->OnTap(g);
  });
}

void PageButton::OnTap(GameObject*) {
  if (!tapReady) return;
  // Taps during the guard are dropped, not queued: 0.2 seconds for the privacy button, 0.5 for
  // contact.
  tapReady = false;
  if (MgrTool* tool = App::GetTool()) {
    tool->DelayCall(Guard(), [self = Ref<PageButton>(this)] {
      if (PageButton* b = self.Get()) b->tapReady = true;
    });
    tool->SoftBounce(center.Get(), 0);
  }
  if (MgrAudio* audio = App::GetAudio()) audio->PlayOneShot("button_press");
  OpenPage(world(), IsSimplifiedChinese(world()) ? ChinesePage() : EnglishPage());
}

void PrivacyButton::Describe(Fields<PrivacyButton>& f) {
  f.Add("_OK", &PrivacyButton::oK)
      .Add("_Center", &PrivacyButton::center)
      .Add("_Chinese", &PrivacyButton::chinese)
      .Add("_English", &PrivacyButton::english);
}

void PrivacyButton::Start() {
  MoveOnWideScreen(-225);
  // The visible label is itself the tap target here. It may be null, which ListenTo accepts.
  ListenTo(ShowLanguage());
}

void ContactUs::Describe(Fields<ContactUs>& f) {
  f.Add("_Chinese", &ContactUs::chinese)
      .Add("_English", &ContactUs::english)
      .Add("_Button", &ContactUs::button)
      .Add("_OK", &ContactUs::oK)
      .Add("_Center", &ContactUs::center);
}

void ContactUs::Start() {
  MoveOnWideScreen(-125);
  ShowLanguage();
  // Taps come from a separate button, so the label handed back by ShowLanguage is not needed.
  ListenTo(button.Get());
}

}  // namespace dino
