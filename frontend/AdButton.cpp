/*
 * Runs a button that promotes another app. A fetch chooses the server root, reads the
 * configuration into the AdViewStatics shared through the world, settles on one app and loads its
 * picture; the tween plays forward only after a picture has been set. A tap opens the page, which
 * reads the same shared message and drawn lists and calls Refresh on this button when it closes,
 * so the cycle starts again.
 */
#include "frontend/AdButton.h"

#include <algorithm>

#include "core/App.h"
#include "core/Detection.h"
#include "core/MgrAudio.h"
#include "frontend/AdView.h"
#include "frontend/PageLanguage.h"
#include "frontend/PromoServers.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Picture.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UITweener.h"

namespace dino {

namespace {

// Without an App the id is 0, so the filters below then leave out only entries whose AppID is 0.
int32_t OwnId() {
  App* app = App::GetInstance();
  return app ? app->appID : 0;
}

ExportType Store() {
  App* app = App::GetInstance();
  return app ? app->exportType : ExportType::Google;
}

// A missing PlatformServices system counts as being offline.
bool Reachable(World& world) {
  auto* services = world.GetSystem<PlatformServices>();
  return services && services->Network().IsReachable();
}

// Takes the element at a random place and puts it in front, `times` times. False when the
// list is empty and a draw was due.
bool ShuffleToFront(std::vector<int32_t>& list, int times, Random& random) {
  // `times` may exceed the list's length: the size stays the same and some ids are simply moved
  // again. With `times` 0 even an empty list gives true.
  for (int i = 0; i < times; ++i) {
    if (list.empty()) return false;
    const int at = random.Range(0, int(list.size()));
    const int32_t id = list[size_t(at)];
    list.erase(list.begin() + at);
    list.insert(list.begin(), id);
  }
  return true;
}

// Removes random elements until `count` are left; a shorter list is untouched. `count` must not be
// negative, or the loop would go on to erase from an empty list; ParseAdMessage clamps the counts
// passed in here.
void TrimTo(std::vector<int32_t>& list, int count, Random& random) {
  while (int(list.size()) > count) list.erase(list.begin() + random.Range(0, int(list.size())));
}

}  // namespace

void AdButton::Describe(Fields<AdButton>& f) {
  f.Add("_Button", &AdButton::button).Add("_Ad", &AdButton::ad).Add("_Tween", &AdButton::tween);
}

void AdButton::Start() {
  Listen();
  StartRoutine(FetchAdConfig(), "FetchAdConfig", RoutineStart::ReplaceByName);
}

// Uses the routine name Start uses, with ReplaceByName, so a refresh takes the place of a fetch
// still under way instead of running beside it.
void AdButton::Refresh() { StartRoutine(FetchAdConfig(), "FetchAdConfig", RoutineStart::ReplaceByName); }

// Adds one more handler on every call, so the old one has to be cleared before a second call;
// OnButtonClick does that. The lambda holds a Ref and checks it, because the listener sits on
// another object that may outlive this component.
void AdButton::Listen() {
  if (GameObject* b = button.Get())
    UIEventListener::Get(b)->onClick.Add([self = Ref<AdButton>(this)](GameObject* clicked) {
      if (AdButton* a = self.Get()) a->OnButtonClick(clicked);
    });
}

// Must run before AdView::AdUrlRoot is read. The result is stored even when empty: a root that is
// set but empty keeps AdUrlRoot from falling back to the table's initial root, so a refused server
// means no download.
void AdButton::SelectAdUrlRoot() {
  World& w = world();
  std::string root = PromoServers::ChooseRoot(PromoServers::Table(w), Store(), PromoServers::Region(w),
                                              PromoServers::kButtonPath);
  if (!root.empty() && !PromoServers::IsValidRoot(root)) {
    Log::Warning("promotion: server root refused (http or https only): " + root.substr(0, 200));
    root.clear();
  }
  AdView::Shared(w).AdUrlRoot = root;
}

// Runs from choosing the server to sliding in. Each early co_return leaves the tween unplayed, so
// a button that has not slid in yet stays out.
Routine AdButton::FetchAdConfig() {
  World& w = world();
  Detection::AdjustForWideScreen(ad.Get(), WideScreenKind::Ad);
  if (!Reachable(w)) {
    // Offline, the whole object goes, not just the picture, so this button makes no later attempt
    // of its own.
    w.Destroy(&gameObject());
    Log::Info("show");
    co_return;
  }
  // Cleared first, so that a fetch ending early does not go on reporting the app of the previous
  // one.
  posterAppId_ = 0;
  SelectAdUrlRoot();
  co_await Seconds(kBeforeRequest);

  AdViewStatics& shared = AdView::Shared(w);
  const std::string root = AdView::AdUrlRoot(w);
  if (PromoServers::CanFetch(root)) {
    const std::string address = PromoServers::ConfigAddress(w, root, "AdConfig.json");
    auto request = PromoServers::Request(w, address, false);
    co_await request;
    // The shared message is replaced only by a reply that parsed. After a failed request or bad
    // text the message of an earlier fetch stays and is used below.
    if (request && request->Error().empty())
      if (auto parsed = ParseAdMessage(request->Text())) shared.Message = std::move(*parsed);
    Log::Info(address);
  } else {
    Log::Info("promotion: no server set up (" + root + ")");
  }
  if (!shared.Message) co_return;

  if (shared.Message->Type != 0) {
    if (!DrawLists()) co_return;
  } else {
    const std::vector<int32_t>& posters = shared.Message->PosterList;
    // Only the first entry is compared with the own id. With own id 7, {7, 12} gives index 1 and
    // app 12, {12, 7} gives index 0 and app 12, and {7} gives index 1, which is past the end.
    const size_t at = !posters.empty() && posters[0] == OwnId() ? 1 : 0;
    if (at >= posters.size()) co_return;  // no poster of another app
    posterAppId_ = posters[at];
  }

  // Copied: a later fetch may replace the message while a picture is on its way.
  std::vector<AdItemMessage> items = shared.Message->ADItemMessages;
  const bool chinese = IsSimplifiedChinese(w);
  for (const AdItemMessage& item : items) {
    // There is no break after a match: if several items carry the chosen id, each is tried and the
    // last picture that loads is the one left showing.
    if (item.AppID != posterAppId_) continue;
    const std::string& name = chinese ? item.TitleButtonTexNameCn : item.TitleButtonTexNameEn;
    if (name.empty()) {
      Log::Info("promotion: app " + std::to_string(item.AppID) + " has no button picture");
      continue;
    }
    auto request = PromoServers::Request(w, root + "Texture/" + name + ".png", true);
    co_await request;
    auto picture = PromoServers::PictureOf(request.get());
    if (!picture) {
      Log::Info("promotion button picture: " + (request ? request->Error() : std::string("no HTTP client")));
      continue;
    }
    GameObject* b = button.Get();
    UITexture* texture = b ? b->GetComponent<UITexture>() : nullptr;
    if (!texture || !texture->SetPicture(*picture, name)) continue;
    // Shown at half the pixel size in whole numbers: a 301 x 120 picture becomes 150 x 60.
    texture->width = float(picture->Width() / 2);
    texture->height = float(picture->Height() / 2);
    if (TweenPosition* t = tween.Get()) t->PlayForward();
  }
  Log::Info("show");
}

// Needs shared.Message to be set, which FetchAdConfig checks first. Leaves the lists in
// AdViewStatics, where the page picks them up, and the button's own app in posterAppId_.
bool AdButton::DrawLists() {
  World& w = world();
  AdViewStatics& shared = AdView::Shared(w);
  const AdMessage& message = *shared.Message;
  const int32_t own = OwnId();
  Random& random = w.random();

  shared.posterMaxNum = message.PosterNum;
  std::vector<int32_t> posters;
  for (const AdItemMessage& item : message.ADItemMessages)
    if (item.RandomAdPoster && item.AppID != own) posters.push_back(item.AppID);
  // Fewer than four posters make no carousel: nothing is drawn and the button stays away.
  if (shared.posterMaxNum < 4) return false;
  // Trimming chooses which posters stay, shuffling settles their order. With PosterNum 4 and six
  // candidates, two are dropped at random and four draws to the front follow; with two candidates
  // nothing is dropped and the same two are moved four times.
  TrimTo(posters, shared.posterMaxNum, random);
  if (!ShuffleToFront(posters, shared.posterMaxNum, random)) return false;
  shared.RandomPosterList = posters;
  // front() is valid here: at least four draws were due, and ShuffleToFront returns false for an
  // empty list. The button therefore shows the app that also leads the page's carousel.
  posterAppId_ = posters.front();

  // Any store other than Google, Amazon and HuaWei takes the App count here and the Apple address
  // below.
  const ExportType store = Store();
  shared.maxNum = store == ExportType::Google   ? message.GoogleMaxNum
                  : store == ExportType::Amazon ? message.AmazonMaxNum
                  : store == ExportType::HuaWei ? message.HuaWeiMaxNum
                                                : message.AppMaxNum;
  std::vector<int32_t> apps;
  for (const AdItemMessage& item : message.ADItemMessages) {
    const std::string& address = store == ExportType::Google   ? item.GoogleAdd
                                 : store == ExportType::Amazon ? item.AmazonAdd
                                 : store == ExportType::HuaWei ? item.HuaWeiAdd
                                                               : item.AppleAdd;
    // An app without an address for this store is not offered, since a tap on it would have
    // nowhere to go.
    if (item.RandomAd && !address.empty()) apps.push_back(item.AppID);
  }
  if (auto it = std::find(apps.begin(), apps.end(), own); it != apps.end()) apps.erase(it);
  Log::Info("promotion apps: " + std::to_string(apps.size()));
  TrimTo(apps, shared.maxNum, random);
  if (!ShuffleToFront(apps, shared.maxNum, random)) return false;
  shared.RandomList = apps;
  return true;
}

// Unbinds the tap at once and binds it again through RebindClick, so quick taps cannot open
// several pages. The rebinding is started on every path, also offline or when the page fails to
// open.
void AdButton::OnButtonClick(GameObject*) {
  World& w = world();
  if (GameObject* b = button.Get()) UIEventListener::Get(b)->onClick.Clear();
  if (MgrAudio* audio = App::GetAudio()) audio->PlayOneShot("button_press", 1, 1, false);
  if (Reachable(w)) {
    auto prefab = w.Assets().Load<Prefab>(AdView::kTemplate);
    UIRoot* root = UIRoot::Find(w);
    GameObject* page = prefab && root ? root->AddChild(*prefab) : nullptr;
    if (AdView* view = page ? page->GetComponent<AdView>() : nullptr) {
      // The page needs this reference to call Refresh on closing; that fetch is what slides the
      // button back in after PlayReverse.
      view->adButton = Ref<AdButton>(this);
      if (TweenPosition* t = tween.Get()) t->PlayReverse();
    } else {
      Log::Warning(std::string("promotion: the page ") + AdView::kTemplate + " could not be opened");
      // A page created without an AdView has nothing to bind its close button, so it is removed
      // again.
      if (page) w.Destroy(page);
    }
  }
  StartRoutine(RebindClick(), "RebindClick");
}

Routine AdButton::RebindClick() {
  co_await Seconds(kClickGuard);
  Listen();
}

}  // namespace dino
