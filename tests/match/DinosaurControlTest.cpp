// The driver: emotions and the breathing queued behind them, voices, and the pop-out
// timeline with its guards, on the shipped driver templates.
#include <gtest/gtest.h>

#include <set>

#include "audio/AudioFixtures.h"
#include "core/App.h"
#include "core/GlobalFuncManager.h"
#include "core/MgrAudio.h"
#include "match/DinosaurControl.h"
#include "platform/data/Prefab.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// Options writes one wav file per name, and Sounds() later looks for the same names on the audio
// objects.
const char* const kClips[] = {"shoot_off", "aha_1", "aha_2", "aha_3", "ai", "yeah"};

// Voice clips last 3 s, so every sound started in a test is still there to be counted.
class DinosaurControlTest : public ::testing::Test {
 protected:
  // Static because the constructor's initializer list calls it before the world exists; the folder
  // has to be built by then.
  static WorldOptions Options(const TempFolder& folder) {
    WavSpec clip;
    // 24000 frames at 8000 a second give the 3 s.
    clip.frames = 24000;
    for (const char* name : kClips) folder.Write(std::string("Audios/") + name + ".wav", MakeWav(clip));
    auto o = TestWorld::DefaultOptions();
    // The folder joins the default roots instead of replacing them, because Seat still loads the
    // driver templates from the defaults.
    o.resourceRoots.insert(o.resourceRoots.begin(), folder.Path().string());
    return o;
  }

  // The numbers matter later: the 30 degree tilt lets a test see the driver turn upright, and y =
  // 2 is the height the rise is measured from.
  DinosaurControlTest() : world(Options(folder)) {
    audio = App::GetAudio();
    car = world.CreateGameObject("Car");
    car->transform().SetPosition({5, 2, 0});
    car->transform().SetLocalEulerAngles({0, 0, 30});
  }

  // The pop-out moves the driver under this object, so a test that expects the driver to leave the
  // car calls this before PopOut.
  void AddHelpers() { world.CreateGameObject("GlobalFuncManager")->AddComponent<GlobalFuncManager>(); }

  // Returns null when the template does not load. Init comes before the frame is stepped, so the
  // driver knows its user when Start runs.
  DinosaurControl* Seat(const std::string& templateName, CarUserType user) {
    auto prefab = world.Assets().Load<Prefab>("Prefabs/" + templateName);
    if (!prefab) return nullptr;
    GameObject* driver = world.Instantiate(*prefab, &car->transform());
    driver->transform().SetLocalPosition({0, 0, 0});
    auto* control = driver->GetComponent<DinosaurControl>();
    control->Init(user);
    world.StepFrames(1);  // Start takes the tweens
    return control;
  }

  // Sounds started so far by clip name (one-shots included).
  int Sounds(const std::string& clip) const {
    int n = 0;
    // A sound counts while its object hangs under the audio root, playing or not, so the number
    // falls again once the object is removed.
    for (Transform* t : audio->AudioRoot()->transform().children())
      if (t->gameObject().name == "Audio:" + clip) ++n;
    return n;
  }
  // Sums the three variants, so a test need not know which one was picked.
  int AhaVoices() const { return Sounds("aha_1") + Sounds("aha_2") + Sounds("aha_3"); }

  // Reads track 0, where both the emotions and the breathing play; an empty track gives "".
  static std::string Current(DinosaurControl* d) {
    const TrackEntry* e = d->dinosaurSpine->State()->GetCurrent(0);
    return e ? e->Name() : "";
  }

  // Must stay above world: members are built in this order and destroyed in reverse, so the clips
  // are there before the world starts and until it has gone.
  TempFolder folder{"driver"};
  TestWorld world;
  MgrAudio* audio = nullptr;
  GameObject* car = nullptr;
};

