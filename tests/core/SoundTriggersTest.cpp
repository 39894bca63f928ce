// Sounds that scene objects play without code: a trigger played by a named body, and the
// operations animation events call by name.
#include <gtest/gtest.h>

#include <map>

#include "audio/AudioFixtures.h"
#include "core/AE_Audio.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/PawTriggerAudio.h"
#include "physics/PhysicsKit.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/FrameAnimator.h"
#include "render/RenderWorldSupport.h"
#include "support/Sounds.h"

namespace dino::test {
namespace {

// Clips "down", "up", "a", "b", "c" of 0.1 s and "long" of 2 s; a camera at the origin.
class SoundTriggersTest : public ::testing::Test {
 protected:
  // Writes the clips and returns options that point at them. It is static because it runs while
  // the fixture's members are still being constructed, and needs only the folder.
  static WorldOptions Options(const TempFolder& folder) {
    WavSpec shortClip, longClip;
    // 800 frames last 0.1 s and 16000 last 2 s, which is 8000 frames per second.
    shortClip.frames = 800;
    longClip.frames = 16000;
    for (const char* name : {"down", "up", "a", "b", "c"})
      folder.Write(std::string("Audios/") + name + ".wav", MakeWav(shortClip));
    folder.Write("Audios/long.wav", MakeWav(longClip));
    auto o = TestWorld::DefaultOptions();
    // The folder goes in front of the default roots, which stay available for the other assets.
    o.resourceRoots.insert(o.resourceRoots.begin(), folder.Path().string());
    return o;
  }
  SoundTriggersTest() : world(Options(folder)) {
    world.AddCamera();
    // Without gravity the bodies stay where a test puts them.
    Physics(world).SetGravity({0, 0});
  }

