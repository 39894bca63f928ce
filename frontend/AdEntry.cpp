/*
 * Loads one promoted app's picture and turns the object into a link to that app's store entry.
 * LoadTexture stores the message, asks the subclass for file name, extension and size, downloads,
 * and starts itself again after a failure. The tap handler is added only on success, and
 * OpenStoreAddress then works from the stored message.
 */
#include "frontend/AdEntry.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "frontend/AdView.h"
#include "frontend/PromoServers.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Picture.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace dino {

void AdEntry::Init(AdItemMessage entry) { StartRoutine(LoadTexture(std::move(entry)), "LoadTexture"); }

UITexture* AdEntry::Texture() { return GetComponent<UITexture>(); }

// Takes the entry by value because the routine outlives its caller's variables. A retry runs from
// the top, so OnEntrySet is called again with the same entry.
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
    // Counts failures: the first three each start another attempt, the fourth makes loadTries 4
    // and ends it. An empty name or a root that cannot be fetched from ends the routine without a
    // retry.
    if (++loadTries >= kMaxTries) co_return;  // the placeholder stays and taps are ignored
    StartRoutine(LoadTexture(std::move(entry)), "LoadTexture");
    co_return;
  }
  // The subclass's size replaces the picture's own and is set before OnShown, which may read it
  // from the texture.
  const glm::vec2 size = ShownSize();
  texture->width = size.x;
  texture->height = size.y;
  OnShown();
  if (UISprite* placeholder = empty.Get()) w.Destroy(&placeholder->gameObject());
  if (GameObject* marker = loading.Get()) w.Destroy(marker);
  // OpenStoreAddress refuses taps while this reference yields an object, so it is cleared here
  // along with the marker.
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

}  // namespace dino