// All four drivers stay seated in one world, so their skins and tints can be compared with each
// other.
TEST_F(DinosaurControlTest, EveryDriverTemplateHasBothPicturesTwoTweensAndItsOwnColour) {
  std::set<std::string> skins;
  std::vector<Color> tints;
  for (const char* name : {"dinosaur1", "dinosaur2", "dinosaur3", "dinosaur4"}) {
    SCOPED_TRACE(name);
    DinosaurControl* d = Seat(name, CarUserType::Enemy);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->dinosaurSpine && d->spineBase && d->dinoSprite);
    EXPECT_EQ(d->popTweens.size(), 2u);
    for (auto& t : d->popTweens) EXPECT_FALSE(t->enabled()) << "a pop tween runs before the pop-out";
    const SkeletonData& data = d->dinosaurSpine->GetSkeleton()->Data();
    for (const char* anim : {"chelihuxi", "chelihuxizhayan", "kaichekaixin", "kaicheshengqi", "zhuangcheshi", "tanchu",
                             "tanchu2"})
      EXPECT_NE(data.FindAnimation(anim), nullptr) << anim;
    // A skin used twice would leave fewer than four names in the set and fail the comparison after
    // the loop.
    skins.insert(d->dinosaurSpine->GetSkeleton()->ActiveSkin()->name);
    auto* still = d->dinoSprite->GetComponent<SpriteRenderer>();
    ASSERT_NE(still, nullptr);
    ASSERT_TRUE(still->sprite && *still->sprite);
    // Compares with the drivers before this one, so by the fourth every pair has been checked.
    for (const Color& t : tints) EXPECT_FALSE(t == still->color) << "two drivers share a tint";
    tints.push_back(still->color);
  }
  EXPECT_EQ(skins, (std::set<std::string>{"dinosaur1", "dinosaur2", "dinosaur3", "dinosaur4"}));
  EXPECT_EQ(world.CountLines(LogType::Warning) + world.CountLines(LogType::Error), 0);
}

// The steps add up to 0.95, 1.05, 1.85, 2.75 and 2.85 s after PopOut. Checks on both sides of a
// moment pin it: the driver leaves at about 1 s and reports at about 2.8 s. Changing one step
// shifts all the later ones.
TEST_F(DinosaurControlTest, PopOutLeavesTheCarRisesBobsAndReportsAt2_8Seconds) {
  AddHelpers();
  DinosaurControl* d = Seat("dinosaur3", CarUserType::Enemy);
  // World position, taken while still seated; the same x after the change of parent shows that the
  // driver does not jump sideways.
  glm::vec3 seat = d->transform().position();
  std::vector<std::string> reports;
  d->PopOut("Enemy", [&](const std::string& name) { reports.push_back(name); }, true);

  world.StepSeconds(0.95);
  EXPECT_EQ(d->transform().parent(), &car->transform());
  EXPECT_EQ(Sounds("shoot_off"), 0);

  world.StepSeconds(0.1);  // 1.05 s: out of the car, upright, popping
  EXPECT_EQ(d->transform().parent(), &GlobalFuncManager::Instance()->transform());
  EXPECT_NEAR(d->transform().position().x, seat.x, 1e-4);
  // The car is tilted by 30 degrees, so a driver that merely kept its world rotation would show 30
  // here.
  EXPECT_NEAR(d->transform().localEulerAngles().z, 0, 1e-3);
  EXPECT_EQ(Current(d), "tanchu");
  EXPECT_EQ(Sounds("shoot_off"), 1);
  EXPECT_EQ(Sounds("yeah"), 0);

  world.StepSeconds(0.8);  // 1.85 s: risen 8 units, cheering
  float top = d->transform().position().y;
  EXPECT_NEAR(top, seat.y + 8, 0.05);
  EXPECT_EQ(Sounds("yeah"), 1);
  EXPECT_EQ(Sounds("ai"), 0);

  world.StepSeconds(0.9);  // 2.75 s
  EXPECT_TRUE(reports.empty());
  EXPECT_LT(d->transform().position().y, top - 0.05);  // bobbing down
  world.StepSeconds(0.1);
  // Empty at 2.75 s and filled at 2.85 s, with the name that was handed to PopOut.
  EXPECT_EQ(reports, std::vector<std::string>{"Enemy"});

  for (int i = 0; i < 240; ++i) {  // the bob keeps within 0.4 below the top
    world.StepFrames(1);
    ASSERT_GE(d->transform().position().y, top - 0.4f - 1e-3);
    ASSERT_LE(d->transform().position().y, top + 1e-3);
  }
  // The bobbing goes on after the report but must not bring another one.
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(Current(d), "tanchu2");
}

