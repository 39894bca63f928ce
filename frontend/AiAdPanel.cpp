/*
 * Runs the top panel from start to slide-in as one routine. AdTopShow stores a server root,
 * fetches and parses the configuration, tints the background, has ChooseAppIds fill appIds, and
 * turns the first MaxNum ids into UnitList, whose entries go to the icons. An unreachable network,
 * a missing configuration or a wrong number of apps ends the routine before the slide. The root
 * sits in per-world statics and must be written before the icons are initialised, because they
 * build their picture addresses from it.
 */
#include "frontend/AiAdPanel.h"

#include <algorithm>

#include "core/App.h"
#include "core/Detection.h"
#include "core/MgrTool.h"
#include "frontend/AiAdIcon.h"
#include "frontend/PromoServers.h"
#include "platform/net/HttpRequest.h"
#include "platform/object/Tintable.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/UITweener.h"

namespace dino {

namespace {

// Moves a randomly drawn entry to the front once per entry, so the ids stay the same and their
// order changes. From 4, 7, 9, drawing index 2 gives 9, 4, 7, and then index 1 gives 4, 9, 7.
void Shuffle(std::vector<int32_t>& list, Random& random) {
  const size_t times = list.size();
  for (size_t i = 0; i < times; ++i) {
    const int at = random.Range(0, int(list.size()));
    const int32_t id = list[size_t(at)];
    list.erase(list.begin() + at);
    list.insert(list.begin(), id);
  }
}

}  // namespace

void AiAdPanel::Describe(Fields<AiAdPanel>& f) {
  f.Add("_Ad", &AiAdPanel::ad)
      .Add("_Icons", &AiAdPanel::icons)
      .Add("_BG", &AiAdPanel::bG)
      .Add("_TweenPosition", &AiAdPanel::tweenPosition);
}

std::string& AiAdPanel::AdUrl(World& world) { return world.Statics<AiAdPanelStatics>().AdUrl; }

void AiAdPanel::Start() { StartRoutine(AdTopShow(), "AdTopShow"); }

void AiAdPanel::SwithAdress() {
  World& w = world();
  App* app = App::GetInstance();
  std::string root = PromoServers::ChooseRoot(PromoServers::Table(w), app ? app->exportType : ExportType::Google,
                                              PromoServers::Region(w), PromoServers::kPanelPath);
  if (!root.empty() && !PromoServers::IsValidRoot(root)) {
    Log::Warning("AIAD : server root refused (http or https only): " + root.substr(0, 200));
    root.clear();
  }
  AdUrl(w) = root;
}

Routine AiAdPanel::AdTopShow() {
  World& w = world();
  Ref<GameObject> moved = ad;
  Detection::IfWideScreen([moved] {
    if (GameObject* o = moved.Get()) o->transform().SetLocalPosition({240, -61.1f, 0});
  });
  auto* services = w.GetSystem<PlatformServices>();
  if (!services || !services->Network().IsReachable()) co_return;
  SwithAdress();
  co_await Seconds(kBeforeRequest);

  const std::string root = AdUrl(w);
  if (PromoServers::CanFetch(root)) {
    const std::string address = PromoServers::ConfigAddress(w, root, "AdTopConfig.json");
    auto request = PromoServers::Request(w, address, false);
    co_await request;
    if (request && request->Error().empty())
      if (auto parsed = ParseAiAdMessage(request->Text())) aiAdMessage = std::move(*parsed);
    Log::Info("AIAD :" + address);
  } else {
    Log::Info("AIAD : no server set up (" + root + ")");
  }
  if (!aiAdMessage) co_return;

  MaxNum = aiAdMessage->MaxNum;
  if (GameObject* background = bG.Get()) {
    const AdColor& c = aiAdMessage->BGColor;
    const Color tint{c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
    for (auto& component : background->Components())
      if (auto* tintable = dynamic_cast<Tintable*>(component.get())) tintable->SetColor(tint);
  }
  ChooseAppIds();
  // Keeps the appIds index below in range: with MaxNum 3, two ids end the routine here.
  if (int(appIds.size()) < MaxNum) co_return;
  // The outer loop runs over the ids so that the icons follow their order, not that of the units.
  // An id without a unit adds nothing, so three ids can give two units and fail the count check
  // that follows.
  for (int i = 0; i < MaxNum; ++i)
    for (const AdUnitMessage& unit : aiAdMessage->ADUnitMessages)
      if (unit.AppID == appIds[size_t(i)]) UnitList.push_back(unit);
  Log::Info("AIAD :" + std::to_string(UnitList.size()));
  if (UnitList.size() != size_t(kShownApps)) co_return;

  for (size_t i = 0; i < icons.size() && i < UnitList.size(); ++i)
    if (AiAdIcon* icon = icons[i].Get()) icon->Init(UnitList[i]);
  if (MgrTool* tool = App::GetTool())
    tool->DelayCall(kShakeAfter, [self = Ref<AiAdPanel>(this)] {
      if (AiAdPanel* p = self.Get()) p->StartRoutine(p->IE_ShakeAni(), "IE_ShakeAni", RoutineStart::ReplaceByName);
    });
  // Does not wait for the pictures, so the panel can slide in with placeholders.
  if (TweenPosition* t = tweenPosition.Get()) t->PlayForward();
}

void AiAdPanel::ChooseAppIds() {
  AiAdMessage& m = *aiAdMessage;
  App* app = App::GetInstance();
  const int32_t own = app ? app->appID : 0;
  const ExportType store = app ? app->exportType : ExportType::Google;
  Random& random = world().random();
  appIds.clear();
  if (m.GeneralMode) {
    std::vector<int32_t>& list = m.GeneralAdType != 0 ? m.GeneralFixedAdList : m.GeneralSmartAdList;
    // Removing the own id shortens the list: ids 5, 8, 3 in app 8 leave two, too few for a MaxNum
    // of 3.
    std::erase(list, own);
    if (m.GeneralAdType == 0) Shuffle(list, random);
    appIds = list;
    return;
  }
  // Per store: the own app's unit says what its panel shows; the own id stays as it comes.
  for (AdUnitMessage& unit : m.ADUnitMessages) {
    // Without a unit for the own app, appIds stays empty; if several match, the last one decides.
    if (unit.AppID != own) continue;
    std::vector<int32_t>* fixed = &unit.GoogleFixedAdList;
    std::vector<int32_t>* smart = &unit.GoogleSmartAdList;
    if (store == ExportType::Amazon) fixed = &unit.AmazonFixedAdList, smart = &unit.AmazonSmartAdList;
    if (store == ExportType::HuaWei) fixed = &unit.HuaWeiFixedAdList, smart = &unit.HuaWeiSmartAdList;
    if (store == ExportType::Apple) fixed = &unit.AppleFixedAdList, smart = &unit.AppleSmartAdList;
    if (m.Type != 0) {
      appIds = *fixed;
    } else {
      Shuffle(*smart, random);
      appIds = *smart;
    }
  }
}

// With three icons a round takes 3 times 0.6 plus 2 seconds, 3.8 in all. The closing pause also
// keeps the loop waiting when there are no icons.
Routine AiAdPanel::IE_ShakeAni() {
  while (true) {
    for (size_t i = 0; i < icons.size(); ++i) {
      if (AiAdIcon* icon = icons[i].Get()) icon->Shake();
      co_await Seconds(kShakeStep);
    }
    co_await Seconds(kCyclePause);
  }
}

}  // namespace dino
