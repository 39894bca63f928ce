/*
 * Runs particle systems through bursts, steady emission, the particle cap, looping, gravity and
 * both simulation spaces. Make gives a quiet system that emits nothing by itself, and the tests
 * then add what they need and call Play or Emit. Simulate moves time on by exact amounts, so
 * particle counts follow from emission times and lifetimes.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "render/RenderWorldSupport.h"

namespace dino {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // Awake must not start the system, and a zero rate leaves bursts and Emit as the sources of
  // particles until a test raises it. The one second lifetime is what the tests' death times are
  // based on.
  ParticleSystem* Make() {
    GameObject* o = world.CreateGameObject("fx");
    o->SetActive(false);  // set up before it plays
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->startLifetime = 1;
    o->SetActive(true);
    return ps;
  }
  test::RenderWorld world;
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountAndStopLetsParticlesRunOut) {
  ParticleSystem* ps = Make();
  ps->bursts = {{0.f, 30}, {0.5f, 5}};
  ps->duration = 2.f;
  ps->looping = false;
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  // The burst at time 0 is emitted by Play itself, before any Simulate.
  EXPECT_EQ(ps->particleCount(), 30);
  ps->Simulate(0.6f);
  EXPECT_EQ(ps->particleCount(), 35);

  ps->Stop();
  // Time is now 1.1 s: the first 30 are past their 1 s lifetime, while the 5 from 0.5 s are 0.6 s
  // old. The system counts as playing until those die too.
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 5) << "the first burst dies at 1 s, the second lives on";
  EXPECT_TRUE(ps->isPlaying());
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, RateCapAndClear) {
  ParticleSystem* ps = Make();
  ps->rateOverTime = 20;
  // Longer than the test runs, so no particle dies and the count shows emission alone: 20 a second
  // for 60 steps of 1/60 s.
  ps->startLifetime = 10;
  ps->Play();
  for (int i = 0; i < 60; ++i) ps->Simulate(1.f / 60.f);
  EXPECT_NEAR(ps->particleCount(), 20, 1);

  ps->maxParticles = 25;
  // With about 20 alive and a cap of 25, only the few that fit are added and the rest of the 100
  // are dropped.
  ps->Emit(100);
  EXPECT_EQ(ps->particleCount(), 25);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isEmitting()) << "Clear keeps it playing";

  // A looping system fires its bursts every cycle.
  ParticleSystem* loop = Make();
  loop->duration = 0.5f;
  loop->bursts = {{0.25f, 4}};
  loop->Play();
  // The third burst would come at 1.25 s, and the first one is 0.95 s old, still alive, so 2 x 4 =
  // 8.
  loop->Simulate(1.2f);  // bursts at 0.25 and 0.75
  EXPECT_EQ(loop->particleCount(), 8);
}

TEST_F(ParticleSystemTest, ParticlesMoveFallAndDraw) {
  world.AddCamera();
  ParticleSystem* ps = Make();
  ps->startSpeed = 0;
  ps->startSize = 2;
  ps->startColor = {1, 0, 0, 1};
  ps->bursts = {{0.f, 10}};
  ps->Play();
  world.StepFrames(1);
  EXPECT_EQ(world.Pixel({0, 0}), test::kRed);

  ps->gravityModifier = 1;
  ps->Simulate(0.5f);
  auto bounds = ps->Bounds();
  ASSERT_TRUE(bounds);
  EXPECT_LT(bounds->Center().y, -0.5f) << "gravity pulls them down";

  // Local simulation: particles follow the object.
  ps->Clear();
  ps->gravityModifier = 0;
  ps->simulationSpace = ParticleSpace::Local;
  ps->Emit(3);
  // Moved after emitting and without a Simulate, so the bounds must apply the object's current
  // position to the local particles.
  ps->transform().SetPosition({5, 0, 0});
  EXPECT_NEAR(ps->Bounds()->Center().x, 5.f, 1e-4f);
  ps->simulationSpace = ParticleSpace::World;
  ps->Clear();
  ps->Emit(3);
  // These were emitted with the object at x = 5, and in world space they stay there when it moves
  // away.
  ps->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(ps->Bounds()->Center().x, 5.f, 1e-4f);
}

}  // namespace
}  // namespace dino
