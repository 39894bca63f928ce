// The water surface: its built geometry per outline, the springs, idle waves and edge blend,
// crossings and splashes, the simulated range around the camera, and the lift of floating
// bodies.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioFixtures.h"
#include "objects/FloatingObject.h"
#include "objects/Water.h"
#include "objects/WaterDetector.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh2DRenderer.h"
#include "platform/render/MeshFilter2D.h"
#include "platform/render/ParticleSystem.h"
#include "render/RenderWorldSupport.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

constexpr float kStep = 0.02f;  // one physics step a frame

class WaterTest : public ::testing::Test {
 protected:
  static WorldOptions Options(const TempFolder& folder) {
    WavSpec clip;
    clip.frames = 4000;  // half a second
    folder.Write("Audios/water_splash.wav", MakeWav(clip));
    folder.Write("Audios/water_in.wav", MakeWav(clip));
    auto o = TestWorld::DefaultOptions();
    o.resourceRoots.insert(o.resourceRoots.begin(), folder.Path().string());
    return o;
  }

  WaterTest() : world(Options(folder)) {}

  // Settings are set before the component wakes, as a scene gives them.
  template <class Setup>
  Water* MakeWater(const std::string& name, glm::vec2 at, Setup&& setup) {
    GameObject* o = world.CreateGameObject(name);
    o->SetActive(false);
    o->transform().SetPosition({at.x, at.y, 0});
    auto* w = o->AddComponent<Water>();
    setup(*w);
    o->SetActive(true);
    return w;
  }
  Water* Pool(int edges = 20, glm::vec2 size = {10, 2}) {
    return MakeWater("Pool", {0, 0}, [&](Water& w) {
      w.size = size;
      w.edgeCount = edges;
    });
  }
  std::vector<GameObject*> Triggers(Water* w) {
    std::vector<GameObject*> out;
    for (Transform* c : w->transform().children())
      if (c->gameObject().name == "Trigger" && !c->gameObject().IsDestroying()) out.push_back(&c->gameObject());
    return out;
  }
  std::vector<GameObject*> Named(Water* w, const std::string& prefix) {
    std::vector<GameObject*> out;
    for (Transform* c : w->transform().children())
      if (c->gameObject().name.rfind(prefix, 0) == 0 && !c->gameObject().IsDestroying()) out.push_back(&c->gameObject());
    return out;
  }
  Rigidbody2D* Crate(glm::vec2 at, float density, bool floats = true, glm::vec2 boxSize = {1, 1}) {
    GameObject* o = world.CreateGameObject("Crate");
    o->transform().SetPosition({at.x, at.y, 0});
    auto* body = o->AddComponent<Rigidbody2D>();
    o->AddComponent<BoxCollider2D>()->SetSize(boxSize);
    if (floats) {
      auto* f = o->AddComponent<FloatingObject>();
      f->size = boxSize;
      f->density = density;
    }
    return body;
  }
  float Displacement(Water* w, int i) { return w->nodeYs[i] - w->tops[i]; }

  TempFolder folder{"water"};
  TestWorld world;
};

// ---- geometry ----

