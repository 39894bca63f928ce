// The shipped gate, leave dialog, information pages and grown-ups' corner, driven through
// real taps on a 1280 x 720 screen and drawn each frame: what a player's parent meets.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/ShippedWorld.h"
#include "core/App.h"
#include "core/MgrLevel.h"
#include "core/MgrPrefab.h"
#include "core/QuitApp.h"
#include "frontend/ConfirmView.h"
#include "frontend/NumLockView.h"
#include "frontend/PageButton.h"
#include "frontend/PrivacyPolicy.h"
#include "frontend/Rate.h"
#include "platform/data/Json.h"
#include "platform/data/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "support/InputInjection.h"
#include "support/UiInjection.h"

namespace dino::test {
namespace {

namespace fs = std::filesystem;

// A white scene with a button of its own in the middle and one in each corner of the
// screen, so a tap that gets through an overlay shows.
class ShippedPagesTest : public ::testing::Test {
 protected:
  // Build runs in the constructor body, after the member initialisers, so the root and the buttons
  // it stores are not reset by the defaults further down. A derived fixture passes another screen
  // size through here.
  explicit ShippedPagesTest(int width = 1280, int height = 720) : world(width, height) { Build(); }
  void Build() {
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color::White();
    // With no layer drawn by this camera the background stays plain white, so ExpectCornersDimmed
    // can read an overlay's mask as a darker pixel.
    camera->cullingMask = LayerMask::Nothing();
    root = world.CreateGameObject("UI Root")->AddComponent<UIRoot>();
    // The corner buttons are centred 40 units in from the edges and are 60 wide, which leaves 10
    // units of bare background at the rim for the pixel check.
    const glm::vec2 half = root->ActiveSize() * 0.5f - glm::vec2(40.f, 40.f);
    // The order is used later: behind[0] is the centre and behind[1] the top right corner.
    for (glm::vec2 at : {glm::vec2(0, 0), half, -half, glm::vec2(half.x, -half.y), glm::vec2(-half.x, half.y)}) {
      GameObject* b = world.CreateGameObject("Behind", &root->transform());
      b->layer = root->gameObject().layer;
      b->transform().SetLocalPosition({at.x, at.y, 0});
      auto* sprite = b->AddComponent<UISprite>();
      sprite->sprite = world.Assets().Load<Sprite>("Textures/UI/answer");
      sprite->width = sprite->height = 60;
      UIEventListener::Get(b)->onClick.Add([this](GameObject*) { ++tapsBehind; });
      behind.push_back(b);
    }
    // Links are recorded instead of opened; returning true reports the opening as done.
    Services().Links().SetOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    world.StepFrames(1);
  }
  PlatformServices& Services() { return *world.GetSystem<PlatformServices>(); }
  void Language(SystemLanguage l) { Services().App().SetLanguageOverride(l); }
  // A failed ASSERT in here ends this helper, not the test that called it. The message copes with
  // a null object.
  void TapOn(GameObject* o) { ASSERT_TRUE(ClickObject(world, o)) << (o ? o->name : "no object"); }
  void TapEverythingBehind() {
    for (GameObject* b : behind) TapOn(b);
  }
  // Puts a copy under the UI root and steps one frame before handing it back. A function that
  // returns a value cannot use ASSERT, so a template that fails to load is recorded as a failure
  // and null is returned, which callers have to check for.
  GameObject* Open(const std::string& name) {
    auto prefab = world.Assets().Load<Prefab>(name);
    EXPECT_NE(prefab, nullptr) << name;
    if (!prefab) return nullptr;
    GameObject* copy = root->AddChild(*prefab);
    world.StepFrames(1);
    return copy;
  }
  // The screen's corners are dimmed: the overlay's mask reaches them.
  void ExpectCornersDimmed() {
    // Samples one pixel in from each corner of what was drawn last, so a frame has to be stepped
    // after an overlay opens. The background is 255 in red; a black mask at half strength gives
    // about 127 and passes, while one at 0.3 gives about 178 and fails.
    RenderDevice* device = world.GetSystem<RenderSystem>()->Device();
    glm::ivec2 size = device->OutputSize();
    for (auto [x, y] : {std::pair{1, 1}, {size.x - 2, 1}, {1, size.y - 2}, {size.x - 2, size.y - 2}}) {
      auto c = device->ReadPixel(x, y);
      ASSERT_TRUE(c);
      EXPECT_LT(c->r, 160) << "not dimmed at " << x << "," << y;
    }
  }