  // The order of these members matters: the folder must exist before the world is built from its
  // files, and the world before the recorder that refers to it. Destruction runs the other way
  // round.
  TempFolder folder{"soundtriggers"};
  RenderWorld world;
  SoundStarts sounds{world};
};

// ---- trigger played by a named body ----

class PawTriggerAudioTest : public SoundTriggersTest {
 protected:
  // Places a 2 by 2 key at the origin, covering x from -1 to 1, that reacts only to a body named
  // "Player".
  PawTriggerAudio* Paw(const std::string& down, const std::string& up) {
    GameObject* key = MakeBox(world, "Key", {0, 0}, {2, 2}, std::nullopt, true);
    auto* paw = key->AddComponent<PawTriggerAudio>();
    paw->downAudioName = down;
    paw->upAudioName = up;
    paw->targetName = "Player";
    return paw;
  }
  // A body with a second collider on a child 1 unit to its right.
  GameObject* Car(const std::string& name, glm::vec2 at) {
    GameObject* car = MakeBox(world, name, at, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
    GameObject* bumper = world.CreateGameObject(name + "Bumper", &car->transform());
    bumper->transform().SetLocalPosition({1, 0, 0});
    bumper->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    return car;
  }
  // Sets the position directly and then steps 0.1 s, so that physics notices the new overlaps and
  // the recorder picks up the sounds they start.
  void MoveTo(GameObject* car, float x) {
    car->transform().SetPosition({x, 0, 0});
    sounds.Step(world, 0.1);
  }
};

TEST_F(PawTriggerAudioTest, TheNamedBodyPlaysDownComingAndUpGoingOnceForAllItsColliders) {
  Paw("down", "up");
  GameObject* enemy = Car("Enemy", {10, 0});
  GameObject* player = Car("Player", {10, 5});
  // The wrong body crosses the key first, while the player is still away.
  MoveTo(enemy, 0);
  MoveTo(enemy, 10);
  EXPECT_TRUE(sounds.starts.empty()) << "another body";

  MoveTo(player, 0);  // both colliders on the key
  EXPECT_EQ(sounds.Clips(), (std::vector<std::string>{"down"}));
  // The body now spans x -2.15 to -1.65 and has left the key, but its bumper, 1 unit to the right,
  // spans -1.15 to -0.65 and still touches it. The up sound has to wait for the last collider.
  MoveTo(player, -1.9f);  // the bumper is still on it
  EXPECT_EQ(sounds.Clips(), (std::vector<std::string>{"down"}));
  MoveTo(player, -10);
  EXPECT_EQ(sounds.Clips(), (std::vector<std::string>{"down", "up"}));
  // Leaving completely resets the trigger, so a second visit plays the down sound again.
  MoveTo(player, 0);
  EXPECT_EQ(sounds.Clips(), (std::vector<std::string>{"down", "up", "down"}));
}

TEST_F(PawTriggerAudioTest, AnEmptyNameSilencesThatDirectionOnly) {
  Paw("", "up");
  GameObject* player = Car("Player", {10, 0});
  MoveTo(player, 0);
  EXPECT_TRUE(sounds.starts.empty());
  MoveTo(player, 10);
  EXPECT_EQ(sounds.Clips(), (std::vector<std::string>{"up"}));
  EXPECT_FALSE(world.HasLine(LogType::Warning, ""));
}

TEST_F(PawTriggerAudioTest, AClipStillPlayingIsNotStartedAgain) {
  Paw("long", "");
  GameObject* player = Car("Player", {10, 0});
  MoveTo(player, 0);
  MoveTo(player, 10);
  // Only about 0.2 s of the 2 s clip has played when the player returns, so this entry finds it
  // still sounding and starts nothing.
  MoveTo(player, 0);
  EXPECT_EQ(sounds.Clips(), (std::vector<std::string>{"long"}));
  EXPECT_EQ(CountSound(world, "long"), 1);
}

// ---- operations for animation events ----

class AE_AudioTest : public SoundTriggersTest {
 protected:
  AE_AudioTest() {
    sprite = &world.AddSquare("Drum", {0, 0}, 1, Color::White())->gameObject();
    sprite->AddComponent<AE_Audio>();
    // Gives the component and the visibility of the square one frame to settle before the first
    // message.
    world.StepFrames(1);
  }
  // Sends the operation by name, as an animation event would, and then polls for new sounds
  // without stepping time. The ASSERT leaves only this helper, so a test goes on after a failed
  // call.
  void Call(const std::string& op, const std::string& arg) {
    ASSERT_TRUE(sprite->SendMessage(op, MessageArg(arg))) << op;
    sounds.Poll();
  }
  // Moves the square into or out of the camera's view; the frame that follows lets its visibility
  // catch up.
  void Show(bool on) {
    sprite->transform().SetPosition({on ? 0.f : 40.f, 0, 0});
    world.StepFrames(1);
  }
  GameObject* sprite = nullptr;
};

TEST_F(AE_AudioTest, NamedOperationsPlayStopAndLoop) {
  MgrAudio* audio = App::GetAudio();
  Call("PlayAudio", "long");
  Call("PlayAudio", "long");
  EXPECT_EQ(CountSound(world, "long"), 1) << "a named sound still playing is not doubled";
  Call("StopAudio", "long");
  EXPECT_FALSE(audio->IsPlaying("long"));

  Call("PlayAudioOnce", "a");
  Call("PlayAudioOnce", "a");
  EXPECT_EQ(CountSound(world, "a"), 2) << "one-shots overlap";

  Call("PlayAudioLoop", "b");
  // 1 s is ten times the length of the clip, so only looping can keep it playing.
  world.StepSeconds(1);
  ASSERT_NE(audio->GetSource("b"), nullptr);
  EXPECT_TRUE(audio->GetSource("b")->loop);
  EXPECT_TRUE(audio->IsPlaying("b")) << "a loop outlasts its clip";
}

TEST_F(AE_AudioTest, VisibleOnlyOperationsAreSilentOffScreen) {
  struct Case {
    const char* op;
    bool named;  // reachable later by name (not a one-shot)
  };
  for (Case c : {Case{"PlayAudioIfVisible", true}, Case{"PlayAudioOnceIfVisible", false}}) {
    SCOPED_TRACE(c.op);
    Show(false);
    // Starts pile up over both passes of the loop, so each pass compares with its own count.
    size_t before = sounds.starts.size();
    Call(c.op, "c");
    EXPECT_EQ(sounds.starts.size(), before);
    Show(true);
    Call(c.op, "c");
    ASSERT_EQ(sounds.starts.size(), before + 1);
    // A named sound can be looked up afterwards, while a one-shot leaves no source under its name.
    EXPECT_EQ(App::GetAudio()->GetSource("c") != nullptr, c.named);
    // Three times the clip's length. If the named "c" of the first pass were still held, the
    // lookup in the one-shot pass would find it and fail.
    world.StepSeconds(0.3);  // played out and released
  }
}

TEST_F(AE_AudioTest, RandomPickSplitsAtBlanksWithEvenChancesAndOnlyOnScreen) {
  for (int i = 0; i < 90; ++i) Call("PlayRandomIfVisible", "a b c");
  std::map<std::string, int> counts;
  for (auto& s : sounds.starts) ++counts[s.clip];
  ASSERT_EQ(counts.size(), 3u);
  // An even pick gives about 30 of each; the bound of 15 leaves room for chance but catches a clip
  // that is hardly ever chosen.
  for (auto& [clip, n] : counts) EXPECT_GT(n, 15) << clip;

  sounds.starts.clear();
  for (int i = 0; i < 20; ++i) Call("PlayRandomIfVisible", " a  b ");  // empty parts name nothing
  for (auto& s : sounds.starts) EXPECT_TRUE(s.clip == "a" || s.clip == "b") << s.clip;
  // All 20 calls have to start a sound, so no draw may be wasted on the empty parts around and
  // between the names.
  EXPECT_EQ(sounds.starts.size(), 20u);
  EXPECT_FALSE(world.HasLine(LogType::Warning, "no this audio clip"));

  Show(false);
  sounds.starts.clear();
  Call("PlayRandomIfVisible", "a b c");
  EXPECT_TRUE(sounds.starts.empty());
}

TEST_F(AE_AudioTest, AnAnimationEventPlaysThroughItOnlyWhileSeen) {
  auto* animator = sprite->AddComponent<FrameAnimator>();
  animator->animation = world.Assets().Load<FrameAnimation>("Animations/SoundTest/Drum");
  animator->SetEnabled(false);
  animator->SetEnabled(true);  // enabling starts the entry state
  // Stops short of 3 s, where a fourth beat could fall.
  sounds.Step(world, 2.9);  // beats at 0, 1 and 2 s
  EXPECT_EQ(sounds.Clips(), (std::vector<std::string>{"a", "a", "a"}));
  Show(false);
  // The animation time moves on past 3 s with the square out of view, and the count must stay at
  // 3.
  sounds.Step(world, 2);
  EXPECT_EQ(sounds.starts.size(), 3u);
}

TEST_F(AE_AudioTest, WithoutASpriteTheVisibleOnlyOnesWarnAndStaySilent) {
  GameObject* bare = world.CreateGameObject("Bare");
  bare->AddComponent<AE_Audio>();
  world.StepFrames(1);
  // Sent directly because Call speaks to the square. With no sprite, visibility cannot be known
  // and counts as unseen, so "a" stays silent; the plain one-shot does not ask and plays "b".
  bare->SendMessage("PlayAudioOnceIfVisible", MessageArg(std::string("a")));
  bare->SendMessage("PlayAudioOnce", MessageArg(std::string("b")));
  sounds.Poll();
  EXPECT_EQ(sounds.Clips(), (std::vector<std::string>{"b"}));
  EXPECT_TRUE(world.HasLine(LogType::Warning, "no sprite renderer"));
}

}  // namespace
}  // namespace dino::test
