/*
 * Clicks through the menu pages that lead out of the game or stop it: privacy button and policy,
 * confirm dialog, rating prompt and rate button. The fixture replaces the link opener with one
 * that notes the addresses in opened, so a test sees what would have been opened. With the export
 * type set to Apple, a click on a link first brings up the parental gate, and PassGate answers it
 * before the address may appear. Double taps are told apart by time, so the tests step the world
 * between clicks that should both count.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/App.h"
#include "core/MgrLevel.h"
#include "frontend/ConfirmView.h"
#include "frontend/NumLockView.h"
#include "frontend/PageButton.h"
#include "frontend/PrivacyPolicy.h"
#include "frontend/Rate.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIRoot.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

class PagesTest : public ::testing::Test {
 protected:
  PagesTest() {
    root = world.CreateGameObject("UI Root")->AddComponent<UIRoot>();
    // Returning true tells the caller that the link was opened; nothing leaves the test.
    Services().Links().SetOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    app = App::GetInstance();
    app->rateUrlGoogle = "https://store.example/rate";
    app->rateUrlApple = "https://apps.example/rate";
  }
  PlatformServices& Services() { return *world.GetSystem<PlatformServices>(); }
  void Language(SystemLanguage l) { Services().App().SetLanguageOverride(l); }
  void Click(GameObject* o) { UIEventListener::Get(o)->onClick.Raise(o); }
  int Pages(const std::string& prefix) {
    int n = 0;
    // Pages hang directly under the UI root. Comparing only the start of the name still matches if
    // something is added behind it.
    for (auto* c : root->transform().children()) n += c->gameObject().name.starts_with(prefix);
    return n;
  }
  NumLockView* Gate() { return world.FindObjectOfType<NumLockView>(); }
  void PassGate() {
    // The gate sets up its handlers when it starts, so this frame must pass before the press. The
    // 0.7 s afterwards cover both the delayed pass and the gate's removal.
    world.StepFrames(1);
    NumLockView* gate = Gate();
    ASSERT_NE(gate, nullptr);
    GameObject* right = gate->anses[gate->correctIndex].Get();
    UIEventListener::Get(right)->onPress.Raise(right, true);
    UIEventListener::Get(right)->onPress.Raise(right, false);
    world.StepSeconds(0.7);
  }
  PrivacyButton* AddPrivacyButton() {
    GameObject* b = world.CreateGameObject("Privacy");
    auto* button = b->AddComponent<PrivacyButton>();
    button->chinese = Ref<GameObject>(world.CreateGameObject("Cn", &b->transform()));
    button->english = Ref<GameObject>(world.CreateGameObject("En", &b->transform()));
    button->center = button->english;
    button->oK = Ref<GameObject>(b);
    return button;
  }
  // Each call stands for one visit: the frame at its end lets the prompt start, and shown() can
  // then be asked.
  CenterRate* StartPrompt() {
    GameObject* o = world.CreateGameObject("CenterRate");
    auto* prompt = o->AddComponent<CenterRate>();
    prompt->all = Ref<GameObject>(world.CreateGameObject("All", &o->transform()));
    prompt->oK = Ref<GameObject>(world.CreateGameObject("OK", &prompt->all->transform()));
    prompt->late = Ref<GameObject>(world.CreateGameObject("Late", &prompt->all->transform()));
    world.StepFrames(1);
    return prompt;
  }

  TestWorld world;
  UIRoot* root = nullptr;
  App* app = nullptr;
  std::vector<std::string> opened;
};

TEST_F(PagesTest, PrivacyButtonGuardsDoubleTapsAndOpensThePageOfTheLanguage) {
  // Japanese has no page of its own here, so the English text and page are expected.
  Language(SystemLanguage::Japanese);
  PrivacyButton* button = AddPrivacyButton();
  world.StepFrames(1);
  EXPECT_TRUE(button->english->activeSelf());
  EXPECT_FALSE(button->chinese->activeSelf());
  Click(button->english.Get());
  world.StepSeconds(0.1);
  Click(button->english.Get());
  EXPECT_EQ(Pages("privacy_english"), 1) << "0.1 s apart: one page";
  // Together with the 0.1 s before, this click comes 0.3 s after the first. The page from the
  // first click is still open and stays, so the count goes to 2.
  world.StepSeconds(0.2);
  Click(button->english.Get());
  EXPECT_EQ(Pages("privacy_english"), 2) << "0.3 s apart: two";
  EXPECT_EQ(Pages("privacy_chinese"), 0);
}

TEST_F(PagesTest, PrivacyLinkOpensOnClickOnceAndOnAppleOnlyThroughTheGate) {
  GameObject* page = PageButton::OpenPage(world, "privacy_english");
  ASSERT_NE(page, nullptr);
  world.StepFrames(1);
  auto* policy = page->GetComponent<PrivacyPolicy>();
  // Only a click may open the link. A press alone is also how a finger begins that just rests on
  // the button.
  UIEventListener::Get(policy->urlButton.Get())->onPress.Raise(policy->urlButton.Get(), true);
  EXPECT_TRUE(opened.empty()) << "a resting finger opens nothing";
  Click(policy->urlButton.Get());
  Click(policy->urlButton.Get());
  EXPECT_EQ(opened.size(), 1u);

  // The policy page is already open when the type changes, so it has to look at the type on each
  // click and not once at its start.
  app->exportType = ExportType::Apple;
  // This wait gets past the double-tap guard; otherwise the next click could be dropped and the
  // gate would not be what kept the count at 1.
  world.StepSeconds(0.6);
  Click(policy->urlButton.Get());
  EXPECT_EQ(opened.size(), 1u) << "the gate first";
  PassGate();
  EXPECT_EQ(opened.size(), 2u);
  Click(policy->closeButton.Get());
  world.StepFrames(2);
  EXPECT_EQ(Pages("privacy_english"), 0);
}

TEST_F(PagesTest, ConfirmViewStopsTimeAndEveryWayOutRestartsIt) {
  Language(SystemLanguage::Japanese);
  // Time stops when the dialog starts, so the frame inside open is needed before the time scale is
  // checked.
  auto open = [&] {
    GameObject* page = PageButton::OpenPage(world, "Confirm/ConfirmView");
    world.StepFrames(1);
    return page->GetComponent<ConfirmView>();
  };
  ConfirmView* view = open();
  EXPECT_TRUE(view->japanese->activeSelf());
  EXPECT_FALSE(view->english->activeSelf());
  EXPECT_EQ(world.time().timeScale, 0.f);
  Click(view->closeButton.Get());
  EXPECT_EQ(world.time().timeScale, 1.f);

  view = open();
  // No button is pressed here, so time has to be restarted by the dialog's own removal. Otherwise
  // the game would stay frozen with no dialog left to close.
  world.Destroy(&view->gameObject());  // taken away by something else
  world.StepFrames(1);
  EXPECT_EQ(world.time().timeScale, 1.f);

  view = open();
  view->SetBackLevelName("level_b");
  std::vector<std::string> requests;
  App::GetLevel()->AddLoadRequestedListener([&](const std::string& n) { requests.push_back(n); });
  // The confirming button must do both: let time run again and ask for the level named above.
  Click(view->trueButton.Get());
  EXPECT_EQ(world.time().timeScale, 1.f);
  EXPECT_EQ(requests, std::vector<std::string>{"level_b"});
}

TEST_F(PagesTest, CenterRateComesOnTheFourthVisitAndElevenAfterAnAnswer) {
  std::vector<int> shownAt;
  for (int visit = 1; visit <= 4; ++visit) {
    CenterRate* prompt = StartPrompt();
    if (prompt->shown()) shownAt.push_back(visit);
    // The first three prompts are removed unanswered, which still counts as visits. The fourth is
    // kept because the steps below answer it.
    if (visit < 4) world.Destroy(&prompt->gameObject());
    world.StepFrames(1);
  }
  EXPECT_EQ(shownAt, std::vector<int>{4});
  CenterRate* prompt = world.FindObjectOfType<CenterRate>();
  // This click comes too early to be an answer: the handlers are added only after a second, so a
  // tap meant for the screen before can't dismiss the prompt.
  Click(prompt->late.Get());
  EXPECT_TRUE(prompt->late->GetComponent<UIEventListener>()->onClick.Empty()) << "no buttons in the first second";
  world.StepSeconds(1.1);
  Click(prompt->late.Get());
  world.StepFrames(1);
  EXPECT_EQ(world.FindObjectOfType<CenterRate>(), nullptr);
  shownAt.clear();
  // The count starts anew from the value stored with the answer. Visits 1 to 10 must stay silent,
  // and the eleventh shows the prompt.
  for (int visit = 1; visit <= 11; ++visit) {
    CenterRate* p = StartPrompt();
    if (p->shown()) shownAt.push_back(visit);
    world.Destroy(&p->gameObject());
    world.StepFrames(1);
  }
  EXPECT_EQ(shownAt, (std::vector<int>{11}));
}

TEST_F(PagesTest, CenterRateCounterIsClampedOnAHostileStoredValue) {
  // Adding one to INT_MAX overflows, which is undefined for a signed int. The stored count has to
  // be limited before or instead of that step.
  Services().Settings().SetInt(CenterRate::kCounterKey, INT_MAX);
  CenterRate* prompt = StartPrompt();
  EXPECT_TRUE(prompt->shown());
  EXPECT_GT(Services().Settings().GetInt(CenterRate::kCounterKey), 0) << "no wrap to a negative count";
}

TEST_F(PagesTest, CenterRateOnAppleKeepsTheAnswerClosesAndAsksTheGate) {
  app->exportType = ExportType::Apple;
  // A count of 5 is past the fourth visit, so the prompt shows at once without playing through the
  // visits.
  Services().Settings().SetInt(CenterRate::kCounterKey, 5);
  CenterRate* prompt = StartPrompt();
  ASSERT_TRUE(prompt->shown());
  world.StepSeconds(1.1);
  Click(prompt->oK.Get());
  world.StepFrames(1);
  EXPECT_EQ(world.FindObjectOfType<CenterRate>(), nullptr);
  // The answer is stored and the prompt is gone before the gate is solved. A parent who closes the
  // gate is therefore not asked again on the next visit.
  EXPECT_EQ(Services().Settings().GetInt(CenterRate::kCounterKey), CenterRate::kAfterAnswer);
  EXPECT_TRUE(opened.empty());
  // The prompt no longer exists when the gate passes, so the link must open without help from it.
  PassGate();
  EXPECT_EQ(opened, std::vector<std::string>{"https://apps.example/rate"});
}

TEST_F(PagesTest, RateOpensTheStoreOnceForADoubleTap) {
  Language(SystemLanguage::ChineseTraditional);
  GameObject* o = world.CreateGameObject("Rate");
  auto* rate = o->AddComponent<Rate>();
  rate->OK = Ref<GameObject>(world.CreateGameObject("OK", &o->transform()));
  rate->chinese = Ref<GameObject>(world.CreateGameObject("Cn", &o->transform()));
  rate->english = Ref<GameObject>(world.CreateGameObject("En", &o->transform()));
  world.StepFrames(1);
  EXPECT_TRUE(rate->english->activeSelf()) << "no traditional text: English";
  Click(rate->OK.Get());
  world.StepSeconds(0.2);
  Click(rate->OK.Get());
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/rate"});
  // 0.2 + 0.4 = 0.6 s after the click that counted, the guard is over, so the next click is
  // refused for its empty address alone.
  world.StepSeconds(0.4);
  app->rateUrlGoogle.clear();
  Click(rate->OK.Get());
  EXPECT_EQ(opened.size(), 1u) << "an empty address is refused";
}

TEST_F(PagesTest, RateOnAppleOpensOnlyAfterTheGate) {
  app->exportType = ExportType::Apple;
  GameObject* o = world.CreateGameObject("Rate");
  auto* rate = o->AddComponent<Rate>();
  // The text objects stay unset here, so Rate also has to start and work without them.
  rate->OK = Ref<GameObject>(world.CreateGameObject("OK", &o->transform()));
  world.StepFrames(1);
  Click(rate->OK.Get());
  world.StepFrames(1);
  NumLockView* gate = Gate();
  ASSERT_NE(gate, nullptr);
  UIEventListener::Get(gate->close.Get())->onPress.Raise(gate->close.Get(), true);
  world.StepSeconds(1);
  EXPECT_TRUE(opened.empty()) << "closing the gate opens nothing";
  // Closing the gate must leave the button usable: a new click brings a new gate, and this one is
  // solved.
  Click(rate->OK.Get());
  PassGate();
  EXPECT_EQ(opened, std::vector<std::string>{"https://apps.example/rate"});

  // An address the link policy refuses asks no grown-up to solve a sum for nothing.
  app->rateUrlApple.clear();
  world.StepSeconds(0.6);
  // Earlier lines are dropped so that the warning checked below can only come from this click.
  world.ClearLines();
  Click(rate->OK.Get());
  world.StepFrames(1);
  EXPECT_EQ(Gate(), nullptr);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "link refused (empty link)"));
}

}  // namespace
}  // namespace dino::test