TEST_F(WaterTest, EachOutlineBuildsItsRestHeightsBottomsMeshAndTriggers) {
  const float r3 = std::sqrt(3.0f);
  struct Case {
    WaterShape shape;
    float bottoms[5];
    float tops[5];
  };
  // 4 wide, 2 high, 4 segments: nodes at x = -2, -1, 0, 1, 2.
  const Case cases[] = {
      {WaterShape::Rectangle, {-1, -1, -1, -1, -1}, {1, 1, 1, 1, 1}},
      {WaterShape::BottomEllipse, {1, 1 - r3, -1, 1 - r3, 1}, {1, 1, 1, 1, 1}},
      {WaterShape::RightHalfBottomEllipse, {-1, 1 - std::sqrt(3.75f), 1 - r3, 1 - std::sqrt(1.75f), 1}, {1, 1, 1, 1, 1}},
      {WaterShape::LeftHalfBottomEllipse, {1, 1 - std::sqrt(1.75f), 1 - r3, 1 - std::sqrt(3.75f), -1}, {1, 1, 1, 1, 1}},
      {WaterShape::TopEllipse, {-1, -1, -1, -1, -1}, {-1, -1 + r3, 1, -1 + r3, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.shape)));
    Water* w = MakeWater("Water", {0, 0}, [&](Water& water) {
      water.shape = c.shape;
      water.size = {4, 2};
      water.edgeCount = 4;
    });
    ASSERT_TRUE(w->IsBuilt());
    ASSERT_EQ(w->nodeXs.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      EXPECT_FLOAT_EQ(w->nodeXs[i], -2.0f + i);
      EXPECT_NEAR(w->bottoms[i], c.bottoms[i], 1e-5) << i;
      EXPECT_NEAR(w->tops[i], c.tops[i], 1e-5) << i;
      EXPECT_FLOAT_EQ(w->nodeYs[i], w->tops[i]) << "a still surface stays at rest through the warm-up";
      EXPECT_EQ(w->vectors[2 * i], glm::vec3(w->nodeXs[i], w->bottoms[i], 0));
      EXPECT_EQ(w->vectors[2 * i + 1], glm::vec3(w->nodeXs[i], w->tops[i], 0));
    }
    const Mesh2D& mesh = w->GetComponent<MeshFilter2D>()->mesh;
    EXPECT_TRUE(mesh.IsValid());
    EXPECT_EQ(mesh.vertices.size(), 10u);
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 4, 5, 6, 6, 5, 7, 6, 7, 8, 8, 7, 9}));
    EXPECT_EQ(mesh.uv[3], glm::vec2(0.25f, 1));

    const bool dome = c.shape == WaterShape::TopEllipse;
    auto* box = w->GetComponent<BoxCollider2D>();
    auto* polygon = w->GetComponent<PolygonCollider2D>();
    ASSERT_TRUE(dome ? polygon != nullptr : box != nullptr);
    if (dome) {
      EXPECT_TRUE(polygon->isTrigger());
      EXPECT_EQ(polygon->points().size(), 5u);
      EXPECT_EQ(box, nullptr);
    } else {
      EXPECT_TRUE(box->isTrigger());
      EXPECT_EQ(box->size(), glm::vec2(4, 2));
      EXPECT_EQ(polygon, nullptr);
    }
    auto triggers = Triggers(w);
    ASSERT_EQ(triggers.size(), 4u);
    for (int j = 0; j < 4; ++j) {
      const Transform& t = triggers[j]->transform();
      EXPECT_FLOAT_EQ(t.localPosition().x, -1.5f + j);
      EXPECT_FLOAT_EQ(t.localPosition().y, w->tops[j] - 0.5f);
      EXPECT_EQ(t.localScale(), glm::vec3(1, 1, 1));
      EXPECT_TRUE(triggers[j]->GetComponent<BoxCollider2D>()->isTrigger());
      EXPECT_NE(triggers[j]->GetComponent<WaterDetector>(), nullptr);
    }
    world.Destroy(&w->gameObject());
    world.StepFrames(1);
  }
  EXPECT_EQ(world.CountLines(LogType::Warning), 0) << testing::PrintToString(world.LinesOf(LogType::Warning));
}

// A stored surface is not built again; a copy keeps its arrays; animation water that warms
// up keeps no surface triggers; settings that give no surface only warn.
TEST_F(WaterTest, StoredSurfacesAreKeptAndBadSettingsLeaveTheWaterStill) {
  Water* w = Pool(12);
  w->nodeYs[5] += 0.5f;  // as if stored mid-wave
  GameObject* copy = world.Instantiate(w->gameObject());
  auto* copied = copy->GetComponent<Water>();
  EXPECT_FLOAT_EQ(copied->nodeYs[5], w->nodeYs[5]) << "not rebuilt";
  EXPECT_EQ(Triggers(copied).size(), 12u);

  Water* still = MakeWater("Still", {0, 5}, [](Water& water) {
    water.type = WaterType::Animation;
    water.size = {6, 1};
    water.edgeCount = 12;
  });
  EXPECT_TRUE(Triggers(still).empty());
  EXPECT_NE(still->GetComponent<BoxCollider2D>(), nullptr) << "it still knows what is inside";

  for (auto [edges, size] : {std::pair{0, glm::vec2(4, 2)}, std::pair{6, glm::vec2(0, 2)}}) {
    world.ClearLines();
    Water* bad = MakeWater("Bad", {0, -5}, [&](Water& water) {
      water.size = size;
      water.edgeCount = edges;
    });
    EXPECT_TRUE(world.HasLine(LogType::Warning, "Water on 'Bad'"));
    EXPECT_FALSE(bad->IsBuilt());
    bad->Splash(0, {0, -40});
    world.StepFrames(3, kStep);  // no step touches the missing arrays
  }
}

