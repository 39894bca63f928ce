#include "frontend/AdEntry.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "frontend/AdView.h"
#include "frontend/PageLanguage.h"
#include "frontend/PosterMove.h"
#include "frontend/PromoServers.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Picture.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidgetCollider.h"

namespace dino {

void AdEntry::Init(AdItemMessage entry) { StartRoutine(LoadTexture(std::move(entry)), "LoadTexture"); }

UITexture* AdEntry::Texture() { return GetComponent<UITexture>(); }

Routine AdEntry::LoadTexture(AdItemMessage entry) {
  World& w = world();
  message_ = entry;
  OnEntrySet(entry);
  const std::string name = PictureName(entry);
  if (name.empty()) {
    Log::Info("promotion: app " + std::to_string(entry.AppID) + " has no picture here");
    co_return;
  }
  const std::string address = AdView::AdUrlRoot(w) + "Texture/" + name + Extension();
  if (!PromoServers::CanFetch(AdView::AdUrlRoot(w))) co_return;
  auto request = PromoServers::Request(w, address, true);
  co_await request;
  auto picture = PromoServers::PictureOf(request.get());
  UITexture* texture = Texture();
  if (!picture || !texture || !texture->SetPicture(*picture, name)) {
    if (++loadTries >= kMaxTries) co_return;  // the placeholder stays and taps are ignored
    StartRoutine(LoadTexture(std::move(entry)), "LoadTexture");
    co_return;
  }
  const glm::vec2 size = ShownSize();
  texture->width = size.x;
  texture->height = size.y;
  OnShown();
  if (UISprite* placeholder = empty.Get()) w.Destroy(&placeholder->gameObject());
  if (GameObject* marker = loading.Get()) w.Destroy(marker);
  loading = {};
  loaded_ = true;
  UIEventListener::Get(&gameObject())->onClick.Add([self = Ref<AdEntry>(this)](GameObject* clicked) {
    if (AdEntry* e = self.Get()) e->OpenStoreAddress(clicked);
  });
}

void AdEntry::OpenStoreAddress(GameObject*) {
  if (!message_ || !loaded_ || loading.Get()) return;
  if (MgrAudio* audio = App::GetAudio()) audio->PlayOneShot("button_press", 1, 1, false);
  PromoServers::OpenApp(world(), message_->GoogleAdd, message_->AmazonAdd, message_->HuaWeiAdd);
}

void AdItem::Describe(Fields<AdItem>& f) {
  f.Add("_Empty", &AdItem::empty).Add("_Loading", &AdItem::loading).Add("_IconName", &AdItem::iconName);
}

void AdItem::OnEntrySet(const AdItemMessage& entry) {
  if (UILabel* label = iconName.Get())
    label->SetText(IsSimplifiedChinese(world()) ? entry.IconChineseName : entry.IconEnglishName);
}

void AdItem::OnShown() {
  UITexture* texture = Texture();
  if (auto* collider = GetComponent<UIWidgetCollider>(); collider && texture) {
    collider->autoSize = false;
    collider->size = {texture->width, texture->height};
  }
}

void AdPoster::Describe(Fields<AdPoster>& f) { f.Add("_Empty", &AdPoster::empty).Add("_Loading", &AdPoster::loading); }

void AdPoster::Start() {
  if (Transform* parent = gameObject().transform().parent())
    posterMove_ = Ref<PosterMove>(parent->gameObject().GetComponent<PosterMove>());
  UIEventListener::Get(&gameObject())->onDrag.Add([self = Ref<AdPoster>(this)](GameObject* o, glm::vec2 delta) {
    if (AdPoster* p = self.Get()) p->OnPosterDrag(o, delta);
  });
}

void AdPoster::OnPosterDrag(GameObject*, glm::vec2 delta) {
  PosterMove* move = posterMove_.Get();
  if (!move || move->isMove) return;
  if (delta.x > kDragThreshold) move->Slide(-1);
  else if (delta.x < -kDragThreshold) move->Slide(+1);
}

}  // namespace dino