// The player's driver cries "ai", any other user in the table cheers "yeah", and the flag turns
// either voice off.
TEST_F(DinosaurControlTest, PopVoiceByDriverAndFlag) {
  struct Case {
    CarUserType user;
    bool voice;
    int ai, yeah;
  } cases[] = {{CarUserType::Player, true, 1, 0},
               {CarUserType::Enemy, true, 0, 1},
               {CarUserType::Prop, true, 0, 1},
               {CarUserType::Player, false, 0, 0}};
  AddHelpers();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.user)) + (c.voice ? " with voice" : " silent"));
    DinosaurControl* d = Seat("dinosaur1", c.user);
    float y = d->transform().position().y;
    d->PopOut("", {}, c.voice);  // no callback: it only animates
    world.StepSeconds(2);
    EXPECT_EQ(Sounds("ai"), c.ai);
    EXPECT_EQ(Sounds("yeah"), c.yeah);
    // The rise is 8 and the bob takes off at most 0.4, so a risen driver is at least 7.6 above its
    // seat; 7 leaves some room.
    EXPECT_GT(d->transform().position().y, y + 7);
    // The 3 s clips outlast the 2 s stepped, so without this clearing a voice from one case would
    // be counted in the next.
    world.Destroy(&d->gameObject());
    audio->ReleaseAfter("ai", 0, false);
    audio->ReleaseAfter("yeah", 0, false);
    world.StepFrames(1);
  }
}

// A scene without the helpers, or a driver with one tween, still reports on time.
TEST_F(DinosaurControlTest, MissingPartsAreLoggedAndTheReportStillComes) {
  // The two faults are independent: without the manager the driver rises but stays the car's
  // child, and with fewer than two tweens it leaves the car but does not rise.
  struct Case {
    const char* label;
    bool helpers;
    int tweensKept;
    bool leavesCar, rises;
  } cases[] = {{"no GlobalFuncManager", false, 2, false, true},
               {"one tween", true, 1, true, false},
               {"no tweens", true, 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new world per case keeps the error count at this case's own lines and lets the first case
    // run without a manager.
    TestWorld w(Options(folder));
    GameObject* holder = w.CreateGameObject("Car");
    if (c.helpers) w.CreateGameObject("GlobalFuncManager")->AddComponent<GlobalFuncManager>();
    auto prefab = w.Assets().Load<Prefab>("Prefabs/dinosaur2");
    GameObject* driver = w.Instantiate(*prefab, &holder->transform());
    auto* d = driver->GetComponent<DinosaurControl>();
    w.StepFrames(1);
    // Cut after the frame above, because Start takes the tweens; what is left is what PopOut
    // finds.
    d->popTweens.resize(c.tweensKept);
    int calls = 0;
    double at = 0;
    double start = w.time().time;
    // Notes the time of the call as well as the count, since a missing part must not make the
    // report early or late.
    d->PopOut("Enemy", [&](const std::string&) { ++calls, at = w.time().time - start; }, true);
    w.StepSeconds(3.5);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(at, 2.8, 0.03);
    EXPECT_EQ(w.CountLines(LogType::Error), 1);
    EXPECT_EQ(driver->transform().parent() != &holder->transform(), c.leavesCar);
    EXPECT_EQ(driver->transform().position().y > 7, c.rises);
  }
}

// The first call sets the timeline and the silence. A later call can fill in a missing callback,
// but not replace one already given.
TEST_F(DinosaurControlTest, OnlyTheFirstPopOutPopsAndALaterOneMayBringTheReport) {
  AddHelpers();
  DinosaurControl* d = Seat("dinosaur4", CarUserType::Enemy);
  std::vector<std::pair<std::string, double>> reports;
  auto record = [&](const std::string& n) { reports.emplace_back(n, world.time().time); };
  double start = world.time().time;
  d->PopOut("Enemy", {}, false);
  world.StepSeconds(0.5);
  d->PopOut("Enemy", record, true);  // brings the report, keeps the timeline and the silence
  world.StepSeconds(0.2);
  // A callback is already waiting, so this one is dropped; if it were kept, reports would hold a
  // different or a second entry.
  d->PopOut("Other", [&](const std::string&) { reports.emplace_back("second callback", 0); }, true);
  world.StepSeconds(3);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, "Enemy");
  // Measured from the first call. Had the call at 0.5 s restarted the timeline, the report would
  // come at about 3.3 s.
  EXPECT_NEAR(reports[0].second - start, 2.8, 0.03);
  EXPECT_EQ(Sounds("shoot_off"), 1);
  EXPECT_EQ(Sounds("yeah"), 0);
  EXPECT_NEAR(d->transform().position().y, 2 + 8, 0.45);  // one rise of 8, not two

  // Reported already without a callback: a late callback hears at once.
  DinosaurControl* silent = Seat("dinosaur2", CarUserType::Enemy);
  silent->PopOut("", {}, false);
  world.StepSeconds(3);
  int late = 0;
  silent->PopOut("Late", [&](const std::string& n) { late += n == "Late"; }, false);
  // No frame is stepped after PopOut, so the callback has to run inside the call itself.
  EXPECT_EQ(late, 1);
}