// ---- the surface ----

// With no spring pull, damping or spread a displaced surface keeps its shape, so what the
// edge blend does shows alone: node k of each end keeps k/6 of its displacement. A surface
// of fewer nodes than the blend is blended without reaching past its ends.
TEST_F(WaterTest, TheEdgesBlendIntoTheWallsOverSixNodes) {
  for (int edges : {20, 3}) {
    SCOPED_TRACE(edges);
    Water* w = MakeWater("Flat", {0, 0}, [&](Water& water) {
      water.size = {10, 2};
      water.edgeCount = edges;
      water.tension = water.damping = water.spread = 0;
    });
    const int n = edges + 1;
    for (int i = 0; i < n; ++i) w->nodeYs[i] += 1;
    world.StepFrames(1, kStep);  // one step
    if (n > 12) {
      EXPECT_FLOAT_EQ(Displacement(w, 0), 0);
      EXPECT_FLOAT_EQ(Displacement(w, n - 1), 0);
      EXPECT_NEAR(Displacement(w, 1), 1.0f / 6, 1e-5);
      EXPECT_NEAR(Displacement(w, 5), 5.0f / 6, 1e-5) << "the sixth node from the end keeps 5/6";
      EXPECT_NEAR(Displacement(w, n - 6), 5.0f / 6, 1e-5);
      EXPECT_FLOAT_EQ(Displacement(w, 6), 1) << "beyond the blend: untouched";
      EXPECT_FLOAT_EQ(Displacement(w, 10), 1);
    } else {
      // Four nodes: the ends are pinned by k = 0 and 3, the middle two by 1 and 2 (and
      // nothing reaches past the ends): 1/6 x 2/6.
      EXPECT_FLOAT_EQ(Displacement(w, 0), 0);
      EXPECT_FLOAT_EQ(Displacement(w, 3), 0);
      EXPECT_NEAR(Displacement(w, 1), 1.0f / 18, 1e-6);
      EXPECT_NEAR(Displacement(w, 2), 1.0f / 18, 1e-6);
    }
    world.Destroy(&w->gameObject());
  }
}

// A dip spreads to the neighbours and the surface settles back to rest by itself.
TEST_F(WaterTest, ADisturbedSurfaceSpreadsAndSettles) {
  Water* w = Pool(40);
  world.StepFrames(1, kStep);
  w->velocities[20] = -0.5f;
  world.StepFrames(3, kStep);
  EXPECT_LT(Displacement(w, 20), 0);
  EXPECT_LT(Displacement(w, 18), 0) << "the dip drags its neighbours down";
  EXPECT_FLOAT_EQ(Displacement(w, 0), 0);
  world.StepSeconds(20, kStep);
  for (int i = 0; i < 41; ++i) EXPECT_NEAR(Displacement(w, i), 0, 1e-3) << i;
  const Mesh2D& mesh = w->GetComponent<MeshFilter2D>()->mesh;
  EXPECT_NEAR(mesh.vertices[41].y, w->tops[20], 1e-3) << "the mesh follows the nodes";
}

// An idle wave needs at least ten nodes a wave; it kicks one node up as it moves on and
// travels right at its speed in nodes per second.
TEST_F(WaterTest, IdleWavesTravelOnlyWhereThereIsRoomForThem) {
  auto waves = [&](int edges, int num) {
    return MakeWater("Idle", {0, 0}, [&](Water& water) {
      water.size = {10, 2};
      water.edgeCount = edges;
      water.idleWaveNum = num;
      water.idleWaveForce = 0.01f;
      water.idleWavesSpeed = 5;
    });
  };
  Water* crowded = waves(14, 2);  // 15 nodes: 2 waves need 20
  for (int i = 0; i < 15; ++i) EXPECT_FLOAT_EQ(Displacement(crowded, i), 0);
  world.StepFrames(50, kStep);
  for (int i = 0; i < 15; ++i) EXPECT_FLOAT_EQ(Displacement(crowded, i), 0) << i;

  Water* roomy = waves(39, 2);  // 40 nodes, a wave every 20
  float peak = 0;
  for (int i = 6; i < 34; ++i) peak = std::max(peak, Displacement(roomy, i));
  EXPECT_GT(peak, 0) << "the warm-up leaves the stored surface moving";
  auto crest = [&](int from) {
    int best = from;
    for (int i = from; i < from + 20; ++i)
      if (roomy->velocities[i] > roomy->velocities[best]) best = i;
    return best;
  };
  world.StepFrames(1, kStep);
  const int before = crest(0);
  world.StepFrames(10, kStep);  // 0.2 s at 5 nodes a second: one node on
  const int after = crest(0);
  EXPECT_TRUE(after == before + 1 || (before >= 18 && after <= 1)) << before << " -> " << after;
}

