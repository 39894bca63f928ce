/*
 * Builds the promotion page from the message and lists that AdButton left in the shared
 * AdViewStatics. Start picks the lists for the message type, then two routines add posters and app
 * icons one at a time, each copy loading its own picture. When the icons are done, the bottom
 * element is moved below them. Closing calls the button's Refresh and destroys the page.
 */
#include "frontend/AdView.h"

#include <algorithm>

#include "core/App.h"
#include "core/Detection.h"
#include "core/MgrAudio.h"
#include "frontend/AdButton.h"
#include "frontend/AdItem.h"
#include "frontend/AdPoster.h"
#include "frontend/PosterMove.h"
#include "frontend/PromoServers.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"

namespace dino {

namespace {

int32_t OwnId() {
  App* app = App::GetInstance();
  return app ? app->appID : 0;
}

}  // namespace

void AdView::Describe(Fields<AdView>& f) {
  f.Add("_AdItem", &AdView::adItem)
      .Add("_AdPoster", &AdView::adPoster)
      .Add("_Close", &AdView::close)
      .Add("_MoveView", &AdView::moveView)
      .Add("_PosterMove", &AdView::posterParent)
      .Add("_Down", &AdView::down)
      .Add("posterSpacing", &AdView::posterSpacing)
      .Add("itemOrigin", &AdView::itemOrigin)
      .Add("itemStep", &AdView::itemStep);
}

// One instance per world, used by button and page alike; it outlasts a single page, so a message
// fetched earlier is still there when the next one opens.
AdViewStatics& AdView::Shared(World& world) { return world.Statics<AdViewStatics>(); }

// The table's initial root counts only until a button has stored a choice; a stored empty root is
// returned as it is.
std::string AdView::AdUrlRoot(World& world) {
  AdViewStatics& shared = Shared(world);
  return shared.AdUrlRoot ? *shared.AdUrlRoot : PromoServers::Table(world).initial;
}

void AdView::Awake() { FitToScreen(); }

// Acts only when the page hangs directly under the UI root, and does nothing otherwise. Awake
// tries it and Start repeats it, in case the parent was not in place the first time.
void AdView::FitToScreen() {
  // Laid out for a 1024-wide screen, origin at the top edge.
  UIRoot* root = UIRoot::Of(gameObject());
  Transform* parent = gameObject().transform().parent();
  if (!root || !parent || &parent->gameObject() != &root->gameObject()) return;
  const glm::vec2 size = root->ActiveSize();
  if (size.x <= 0) return;
  // A root 1280 x 720 in size gives a scale of 1.25 and puts the origin at y = 360, the top edge
  // when y is measured from the centre.
  const float scale = size.x / kDesignWidth;
  gameObject().transform().SetLocalScale({scale, scale, 1});
  gameObject().transform().SetLocalPosition({0, size.y / 2, 0});
}

// Screen height in the page's own units, before scaling: 1280 x 720 gives 720 * 1024 / 1280 = 576.
// Without any root 1280 x 720 is assumed; a width of 0 gives 0 rather than a division by zero.
float AdView::ScreenHeight() const {
  UIRoot* root = UIRoot::Of(gameObject());
  if (!root) root = UIRoot::Find(const_cast<AdView*>(this)->world());
  const glm::vec2 size = root ? root->ActiveSize() : glm::vec2(1280, 720);
  return size.x > 0 ? size.y * kDesignWidth / size.x : 0.f;
}

void AdView::Start() {
  World& w = world();
  FitToScreen();
  panel_ = Ref<UIPanel>(GetComponent<UIPanel>());
  if (GameObject* p = posterParent.Get()) posterMove_ = Ref<PosterMove>(p->GetComponent<PosterMove>());
  Detection::AdjustForWideScreen(close.Get(), WideScreenKind::AdClose);

  AdViewStatics& shared = Shared(w);
  if (shared.Message) {
    AdMessage& message = *shared.Message;
    // A Type other than 0 uses the lists AdButton::DrawLists has drawn; 0 uses the message's own
    // lists, with the Apple list for any store not named.
    if (message.Type != 0) {
      ShowPosters(shared.RandomPosterList);
      StartRoutine(PlaceItems(shared.RandomList), "PlaceItems");
    } else {
      ShowPosters(message.PosterList);
      App* app = App::GetInstance();
      const ExportType store = app ? app->exportType : ExportType::Google;
      const std::vector<int32_t>& apps = store == ExportType::Google   ? message.GoogleList
                                         : store == ExportType::Amazon ? message.AmazonList
                                         : store == ExportType::HuaWei ? message.HuaWeiList
                                                                       : message.AppleList;
      StartRoutine(PlaceItems(apps), "PlaceItems");
    }
  } else {
    Log::Info("promotion page: no configuration yet");
  }

  if (GameObject* c = close.Get())
    UIEventListener::Get(c)->onPress.Set([self = Ref<AdView>(this)](GameObject* o, bool pressed) {
      if (AdView* v = self.Get()) v->OnClosePress(o, pressed);
    });
  // A first position at the lower screen edge, y = -575 for a height of 576. PlaceItems sets it
  // again once the number of rows is known.
  if (GameObject* d = down.Get()) d->transform().SetLocalPosition({0, 1 - ScreenHeight(), 0});
}

std::vector<AdItemMessage> AdView::EntriesOf(int32_t appId) {
  // Copies: the shared message may be replaced while the page fills.
  std::vector<AdItemMessage> out;
  AdViewStatics& shared = Shared(world());
  if (shared.Message)
    for (const AdItemMessage& item : shared.Message->ADItemMessages)
      if (item.AppID == appId) out.push_back(item);
  return out;
}

// Edits the caller's list, which here is the shared one: the own app is removed for good. The
// routine gets its own copy, so later changes do not disturb its loop. The limit is never negative
// after parsing, so pop_back has an element to remove.
void AdView::ShowPosters(std::vector<int32_t>& ids) {
  Log::Info("poster " + std::to_string(ids.size()));
  std::erase(ids, OwnId());
  AdViewStatics& shared = Shared(world());
  const int limit = shared.Message ? shared.Message->PosterNum : 0;
  if (int(ids.size()) > limit) ids.pop_back();
  StartRoutine(PlacePosters(ids), "PlacePosters");
}

// Places posters outwards from the middle, alternating sides: k = 0, 1, 2, 3, 4 gives s = 0, -1,
// +1, -2, +2, each multiplied by posterSpacing.
Routine AdView::PlacePosters(std::vector<int32_t> ids) {
  const int32_t own = OwnId();
  int k = -1;
  for (int32_t id : ids) {
    if (id == own) continue;
    ++k;
    const int h = (k + 1) / 2;
    const int s = k % 2 == 1 ? -h : h;
    const std::vector<AdItemMessage> entries = EntriesOf(id);
    for (const AdItemMessage& entry : entries) {
      // Looked up and checked again on each pass, because the routine pauses between posters and
      // the object may have gone meanwhile.
      GameObject* parent = posterParent.Get();
      if (!parent || !adPoster) co_return;
      GameObject* copy = UIRoot::AddChildTo(*parent, *adPoster);
      if (!copy) co_return;
      // Started on the poster, not on the page, so that downloads run side by side and this loop
      // does not wait for them.
      if (AdPoster* poster = copy->GetComponent<AdPoster>()) poster->StartRoutine(poster->LoadTexture(entry), "LoadTexture");
      if (PosterMove* move = posterMove_.Get()) move->posterLists.push_back(Ref<GameObject>(copy));
      copy->transform().SetLocalPosition({float(s * posterSpacing), -145, 0});
      co_await Seconds(kPosterStep);
    }
  }
}

Routine AdView::PlaceItems(std::vector<int32_t> ids) {
  const int32_t own = OwnId();
  int n = 0;
  for (int32_t id : ids) {
    if (id == own) continue;
    const std::vector<AdItemMessage> entries = EntriesOf(id);
    for (const AdItemMessage& entry : entries) {
      GameObject* parent = moveView.Get();
      if (!parent || !adItem) co_return;
      // Six to a row, filled from the left: n = 7 is the eighth icon and lands in column 1 of row
      // 1. Only placed icons raise n, so skipped ids leave no gaps.
      const int column = n % 6, row = n / 6;
      GameObject* copy = UIRoot::AddChildTo(*parent, *adItem);
      if (!copy) co_return;
      if (AdItem* item = copy->GetComponent<AdItem>()) item->StartRoutine(item->LoadTexture(entry), "LoadTexture");
      copy->transform().SetLocalPosition(itemOrigin + glm::vec3(column * itemStep.x, -row * itemStep.y, 0));
      ++n;
      co_await Seconds(kItemStep);
    }
  }
  if (GameObject* d = down.Get()) {
    // With no icons the space of one row is still kept. Eight icons give row 1, as (8 - 1) / 6 is
    // 1.
    const int row = n > 0 ? (n - 1) / 6 : 0;
    const float bottom = itemOrigin.y - (row + 1) * itemStep.y - 10;
    const float height = ScreenHeight();
    // Takes the lower of the last row's end and the screen edge. With itemOrigin.y -300,
    // itemStep.y 150 and a height of 576, two rows end at -610, so y is -609; one row ends at
    // -460, so y is -575.
    d->transform().SetLocalPosition({0, height < -bottom ? bottom + 1 : 1 - height, 0});
  }
}

void AdView::ShowItems(std::vector<int32_t> ids) { StartRoutine(PlaceItems(std::move(ids)), "PlaceItems"); }

void AdView::OnClosePress(GameObject*, bool pressed) {
  // Reacts to the press, not the release. The second test stops another press from refreshing the
  // button again while the page is being destroyed.
  if (!pressed || gameObject().IsDestroying()) return;
  if (MgrAudio* audio = App::GetAudio()) audio->PlayOneShot("button_press", 1, 1, false);
  if (AdButton* button = adButton.Get()) {
    // The button slid out when the page opened; the new fetch brings it back, possibly with
    // another app. The reference is empty if the button has gone, and then the page just closes.
    button->Refresh();
    adButton = {};
  }
  world().Destroy(&gameObject());
  world().RequestFreeUnusedAssets();
}

}  // namespace dino
