// Sounds timed by whether a watched object is on screen.
#include <gtest/gtest.h>

#include <map>

#include "audio/AudioFixtures.h"
#include "objects/VisibleAudio.h"
#include "objects/VisibleEvent.h"
#include "render/RenderWorldSupport.h"
#include "support/Sounds.h"

namespace dino::test {
namespace {

// Short clips "tick", "a", "b" and "c" (0.1 s each); a camera at the origin and a square
// that starts off screen.
class VisibleAudioTest : public ::testing::Test {
 protected:
  static WorldOptions Options(const TempFolder& folder) {
    WavSpec tick;
    tick.frames = 800;
    for (const char* name : {"tick", "a", "b", "c"}) folder.Write(std::string("Audios/") + name + ".wav", MakeWav(tick));
    auto o = TestWorld::DefaultOptions();
    o.resourceRoots.insert(o.resourceRoots.begin(), folder.Path().string());
    return o;
  }

  VisibleAudioTest() : world(Options(folder)) {
    world.AddCamera();
    square = &world.AddSquare("Lamp", {40, 0}, 1, Color::White())->gameObject();
  }

  VisibleAudio* Add(GameObject* on, std::vector<std::string> names, float delay, float gap, bool loop, bool onStart) {
    on->SetActive(false);  // fields first, then it wakes as a loaded one would
    auto* a = on->AddComponent<VisibleAudio>();
    a->audioName = std::move(names);
    a->delay = delay;
    a->gap = gap;
    a->isLoop = loop;
    a->isPlayOnStart = onStart;
    on->SetActive(true);
    return a;
  }

  void Show(bool on) { square->transform().SetPosition({on ? 0.f : 40.f, 0, 0}); }

  std::vector<double> Times() const {
    std::vector<double> t;
    for (auto& s : sounds.starts) t.push_back(s.time);
    return t;
  }

  TempFolder folder{"visibleaudio"};
  RenderWorld world;
  GameObject* square = nullptr;
  SoundStarts sounds{world};
};

TEST_F(VisibleAudioTest, PlaysOnceTheDelayAfterFirstBeingSeenWhereverTheObjectIsThen) {
  VisibleAudio* a = Add(square, {"tick"}, 2, 1, false, false);
  sounds.Step(world, 1);
  EXPECT_TRUE(sounds.starts.empty()) << "not seen yet";
  Show(true);
  sounds.Step(world, 0.5);
  EXPECT_TRUE(a->isVisible);
  Show(false);  // gone again before the delay is up
  sounds.Step(world, 2);
  EXPECT_FALSE(a->isVisible);
  ASSERT_EQ(sounds.starts.size(), 1u);
  EXPECT_EQ(sounds.starts[0].clip, "tick");
  EXPECT_NEAR(sounds.starts[0].time, 3.0, 0.05);
  // Later visits start nothing new.
  for (int visit = 0; visit < 2; ++visit) {
    Show(true);
    sounds.Step(world, 1);
    Show(false);
    sounds.Step(world, 2.5);
  }
  EXPECT_EQ(sounds.starts.size(), 1u);
  EXPECT_TRUE(a->timingStarted);
}

TEST_F(VisibleAudioTest, ARepeatPlaysOnlyOnTheBeatsAtWhichTheObjectIsSeen) {
  // Timed from the start: beats at 0, 3, 6, 9 and 12 s; seen up to 4.5 s and again from 7.5 s.
  Add(square, {"tick"}, 0, 3, true, true);
  Show(true);
  sounds.Step(world, 4.5);
  Show(false);
  sounds.Step(world, 3);
  Show(true);
  sounds.Step(world, 5.2);
  std::vector<double> times = Times();
  ASSERT_EQ(times.size(), 4u) << ::testing::PrintToString(times);
  const double beats[] = {0, 3, 9, 12};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(times[i], beats[i], 0.05) << i;
}

TEST_F(VisibleAudioTest, SeveralNamesPlayOneAtRandomEachBeat) {
  Add(square, {"a", "b", "c"}, 0.5, 0.5, true, true);
  Show(true);
  sounds.Step(world, 0.5 * 90 + 0.25);  // beats at 0.5, 1, ... 45
  std::map<std::string, int> counts;
  for (auto& s : sounds.starts) ++counts[s.clip];
  ASSERT_EQ(counts.size(), 3u) << "only the three names, each of them";
  EXPECT_EQ(counts["a"] + counts["b"] + counts["c"], 90);
  for (auto& [clip, n] : counts) EXPECT_GT(n, 15) << clip;
}

TEST_F(VisibleAudioTest, WatchesAnotherObjectAndOutlivingThatObjectIsHarmless) {
  GameObject* speaker = world.CreateGameObject("Speaker");
  VisibleAudio* a = Add(speaker, {"tick"}, 0, 1, false, false);
  a->visibleObj = square;
  world.StepFrames(1);  // started after the fields were set: watches the square
  Show(true);
  sounds.Step(world, 0.2);
  EXPECT_EQ(sounds.starts.size(), 1u);
  EXPECT_NE(square->GetComponent<VisibleEvent>(), nullptr);

  // The relay stays on the square with a handler for a component that is gone.
  world.Destroy(speaker);
  world.StepFrames(1);
  Show(false);
  world.StepFrames(2);
  Show(true);
  sounds.Step(world, 1);
  EXPECT_EQ(sounds.starts.size(), 1u);
  EXPECT_FALSE(world.HasLine(LogType::Exception, ""));
}

TEST_F(VisibleAudioTest, AnObjectAlreadyOnScreenCountsAsSeenWhenItStarts) {
  Show(true);
  world.StepFrames(2);
  VisibleAudio* a = Add(square, {"tick"}, 0.5, 1, false, false);
  sounds.Step(world, 1);
  EXPECT_TRUE(a->isVisible);
  EXPECT_EQ(sounds.starts.size(), 1u);
}

TEST_F(VisibleAudioTest, MisconfiguredOnesWarnAndNeverFlood) {
  Show(true);
  Add(square, {}, 0, 1, true, true);
  GameObject* other = &world.AddSquare("Other", {0, 0}, 1, Color::White())->gameObject();
  Add(other, {"tick"}, 0, 0, true, true);  // a repeat with no gap
  sounds.Step(world, 2);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "no clip names"));
  EXPECT_TRUE(world.HasLine(LogType::Warning, "no gap"));
  EXPECT_EQ(sounds.starts.size(), 1u);
}

}  // namespace
}  // namespace dino::test