// ---- crossings ----

// A body falling in at 40 units a second: its vertical share is bounded to 5 % of the
// maximum, so the nearest node's velocity drops by 0.8 x 1.5; the splash lives 6.5 s,
// starts at speed (1.5 x 2.5 + 1)^2 + 5 and sounds at life / 2 (the source keeps at most 1).
TEST_F(WaterTest, ACrossingDisturbsTheNearestNodeAndSplashesWithItsStrength) {
  GameObject* cam = world.CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  Water* w = MakeWater("Pool", {0, 0}, [&](Water& water) {
    water.size = {10, 2};
    water.edgeCount = 20;
    water.splash = world.Assets().Load<Prefab>("Prefabs/WaterTest/Splash");
    water.splashRate = 1;
    water.splashAudio = world.Assets().Load<AudioClip>("Audios/water_splash");
    water.color = Color{0, 0.4f, 0.8f, 1};
  });
  ASSERT_NE(w->splash, nullptr);
  ASSERT_NE(w->splashAudio, nullptr);
  world.StepSeconds(1, kStep);  // rendered once: the surface is in view
  ASSERT_TRUE(w->GetComponent<Mesh2DRenderer>()->isVisible());

  const float before = w->velocities[11];
  w->Splash(0.6f, {0, -40});  // nearest node: x = 0.5, index 11
  EXPECT_NEAR(w->velocities[11] - before, -1.2f, 1e-5);
  auto effects = Named(w, "Splash");
  ASSERT_EQ(effects.size(), 1u);
  auto* particles = effects[0]->GetComponent<ParticleSystem>();
  EXPECT_FLOAT_EQ(particles->startLifetime, 6.5f);
  EXPECT_FLOAT_EQ(particles->startSpeed, 27.5625f);
  EXPECT_EQ(particles->startColor, w->color);
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_NEAR(effects[0]->transform().position().x, 0.5f, 1e-5);
  EXPECT_NEAR(effects[0]->transform().position().y, w->nodeYs[11] - 0.5f, 1e-5);
  EXPECT_NEAR(effects[0]->transform().up().y, 1, 1e-5) << "a straight fall sprays straight up";
  auto sounds = Named(w, "Audio:water_splash");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_FLOAT_EQ(sounds[0]->GetComponent<AudioSource>()->volume(), 1);

  // Sideways: the spray leans with the motion (45 degrees a unit, at most 75).
  w->Splash(-2.1f, {40, -40});
  effects = Named(w, "Splash");
  ASSERT_EQ(effects.size(), 2u);
  const glm::vec3 up = effects[1]->transform().up();
  EXPECT_NEAR(std::atan2(up.x, up.y), glm::radians(67.5f), 1e-4);
  EXPECT_EQ(Named(w, "Audio:").size(), 1u) << "sounds keep a short gap";

  // Outside the surface's span nothing happens.
  const auto velocities = w->velocities;
  w->Splash(5.2f, {0, -40});
  EXPECT_EQ(w->velocities, velocities);
  EXPECT_EQ(Named(w, "Splash").size(), 2u);

  world.StepSeconds(0.6, kStep);
  EXPECT_TRUE(Named(w, "Audio:").empty()) << "removed when the clip has played";
  world.StepSeconds(6, kStep);
  EXPECT_EQ(Named(w, "Splash").size(), 1u) << "the first lived 6.5 s";
  world.StepSeconds(3, kStep);
  EXPECT_TRUE(Named(w, "Splash").empty()) << "the second 9.5 s";
}