  ShippedWorld world;
  UIRoot* root = nullptr;
  std::vector<GameObject*> behind;
  int tapsBehind = 0;
  std::vector<std::string> opened;
};

TEST_F(ShippedPagesTest, GateAsksTheSumAndPassesOnceWhileTheGameIsStopped) {
  // With the scale at 0, scaled time stands still, so the shake, the delay and the closing below
  // finish only if they run on real time.
  world.time().timeScale = 0;  // as behind the leave dialog
  int passes = 0;
  GameObject* gate = App::GetPrefab()->ShowParentalGate([&] { ++passes; });
  ASSERT_NE(gate, nullptr);
  world.StepFrames(1);
  auto* view = gate->GetComponent<NumLockView>();
  ASSERT_NE(view, nullptr);

  // The template gives the gate all it needs: the sum's labels, three answers with their
  // numbers on them, the question mark beside them, a frame animation that shakes.
  ASSERT_EQ(view->anses.size(), 3u);
  ASSERT_EQ(view->ansNums.size(), 3u);
  ASSERT_TRUE(view->addNum1 && view->addNum2 && view->quePos && view->close);
  EXPECT_EQ(view->addNum1->text, std::to_string(view->a()));
  EXPECT_EQ(view->addNum2->text, std::to_string(view->b()));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(view->anses[i] && view->ansNums[i]) << i;
    EXPECT_TRUE(view->ansNums[i]->transform().IsChildOf(&view->anses[i]->transform())) << "the number rides its button";
    EXPECT_EQ(view->ansNums[i]->text, std::to_string(view->answers()[i]));
    EXPECT_EQ(view->anses[i]->transform().parent(), view->quePos->transform().parent())
        << "the answer flies to the question mark's local position, so both share a parent";
  }
  ASSERT_NE(view->animator.Get(), nullptr);
  ASSERT_NE(view->animator->animation->Find("Shake"), nullptr);
  ExpectCornersDimmed();
  TapEverythingBehind();
  EXPECT_EQ(tapsBehind, 0) << "the gate's mask takes every tap behind it";

  // A wrong answer shakes the panel on real time and settles it back.
  const int wrong = (view->correctIndex + 1) % 3;
  // correctIndex + 1 modulo 3 is some other answer: 0 gives 1, 2 gives 0. The rest position is
  // taken before the tap, because the shake moves the gate itself and must bring it back to
  // exactly this value.
  const glm::vec3 rest = gate->transform().localPosition();
  TapOn(view->anses[wrong].Get());
  EXPECT_TRUE(view->animator->IsInState("Shake"));
  EXPECT_NE(gate->transform().localPosition().x, rest.x) << "shaking";
  world.StepSeconds(0.5);
  EXPECT_TRUE(view->animator->IsInState("Idle"));
  EXPECT_EQ(gate->transform().localPosition(), rest);
  EXPECT_EQ(passes, 0);

