/*
 * Runs the promotion button, the page it opens and the poster carousel against a local test
 * server. The button fetches a configuration, picks a poster, loads its picture and only then
 * slides in. A tap opens the page, whose posters and app icons load their own pictures and open
 * store addresses, and closing the page starts the fetch again. Tests build the world first, then
 * set store, language or region, then add the button, because the first fetch depends on them.
 * Most checks wait for the slide-in, as it is the visible end of that chain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "frontend/AdButton.h"
#include "frontend/AdEntry.h"
#include "frontend/AdItem.h"
#include "frontend/AdPoster.h"
#include "frontend/AdView.h"
#include "frontend/FixAdView.h"
#include "frontend/NumLockView.h"
#include "frontend/PosterMove.h"
#include "frontend/PromoTestKit.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidgetCollider.h"

namespace dino::test {
namespace {

constexpr int32_t kOwn = 1001;  // the shipped app template's id

// One promoted app; every picture name carries its id.
std::string Item(int32_t id, const std::string& extra = "") {
  // The extra text is pasted in just before the closing brace, so it must be JSON fields that
  // start with a comma, such as ", \"RandomAd\": true".
  const std::string n = std::to_string(id);
  return "{\"AppID\": " + n + ", \"GoogleAdd\": \"https://play.store.test/app" + n +
         "\", \"AmazonAdd\": \"https://amazon.store.test/app" + n + "\", \"AppleAdd\": \"https://apple.store.test/" + n +
         "\", \"TitleButtonTexNameEn\": \"btn" + n + "_en\", \"TitleButtonTexNameCn\": \"btn" + n +
         "_cn\", \"BigAdTexName\": \"poster" + n + "\", \"IconAdTexName\": \"icon" + n +
         "\", \"IconEnglishName\": \"App " + n + "\", \"IconChineseName\": \"应用" + n + "\"" + extra + "}";
}

// Joins the apps into a JSON array and gives each of them the same extra fields.
std::string Items(std::initializer_list<int32_t> ids, const std::string& extra = "") {
  std::string out;
  for (int32_t id : ids) out += (out.empty() ? "" : ", ") + Item(id, extra);
  return "[" + out + "]";
}

class AdButtonTest : public ::testing::Test {
 protected:
  // Pictures for every app the tests name, below a server root's path.
  void ServePictures(const std::string& root) {
    // The root is joined directly to "Texture/", so it must end with a slash. The button picture's
    // odd height of 201 is there to show how halving rounds.
    for (int32_t id : {2, 3, 4, 5, 6, 7, 8, 9, kOwn}) {
      const std::string n = std::to_string(id);
      server.ServePng(root + "Texture/btn" + n + "_en.png", 300, 201);
      server.ServePng(root + "Texture/btn" + n + "_cn.png", 240, 160);
      server.ServeJpeg(root + "Texture/poster" + n + ".jpg", 56, 27);
      server.ServePng(root + "Texture/icon" + n + ".png", 20, 20);
    }
  }

  // The menu button as the scenes hold it: the object moved on wide screens, a sliding child
  // and the tappable picture on that.
  AdButton* MakeButton(PromoWorld& world) {
    GameObject* ad = world.CreateGameObject("AdButton", &world.root->transform());
    GameObject* slide = world.CreateGameObject("Slide", &ad->transform());
    auto* tween = slide->AddComponent<TweenPosition>();
    // Switched off so that nothing moves until the button itself starts the slide; SlidIn relies
    // on that.
    tween->SetEnabled(false);
    tween->from = {300, 0, 0};
    tween->to = {0, 0, 0};
    tween->duration = 0.5f;
    GameObject* picture = world.CreateGameObject("Button", &slide->transform());
    // Starts at zero width, so a later width can only come from the picture that was loaded.
    picture->AddComponent<UITexture>()->width = 0;
    picture->AddComponent<UIWidgetCollider>();
    auto* button = ad->AddComponent<AdButton>();
    // The references are filled in before the world steps a frame, so the component finds them
    // when it starts to run.
    button->button = Ref<GameObject>(picture);
    button->ad = Ref<GameObject>(ad);
    button->tween = Ref<TweenPosition>(tween);
    return button;
  }

  // True only for a tween that is switched on and running forwards. Opening the page reverses the
  // direction, so after a close this can be waited for again.
  static bool SlidIn(AdButton* button) {
    TweenPosition* t = button->tween.Get();
    return t && t->enabled() && t->direction() > 0;
  }
  static UITexture* Picture(AdButton* button) { return button->button->GetComponent<UITexture>(); }

  // The page exists as soon as the click returns, without a frame step. The result is null when
  // the tap opened nothing.
  AdView* OpenPage(PromoWorld& world, AdButton* button) {
    Click(button->button.Get());
    return world.FindObjectOfType<AdView>();
  }
  // Takes the list by value, so the filtering leaves the caller's list alone.
  static std::vector<AdEntry*> Loaded(std::vector<AdEntry*> entries) {
    std::erase_if(entries, [](AdEntry* e) { return !e->Loaded(); });
    return entries;
  }

  PromoServer server;
};

TEST_F(AdButtonTest, FixedModeShowsTheOtherAppsAndOpensTheirStorePages) {
  // Our own id stands first among the posters and in the middle of the app list, so leaving it out
  // must work at both places. App 9 is only on the Apple list and must not appear here.
  server.ServeJson("/us4/ad2/AdConfig.json",
                   "{\"Type\": 0, \"PosterNum\": 4, \"PosterList\": [1001, 2, 3, 4, 5, 6, 7],"
                   " \"GoogleList\": [2, 3, 1001, 4, 5, 6, 7, 8], \"AppleList\": [9],"
                   " \"ADItemMessages\": " + Items({2, 3, 4, 5, 6, 7, 8, 9, kOwn}) + "}");
  ServePictures("/us4/ad2/");
  PromoWorld world(server);
  AdButton* button = MakeButton(world);
  ASSERT_TRUE(world.StepUntil([&] { return SlidIn(button); }));
  EXPECT_EQ(button->posterAppId(), 2) << "the first poster is our own app: the second one is shown";
  EXPECT_EQ(Picture(button)->width, 150);
  EXPECT_EQ(Picture(button)->height, 100) << "half the picture, rounded down";
  // The order of requests is part of the check: first the configuration, then just the chosen
  // button picture.
  const auto seen = server.Seen();
  ASSERT_GE(seen.size(), 2u);
  EXPECT_TRUE(seen[0].starts_with("/us4/ad2/AdConfig.json?t=")) << seen[0];
  EXPECT_EQ(seen[1], "/us4/ad2/Texture/btn2_en.png");

  AdView* page = OpenPage(world, button);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->gameObject().transform().parent(), &world.root->transform());
  EXPECT_EQ(button->tween->direction(), -1) << "the button slides out";
  // Twelve entries are five posters and seven apps. The seven poster ids lose our own and then the
  // last one, and the eight apps lose our own.
  world.StepUntil([&] { return Loaded(world.FindObjectsOfType<AdEntry>()).size() == 12; });

  // Posters: our own id left out, then one over the count dropped; they alternate round 0.
  PosterMove* posters = page->Posters();
  ASSERT_NE(posters, nullptr);
  std::vector<std::pair<int32_t, float>> placed;
  for (auto& ref : posters->posterLists) {
    auto* poster = ref->GetComponent<AdPoster>();
    placed.push_back({poster->message()->AppID, ref->transform().localPosition().x});
    EXPECT_FLOAT_EQ(ref->transform().localPosition().y, -145);
  }
  // Neighbours are 570 apart and take turns left and right of the first: 0, -570, 570, -1140,
  // 1140.
  EXPECT_EQ(placed, (std::vector<std::pair<int32_t, float>>{{2, 0}, {3, -570}, {4, 570}, {5, -1140}, {6, 1140}}));

  // Apps: six to a row from the grid's origin, our own id takes no cell.
  std::vector<AdItem*> items;
  for (Transform* child : page->moveView->transform().children()) items.push_back(child->gameObject().GetComponent<AdItem>());
  ASSERT_EQ(items.size(), 7u);
  const int32_t expectedIds[] = {2, 3, 4, 5, 6, 7, 8};
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i]->message()->AppID, expectedIds[i]);
    const glm::vec3 at = items[i]->transform().localPosition();
    // The remainder gives the column and the whole division the row. The seventh app, i = 6, lands
    // in column 0 of row 1, so it is 128 below the first.
    EXPECT_FLOAT_EQ(at.x, page->itemOrigin.x + float(i % 6) * 122);
    EXPECT_FLOAT_EQ(at.y, page->itemOrigin.y - float(i / 6) * 128);
    EXPECT_EQ(items[i]->GetComponent<UITexture>()->width, 100);
    // The tappable area has to follow the picture's final size, or taps near the edge would miss.
    EXPECT_EQ(items[i]->GetComponent<UIWidgetCollider>()->size, glm::vec2(100, 100));
    EXPECT_EQ(items[i]->empty.Get(), nullptr) << "the placeholder goes when the picture is in";
  }
  EXPECT_EQ(items[6]->iconName->text, "App 8");
  // Two rows reach below a 16:9 screen (576 high at 1024 wide): the content ends under the last row.
  world.StepSeconds(0.1);
  // Two full rows put the end 265 units below the grid's origin.
  EXPECT_FLOAT_EQ(page->down->transform().localPosition().y, page->itemOrigin.y - 2 * 128 - 10 + 1);

  // Cell 2 holds app 4 and poster 1 holds app 3, so the opened addresses also prove that each
  // entry uses its own message.
  Click(&items[2]->gameObject());
  Click(posters->posterLists[1].Get());
  EXPECT_EQ(world.opened, (std::vector<std::string>{"https://play.store.test/app4", "https://play.store.test/app3"}));

  // Closing frees the page and fetches again, with a fresh random value in the address.
  Press(page->close.Get());
  // The page is gone only after a frame step, so the lookup has to wait for one.
  world.StepFrames(1);
  EXPECT_EQ(world.FindObjectOfType<AdView>(), nullptr);
  // Hits is asked for the bare path, although each request carries a different query. Both
  // conditions are needed, since the count alone could be reached before the new picture is in.
  ASSERT_TRUE(world.StepUntil([&] { return server.Hits("/us4/ad2/AdConfig.json") == 2 && SlidIn(button); }));
  std::vector<std::string> configs;
  for (auto& s : server.Seen())
    if (s.starts_with("/us4/ad2/AdConfig.json")) configs.push_back(s);
  ASSERT_EQ(configs.size(), 2u);
  EXPECT_NE(configs[0], configs[1]);
}

TEST_F(AdButtonTest, RandomModeDrawsPostersAndAppsOfOtherApps) {
  // Six poster candidates (and our own app, which never is one); five apps for the Google
  // store, one without a Google address, one not for random draws.
  const std::string posterFlags = ", \"RandomAdPoster\": true, \"RandomAd\": true";
  std::string items = Items({2, 3, 4, 5, 6, 7, kOwn}, posterFlags);
  // Drops the closing bracket so two more apps can be added to the array. App 8 may be drawn but
  // has no Google address, and app 9 has an address but no flag for random draws.
  items.pop_back();
  items += ", {\"AppID\": 8, \"RandomAd\": true, \"AmazonAdd\": \"https://amazon.store.test/8\"}, " + Item(9) + "]";
  struct Case {
    const char* name;
    int posterNum;
    int googleMaxNum;
    bool shown;
  };
  // The third case asks for 50 apps when only six qualify, so the draw must stop at six instead of
  // repeating or waiting for more.
  const Case cases[] = {
      {"four posters of six, three apps of six", 4, 3, true},
      {"three posters make no carousel", 3, 3, false},
      {"more apps asked for than there are", 5, 50, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.ServeJson("/us4/ad2/AdConfig.json", "{\"Type\": 1, \"PosterNum\": " + std::to_string(c.posterNum) +
                                                   ", \"GoogleMaxNum\": " + std::to_string(c.googleMaxNum) +
                                                   ", \"ADItemMessages\": " + items + "}");
    ServePictures("/us4/ad2/");
    PromoWorld world(server);
    AdButton* button = MakeButton(world);
    // The result is not asserted, because one case expects the button to stay away. The world then
    // settles, so that a late slide-in would still be seen.
    world.StepUntil([&] { return SlidIn(button); }, 120);
    world.Settle();
    EXPECT_EQ(SlidIn(button), c.shown);
    const AdViewStatics& shared = AdView::Shared(world);
    if (!c.shown) {
      EXPECT_EQ(button->posterAppId(), 0);
      // With too few posters the draw leaves nothing behind, so no half-filled list can reach a
      // page.
      EXPECT_TRUE(shared.RandomPosterList.empty());
      continue;
    }
    // These six are the apps that meet every condition; 8, 9 and our own app each fail one.
    const std::set<int32_t> candidates{2, 3, 4, 5, 6, 7};
    const std::set<int32_t> posters(shared.RandomPosterList.begin(), shared.RandomPosterList.end());
    EXPECT_EQ(shared.RandomPosterList.size(), size_t(std::min(c.posterNum, 6)));
    EXPECT_EQ(posters.size(), shared.RandomPosterList.size()) << "no poster twice";
    // std::includes needs sorted ranges, which the sets provide; the drawn lists themselves are in
    // random order.
    EXPECT_TRUE(std::includes(candidates.begin(), candidates.end(), posters.begin(), posters.end()));
    EXPECT_EQ(button->posterAppId(), shared.RandomPosterList.front());
    const std::set<int32_t> apps(shared.RandomList.begin(), shared.RandomList.end());
    // A limit of 3 gives three apps, and a limit of 50 gives the six there are.
    EXPECT_EQ(shared.RandomList.size(), size_t(std::min(c.googleMaxNum, 6)));
    EXPECT_EQ(apps.size(), shared.RandomList.size());
    EXPECT_TRUE(std::includes(candidates.begin(), candidates.end(), apps.begin(), apps.end()))
        << "only apps with a Google address, never our own";
  }
  // Draws with the same seed come out the same.
  server.ServeJson("/us4/ad2/AdConfig.json",
                   "{\"Type\": 1, \"PosterNum\": 4, \"GoogleMaxNum\": 3, \"ADItemMessages\": " + items + "}");
  std::vector<int32_t> first;
  // Each run builds a new world, so the random source starts again from the same seed. The first
  // run records the list and the second is compared with it, order included.
  for (int run = 0; run < 2; ++run) {
    PromoWorld world(server);
    AdButton* button = MakeButton(world);
    ASSERT_TRUE(world.StepUntil([&] { return SlidIn(button); }));
    if (run == 0) first = AdView::Shared(world).RandomPosterList;
    else EXPECT_EQ(AdView::Shared(world).RandomPosterList, first);
  }
}

TEST_F(AdButtonTest, TheButtonStaysAwayWhenAnythingOnTheWayFails) {
  const std::string good = "{\"Type\": 0, \"PosterNum\": 4, \"PosterList\": [2], \"ADItemMessages\": " + Items({2}) + "}";
  struct Case {
    const char* name;
    bool offline;
    Reply config;
    Reply picture;
    int pictureRequests;
  };
  const Reply png{200, MakePicture(PictureFile::Png, 40, 40), "image/png"};
  // The last column is the number of picture requests. It is 0 wherever the chain stops before a
  // poster is chosen, and 1 where the picture itself is at fault, since this picture is not asked
  // for again.
  const Case cases[] = {
      {"no internet", true, {200, good}, png, 0},
      {"configuration missing", false, {404, "gone"}, png, 0},
      {"configuration not JSON", false, {200, "<html>"}, png, 0},
      {"configuration of the wrong shape", false, {200, "{\"PosterList\": \"2\"}"}, png, 0},
      {"no poster at all", false, {200, "{\"Type\": 0, \"ADItemMessages\": " + Items({2}) + "}"}, png, 0},
      {"only our own poster", false, {200, "{\"Type\": 0, \"PosterList\": [1001], \"ADItemMessages\": " + Items({kOwn}) + "}"}, png, 0},
      {"picture missing: asked once", false, {200, good}, {404, "gone"}, 1},
      {"picture that is no picture", false, {200, good}, {200, "<html>oops</html>", "image/png"}, 1},
      {"picture far too large", false, {200, good}, {200, MakePngHeader(50000, 50000), "image/png"}, 1},
      {"picture over the promotion's cap", false, {200, good}, {200, MakePicture(PictureFile::Png, 2100, 8), "image/png"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A server for each case keeps the request counts apart.
    PromoServer local;
    local.Serve("/us4/ad2/AdConfig.json", c.config);
    local.Serve("/us4/ad2/Texture/btn2_en.png", c.picture);
    PromoWorld world(local);
    // Must come before the button is added, since the button looks for the internet when it
    // starts.
    if (c.offline) world.Offline();
    AdButton* button = MakeButton(world);
    // Taken before any frame runs. In the offline case the object is destroyed, so the raw button
    // pointer may not be used afterwards and that branch ends with continue.
    Ref<GameObject> object(&button->gameObject());
    world.StepFrames(2);
    world.Settle(10);
    EXPECT_EQ(local.Hits("/us4/ad2/Texture/btn2_en.png"), c.pictureRequests);
    if (c.offline) {
      EXPECT_EQ(object.Get(), nullptr) << "without internet the button goes for the rest of the scene";
      EXPECT_TRUE(local.Seen().empty());
      continue;
    }
    ASSERT_NE(object.Get(), nullptr);
    EXPECT_FALSE(SlidIn(button));
    // A refused picture must leave the texture empty, and not show a partly read one.
    EXPECT_EQ(Picture(button)->mainTexture, nullptr);
  }
}

TEST_F(AdButtonTest, AFailedFetchFallsBackOnTheLastConfigurationOfTheRun) {
  server.ServeJson("/us4/ad2/AdConfig.json",
                   "{\"Type\": 0, \"PosterNum\": 4, \"PosterList\": [3], \"GoogleList\": [3, 4], \"ADItemMessages\": " +
                       Items({3, 4}) + "}");
  ServePictures("/us4/ad2/");
  PromoWorld world(server);
  AdButton* button = MakeButton(world);
  ASSERT_TRUE(world.StepUntil([&] { return SlidIn(button); }));
  AdView* page = OpenPage(world, button);
  ASSERT_NE(page, nullptr);
  world.StepFrames(2);

  // The fault starts only after one good fetch, so a remembered configuration exists to fall back
  // on.
  server.Fail("/us4/ad2/AdConfig.json");
  Press(page->close.Get());
  // Two hits prove that the second fetch was really tried and failed, and that the button did not
  // just reuse the old answer.
  ASSERT_TRUE(world.StepUntil([&] { return server.Hits("/us4/ad2/AdConfig.json") == 2 && SlidIn(button); }));
  EXPECT_EQ(button->posterAppId(), 3);
  world.StepSeconds(0.4);  // the tap guard
  // Closing destroyed the first page, so the pointer has to be replaced before it is used again.
  page = OpenPage(world, button);
  ASSERT_NE(page, nullptr);
  world.StepSeconds(0.5);
  // Two cells for the Google list of 3 and 4, so the whole configuration was kept and not only the
  // poster.
  EXPECT_EQ(page->moveView->transform().children().size(), 2u) << "the page is built from the last good configuration";
}

TEST_F(AdButtonTest, TapsAreGuardedAndNeedTheInternet) {
  server.ServeJson("/us4/ad2/AdConfig.json",
                   "{\"Type\": 0, \"PosterNum\": 4, \"PosterList\": [3], \"ADItemMessages\": " + Items({3}) + "}");
  ServePictures("/us4/ad2/");
  PromoWorld world(server);
  AdButton* button = MakeButton(world);
  ASSERT_TRUE(world.StepUntil([&] { return SlidIn(button); }));
  // Both clicks fall into the same frame, well inside the guard time.
  Click(button->button.Get());
  Click(button->button.Get());
  world.StepFrames(1);
  EXPECT_EQ(world.FindObjectsOfType<AdView>().size(), 1u) << "a second tap within 0.3 s opens nothing";
  // Removed so that the check further down counts only a page opened by the next tap.
  world.Destroy(&world.FindObjectOfType<AdView>()->gameObject());

  world.Offline();
  // Longer than the 0.3 s guard, so the tap below is refused for want of internet and not by the
  // guard.
  world.StepSeconds(0.35);
  Click(button->button.Get());
  world.StepFrames(1);
  EXPECT_TRUE(world.FindObjectsOfType<AdView>().empty()) << "no internet at the tap: no page";
  world.StepSeconds(0.35);
  // Exactly one handler: the guard takes it off and puts it back, and must not add a second one,
  // which would make one tap count twice.
  EXPECT_EQ(UIEventListener::Get(button->button.Get())->onClick.Count(), 1u) << "the tap comes back after 0.3 s";
}

TEST_F(AdButtonTest, APictureThatKeepsFailingIsAskedForFourTimesAndIgnoresTaps) {
  server.ServeJson("/us4/ad2/AdConfig.json", "{\"Type\": 0, \"PosterNum\": 4, \"PosterList\": [2, 3],"
                                             " \"GoogleList\": [3], \"ADItemMessages\": " + Items({2, 3}) + "}");
  ServePictures("/us4/ad2/");
  // Has to follow ServePictures, which has just set good replies for the same addresses.
  server.Fail("/us4/ad2/Texture/poster3.jpg");
  server.Fail("/us4/ad2/Texture/icon3.png");
  PromoWorld world(server);
  AdButton* button = MakeButton(world);
  ASSERT_TRUE(world.StepUntil([&] { return SlidIn(button); }));
  AdView* page = OpenPage(world, button);
  world.StepSeconds(0.5);
  world.Settle(20);
  // Page pictures are asked for up to four times, unlike the menu button's picture, which gets one
  // attempt.
  EXPECT_EQ(server.Hits("/us4/ad2/Texture/poster3.jpg"), 4);
  EXPECT_EQ(server.Hits("/us4/ad2/Texture/icon3.png"), 4);
  auto* item = page->moveView->transform().children()[0]->gameObject().GetComponent<AdItem>();
  EXPECT_FALSE(item->Loaded());
  EXPECT_NE(item->empty.Get(), nullptr) << "the placeholder stays";
  EXPECT_NE(item->loading.Get(), nullptr);
  Click(&item->gameObject());
  // The handler is also called directly, so an entry without its picture must refuse by itself and
  // not just lack a click handler.
  item->OpenStoreAddress(&item->gameObject());
  EXPECT_TRUE(world.opened.empty());
}

TEST_F(AdButtonTest, TheAppleBuildAsksItsRegionsServerAndShowsOnlyTheGate) {
  struct Case {
    const char* region;
    const char* root;
  };
  // The region is compared with exact case: "CN" leads to the cn1 root, while "cn" and an empty
  // region both lead to us2.
  const Case cases[] = {{"CN", "/cn1/ad2/"}, {"cn", "/us2/ad2/"}, {"", "/us2/ad2/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.region);
    PromoServer local;
    // The Google list names app 5, so using the wrong list would show up as the wrong id below.
    // Only app 4's pictures are served.
    local.ServeJson(std::string(c.root) + "AdConfig.json",
                    "{\"Type\": 0, \"PosterNum\": 4, \"PosterList\": [4], \"AppleList\": [4], \"GoogleList\": [5],"
                    " \"ADItemMessages\": " + Items({4, 5}) + "}");
    for (const char* file : {"Texture/btn4_en.png", "Texture/icon4.png"}) local.ServePng(c.root + std::string(file), 40, 40);
    local.ServeJpeg(c.root + std::string("Texture/poster4.jpg"), 40, 20);
    PromoWorld world(local);
    // Store and region are set before the button exists, because they decide the address of its
    // first request.
    world.Store(ExportType::Apple);
    world.Services().Settings().SetString(PromoServers::kRegionKey, c.region);
    AdButton* button = MakeButton(world);
    ASSERT_TRUE(world.StepUntil([&] { return SlidIn(button); }));
    AdView* page = OpenPage(world, button);
    // Two entries are the one poster and the one app.
    ASSERT_TRUE(world.StepUntil([&] { return Loaded(world.FindObjectsOfType<AdEntry>()).size() == 2; }));
    auto* item = page->moveView->transform().children()[0]->gameObject().GetComponent<AdItem>();
    EXPECT_EQ(item->message()->AppID, 4) << "the Apple list";
    Click(&item->gameObject());
    world.StepFrames(1);
    NumLockView* gate = world.FindObjectOfType<NumLockView>();
    ASSERT_NE(gate, nullptr);
    // The right answer is read from the gate itself, so the test does not depend on which question
    // was drawn.
    GameObject* right = gate->anses[gate->correctIndex].Get();
    Press(right);
    // Leaves time for anything that might follow the press, since checking at once could miss a
    // late opening.
    world.StepSeconds(0.7);
    EXPECT_TRUE(world.opened.empty()) << "passing the gate opens nothing";
  }
}

TEST_F(AdButtonTest, OnlySimplifiedChineseGetsTheChinesePicturesAndNames) {
  struct Case {
    SystemLanguage language;
    const char* picture;
    const char* name;
  };
  // Traditional Chinese counts as a language without its own pictures and gets the English ones,
  // just like Japanese.
  const Case cases[] = {{SystemLanguage::ChineseSimplified, "/us4/ad2/Texture/btn5_cn.png", "应用5"},
                        {SystemLanguage::ChineseTraditional, "/us4/ad2/Texture/btn5_en.png", "App 5"},
                        {SystemLanguage::Japanese, "/us4/ad2/Texture/btn5_en.png", "App 5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    PromoServer local;
    local.ServeJson("/us4/ad2/AdConfig.json", "{\"Type\": 0, \"PosterNum\": 4, \"PosterList\": [5], \"GoogleList\": [5],"
                                              " \"ADItemMessages\": " + Items({5}) + "}");
    // Only the expected picture is served. A request for the other language's file would fail, and
    // the button would never slide in.
    local.ServePng(c.picture, 40, 40);
    PromoWorld world(local);
    world.Language(c.language);
    AdButton* button = MakeButton(world);
    ASSERT_TRUE(world.StepUntil([&] { return SlidIn(button); }));
    AdView* page = OpenPage(world, button);
    world.StepSeconds(0.2);
    ASSERT_EQ(page->moveView->transform().children().size(), 1u);
    auto* item = page->moveView->transform().children()[0]->gameObject().GetComponent<AdItem>();
    // No icon is served here, so the name has to be set without waiting for the picture.
    EXPECT_EQ(item->iconName->text, c.name);
  }
}

TEST_F(AdButtonTest, StoreAddressesMustBeWebLinksToTheStoresHosts) {
  PromoWorld world(server);
  struct Case {
    ExportType store;
    const char* address;
    bool opens;
  };
  // The host must be the store's own or end with it after a dot: "kids.play.store.test" passes,
  // while "play.store.test.evil.test" ends in another host. The store's name in the path does not
  // count, a user part before the host is refused, and only http and https are accepted.
  const Case cases[] = {
      {ExportType::Google, "https://play.store.test/app", true},
      {ExportType::Google, "http://play.store.test/app", true},
      {ExportType::Google, "https://kids.play.store.test/app", true},
      {ExportType::Google, "https://evil.test/play.store.test", false},
      {ExportType::Google, "https://play.store.test.evil.test/app", false},
      {ExportType::Google, "https://user@play.store.test/app", false},
      {ExportType::Google, "market://details?id=x", false},
      {ExportType::Google, "javascript:alert(1)", false},
      {ExportType::Google, "file:///etc/passwd", false},
      {ExportType::Google, "", false},
      {ExportType::Amazon, "https://amazon.store.test/app", true},
      {ExportType::Amazon, "https://play.store.test/app", false},  // another store's host
      {ExportType::HuaWei, "https://huawei.store.test/app", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // Cleared for each case, because the expected count is 0 or 1 for that case alone.
    world.opened.clear();
    world.Store(c.store);
    const std::string address = c.address;
    // Passes the address only in the chosen store's slot and leaves the other two empty.
    PromoServers::OpenApp(world, c.store == ExportType::Google ? address : "",
                          c.store == ExportType::Amazon ? address : "", c.store == ExportType::HuaWei ? address : "");
    EXPECT_EQ(world.opened.size(), c.opens ? 1u : 0u);
  }
}

// The page, laid out for a 1024-wide screen, clips its content below the title bar.
TEST_F(AdButtonTest, ThePageFitsTheScreenAndWideScreensMoveTheCloseButtonAndTheMenuButton) {
  struct Case {
    int width, height;
    float closeX, buttonX;
  };
  // The first two screens, 16:9 and 4:3, keep the designed places. Only the much wider third one
  // moves the buttons, and the menu button goes from -130 to -170.
  const Case cases[] = {{1280, 720, -470, -130}, {1024, 768, -470, -130}, {2400, 1080, -432.3f, -170}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    PromoWorld world(server, c.width, c.height);
    AdButton* button = MakeButton(world);
    // Placed before the first frame, because the component shifts the object from wherever it
    // stands when it starts.
    button->ad->transform().SetLocalPosition({-130, -92, 0});
    world.StepFrames(1);
    EXPECT_NEAR(button->ad->transform().localPosition().x, c.buttonX, 1e-3);
    EXPECT_NEAR(button->ad->transform().localPosition().y, -92, 1e-3);
    auto prefab = world.Assets().Load<Prefab>(AdView::kTemplate);
    ASSERT_NE(prefab, nullptr);
    // The page is built straight from its template, so the layout is checked without a
    // configuration or a tap.
    GameObject* page = world.root->AddChild(*prefab);
    world.StepFrames(2);
    // The screen's height when its width is scaled to 1024: 576 for 1280x720, 768 for 1024x768 and
    // 460.8 for 2400x1080.
    const float h = float(c.height) * 1024.f / float(c.width);
    const glm::vec2 active = world.root->ActiveSize();
    EXPECT_NEAR(page->transform().localScale().x, active.x / 1024.f, 1e-4);
    EXPECT_NEAR(page->transform().localPosition().y, active.y / 2, 1e-3) << "the page hangs from the top edge";
    auto* clip = page->GetComponentInChildren<FixAdView>()->GetComponent<UIPanel>();
    ASSERT_EQ(clip->clipping, UIClipping::Rect);
    // For a height of 576 the centre is -318 and the clip is 516 high. It therefore runs from -60,
    // just below the title bar, to -576 at the bottom of the screen.
    EXPECT_NEAR(clip->clipRange.y, -(h + 60) / 2, 1e-3);
    EXPECT_NEAR(clip->clipRange.w, h - 60, 1e-3);
    EXPECT_NEAR(page->GetComponent<AdView>()->close->transform().localPosition().x, c.closeX, 1e-3);
    EXPECT_EQ(world.CountLines(LogType::Error), 0);
  }
}

// Builds the carousel by hand, without server or page, so its movement depends only on the timer
// and on the calls made here.
TEST(PosterMoveTest, TheCarouselSlidesOnItsTimerAndOnDragsAndWrapsRound) {
  TestWorld world;
  GameObject* parent = world.CreateGameObject("PosterMove");
  auto* move = parent->AddComponent<PosterMove>();
  std::vector<AdPoster*> posters;
  // The same alternating places that the page gives five posters.
  for (float x : {0.f, -570.f, 570.f, -1140.f, 1140.f}) {
    GameObject* p = world.CreateGameObject("Poster", &parent->transform());
    p->transform().SetLocalPosition({x, -145, 0});
    posters.push_back(p->AddComponent<AdPoster>());
    move->posterLists.push_back(Ref<GameObject>(p));
  }
  // Rounds to one decimal, so that small float errors from the slide do not break the exact
  // comparison.
  auto xs = [&] {
    std::vector<float> out;
    for (auto& p : move->posterLists) out.push_back(std::round(p->transform().localPosition().x * 10) / 10);
    return out;
  };
  world.StepSeconds(5.0);
  EXPECT_FALSE(move->isMove) << "the timer waits five seconds";
  world.StepSeconds(0.1);
  EXPECT_TRUE(move->isMove);
  // Long enough for the slide to end and short enough that the timer does not start the next one.
  // The poster at 1140 would reach 1672, so it is placed at -1140 instead.
  world.StepSeconds(1.25);
  EXPECT_FALSE(move->isMove);
  // Everything moved right by 532; the rightmost poster then jumped to the far left.
  EXPECT_EQ(xs(), (std::vector<float>{532, -38, 1102, -608, -1140}));

  // Drags: only a step of more than 20 pixels counts, and not while a slide runs.
  posters[0]->OnPosterDrag(nullptr, {15, 0});
  world.StepFrames(1);
  EXPECT_FALSE(move->isMove);
  // The first drag starts a slide and the second arrives while it runs, so it is dropped. Counting
  // both would move everything by 1064 instead of 532.
  posters[0]->OnPosterDrag(nullptr, {-25, 0});
  posters[1]->OnPosterDrag(nullptr, {-25, 0});
  world.StepSeconds(1.25);
  EXPECT_EQ(xs(), (std::vector<float>{0, -570, 570, -1140, 1102})) << "one slide left; the leftmost wrapped right";

  // Two posters never move, and the carousel stays marked busy.
  GameObject* pair = world.CreateGameObject("Pair");
  auto* two = pair->AddComponent<PosterMove>();
  for (float x : {0.f, -570.f}) {
    GameObject* p = world.CreateGameObject("Poster", &pair->transform());
    p->transform().SetLocalPosition({x, 0, 0});
    two->posterLists.push_back(Ref<GameObject>(p));
  }
  // Asks for a slide directly, with fewer posters than the carousel can wrap.
  two->Slide(-1);
  // Covers the five-second timer and a whole slide, so neither the call nor the timer may have
  // moved anything.
  world.StepSeconds(7);
  EXPECT_TRUE(two->isMove);
  EXPECT_EQ(two->posterLists[1]->transform().localPosition().x, -570);
}

}  // namespace
}  // namespace dino::test