// A body dropped through the surface is seen by the segment triggers on the way in and
// out; animation water ignores it.
TEST_F(WaterTest, ABodyFallingThroughDipsTheSurfaceOfInteractionWaterOnly) {
  Water* lively = Pool(20);
  Water* calm = MakeWater("Calm", {20, 0}, [](Water& water) {
    water.type = WaterType::Animation;
    water.size = {10, 2};
    water.edgeCount = 20;
    water.idleWaveNum = 3;  // too many for 21 nodes: the triggers stay, and nothing moves
    water.idleWaveForce = 0.01f;
  });
  ASSERT_EQ(Triggers(calm).size(), 20u);
  Crate({1.2f, 4}, 1, false, {0.4f, 0.4f});
  Crate({21.2f, 4}, 1, false, {0.4f, 0.4f});
  float lowest = 0;
  bool calmMoved = false;
  for (int i = 0; i < 60; ++i) {
    world.StepFrames(1, kStep);
    lowest = std::min(lowest, Displacement(lively, 12));
    for (int k = 0; k < 21; ++k) calmMoved |= Displacement(calm, k) != 0;
  }
  EXPECT_LT(lowest, -0.05f) << "the node under the fall dips";
  EXPECT_FALSE(calmMoved);
  EXPECT_EQ(lively->FloatingCount(), 0u) << "a body without a float description sinks";
}

// ---- floating ----

// The lift is the submerged share of the float box times the weight, over the density:
// measured as the change of speed in one step of a body at rest.
TEST_F(WaterTest, TheLiftIsTheSubmergedShareOfTheWeightOverTheDensity) {
  Water* w = Pool(20, {10, 4});  // surface at y = 2
  w->usePhysics = true;
  struct Case {
    const char* name;
    float centreY;
    float density;
    float sink;
    float share;  // of the weight
  };
  const Case cases[] = {
      {"centre on the surface", 2.0f, 1, 0, 0.5f},
      {"denser floats lower", 2.0f, 2, 0, 0.25f},
      {"deep under", -1.0f, 1, 0, 1.0f},
      {"a quarter in", 2.25f, 1, 0, 0.25f},
      {"sinking deeper first", 2.0f, 1, 0.25f, 0.25f},
      {"just above", 2.6f, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody2D* body = Crate({0, c.centreY}, c.density);
    body->gameObject().GetComponent<FloatingObject>()->sinkDepth = c.sink;
    body->gameObject().GetComponent<BoxCollider2D>()->SetSize({0.2f, 1.3f});  // still touches the water when above
    world.StepFrames(1, kStep);  // the water sees it come in
    ASSERT_EQ(w->FloatingCount(), 1u);
    body->transform().SetPosition({0, c.centreY, 0});
    body->SetVelocity({0, 0});
    world.StepFrames(1, kStep);
    const float g = 9.81f;
    EXPECT_NEAR(body->velocity().y, (c.share - 1) * g * kStep, 1e-3);
    world.Destroy(&body->gameObject());
    world.StepFrames(1, kStep);
    EXPECT_EQ(w->FloatingCount(), 0u) << "gone from the list when it leaves";
  }
}

// A light crate dropped in (tilted) comes to rest floating upright with the share of it
// under water its density gives; it plays its entry sound at a volume by its speed.
TEST_F(WaterTest, ALightCrateComesToRestUprightHalfUnderAndSoundsItsEntry) {
  Water* w = MakeWater("Pool", {0, 0}, [&](Water& water) {
    water.size = {10, 4};
    water.edgeCount = 30;
    water.intoWaterAudio = world.Assets().Load<AudioClip>("Audios/water_in");
  });
  Rigidbody2D* crate = Crate({0, 4}, 0.5f);
  crate->transform().SetLocalEulerAngles({0, 0, 40});
  crate->gameObject().GetComponent<FloatingObject>()->fixRotation = true;
  float entrySpeed = 0;
  for (int i = 0; i < 100 && Named(w, "Audio:").empty(); ++i) {
    entrySpeed = glm::length(crate->velocity());
    world.StepFrames(1, kStep);
  }
  auto sounds = Named(w, "Audio:water_in");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_NEAR(sounds[0]->GetComponent<AudioSource>()->volume(), entrySpeed * 0.05f, 0.03f);
  // It bobs less and less about the height where half of it is under.
  auto bob = [&](double seconds) {
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      world.StepFrames(1, kStep);
      lo = std::min(lo, crate->position().y);
      hi = std::max(hi, crate->position().y);
    }
    return std::pair{lo, hi};
  };
  bob(1);
  auto [lo1, hi1] = bob(2);
  world.StepSeconds(10, kStep);
  auto [lo2, hi2] = bob(2);
  EXPECT_LT(hi2 - lo2, 0.5f * (hi1 - lo1));
  EXPECT_NEAR((lo2 + hi2) / 2, 2, 0.05) << "half under: its centre on the surface";
  EXPECT_NEAR(crate->rotation(), 0, 2) << "turned upright";
  EXPECT_EQ(w->FloatingCount(), 1u);
  EXPECT_EQ(Named(w, "Audio:water_in").size(), 0u) << "the sound has played and gone";
}