  // The right one, tapped twice: one pass after half a second, the gate gone after 0.6 s.
  GameObject* right = view->anses[view->correctIndex].Get();
  TapOn(right);
  TapOn(right);
  // Checks sit on both sides of the half second: nothing at 0.35 s, one pass at 0.55 s, and at
  // 0.75 s the gate is gone with the count still 1, so the second tap has not queued a pass of its
  // own.
  world.StepSeconds(0.35);
  EXPECT_EQ(passes, 0);
  world.StepSeconds(0.2);
  EXPECT_EQ(passes, 1);
  world.StepSeconds(0.2);
  EXPECT_EQ(world.FindObjectOfType<NumLockView>(), nullptr);
  EXPECT_EQ(passes, 1);
}

TEST_F(ShippedPagesTest, GateGreetsInTheLanguageAndItsCloseButtonCloses) {
  struct Case {
    SystemLanguage language;
    const char* shown;
  };
  // shown is the name of the greeting's object in the template, so renaming one of the four
  // objects fails here. Korean has no greeting of its own and falls back to the English one, which
  // is why five cases collect four different texts.
  const Case cases[] = {{SystemLanguage::English, "HiEn"},
                        {SystemLanguage::ChineseSimplified, "HiCn"},
                        {SystemLanguage::ChineseTraditional, "HiCnTr"},
                        {SystemLanguage::Japanese, "HiJa"},
                        {SystemLanguage::Korean, "HiEn"}};
  std::set<std::string> texts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Language(c.language);
    int closes = 0;
    GameObject* gate = App::GetPrefab()->ShowParentalGate([] {}, [&] { ++closes; });
    ASSERT_NE(gate, nullptr);
    world.StepFrames(1);
    auto* view = gate->GetComponent<NumLockView>();
    for (GameObject* g : {view->hiEn.Get(), view->hiCn.Get(), view->hiCnTr.Get(), view->hiJa.Get()}) {
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->activeSelf(), g->name == c.shown) << g->name;
      if (g->name == c.shown) texts.insert(g->GetComponent<UILabel>()->text);
    }
    TapOn(view->close.Get());
    world.StepFrames(1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(world.FindObjectOfType<NumLockView>(), nullptr);
  }
  EXPECT_EQ(texts.size(), 4u) << "four different greetings";
}

TEST_F(ShippedPagesTest, LeaveDialogStopsTheGameTakesEveryTapBehindItAndEitherButtonRestartsIt) {
  auto* back = world.CreateGameObject("QuitApp")->AddComponent<QuitApp>();
  back->backType = BackType::EXP;
  back->LevelName = "title";
  std::vector<std::string> requests;
  // Load requests are collected by name, which lets the test tell a cancel, with none, from a
  // leave, with exactly one.
  App::GetLevel()->AddLoadRequestedListener([&](const std::string& n) { requests.push_back(n); });

  PressBack(world);
  world.StepFrames(1);
  auto* dialog = world.FindObjectOfType<ConfirmView>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(world.time().timeScale, 0);
  std::set<std::string> texts;
  // No language is set in this test, and English is the label expected to show; the texts are read
  // from the hidden ones as well.
  for (GameObject* t : {dialog->chinese.Get(), dialog->chineseTr.Get(), dialog->japanese.Get(), dialog->english.Get()}) {
    ASSERT_NE(t, nullptr);
    texts.insert(t->GetComponent<UILabel>()->text);
    EXPECT_EQ(t->activeSelf(), t == dialog->english.Get());
  }
  EXPECT_EQ(texts.size(), 4u) << "the question in four languages";
  ExpectCornersDimmed();
  TapEverythingBehind();
  EXPECT_EQ(tapsBehind, 0);
  EXPECT_EQ(world.time().timeScale, 0);

  TapOn(dialog->closeButton.Get());
  world.StepFrames(1);
  EXPECT_EQ(world.FindObjectOfType<ConfirmView>(), nullptr);
  EXPECT_EQ(world.time().timeScale, 1) << "cancel plays on";
  EXPECT_TRUE(requests.empty());

  world.StepFrames(2);
  PressBack(world);
  world.StepFrames(1);
  dialog = world.FindObjectOfType<ConfirmView>();
  ASSERT_NE(dialog, nullptr);
  TapOn(dialog->trueButton.Get());
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_EQ(requests, std::vector<std::string>{"title"});
}