// Two separate cases: a driver popped before its first frame, and one switched off halfway through
// its timeline.
TEST_F(DinosaurControlTest, PopOutBeforeStartOrWhileInactiveStillPopsAndReports) {
  AddHelpers();
  auto prefab = world.Assets().Load<Prefab>("Prefabs/dinosaur1");
  GameObject* driver = world.Instantiate(*prefab, &car->transform());
  auto* d = driver->GetComponent<DinosaurControl>();
  int calls = 0;
  d->PopOut("Player", [&](const std::string&) { ++calls; }, true);  // Start has not run yet
  world.StepSeconds(3);
  EXPECT_EQ(calls, 1);
  EXPECT_GT(driver->transform().position().y, 2 + 7);

  GameObject* other = world.Instantiate(*prefab, &car->transform());
  auto* o = other->GetComponent<DinosaurControl>();
  world.StepFrames(1);
  int otherCalls = 0;
  o->PopOut("Player", [&](const std::string&) { ++otherCalls; }, true);
  world.StepSeconds(0.5);
  // Off at 0.5 s, before the driver leaves the car. The 3 s that follow would be enough for the
  // report if time still counted.
  other->SetActive(false);  // cut short: nothing runs while inactive
  world.StepSeconds(3);
  EXPECT_EQ(otherCalls, 0);
  other->SetActive(true);
  // Long enough for the whole 2.8 s, so the check holds whether the timeline resumes or starts
  // over.
  world.StepSeconds(3);
  EXPECT_EQ(otherCalls, 1);
  EXPECT_EQ(world.CountLines(LogType::Warning), 0);
}

// Each emotion replaces the looping breathing at once, plays unlooped, and has one entry waiting
// behind it that brings the breathing back.
TEST_F(DinosaurControlTest, OneOffEmotionsPlayOnceWithBreathingQueuedBehind) {
  DinosaurControl* d = Seat("dinosaur2", CarUserType::Enemy);
  d->SetSpineVisible(true);
  EXPECT_TRUE(d->spineBase->activeSelf());
  EXPECT_FALSE(d->dinoSprite->activeSelf());
  struct Case {
    DinosaurEmotion emotion;
    const char* animation;
  } cases[] = {{DinosaurEmotion::Happy, "kaichekaixin"},
               {DinosaurEmotion::Angry, "kaicheshengqi"},
               {DinosaurEmotion::Crash, "zhuangcheshi"}};
  SkeletonAnimationState* state = d->dinosaurSpine->State();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animation);
    d->PlayEmotion(c.emotion);
    EXPECT_EQ(Current(d), c.animation);
    EXPECT_FALSE(state->GetCurrent(0)->loop);
    EXPECT_EQ(state->QueuedCount(0), 1u);
    // 1.3 s is enough for each of the three faces to end; a longer animation would need a longer
    // wait here.
    world.StepSeconds(1.3);
    EXPECT_EQ(Current(d), "chelihuxi");
    EXPECT_TRUE(state->GetCurrent(0)->loop);
  }
  d->SetSpineVisible(false);
  EXPECT_FALSE(d->spineBase->activeSelf());
  EXPECT_TRUE(d->dinoSprite->activeSelf());
  d->HideDriver();
  EXPECT_FALSE(d->spineBase->activeSelf() || d->dinoSprite->activeSelf());
}