// ---- the simulated range ----

// On a long surface only the nodes around the camera move; with the camera beyond the
// range's reach none do and the mesh keeps its last vertices; without a camera all do.
TEST_F(WaterTest, OnlyTheNodesAroundTheCameraAreSimulated) {
  GameObject* cam = world.CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0.2f, 0, -10});
  cam->AddComponent<Camera>();
  Water* w = Pool(399, {399, 2});  // 400 nodes one unit apart, 200 simulated
  world.StepFrames(1, kStep);
  EXPECT_EQ(w->ActiveStart(), 100);
  EXPECT_EQ(w->ActiveEnd(), 300);
  w->velocities[50] = w->velocities[200] = -0.5f;
  world.StepFrames(5, kStep);
  EXPECT_FLOAT_EQ(Displacement(w, 50), 0) << "out of range";
  EXPECT_LT(Displacement(w, 200), 0);

  cam->transform().SetPosition({320, 0, -10});  // beyond 199.5 + 100
  world.StepFrames(1, kStep);
  EXPECT_EQ(w->ActiveStart(), w->ActiveEnd());
  const auto heights = w->nodeYs;
  const auto vertices = w->GetComponent<MeshFilter2D>()->mesh.vertices;
  world.StepFrames(20, kStep);
  EXPECT_EQ(w->nodeYs, heights);
  EXPECT_EQ(w->GetComponent<MeshFilter2D>()->mesh.vertices, vertices);

  world.Destroy(cam);
  world.StepFrames(2, kStep);
  EXPECT_EQ(w->ActiveStart(), 0);
  EXPECT_EQ(w->ActiveEnd(), 400);
}

// ---- a scene ----

// The fixture pool drawn: water colour below the surface, the sky above it, the dome's
// colour inside its outline, and the crate afloat after a few seconds.
TEST(WaterSceneTest, ThePoolSceneDrawsItsWaterAndFloatsItsCrate) {
  RenderWorld world;
  world.Scenes().LoadScene("water_pool");
  world.StepSeconds(10, kStep);
  EXPECT_EQ(world.CountLines(LogType::Warning), 0) << testing::PrintToString(world.LinesOf(LogType::Warning));
  GameObject* crate = world.Find("Crate");
  ASSERT_NE(crate, nullptr);
  // Its float box is 60 % under when it rests (density 0.6): centre 0.1 below the surface.
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 100; ++i) {
    world.StepFrames(1, kStep);
    lo = std::min(lo, crate->transform().position().y);
    hi = std::max(hi, crate->transform().position().y);
  }
  EXPECT_NEAR((lo + hi) / 2, -1.1f, 0.05f);
  // The scene's camera: size 5 on 320 x 180, 18 pixels a unit, centred on the origin.
  auto pixel = [&](glm::vec2 p) {
    return PixelAt(*world.render.Device(), 160 + static_cast<int>(p.x * 18), 90 + static_cast<int>(p.y * 18));
  };
  const Color32 water = pixel({1.5f, -3});
  EXPECT_GT(water.b, 150);
  EXPECT_LT(water.r, 100);
  const Color32 sky = pixel({1.5f, 0});
  EXPECT_GT(sky.r, 200);
  const Color32 dome = pixel({6, -2.5f});
  EXPECT_GT(dome.g, 150);
  EXPECT_LT(dome.r, 100);
  EXPECT_GT(pixel({4.2f, -2.5f}).r, 200) << "outside the dome";
  // DINO_SHOT_DIR=<folder> keeps a picture of the scene to look at.
  if (const char* shot = std::getenv("DINO_SHOT_DIR"))
    world.render.SaveScreenshot(std::string(shot) + "/water_pool.png");
}

}  // namespace
}  // namespace dino::test
