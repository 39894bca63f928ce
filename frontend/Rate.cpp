/*
 * Runs the rating button and the rating prompt, and answers the messages of the store page bridge.
 * Rate opens the rating page on a click and then ignores further clicks for a moment. CenterRate
 * counts visits in the settings store: Start reads the count, shows the prompt once it exceeds the
 * limit and writes it back raised by one, while either answer resets it far below zero.
 * StoreProductView keeps one instance per world and passes bridge messages on to callbacks, some
 * of which are used up by one call.
 */
#include "frontend/Rate.h"

#include <algorithm>

#include "core/App.h"
#include "core/Detection.h"
#include "core/MgrAudio.h"
#include "core/MgrTool.h"
#include "frontend/LinkOpener.h"
#include "frontend/PageLanguage.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/UIEventListener.h"

namespace dino {

namespace {

SettingsStore* Settings(World& world) {
  auto* services = world.GetSystem<PlatformServices>();
  // Null when the world has no platform services; the callers then read their default of 0 and
  // drop writes.
  return services ? &services->Settings() : nullptr;
}

}  // namespace

void Rate::Describe(Fields<Rate>& f) {
  f.Add("OK", &Rate::OK).Add("_Chinese", &Rate::chinese).Add("_English", &Rate::english);
}

void Rate::Start() {
  Ref<GameObject> ok = OK;
  Detection::IfWideScreen([ok] {
    if (GameObject* o = ok.Get()) o->transform().SetLocalPosition({-325, -49, 0});
  });
  // Only two variants exist here, so every language other than Simplified Chinese gets the English
  // one.
  ShowOnly(IsSimplifiedChinese(world()) ? chinese.Get() : english.Get(), {chinese.Get(), english.Get()});
  if (GameObject* o = OK.Get())
    UIEventListener::Get(o)->onClick.Add([self = Ref<Rate>(this)](GameObject*) {
      if (Rate* r = self.Get()) r->OnClick();
    });
}

void Rate::OnClick() {
  if (MgrAudio* audio = App::GetAudio()) audio->PlayOneShot("button_press");
  MgrTool* tool = App::GetTool();
  if (tool) tool->Bounce(OK.Get(), 0);
  // Sound and bounce come before this test, so a tap within the guard still gets a reaction but
  // opens nothing.
  if (!openReady) return;
  openReady = false;
  // The guard is lifted only by this delayed call, which needs the tool.
  if (tool)
    tool->DelayCall(kOpenGuard, [self = Ref<Rate>(this)] {
      if (Rate* r = self.Get()) r->openReady = true;
    });
  OpenStoreLink(world(), RateUrlOfStore());
}

int Rate::RateInterval() const {
  // The cast serves only to reach world(); nothing is changed.
  SettingsStore* s = Settings(const_cast<Rate*>(this)->world());
  return s ? s->GetInt("RateInterval", 0) : 0;
}

void Rate::SetRateInterval(int value) {
  if (SettingsStore* s = Settings(world())) s->SetInt("RateInterval", value);
}

void CenterRate::Describe(Fields<CenterRate>& f) {
  f.Add("_All", &CenterRate::all)
      .Add("_OK", &CenterRate::oK)
      .Add("_Late", &CenterRate::late)
      .Add("_Platforms", &CenterRate::platforms)
      .Add("_Chinese", &CenterRate::chinese)
      .Add("_ChineseTr", &CenterRate::chineseTr)
      .Add("_English", &CenterRate::english)
      .Add("_Num", &CenterRate::num)
      .Add("_First", &CenterRate::first);
}

void CenterRate::Start() {
  // Hidden first, so that a visit below the limit shows nothing.
  if (GameObject* whole = all.Get()) whole->SetActive(false);
  App* app = App::GetInstance();
  const ExportType store = app ? app->exportType : ExportType::Google;
  if (store != ExportType::Apple) {
    // The index follows the order of the platforms list. On the Apple build the badges are left as
    // the scene has them.
    const size_t badge = store == ExportType::Google ? 0 : store == ExportType::Amazon ? 1 : 2;
    for (size_t i = 0; i < platforms.size(); ++i)
      if (GameObject* p = platforms[i].Get()) p->SetActive(i == badge);
  }
  SettingsStore* settings = Settings(world());
  // A stored value near the int limit (a hand-edited file) must not overflow the count.
  const int count = std::clamp(settings ? settings->GetInt(kCounterKey, 0) : 0, -1000000, 1000000);
  Log::Info("CenterRateInterval: " + std::to_string(count));
  // With num at 2 and a fresh counter, visits read 0, 1, 2 and stay quiet; the fourth reads 3 and
  // shows the prompt.
  if (num < count) {
    shown_ = true;
    if (GameObject* whole = all.Get()) whole->SetActive(true);
    const SystemLanguage language = PageLanguage(world());
    const auto& texts = language == SystemLanguage::ChineseSimplified    ? chinese
                        : language == SystemLanguage::ChineseTraditional ? chineseTr
                                                                          : english;
    for (auto& t : texts)
      if (GameObject* o = t.Get()) o->SetActive(true);
    if (MgrTool* tool = App::GetTool()) {
      // The buttons get their listeners only after this delay, so taps in the prompt's first
      // second do nothing. The prompt may be gone by then, hence the Ref.
      tool->DelayCall(kButtonsAfter, [self = Ref<CenterRate>(this)] {
        CenterRate* c = self.Get();
        if (!c) return;
        if (GameObject* ok = c->oK.Get())
          UIEventListener::Get(ok)->onClick.Add([self](GameObject*) {
            if (CenterRate* r = self.Get()) r->OnOK();
          });
        if (GameObject* late = c->late.Get())
          UIEventListener::Get(late)->onClick.Add([self](GameObject*) {
            if (CenterRate* r = self.Get()) r->OnLate();
          });
      });
    }
  }
  // Written whether or not the prompt was shown, so one left unanswered shows again on the next
  // visit.
  if (settings) settings->SetInt(kCounterKey, count + 1);
}

void CenterRate::Answered() {
  // Overwrites the value Start stored. From -7 the visits count up to 3, so with num at 2 the
  // prompt returns on the eleventh visit after an answer.
  if (SettingsStore* s = Settings(world())) s->SetInt(kCounterKey, kAfterAnswer);
  world().Destroy(&gameObject());
}

void CenterRate::OnOK() {
  // On the Apple build too: the answer is kept and the prompt goes, then the gate asks
  // before the rating page opens.
  const std::string url = RateUrlOfStore();
  // Fetched before Answered() destroys this object, so the opening call needs nothing from the
  // component.
  World& w = world();
  Answered();
  OpenStoreLink(w, url);
}

void CenterRate::OnLate() { Answered(); }

void AppleRateInApp::Start() {
  if (auto* services = world().GetSystem<PlatformServices>()) (void)services->Network().Current();
}

int AppleRateInApp::Value() const {
  SettingsStore* s = Settings(const_cast<AppleRateInApp*>(this)->world());
  return s ? s->GetInt(kKey, 0) : 0;
}

void AppleRateInApp::SetValue(int value) {
  if (SettingsStore* s = Settings(world())) s->SetInt(kKey, value);
}

void StoreProductView::Describe(Fields<StoreProductView>& f) {
  f.Method("OnOpenAppStoreSuccess", &StoreProductView::OnOpenAppStoreSuccess)
      .Method("OnOpenAppStoreFinished", &StoreProductView::OnOpenAppStoreFinished)
      .Method("OnOpenAppStoreSuccessURL", &StoreProductView::OnOpenAppStoreSuccessURL)
      .Method("OnOpenAppStoreFailed", &StoreProductView::OnOpenAppStoreFailed);
}

StoreProductView* StoreProductView::Instance() {
  World* world = World::Current();
  if (!world) return nullptr;
  auto& slot = world->Statics<StoreProductViewStatics>().instance;
  // If the remembered instance is gone, a new object is made. The slot is not written here but in
  // Awake.
  if (StoreProductView* live = slot.Get()) return live;
  return world->CreateGameObject("StoreProductView")->AddComponent<StoreProductView>();
}

void StoreProductView::Awake() {
  auto& slot = world().Statics<StoreProductViewStatics>().instance;
  // The first instance keeps the slot; a further one does not replace a live entry.
  if (!slot) slot = Ref<StoreProductView>(this);
}

void StoreProductView::OpenAppStoreWithId(const std::string& storeId) {
  Log::Info("StoreProductView: no in-app store page on this platform (" + storeId + ")");
}

void StoreProductView::OnOpenAppStoreSuccess(std::string result) {
  if (onOpenAppStore) onOpenAppStore(result);
  // The callback is taken out and cleared before it runs, so it fires once, and a new one that it
  // sets from inside is not wiped. onOpenAppStore above stays in place for later messages.
  if (auto done = std::move(AppStoreSuccess)) {
    AppStoreSuccess = nullptr;
    done();
  }
}

void StoreProductView::OnOpenAppStoreFinished(std::string result) { FinishLater(); }
void StoreProductView::OnOpenAppStoreSuccessURL(std::string result) { FinishLater(); }
void StoreProductView::OnOpenAppStoreFailed(std::string result) { FinishLater(); }

void StoreProductView::FinishLater() {
  // Two messages in one frame can start two routines; the first takes the callback, and the second
  // finds it empty unless a new one was set meanwhile.
  if (AppStoreFinished) StartRoutine(FinishAtEndOfFrame());
}

Routine StoreProductView::FinishAtEndOfFrame() {
  co_await EndOfFrame();
  if (auto done = std::move(AppStoreFinished)) {
    AppStoreFinished = nullptr;
    done();
  }
}

}  // namespace dino