TEST_F(DinosaurControlTest, IdleBlinksNowAndThenAndRestartsWithoutPilingUpQueues) {
  DinosaurControl* d = Seat("dinosaur1", CarUserType::Player);
  SkeletonAnimationState* state = d->dinosaurSpine->State();
  // Restarted many times, and idling long: the queue behind the breathing stays short.
  for (int i = 0; i < 6; ++i) d->SetSpineVisible(true);
  // Counts changes into the blink, not frames spent in it, so a blink seen over many frames adds
  // one. That is why the loop steps single frames.
  int blinks = 0;
  size_t longestQueue = 0;
  std::string last = Current(d);
  for (int i = 0; i < 60 * 120; ++i) {
    world.StepFrames(1);
    std::string now = Current(d);
    if (now != last && now == "chelihuxizhayan") ++blinks;
    last = now;
    longestQueue = std::max(longestQueue, state->QueuedCount(0));
  }
  // Waits of 2 to 4 s, each blink after a breathing cycle of 2 s and lasting 1.2 s.
  EXPECT_GE(blinks, 20);
  // Over the 120 s run, 20 to 48 blinks mean one every 6 to 2.5 s on average, wide enough for the
  // random waits.
  EXPECT_LE(blinks, 48);
  EXPECT_LE(longestQueue, 2u);
}

// AhaVoices counts both drivers together, so the enemy goes first, while the expected number is
// still zero.
TEST_F(DinosaurControlTest, HappyVoiceForThePlayerOnlyAndSpacedBy1_5Seconds) {
  DinosaurControl* player = Seat("dinosaur1", CarUserType::Player);
  DinosaurControl* enemy = Seat("dinosaur2", CarUserType::Enemy);
  enemy->PlayEmotion(DinosaurEmotion::Happy);
  EXPECT_EQ(Current(enemy), "kaichekaixin");
  EXPECT_EQ(AhaVoices(), 0);

  player->PlayEmotion(DinosaurEmotion::Happy);
  EXPECT_EQ(AhaVoices(), 1);
  EXPECT_TRUE(player->voiceBusy);
  world.StepSeconds(1.0);
  player->PlayEmotion(DinosaurEmotion::Happy);
  EXPECT_EQ(Current(player), "kaichekaixin");  // the face, without a second voice
  EXPECT_EQ(AhaVoices(), 1);
  world.StepSeconds(0.6);
  // 1.6 s after the first voice. The refused request at 1.0 s must not restart the spacing, or the
  // driver would stay busy until 2.5 s.
  EXPECT_FALSE(player->voiceBusy);
  player->PlayEmotion(DinosaurEmotion::Happy);
  EXPECT_EQ(AhaVoices(), 2);

  // Hidden while the spacing runs: shown again, it speaks at once.
  player->gameObject().SetActive(false);
  player->gameObject().SetActive(true);
  player->PlayEmotion(DinosaurEmotion::Happy);
  // The first voice began 1.6 s ago and lasts 3 s, so all three are still there to be counted.
  EXPECT_EQ(AhaVoices(), 3);
}

// Two seconds after PopOut the driver is out and in its last animation. From then on no emotion,
// Out included, may change the animation or start a sound.
TEST_F(DinosaurControlTest, NothingPlaysAfterOut) {
  AddHelpers();
  DinosaurControl* d = Seat("dinosaur1", CarUserType::Player);
  d->PopOut("Player", {}, false);
  world.StepSeconds(2);
  // Stops here if emotions are still on, since the loop below would then say nothing about the
  // state after the pop-out.
  ASSERT_FALSE(d->emotionsEnabled);
  for (DinosaurEmotion e : {DinosaurEmotion::Happy, DinosaurEmotion::Crash, DinosaurEmotion::Idle,
                            DinosaurEmotion::Out}) {
    d->PlayEmotion(e);
    world.StepFrames(2);
    EXPECT_EQ(Current(d), "tanchu2") << EnumName(e);
  }
  EXPECT_EQ(AhaVoices(), 0);
  EXPECT_EQ(Sounds("shoot_off"), 1);
}

}  // namespace
}  // namespace dino::test