TEST_F(ShippedPagesTest, InformationPagesReadInTheirLanguageCloseOnTheMaskOrTheCrossButNotOnTheSheet) {
  struct Case {
    const char* page;
    bool link;
    bool chinese;
  };
  const Case cases[] = {{"privacy_english", true, false},
                        {"privacy_chinese", true, true},
                        {"contactus_en", false, false},
                        {"contactus_cn", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    GameObject* page = PageButton::OpenPage(world, c.page);
    ASSERT_NE(page, nullptr);
    world.StepFrames(1);
    auto* policy = page->GetComponent<PrivacyPolicy>();
    ASSERT_NE(policy, nullptr);
    ASSERT_TRUE(policy->closeButton && policy->mask);
    GameObject* body = page->transform().Find("Body") ? &page->transform().Find("Body")->gameObject() : nullptr;
    ASSERT_NE(body, nullptr);
    const std::string& text = body->GetComponent<UILabel>()->text;
    // UTF-8 lead bytes of the common Chinese characters, U+4E00 to U+9FFF, run from 0xE4 to 0xE9,
    // and continuation bytes stay below 0xC0. A curly quote such as U+2019 starts with 0xE2 and
    // does not count. The cast is needed where char is signed, as such bytes would be negative
    // there.
    const bool hasCjk = std::any_of(text.begin(), text.end(), [](char ch) { return uint8_t(ch) >= 0xE4; });
    EXPECT_EQ(hasCjk, c.chinese);
    ExpectCornersDimmed();

    TapOn(body);  // reading: a tap on the text keeps the page
    EXPECT_TRUE(page->IsAlive() && !page->IsDestroying());
    EXPECT_EQ(policy->urlButton.Get() != nullptr, c.link);
    if (c.link) {
      EXPECT_TRUE(Services().Links().Policy().Check(policy->url, LinkSource::Builtin).allowed) << policy->url;
      EXPECT_TRUE(policy->url.starts_with("https://"));
      TapOn(policy->urlButton.Get());
      TapOn(policy->urlButton.Get());
      EXPECT_EQ(opened, std::vector<std::string>{policy->url}) << "one opening for a double tap";
      // opened lives as long as the fixture, so it is emptied for the next page's comparison.
      opened.clear();
    }
    // The order matters: the centre tap must leave the page standing, for the corner tap then
    // lands on the mask and closes it. If the first tap closed the page, the second could reach a
    // button and be counted.
    TapOn(behind[0]);  // under the sheet
    TapOn(behind[1]);  // under the mask, which closes the page
    world.StepFrames(1);
    EXPECT_EQ(tapsBehind, 0);
    EXPECT_EQ(world.FindObjectOfType<PrivacyPolicy>(), nullptr) << "a tap on the mask closes the page";

    page = PageButton::OpenPage(world, c.page);
    world.StepFrames(1);
    TapOn(page->GetComponent<PrivacyPolicy>()->closeButton.Get());
    world.StepFrames(1);
    EXPECT_EQ(world.FindObjectOfType<PrivacyPolicy>(), nullptr);
  }
}

TEST_F(ShippedPagesTest, CornerButtonsOpenThePagesAndTheStoreOfTheLanguage) {
  struct Case {
    SystemLanguage language;
    const char* privacy;
    const char* contact;
  };
  const Case cases[] = {{SystemLanguage::English, "privacy_english", "contactus_en"},
                        {SystemLanguage::ChineseSimplified, "privacy_chinese", "contactus_cn"},
                        {SystemLanguage::Japanese, "privacy_english", "contactus_en"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.privacy);
    Language(c.language);
    // The title puts them in one object at the UI's top right corner.
    GameObject* corner = world.CreateGameObject("Corner", &root->transform());
    corner->layer = root->gameObject().layer;
    const glm::vec2 size = root->ActiveSize();
    corner->transform().SetLocalPosition({size.x / 2, size.y / 2, 0});
    for (const char* name : {"Prefabs/UI/Rate", "Prefabs/UI/PrivacyButton", "Prefabs/UI/ContactUs"}) {
      auto prefab = world.Assets().Load<Prefab>(name);
      ASSERT_NE(prefab, nullptr) << name;
      UIRoot::AddChildTo(*corner, *prefab);
    }
    world.StepFrames(1);
    auto* privacy = world.FindObjectOfType<PrivacyButton>();
    auto* contact = world.FindObjectOfType<ContactUs>();
    auto* rate = world.FindObjectOfType<Rate>();
    ASSERT_TRUE(privacy && contact && rate);
    // On screen, side by side, none covering another.
    std::vector<float> xs;
    // Listed in the order expected from left to right, so the differences of neighbouring xs below
    // must be positive and at least 90 units. Positions are brought into the root's local space
    // because size is measured there, and centres stay more than 40 units inside the edges.
    for (GameObject* button : {rate->OK.Get(), privacy->oK.Get(), contact->oK.Get()}) {
      glm::vec3 p = root->transform().InverseTransformPoint(button->transform().position());
      EXPECT_LT(std::abs(p.x), size.x / 2 - 40) << button->name;
      EXPECT_LT(std::abs(p.y), size.y / 2 - 40) << button->name;
      xs.push_back(p.x);
    }
    EXPECT_GE(xs[1] - xs[0], 90);
    EXPECT_GE(xs[2] - xs[1], 90);

    GameObject* shownPrivacy = c.language == SystemLanguage::ChineseSimplified ? privacy->chinese.Get() : privacy->english.Get();
    EXPECT_TRUE(shownPrivacy->activeInHierarchy());
    TapOn(shownPrivacy);
    ASSERT_NE(world.Find("UI Root/" + std::string(c.privacy) + "(Clone)"), nullptr) << "the privacy page opened";
    // Both kinds of page carry PrivacyPolicy, so the first has to go before the contact page is
    // looked up the same way.
    world.Destroy(&world.FindObjectOfType<PrivacyPolicy>()->gameObject());
    world.StepSeconds(0.6);
    TapOn(contact->button.Get());
    ASSERT_NE(world.Find("UI Root/" + std::string(c.contact) + "(Clone)"), nullptr) << "the contact page opened";
    world.Destroy(&world.FindObjectOfType<PrivacyPolicy>()->gameObject());
    world.StepFrames(1);
    TapOn(rate->OK.Get());
    EXPECT_EQ(opened, std::vector<std::string>{App::GetInstance()->rateUrlGoogle});
    opened.clear();
    // The buttons are found by type, so this set has to be gone before the next row builds its
    // own.
    world.Destroy(corner);
    world.StepFrames(1);
  }
}

TEST_F(ShippedPagesTest, RatingPromptWakesAfterASecondAndKeepsTheAnswer) {
  SettingsStore& settings = Services().Settings();
  // The stored counter decides whether the prompt shows, so it is set before the template is
  // opened.
  settings.SetInt(CenterRate::kCounterKey, 3);  // the 4th visit after install
  GameObject* prompt = Open("Prefabs/UI/CenterRate");
  ASSERT_NE(prompt, nullptr);
  auto* rate = prompt->GetComponent<CenterRate>();
  ASSERT_TRUE(rate->shown());
  EXPECT_TRUE(rate->all->activeInHierarchy());
  ASSERT_EQ(rate->platforms.size(), 3u);
  EXPECT_TRUE(rate->platforms[0]->activeSelf()) << "the Google store's badge";
  EXPECT_FALSE(rate->platforms[1]->activeSelf());
  EXPECT_FALSE(rate->platforms[2]->activeSelf());
  for (auto& t : rate->english) EXPECT_TRUE(t->activeInHierarchy()) << t->name;
  for (auto& t : rate->chinese) EXPECT_FALSE(t->activeInHierarchy()) << t->name;
  ExpectCornersDimmed();

  TapOn(rate->oK.Get());
  EXPECT_TRUE(opened.empty()) << "asleep for its first second";
  world.StepSeconds(1.0);
  TapEverythingBehind();
  EXPECT_EQ(tapsBehind, 0);
  TapOn(rate->oK.Get());
  EXPECT_EQ(opened, std::vector<std::string>{App::GetInstance()->rateUrlGoogle});
  world.StepFrames(1);
  EXPECT_EQ(world.FindObjectOfType<CenterRate>(), nullptr);
  // The answer is kept as a counter value, and with that value stored the next opening still
  // creates the object but shows nothing.
  EXPECT_EQ(settings.GetInt(CenterRate::kCounterKey), CenterRate::kAfterAnswer);

  // The next visit shows nothing.
  prompt = Open("Prefabs/UI/CenterRate");
  EXPECT_FALSE(prompt->GetComponent<CenterRate>()->shown());
  EXPECT_FALSE(prompt->GetComponent<CenterRate>()->all->activeSelf());
}

// Wide and narrow screens: every overlay's mask still reaches every corner.
class ShippedPagesOnScreensTest : public ShippedPagesTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  // GetParam is static and is ready before the fixture is built, so the screen size can go to the
  // base constructor even though WithParamInterface is constructed after it.
  ShippedPagesOnScreensTest() : ShippedPagesTest(GetParam().first, GetParam().second) {}
};

