// The whole game as a child gets it, headless, in one run: the build's start scene as the
// app starts it, the splash and the logo left alone, taps on the title's play button, a car
// and the ice-mountain world, the tutorial and the match's three rounds played through the
// touch screen by the simulator's scripted player, the result panel with its stars, and the
// title again.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/SceneList.h"
#include "content/ShippedWorld.h"
#include "core/App.h"
#include "core/MgrData.h"
#include "core/MgrLevel.h"
#include "frontend/ChooseCarManager.h"
#include "frontend/TeachSceneManager.h"
#include "match/CarClass.h"
#include "match/EvaluatePanel.h"
#include "match/FightSceneManager.h"
#include "match/PanelManager.h"
#include "platform/assets/SceneManager.h"
#include "platform/ui/UITweener.h"
#include "support/UiInjection.h"
#include "tools/dinosim/ScriptedPlayer.h"

namespace dino::test {
namespace {

// One decided round as the cars showed it: the first car whose way out began lost it.
struct RoundSeen {
  std::string loser;
  AiType difficulty;
};

class WholeGameTest : public ::testing::Test {
 protected:
  WholeGameTest() {
    // Nobody looks at the frames: they are not drawn (pictures still load, and the cameras
    // still decide what is visible).
    world.GetSystem<RenderSystem>()->SetDrawing(false);
    world.Scenes().AddSceneLoaded([this](const Scene& s) { loads.push_back(s.name); });
  }

  // Steps frame by frame until done() holds, at most `limit` game seconds; `play` has the
  // scripted player act before each frame.
  template <class Fn, class Play>
  bool StepUntil(Fn&& done, double limit, Play&& play) {
    return world.StepUntil(done, limit, play);
  }
  template <class Fn>
  bool StepUntil(Fn&& done, double limit) {
    return world.StepUntil(done, limit);
  }
  bool Arrived(const std::string& scene, double limit) {
    return StepUntil([&] { return world.ActiveScene().name == scene && !world.Scenes().IsLoading(); }, limit);
  }
  void ListenForRequests() {
    MgrLevel* level = App::GetLevel();
    ASSERT_NE(level, nullptr);
    level->AddLoadRequestedListener([this](const std::string& name) { requests.push_back(name); });
  }
  // The scenes loaded, without the "Loading" scene shown between some of them.
  std::vector<std::string> Visits() const {
    std::vector<std::string> out;
    std::copy_if(loads.begin(), loads.end(), std::back_inserter(out),
                 [](const std::string& s) { return s != MgrLevel::kLoadingScene; });
    return out;
  }

