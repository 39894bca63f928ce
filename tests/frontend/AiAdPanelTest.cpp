/*
 * Runs the AiAdPanel prefab in a PromoWorld against a PromoServer, from the configuration request
 * to taps on the icons. The panel reads its configuration, picks app ids from a list, looks up
 * their units, and shows itself and asks for icons when exactly three units result. The tests
 * watch both ends: the panel's own state and the requests the server saw. Unit and ServeIcons
 * share the naming "i" plus the id, which ties a configured app to its served picture.
 */
#include <gtest/gtest.h>

#include <set>

#include "frontend/AiAdIcon.h"
#include "frontend/AiAdPanel.h"
#include "frontend/NumLockView.h"
#include "frontend/PromoTestKit.h"
#include "platform/render/FrameAnimator.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UITweener.h"

namespace dino::test {
namespace {

// Builds the JSON of one app, with everything derived from the id: Unit(2) has iconName "i2" and
// an address ending in top2. The lists text is pasted in before the closing brace, so it has to
// start with its own comma.
std::string Unit(int32_t id, const std::string& lists = "") {
  const std::string n = std::to_string(id);
  return "{\"AppID\": " + n + ", \"iconName\": \"i" + n + "\", \"GoogleAdd\": \"https://play.store.test/top" + n + "\"" +
         lists + "}";
}

// Keeps order and repeats, so a fixed list can be compared exactly, even one such as 2, 2, 3.
std::vector<int32_t> IdsOf(const std::vector<AdUnitMessage>& units) {
  std::vector<int32_t> out;
  for (auto& u : units) out.push_back(u.AppID);
  return out;
}

class AiAdPanelTest : public ::testing::Test {
 protected:
  // Gives nullptr when the prefab is missing or has no AiAdPanel. The expectation inside records a
  // failure without ending the test, so a caller has to stop by itself before using the result.
  AiAdPanel* MakePanel(PromoWorld& world) {
    auto prefab = world.Assets().Load<Prefab>("Ad/AiAdPanel");
    EXPECT_NE(prefab, nullptr);
    GameObject* panel = prefab ? world.root->AddChild(*prefab) : nullptr;
    return panel ? panel->GetComponent<AiAdPanel>() : nullptr;
  }
  // Reads the slide-in tween rather than a flag: shown means it is enabled and playing forward. A
  // missing tween counts as hidden.
  static bool Shown(AiAdPanel* panel) {
    TweenPosition* t = panel->tweenPosition.Get();
    return t && t->enabled() && t->direction() > 0;
  }
  void ServeIcons(PromoServer& server, std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) server.ServePng("/us4/adtop/Texture/i" + std::to_string(id) + ".png", 30, 30);
  }
};

TEST_F(AiAdPanelTest, ThePanelShowsOnlyWhenTheChosenIdsGiveExactlyThreeApps) {
  // Five ordinary apps to choose from. The id 1001 stands for the running game itself and is added
  // just in the cases that need a unit for it.
  const std::string units = Unit(2) + ", " + Unit(3) + ", " + Unit(4) + ", " + Unit(5) + ", " + Unit(6);
  struct Case {
    const char* name;
    std::string config;
    // When expected and pool are both empty, the unit list is not checked, only that the panel
    // stays hidden and asks for no icons.
    std::vector<int32_t> expected;  // empty: any three of `pool`
    std::set<int32_t> pool;
    bool shown;
  };
  // In the first case, taking both 1001 entries out of [1001, 2, 1001, 3, 4, 5] leaves 2, 3, 4, 5,
  // and MaxNum 3 keeps 2, 3, 4. Ids are counted before units are looked up: [2, 99, 3] yields
  // three ids but two units, or three units when two of them carry id 2. Without _GeneralMode,
  // Type chooses between the fixed (1) and smart (0) list of unit 1001.
  const Case cases[] = {
      {"general fixed list, our own id taken out first",
       "{\"MaxNum\": 3, \"_GeneralMode\": true, \"_GeneralAdType\": 1, \"_GeneralFixedAdList\": [1001, 2, 1001, 3, 4, 5],"
       " \"ADUnitMessages\": [" + units + "]}",
       {2, 3, 4}, {}, true},
      {"general smart list: three of five, shuffled",
       "{\"MaxNum\": 3, \"_GeneralMode\": true, \"_GeneralAdType\": 0, \"_GeneralSmartAdList\": [2, 3, 4, 5, 6],"
       " \"ADUnitMessages\": [" + units + "]}",
       {}, {2, 3, 4, 5, 6}, true},
      {"four apps are one too many",
       "{\"MaxNum\": 4, \"_GeneralMode\": true, \"_GeneralAdType\": 1, \"_GeneralFixedAdList\": [2, 3, 4, 5],"
       " \"ADUnitMessages\": [" + units + "]}",
       {2, 3, 4, 5}, {}, false},
      {"an id without an app leaves two",
       "{\"MaxNum\": 3, \"_GeneralMode\": true, \"_GeneralAdType\": 1, \"_GeneralFixedAdList\": [2, 99, 3],"
       " \"ADUnitMessages\": [" + units + "]}",
       {2, 3}, {}, false},
      {"two apps under one id make three from two ids",
       "{\"MaxNum\": 3, \"_GeneralMode\": true, \"_GeneralAdType\": 1, \"_GeneralFixedAdList\": [2, 99, 3],"
       " \"ADUnitMessages\": [" + Unit(2) + ", " + Unit(2) + ", " + Unit(3) + "]}",
       {2, 2, 3}, {}, true},
      {"a list shorter than the count shows nothing",
       "{\"MaxNum\": 3, \"_GeneralMode\": true, \"_GeneralAdType\": 1, \"_GeneralFixedAdList\": [2, 3],"
       " \"ADUnitMessages\": [" + units + "]}",
       {}, {}, false},
      {"per store: our own unit's fixed list, as it comes",
       "{\"Type\": 1, \"MaxNum\": 3, \"ADUnitMessages\": [" + units + ", " +
           Unit(1001, ", \"GoogleFixedAdList\": [5, 4, 3], \"AmazonFixedAdList\": [2, 3, 4]") + "]}",
       {5, 4, 3}, {}, true},
      {"per store: our own unit's smart list, shuffled",
       "{\"Type\": 0, \"MaxNum\": 3, \"ADUnitMessages\": [" + units + ", " +
           Unit(1001, ", \"GoogleSmartAdList\": [2, 3, 4, 5], \"GoogleFixedAdList\": [6, 6, 6]") + "]}",
       {}, {2, 3, 4, 5}, true},
      {"per store without a unit of our own",
       "{\"Type\": 1, \"MaxNum\": 3, \"ADUnitMessages\": [" + Unit(2, ", \"GoogleFixedAdList\": [3, 4, 5]") + ", " +
           units + "]}",
       {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new server for each case, so the request count starts at zero. It is declared before the
    // world built on it and is therefore destroyed after it.
    PromoServer server;
    server.ServeJson("/us4/adtop/AdTopConfig.json", c.config);
    ServeIcons(server, {2, 3, 4, 5, 6});
    PromoWorld world(server);
    AiAdPanel* panel = MakePanel(world);
    ASSERT_NE(panel, nullptr);
    // The choice of apps depends on the configuration, so that is awaited first. The frames and
    // the settling after it leave room for the icon requests that are counted below.
    world.StepUntil([&] { return panel->aiAdMessage.has_value(); });
    world.StepFrames(2);
    world.Settle();
    EXPECT_EQ(Shown(panel), c.shown);
    const std::vector<int32_t> ids = IdsOf(panel->UnitList);
    // UnitList can be filled while the panel stays hidden: the case with four apps expects 2, 3,
    // 4, 5 and no show.
    if (!c.expected.empty()) {
      EXPECT_EQ(ids, c.expected);
    }
    if (!c.pool.empty()) {
      // A smart list is shuffled, so the order is left open: three different ids, all from the
      // pool, are enough.
      EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), 3u);
      for (int32_t id : ids) EXPECT_TRUE(c.pool.count(id)) << id;
    }
    int requested = 0;
    for (auto& s : server.Seen()) requested += s.starts_with("/us4/adtop/Texture/");
    EXPECT_EQ(requested, c.shown ? 3 : 0) << "icons are asked for only when the panel shows";
    EXPECT_TRUE(server.Seen().front().starts_with("/us4/adtop/AdTopConfig.json?t=")) << server.Seen().front();
  }
}

TEST_F(AiAdPanelTest, LoadedIconsShakeInTurnAndOpenTheirAppsAFailingOneStaysStill) {
  PromoServer server;
  server.ServeJson("/us4/adtop/AdTopConfig.json",
                   "{\"MaxNum\": 3, \"BGColor\": {\"r\": 255, \"g\": 0, \"b\": 0, \"a\": 255}, \"_GeneralMode\": true,"
                   " \"_GeneralAdType\": 1, \"_GeneralFixedAdList\": [2, 3, 4], \"ADUnitMessages\": [" +
                       Unit(2) + ", " + Unit(3) + ", " + Unit(4) + "]}");
  ServeIcons(server, {2, 3});
  server.Fail("/us4/adtop/Texture/i4.png");
  PromoWorld world(server);
  AiAdPanel* panel = MakePanel(world);
  ASSERT_TRUE(world.StepUntil([&] { return Shown(panel); }));
  // Taken before the waits for downloads, whose length is not fixed, so that the shake times below
  // can be counted from the moment of showing.
  const double shownAt = world.time().time;
  EXPECT_EQ(panel->bG->GetComponent<UISprite>()->color, Color(1, 0, 0, 1)) << "the board takes the configured tint";
  std::vector<AiAdIcon*> icons;
  for (auto& ref : panel->icons) icons.push_back(ref.Get());
  ASSERT_TRUE(world.StepUntil([&] { return icons[0]->Loaded() && icons[1]->Loaded(); }));
  world.Settle(5);
  EXPECT_EQ(server.Hits("/us4/adtop/Texture/i4.png"), 4) << "four downloads, then the placeholder stays";
  EXPECT_FALSE(icons[2]->Loaded());
  EXPECT_NE(icons[2]->empty.Get(), nullptr);
  // The served pictures are 30 wide, so this width does not come from the download.
  EXPECT_EQ(icons[0]->GetComponent<UITexture>()->width, 82);

  // The shake cycle starts 1.5 s after the panel shows: 0.6 s per icon, then 2 s of rest.
  auto shaking = [&](int i) { return icons[size_t(i)]->GetComponent<FrameAnimator>()->IsInState("Rotetion"); };
  // Each look falls 0.05 s into a turn. Counted from showing, that is 1.55 s for the first icon,
  // 2.15 s for the second, 2.75 s for the third, and 5.35 s for the first again, which is 1.55 +
  // 3.8.
  world.StepSeconds(shownAt + 1.5 + 0.05 - world.time().time);
  EXPECT_TRUE(shaking(0));
  EXPECT_FALSE(shaking(1));
  world.StepSeconds(0.6);
  EXPECT_TRUE(shaking(1));
  world.StepSeconds(0.6);
  EXPECT_FALSE(shaking(2)) << "an icon without its picture does not shake";
  world.StepSeconds(2.6);
  EXPECT_TRUE(shaking(0)) << "the next cycle, 3.8 s after the first";

  Click(&icons[1]->gameObject());
  Click(&icons[2]->gameObject());
  // Calling the handler directly gives the same result as the tap: without a picture the icon
  // opens nothing.
  icons[2]->OpenStoreAddress(nullptr);
  EXPECT_EQ(world.opened, (std::vector<std::string>{"https://play.store.test/top3"}));

  // On the Apple store a tap brings up the number lock first, so the list of opened addresses does
  // not grow.
  world.Store(ExportType::Apple);
  Click(&icons[0]->gameObject());
  world.StepFrames(1);
  EXPECT_NE(world.FindObjectOfType<NumLockView>(), nullptr);
  EXPECT_EQ(world.opened.size(), 1u);
}

TEST_F(AiAdPanelTest, WithoutInternetOrAServerThePanelAsksNothing) {
  PromoServer server;
  server.ServeJson("/us4/adtop/AdTopConfig.json", "{}");
  {
    PromoWorld world(server);
    world.Offline();
    AiAdPanel* panel = MakePanel(world);
    // Nothing is expected to happen, so there is no event to wait for, just a stretch of time.
    world.StepSeconds(0.5);
    EXPECT_FALSE(Shown(panel));
  }
  {
    PromoWorld world(server);
    server.Fail("/us4/adtop/AdTopConfig.json");
    AiAdPanel* panel = MakePanel(world);
    world.StepFrames(2);
    world.Settle(5);
    EXPECT_FALSE(panel->aiAdMessage.has_value());
    EXPECT_FALSE(Shown(panel));
  }
  // Both worlds used this one server. The single request is from the second world, so a failed
  // configuration is not asked for again, unlike an icon.
  EXPECT_EQ(server.Seen().size(), 1u) << "offline: not even the configuration";
}

}  // namespace
}  // namespace dino::test
