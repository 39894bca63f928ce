/*
 * Loads one promoted app's picture into this object's UITexture, retrying on failure, and only
 * then lets the icon react. Init starts LoadTexture, which keeps the unit, reads the server root
 * that AiAdPanel has stored and, on success, sets loaded_ and adds the click listener. Shake and
 * OpenStoreAddress do nothing while loaded_ is false.
 */
#include "frontend/AiAdIcon.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "frontend/AiAdPanel.h"
#include "frontend/PromoServers.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Picture.h"
#include "platform/render/FrameAnimator.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidgetCollider.h"

namespace dino {

void AiAdIcon::Describe(Fields<AiAdIcon>& f) { f.Add("_Empty", &AiAdIcon::empty).Add("_Loading", &AiAdIcon::loading); }

void AiAdIcon::Init(AdUnitMessage unit) { StartRoutine(LoadTexture(std::move(unit)), "LoadTexture"); }

Routine AiAdIcon::LoadTexture(AdUnitMessage unit) {
  World& w = world();
  unit_ = unit;
  const std::string root = AiAdPanel::AdUrl(w);
  // Ends without counting a try, since asking again could not supply a missing icon name or a
  // usable root.
  if (unit.iconName.empty() || !PromoServers::CanFetch(root)) co_return;
  auto request = PromoServers::Request(w, root + "Texture/" + unit.iconName + ".png", true);
  co_await request;
  auto picture = PromoServers::PictureOf(request.get());
  UITexture* texture = GetComponent<UITexture>();
  if (!picture || !texture || !texture->SetPicture(*picture, unit.iconName)) {
    // Failures 1 to 3 start the routine again without a pause; the fourth raises loadTries to 4
    // and ends it.
    if (++loadTries >= kMaxTries) co_return;  // the placeholder stays and taps are ignored
    StartRoutine(LoadTexture(std::move(unit)), "LoadTexture");
    co_return;
  }
  texture->width = kIconSize;
  texture->height = kIconSize;
  if (auto* collider = GetComponent<UIWidgetCollider>()) {
    // Switched off so that the 82 by 82 tap area set next is the one that counts.
    collider->autoSize = false;
    collider->size = {kIconSize, kIconSize};
  }
  if (GameObject* e = empty.Get()) w.Destroy(e);
  if (GameObject* l = loading.Get()) w.Destroy(l);
  empty = {};
  loading = {};
  loaded_ = true;
  UIEventListener::Get(&gameObject())->onClick.Add([self = Ref<AiAdIcon>(this)](GameObject* clicked) {
    if (AiAdIcon* icon = self.Get()) icon->OpenStoreAddress(clicked);
  });
}

void AiAdIcon::Shake() {
  if (!loaded_) return;
  if (auto* animator = GetComponent<FrameAnimator>()) animator->Play(kShakeState);
}

void AiAdIcon::OpenStoreAddress(GameObject*) {
  if (!unit_ || !loaded_ || loading.Get()) return;
  if (MgrAudio* audio = App::GetAudio()) audio->PlayOneShot("button_press", 1, 1, false);
  PromoServers::OpenApp(world(), unit_->GoogleAdd, unit_->AmazonAdd, unit_->HuaWeiAdd);
}

}  // namespace dino