TEST_P(ShippedPagesOnScreensTest, EveryOverlayCoversTheScreen) {
  SettingsStore& settings = Services().Settings();
  for (const char* name : {"Lock/NumLockView", "Confirm/ConfirmView", "privacy_english", "privacy_chinese",
                           "contactus_en", "contactus_cn", "Prefabs/UI/CenterRate"}) {
    SCOPED_TRACE(name);
    // Without a counter that is due, the rating prompt would stay hidden and have no mask to
    // check.
    settings.SetInt(CenterRate::kCounterKey, 5);
    GameObject* overlay = Open(name);
    ASSERT_NE(overlay, nullptr);
    world.StepFrames(1);
    ExpectCornersDimmed();
    // Removed and stepped, so a mask left from this overlay cannot darken the corners for the next
    // one.
    world.Destroy(overlay);
    world.StepFrames(1);
  }
}

// Ratios of 4:3 and 21:9, on either side of the 16:9 that the other tests use.
INSTANTIATE_TEST_SUITE_P(Screens, ShippedPagesOnScreensTest,
                         ::testing::Values(std::pair{960, 720}, std::pair{2520, 1080}));

// Every character of every shipped text has a glyph in the main face or the CJK fallback:
// a missing one would show as a box.
TEST(ShippedTextsTest, EveryCharacterHasAGlyph) {
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* main = TTF_OpenFont(Font::kDefaultPath, 20);
  TTF_Font* fallback = TTF_OpenFont(Font::kDefaultFallbackPath, 20);
  ASSERT_TRUE(main && fallback) << TTF_GetError();
  std::vector<std::pair<std::string, std::string>> texts;  // (file, text)
  // A std::function, because the lambda calls itself through the captured name. It gathers the
  // text of UILabel objects at any depth, and goes on into the children of such an object as well.
  std::function<void(const Json&, const std::string&)> collect = [&](const Json& j, const std::string& file) {
    if (j.is_object()) {
      if (j.value("type", "") == "UILabel" && j.contains("text") && j["text"].is_string())
        texts.push_back({file, j["text"].get<std::string>()});
      for (auto& [key, value] : j.items()) collect(value, file);
    } else if (j.is_array()) {
      for (const Json& v : j) collect(v, file);
    }
  };
  for (const char* dir : {"Resources", "Scenes"}) {
    for (auto& entry : fs::recursive_directory_iterator(fs::path(DINO_ASSET_DIR) / dir)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      std::stringstream s;
      s << in.rdbuf();
      // A file that does not parse adds no texts.
      if (auto json = ParseJson(s.str())) collect(*json, entry.path().filename().string());
    }
  }
  // Guards against an empty scan, which would pass the loop below without checking a character.
  ASSERT_GT(texts.size(), 20u);
  for (const auto& [file, text] : texts) {
    std::u32string chars;
    for (size_t i = 0; i < text.size();) {
      unsigned char b = text[i];
      // Decodes UTF-8 by hand. The lead byte gives the length n, and the mask keeps its payload:
      // 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. For E4 B8 AD, n is 3, 0xE4 & 0x0F is 4, then c
      // becomes 0x138, then 0x4E2D. The bound on i + k stops at the end of a text cut short in the
      // middle of a character.
      int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
      for (int k = 1; k < n && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
      i += n;
      if (c != '\n') chars.push_back(c);
    }
    for (char32_t c : chars)
      EXPECT_TRUE(TTF_GlyphIsProvided32(main, c) || TTF_GlyphIsProvided32(fallback, c))
          << file << ": no glyph for U+" << std::hex << uint32_t(c) << " in \"" << text << "\"";
  }
  // Fonts are closed before TTF_Quit, which shuts down the library they belong to.
  TTF_CloseFont(main);
  TTF_CloseFont(fallback);
  TTF_Quit();
}

}  // namespace
}  // namespace dino::test
