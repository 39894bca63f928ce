/*
 * Loads menu scenes with the shipped settings and with a test server, and checks when promotion
 * content appears. The first test expects no network request and no button; the second serves
 * configurations and pictures, then goes from the title's button to the page and on to the top
 * panel. The drawn result is checked by reading rows of pixels for the test pictures' colours,
 * which needs a world with a render device. Loading and sliding take time, so each pixel check
 * follows a wait for the objects and some more seconds or parts of one.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "frontend/AdButton.h"
#include "frontend/AdEntry.h"
#include "frontend/AdItem.h"
#include "frontend/AdPoster.h"
#include "frontend/AdView.h"
#include "frontend/AiAdIcon.h"
#include "frontend/AiAdPanel.h"
#include "frontend/MenuTestKit.h"
#include "frontend/PromoTestKit.h"
#include "platform/assets/SceneManager.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/UITweener.h"

namespace dino::test {
namespace {

// True when the button's tween is switched on and runs forwards. It says nothing about how far the
// button has come, so a check of the picture has to wait longer.
bool SlidIn(AdButton* button) {
  TweenPosition* t = button->tween.Get();
  return t && t->enabled() && t->direction() > 0;
}

// Screenshots for a person to look at, when DINO_PROMO_SHOTS names a folder.
void Shot(World& world, const char* name) {
  if (const char* folder = std::getenv("DINO_PROMO_SHOTS"))
    world.GetSystem<RenderSystem>()->SaveScreenshot(std::string(folder) + "/" + name + ".png");
}

// Whether a row of the screen (counted from the top) shows the test pictures' red and blue.
bool RowShowsTestPicture(World& world, int rowFromTop) {
  // The device is used without a check, so the world must have been made with one.
  RenderDevice* device = world.GetSystem<RenderSystem>()->Device();
  // ReadPixel counts rows from the bottom, so the row is turned round: on a screen 720 high, row
  // 61 from the top is read at 720 - 1 - 61 = 658.
  const glm::ivec2 size = device->OutputSize();
  bool red = false, blue = false;
  for (int x = 0; x < size.x; x += 4)
    if (auto c = device->ReadPixel(x, size.y - 1 - rowFromTop)) {
      // The thresholds leave room for colours that scaling or JPEG compression has shifted a
      // little. Both colours must be found in the same row, so one red or blue element of the menu
      // isn't enough.
      red = red || (c->r > 200 && c->g < 60 && c->b < 60);
      blue = blue || (c->b > 200 && c->r < 60 && c->g < 60);
    }
  return red && blue;
}

// With the shipped server table (placeholders), the menus never ask the network for anything
// and look as they always did: the button just never comes.
TEST(PromoMenusTest, TheShippedMenusHoldTheButtonAndAskNothingOfPlaceholderServers) {
  for (const char* scene : {"title", "choosecar", "choosescene"}) {
    SCOPED_TRACE(scene);
    // Each scene gets a world of its own, so requests and log lines from one can't count for the
    // next.
    TestWorld world(ShippedMenuOptions());
    auto op = world.Scenes().LoadSceneAsync(scene);
    world.StepSeconds(2.0);
    ASSERT_TRUE(op->isDone && op->error.empty()) << op->error;
    auto buttons = world.FindObjectsOfType<AdButton>();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_FALSE(SlidIn(buttons[0]));
    auto& http = world.GetSystem<PlatformServices>()->Http();
    // This sees only requests that wait or run at this moment; the log line below shows that the
    // promotion stopped for lack of a server.
    EXPECT_EQ(http.PendingCount() + http.ActiveCount(), 0u);
    EXPECT_TRUE(world.HasLine(LogType::Info, "promotion: no server set up"));
    // The message is evaluated only when the check fails, so the first line is read only when
    // there is one.
    EXPECT_EQ(world.CountLines(LogType::Warning), 0) << world.LinesOf(LogType::Warning)[0];
    EXPECT_EQ(world.CountLines(LogType::Error), 0) << world.LinesOf(LogType::Error)[0];
  }
}

// The shipped button, page and panel templates, drawn from test data on the title screen.
TEST(PromoMenusTest, TheTitleShowsTheButtonThePageAndThePanelFromServedData) {
  PromoServer server;
  std::string items;
  // The eight items, 2 to 9, fill the whole icon list, and the first five of them are the posters
  // too.
  for (int id = 2; id <= 9; ++id) {
    const std::string n = std::to_string(id);
    items += std::string(items.empty() ? "" : ", ") + "{\"AppID\": " + n + ", \"GoogleAdd\": \"https://play.store.test/" +
             n + "\", \"TitleButtonTexNameEn\": \"btn\", \"BigAdTexName\": \"poster\", \"IconAdTexName\": \"icon\"," +
             " \"IconEnglishName\": \"Dino App " + n + "\"}";
  }
  server.ServeJson("/us4/ad2/AdConfig.json", "{\"Type\": 0, \"PosterNum\": 5, \"PosterList\": [2, 3, 4, 5, 6],"
                                             " \"GoogleList\": [2, 3, 4, 5, 6, 7, 8, 9], \"ADItemMessages\": [" + items + "]}");
  server.ServePng("/us4/ad2/Texture/btn.png", 260, 180);
  server.ServeJpeg("/us4/ad2/Texture/poster.jpg", 556, 268);
  server.ServePng("/us4/ad2/Texture/icon.png", 100, 100);
  // The third icon names a picture that the server doesn't have, so the panel has to show the
  // other two in spite of it.
  server.ServeJson("/us4/adtop/AdTopConfig.json",
                   "{\"MaxNum\": 3, \"BGColor\": {\"r\": 255, \"g\": 240, \"b\": 170, \"a\": 255}, \"_GeneralMode\": true,"
                   " \"_GeneralAdType\": 1, \"_GeneralFixedAdList\": [2, 3, 4], \"ADUnitMessages\": ["
                   "{\"AppID\": 2, \"iconName\": \"top\"}, {\"AppID\": 3, \"iconName\": \"top\"}, {\"AppID\": 4, \"iconName\": \"missing\"}]}");
  server.ServePng("/us4/adtop/Texture/top.png", 82, 82);

  // The rows checked below are counted on this 720 pixel high screen and must be worked out again
  // if its size or the layout changes.
  PromoWorld world(server, 1280, 720, true);
  auto op = world.Scenes().LoadSceneAsync("title");
  world.StepFrames(1);
  ASSERT_TRUE(op->isDone && op->error.empty()) << op->error;
  // Out of the rating prompt's way: it comes only on some visits.
  if (GameObject* prompt = FindAny(world, "UI Root/CenterRate")) world.Destroy(prompt);
  AdButton* button = world.FindObjectOfType<AdButton>();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(world.StepUntil([&] { return SlidIn(button); }));
  world.StepSeconds(3);
  Shot(world, "title_with_button");
  EXPECT_TRUE(RowShowsTestPicture(world, 290)) << "the button's picture at the right, below the parents' corner";

  Click(button->button.Get());
  // Five posters and eight icons make 13 entries. An item in both lists gets one entry in each.
  ASSERT_TRUE(world.StepUntil([&] {
    auto entries = world.FindObjectsOfType<AdEntry>();
    return entries.size() == 13 && std::all_of(entries.begin(), entries.end(), [](AdEntry* e) { return e->Loaded(); });
  }));
  world.StepSeconds(0.5);
  Shot(world, "page");
  EXPECT_TRUE(RowShowsTestPicture(world, 256)) << "the posters under the title bar";
  EXPECT_TRUE(RowShowsTestPicture(world, 506)) << "the first row of icons";

  // The page is taken away first so that its pictures can't stand in for the panel's in the next
  // pixel check.
  world.Destroy(&world.FindObjectOfType<AdView>()->gameObject());
  auto prefab = world.Assets().Load<Prefab>("Ad/AiAdPanel");
  ASSERT_NE(prefab, nullptr);
  UIRoot* root = UIRoot::Find(world);
  AiAdPanel* panel = root->AddChild(*prefab)->GetComponent<AiAdPanel>();
  // Only the first two icons are waited for, because the third has no picture to load.
  ASSERT_TRUE(world.StepUntil([&] { return panel->icons[0]->Loaded() && panel->icons[1]->Loaded(); }));
  world.StepSeconds(1);
  Shot(world, "title_with_top_panel");
  EXPECT_TRUE(RowShowsTestPicture(world, 61)) << "the top panel's icons hang from the top edge";
  // This covers the whole run, so the missing icon must not be logged as an error either.
  EXPECT_EQ(world.CountLines(LogType::Error), 0) << world.LinesOf(LogType::Error)[0];
}

}  // namespace
}  // namespace dino::test