  ShippedWorld world;
  ScriptedPlayer player;
  std::vector<std::string> loads, requests;
};

TEST_F(WholeGameTest, SplashToTheResultPanelAndHomeThroughTheTouchScreen) {
  // As the app starts: the build list's start scene, loaded at the first frame.
  std::string error;
  auto scenes = SceneList::Load(SceneList::DefaultFile(), SceneList::DefaultFolder(), &error);
  ASSERT_TRUE(scenes) << error;
  auto start = scenes->StartScene("", &error);
  ASSERT_EQ(start, "splash") << error;
  auto startLoad = world.Scenes().LoadSceneAsync(*start);
  world.StepFrames(1);
  ASSERT_TRUE(startLoad->isDone && startLoad->error.empty()) << startLoad->error;
  ASSERT_NO_FATAL_FAILURE(ListenForRequests());

  // The splash and the logo hand on by themselves.
  ASSERT_TRUE(Arrived("title", 15)) << "still in " << world.ActiveScene().name;
  world.StepSeconds(3);  // the play button has slid in
  ASSERT_TRUE(ClickObject(world, "UI Root/PlayButton"));

  ASSERT_TRUE(Arrived("choosecar", 5)) << "still in " << world.ActiveScene().name;
  auto* cars = world.FindObjectOfType<ChooseCarManager>();
  ASSERT_NE(cars, nullptr);
  ASSERT_TRUE(StepUntil([&] { return cars->ready; }, 10)) << "the car row never became ready";
  ASSERT_TRUE(ClickObject(world, "Cars/policecarred"));
  EXPECT_EQ(App::GetData()->userChooseCar, CarType::policecarred);

  ASSERT_TRUE(Arrived("choosescene", 5)) << "still in " << world.ActiveScene().name;
  world.StepSeconds(0.5);
  ASSERT_TRUE(ClickObject(world, "Worlds/icemountaintheme"));

  // The tutorial: a finger held beside the car drives it out of the arena.
  ASSERT_TRUE(Arrived("icemountainthemeteach", 5)) << "still in " << world.ActiveScene().name;
  auto* tutorial = world.FindObjectOfType<TeachSceneManager>();
  ASSERT_NE(tutorial, nullptr);
  Ref<ArenaPanel> teachArena = tutorial->arenaPanel;
  auto driveTutorial = [&] {
    ArenaPanel* arena = teachArena.Get();
    player.Drive(world, arena ? arena->userCarClass.Get() : nullptr, nullptr);
  };
  ASSERT_TRUE(StepUntil([&] { return world.ActiveScene().name != "icemountainthemeteach"; }, 60, driveTutorial))
      << "the tutorial never handed over";

  // The match: three rounds against the enemy car.
  ASSERT_TRUE(Arrived("icemountaintheme", 5)) << "still in " << world.ActiveScene().name;
  Ref<FightSceneManager> flowRef(world.FindObjectOfType<FightSceneManager>());
  ASSERT_TRUE(flowRef);
  std::vector<RoundSeen> rounds;
  size_t round = 0;  // counts from 0; the next begins when a decided round's flag clears
  bool wasOver = false;
  auto playMatch = [&] {
    FightSceneManager* flow = flowRef.Get();
    player.Drive(world, flow);
    if (!flow) return;
    if (wasOver && !flow->isRoundOver) ++round;
    wasOver = flow->isRoundOver;
    if (rounds.size() != round) return;  // this round's loser is known
    CarClass* enemy = ScriptedPlayer::MatchCar(*flow, "Enemy");
    for (const char* name : {"Player", "Enemy"}) {
      CarClass* car = ScriptedPlayer::MatchCar(*flow, name);
      if (car && enemy && car->isOutHandled) {
        rounds.push_back({name, enemy->aiType});
        break;
      }
    }
  };
  ASSERT_TRUE(StepUntil([&] { return flowRef && flowRef->resultPanel(); }, 3 * 120, playMatch))
      << rounds.size() << " rounds decided";
  FightSceneManager* flow = flowRef.Get();

  // Each round's result reached the flow: the wins it counts, the next enemy's difficulty.
  ASSERT_EQ(rounds.size(), 3u);
  int wins = 0;
  for (size_t i = 0; i < rounds.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const AiType expected =
        i == 0 ? AiType::TypeNormal : (rounds[i - 1].loser == "Enemy" ? AiType::TypeHard : AiType::TypeEasy);
    EXPECT_EQ(rounds[i].difficulty, expected);
    wins += rounds[i].loser == "Enemy";
  }
  EXPECT_TRUE(flow->isMatchOver);
  EXPECT_EQ(flow->winCount, wins);

  // The result panel shows the picture and pops the stars won.
  auto* result = flow->resultPanel()->GetComponent<EvaluatePanel>();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->starCount, wins);
  ASSERT_EQ(result->pic.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(result->pic[i]->activeSelf(), i == wins) << "Pic_" << i;
  world.StepSeconds(1.5);
  ASSERT_EQ(result->tweenScales.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(result->tweenScales[i]->transform().localScale().x > 0.5f, i < wins) << "star " << i + 1;

  // Home once the jingle has ended.
  ASSERT_TRUE(Arrived("title", 20)) << "still in " << world.ActiveScene().name;
  world.StepSeconds(0.5);

  EXPECT_EQ(Visits(), (std::vector<std::string>{"splash", "logo", "title", "choosecar", "choosescene",
                                                 "icemountainthemeteach", "icemountaintheme", "title"}));
  EXPECT_EQ(requests, (std::vector<std::string>{"logo", "title", "choosecar", "choosescene", "icemountainthemeteach",
                                                "icemountaintheme", "title"}));
  EXPECT_EQ(world.CountLines(LogType::Error), 0) << world.LinesOf(LogType::Error)[0];
}

}  // namespace
}  // namespace dino::test
