// Prop waves and the props: a seeded wave from spawn to landing and fade, the wave kinds,
// the stage-over flag, taking bubbles, the coin's flight, the ice freeze and its thaw,
// snowballs, the stone, and props cleared with the round.
#include <gtest/gtest.h>

#include <map>

#include "core/App.h"
#include "match/CoinActive.h"
#include "match/FightSceneManager.h"
#include "match/MyCameraFollow.h"
#include "match/PropCell.h"
#include "match/PropFrozon.h"
#include "match/PropManager.h"
#include "match/PropSnowBall.h"
#include "match/PropStoneBroke.h"
#include "physics/PhysicsKit.h"
#include "platform/data/Prefab.h"
#include "platform/render/Camera.h"
#include "support/Sounds.h"
#include "support/TestCars.h"

namespace dino::test {
namespace {

// Notes the time and place its object goes.
class GoneProbe : public Behaviour {
 public:
  // Outlives the probe: the test reads it after the object is freed.
  struct Record {
    // Stays negative until the object goes, which lets a test loop on it.
    double at = -1;
    glm::vec3 where{0, 0, 0};
  };
  // A test must copy this pointer while the probe still exists; reaching for it through the probe
  // afterwards would touch a freed component.
  std::shared_ptr<Record> record = std::make_shared<Record>();
  void OnDestroy() override {
    record->at = world().time().time;
    record->where = transform().position();
  }
};

// An arena with a floor at y = -5, a prop root at the origin, the panel with its
// PropManager, a main camera with the match camera on it.
class PropArena : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Types().Register<GoneProbe>("GoneProbe");
    // The flag is static and would carry over from one test to the next, so it is cleared both
    // here and in TearDown.
    FightSceneManager::SetStageOver(false);
    // The centre at -5.5 and a height of 1 put the top face at y = -5.
    floor = MakeBox(world, "Floor", {0, -5.5f}, {40, 1}, std::nullopt);
    floor->tag = "Floor";
    floor->layer = world.Layers().NameToLayer("Floor");
    propBase = world.CreateGameObject("PropBase");
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    // Half the view height is 9; the stone's starting height is reckoned from it.
    cam->AddComponent<Camera>()->orthographicSize = 9;
    cam->AddComponent<MyCameraFollow>();
    manager = world.CreateGameObject("Panel")->AddComponent<PropManager>();
    manager->propBase = propBase;
    manager->propPre = Load("Prefabs/Props/PropBubble");
    manager->icePre = Load("Prefabs/Props/IceCage");
    manager->snowBallPre = Load("Prefabs/Props/SnowBall");
    manager->stonePre = Load("Prefabs/Props/Stone");
    manager->min = {-4, 2};
    manager->max = {4, 4};
    manager->speedRange = {1, 2};
    manager->num = 7;
    manager->startDelay = 1;
    // Long enough that a second wave stays out of the tests that step a few seconds. A test about
    // consecutive waves has to shorten it.
    manager->gap = 100;
  }
  void TearDown() override { FightSceneManager::SetStageOver(false); }

  std::shared_ptr<Prefab> Load(const std::string& path) { return world.Assets().Load<Prefab>(path); }
  std::vector<PropCell*> Bubbles() { return world.FindObjectsOfType<PropCell>(); }
  // A bubble of the kind under the prop root at (x, y), sinking at speed.
  PropCell* Bubble(PropType kind, glm::vec2 at, float speed = 0) {
    GameObject* b = world.Instantiate(*manager->propPre, &propBase->transform());
    auto* cell = b->GetComponent<PropCell>();
    // The callback only records, so taking a bubble made here does not run the manager's
    // OnPropTaken. The ice, snowball and stone tests call that method themselves.
    cell->InitBubble({kind, at, speed}, [this](PropType k, GameObject* car) { taken.push_back({k, car}); });
    return cell;
  }
  CarClass* Car(const std::string& name, glm::vec2 at) {
    CarClass* car = MakeTestCar(world, name, at);
    // Without gravity the car stays at its given point instead of dropping to the floor during the
    // test.
    car->mRigid->SetGravityScale(0);
    return car;
  }

  TestWorld world;
  GameObject* floor = nullptr;
  GameObject* propBase = nullptr;
  PropManager* manager = nullptr;
  std::vector<std::pair<PropType, GameObject*>> taken;
};

TEST_F(PropArena, SeededWaveSpawnsItsPlanHalfASecondApartThenDriftsLandsAndFades) {
  manager->SetSpawning(true);
  world.StepSeconds(0.95);
  EXPECT_TRUE(Bubbles().empty());
  // One bubble every 0.5 s from the start delay on.
  std::vector<glm::vec3> spawned;
  for (int i = 1; i <= 7; ++i) {
    // The first step goes from 0.95 s to 1.05 s, just past the delay of 1 s. The following ones
    // reach 1.55 s, 2.05 s and so on up to 4.05 s, each shortly after a bubble is due.
    world.StepSeconds(i == 1 ? 0.1 : 0.5);
    ASSERT_EQ(static_cast<int>(Bubbles().size()), i);
    spawned.push_back(propBase->transform().GetChild(i - 1)->localPosition());
  }
  // Longer than the 0.5 s spacing, so an eighth bubble would have shown up by now.
  world.StepSeconds(0.6);
  EXPECT_EQ(Bubbles().size(), 7u);

  // The plan: four coins, one hazard, two empty bubbles, each inside the rectangle and at a
  // speed in range, all used once in some order.
  ASSERT_EQ(manager->spawnPlan.size(), 7u);
  std::map<PropType, int> kinds;
  for (const PropSpawn& s : manager->spawnPlan) {
    ++kinds[s.kind];
    EXPECT_GE(s.pos.x, -4);
    EXPECT_LE(s.pos.x, 4);
    EXPECT_GE(s.pos.y, 2);
    EXPECT_LE(s.pos.y, 4);
    EXPECT_GE(s.speed, 1);
    EXPECT_LE(s.speed, 2);
  }
  EXPECT_EQ(kinds[PropType::Prop_Coin], 4);
  EXPECT_EQ(kinds[PropType::None], 2);
  // Which hazard the wave gets is drawn at random, so only the sum of the three counts is fixed.
  EXPECT_EQ(kinds[PropType::Prop_Ice] + kinds[PropType::Prop_SnowBall] + kinds[PropType::Prop_Stone], 1);
  for (const PropSpawn& s : manager->spawnPlan) {
    // The order of spawning need not be the order of the plan, so each planned point is looked up
    // among all the recorded ones. The tolerances allow for the drift before the position was
    // read, and two planned points may lie close together, hence at least one match rather than
    // exactly one.
    int matches = 0;
    for (const glm::vec3& p : spawned)
      if (std::abs(p.y - s.pos.y) < 1.2f && std::abs(p.x - s.pos.x) < 1.1f) ++matches;
    EXPECT_GE(matches, 1);
  }

  // Sinking (positive speeds) onto the floor, where each one sticks.
  for (PropCell* c : Bubbles()) EXPECT_LT(c->transform().localPosition().y, 4);
  // This moment suits the seeded wave: late enough for the slowest bubble to be down, early enough
  // that the first prop to land has not yet finished its 5 s of lying and 1 s of fading. Changing
  // the speeds, the rectangle or the seed can break the counts below.
  world.StepSeconds(6);
  int landed = 0;
  for (PropCell* c : Bubbles()) {
    EXPECT_TRUE(c->landed);
    // A landed bubble hangs under the floor instead of the prop root.
    if (c->transform().parent() == &floor->transform()) ++landed;
  }
  EXPECT_EQ(landed, static_cast<int>(Bubbles().size()));
  // Empty bubbles burst on landing; the props lie 5 s, fade for 1 s and go.
  EXPECT_EQ(Bubbles().size(), 5u);
  // Whatever had landed by the last check needs at most 6 s more, so 7 s sees them all gone.
  world.StepSeconds(7);
  EXPECT_TRUE(Bubbles().empty());
  EXPECT_EQ(propBase->transform().childCount(), 0);  // their floor anchors went with them
}

TEST_F(PropArena, TheSameSeedGivesTheSameWave) {
  auto plan = [](uint64_t seed) {
    // Each call builds its own world, with the seed as the sole difference between calls. No frame
    // is stepped and no prefab is set, as the two build calls alone fill the plan.
    WorldOptions o = TestWorld::DefaultOptions();
    o.seed = seed;
    TestWorld w(o);
    auto* m = w.CreateGameObject("Panel")->AddComponent<PropManager>();
    m->num = 7;
    m->min = {-4, 2};
    m->max = {4, 4};
    m->speedRange = {1, 2};
    m->BuildWaveKinds();
    m->BuildSpawnPlan();
    std::vector<float> out;
    // Flattening each entry to four floats lets whole plans be compared with ==, which demands
    // bit-for-bit equal draws and not merely similar ones.
    for (auto& s : m->spawnPlan) out.insert(out.end(), {s.pos.x, s.pos.y, s.speed, float(s.kind)});
    return out;
  };
  EXPECT_EQ(plan(7), plan(7));
  EXPECT_NE(plan(7), plan(8));
}

TEST_F(PropArena, WaveKindsHoldOneUniformHazardOrSixGold) {
  std::map<PropType, int> hazards;
  // Three equally likely hazards give about 1000 each in 3000 draws, with a standard deviation
  // near 26, so the bounds of 850 and 1150 lie almost six deviations out.
  for (int i = 0; i < 3000; ++i) {
    manager->BuildWaveKinds();
    // The kinds list leaves out the empty bubbles: it has five entries, the hazard last, and the
    // spawn plan fills up to num, here 7 - 5 = 2 empties.
    ASSERT_EQ(manager->waveKinds.size(), 5u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(manager->waveKinds[k], PropType::Prop_Coin);
    ++hazards[manager->waveKinds[4]];
  }
  ASSERT_EQ(hazards.size(), 3u);
  for (PropType h : {PropType::Prop_Ice, PropType::Prop_SnowBall, PropType::Prop_Stone}) {
    EXPECT_GT(hazards[h], 850) << EnumName(h);
    EXPECT_LT(hazards[h], 1150) << EnumName(h);
  }

  manager->useGoldType = true;
  // Six gold entries out of 8 leave two empty bubbles, so the filling up works the same for this
  // kind of wave.
  manager->num = 8;
  manager->BuildWaveKinds();
  manager->BuildSpawnPlan();
  std::map<PropType, int> gold;
  for (auto& s : manager->spawnPlan) ++gold[s.kind];
  EXPECT_EQ(gold[PropType::Prop_Gold], 6);
  EXPECT_EQ(gold[PropType::None], 2);
}

TEST_F(PropArena, NoWaveStartsWhileTheStageIsOverButAWaveUnderWayRunsOn) {
  FightSceneManager::SetStageOver(true);
  manager->SetSpawning(true);
  world.StepSeconds(3);
  EXPECT_TRUE(Bubbles().empty());
  // The request is dropped rather than kept waiting for the flag to clear, which is why
  // SetSpawning is called again below.
  EXPECT_FALSE(manager->IsSpawning());

  FightSceneManager::SetStageOver(false);
  // With the fixture's gap of 100 s no second wave could appear in this test even if the flag were
  // ignored.
  manager->gap = 0.5f;
  manager->speedRange = {0, 0};  // none lands (an empty one would burst there)
  manager->SetSpawning(true);
  world.StepSeconds(1.6);  // two bubbles of the first wave
  // Bubbles came at 1.0 s and 1.5 s, so the flag goes up with five of the seven still to spawn.
  FightSceneManager::SetStageOver(true);
  world.StepSeconds(4);
  EXPECT_EQ(Bubbles().size(), 7u);  // the wave finished, the next did not start
  EXPECT_FALSE(manager->IsSpawning());
}

TEST_F(PropArena, ACarTakesNothingWhileTheStageIsOverAndTheBubbleDriftsOn) {
  PropCell* cell = Bubble(PropType::Prop_Coin, {0, 0}, 1);
  FightSceneManager::SetStageOver(true);
  Car("Player", {0, -1});
  world.StepSeconds(0.3);
  // No part of the taking may have begun: had the collider gone off or the drift stopped without
  // the callback, the bubble would be left stuck and untakeable.
  EXPECT_TRUE(taken.empty());
  EXPECT_TRUE(cell->shake->IsDrifting());
  EXPECT_TRUE(cell->bubbleCollider->enabled());
  EXPECT_FALSE(cell->coin->collected);
}

TEST_F(PropArena, AnAccessoryTakesTheBubbleForItsCarAndTheCoinTakesTheBubbleAlong) {
  CarClass* car = Car("Player", {0, 8});
  GameObject* wheel = MakeBox(world, "Wheel", {0, 0}, {0.8f, 0.8f}, RigidbodyType2D::Kinematic);
  wheel->tag = "CarAcce";
  wheel->transform().SetParent(&car->transform(), false);
  wheel->transform().SetLocalPosition({0, -8, 0});  // the wheel alone reaches the bubble
  PropCell* cell = Bubble(PropType::Prop_Coin, {0, 0});
  // The raw cell pointer dangles once the bubble is destroyed, whereas this reference turns false
  // and can still be tested.
  Ref<GameObject> bubble(&cell->gameObject());
  world.StepSeconds(0.1);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].first, PropType::Prop_Coin);
  // The wheel made the contact, but the callback receives the car it hangs under, so that effects
  // reach the car and not the accessory.
  EXPECT_EQ(taken[0].second, &car->gameObject());
  EXPECT_FALSE(cell->bubbleCollider->enabled());
  EXPECT_TRUE(cell->bubbleAnim->enabled());
  EXPECT_EQ(CountSound(world, "coin"), 1);
  // Another report of the same step (the car's body) takes nothing more.
  cell->OnTriggerEnter2D(car->gameObject().GetComponentInChildren<Collider2D>());
  EXPECT_EQ(taken.size(), 1u);
  // Covers the coin's 0.8 s flight, at whose end the bubble goes too.
  world.StepSeconds(1);
  EXPECT_FALSE(bubble);
}

// Flight time 0.8 s: up at 30 units/s falling to 0 over the first half, then straight onto
// the car; it ends exactly on the car's x and y.
TEST_F(PropArena, CoinFlightRisesForHalfItsTimeAndLandsExactlyOnTheCarAt08s) {
  CarClass* car = Car("Player", {6, -2});
  GameObject* fx = world.CreateGameObject("Cheer");
  fx->SetActive(false);
  car->shrinkEffectInstance = fx;
  // The coin has an object of its own here, with no bubble around it, so the probe records the end
  // of the flight itself.
  GameObject* pickup = world.CreateGameObject("Coin");
  pickup->AddComponent<SpriteRenderer>();
  auto* coin = pickup->AddComponent<CoinActive>();
  auto* probe = pickup->AddComponent<GoneProbe>();
  auto probeRecord = probe->record;
  world.StepFrames(1);
  const double start = world.time().time;
  coin->CollectCoin(&car->gameObject());
  float highest = 0;
  double highestAt = 0;
  // The cap keeps a coin that never arrives from looping forever; the checks after the loop then
  // fail on the negative time.
  for (int i = 0; i < 60 && probeRecord->at < 0; ++i) {
    world.StepFrames(1);
    // Tested again after the step because the coin may have been freed during it, and reading its
    // transform would then be invalid.
    if (probeRecord->at < 0 && pickup->transform().position().y > highest) {
      highest = pickup->transform().position().y;
      highestAt = world.time().time - start;
    }
  }
  EXPECT_NEAR(highestAt, 0.4, 0.05);
  EXPECT_GT(highest, 5);  // about 30 x 0.4 / 2
  // The flight can only end on a frame, so the time may be off by about one frame; the half on top
  // absorbs rounding.
  EXPECT_NEAR(probeRecord->at - start, 0.8, 1.5 * TestWorld::kFrame);
  EXPECT_FLOAT_EQ(probeRecord->where.x, 6);
  EXPECT_FLOAT_EQ(probeRecord->where.y, -2);
  EXPECT_TRUE(fx->activeSelf());  // the driver is cheered
}

TEST_F(PropArena, ACoinWhoseCarGoesMidFlightGoesWithItsBubbleAndNoCheer) {
  CarClass* car = Car("Player", {6, -2});
  PropCell* cell = Bubble(PropType::Prop_Coin, {0, 0});
  Ref<GameObject> bubble(&cell->gameObject());
  world.StepFrames(1);
  cell->coin->CollectCoin(&car->gameObject());
  world.StepSeconds(0.3);
  // The car goes 0.3 s into a flight of 0.8 s, while the coin still has it as its target. The coin
  // has to notice this and end without logging an error.
  world.Destroy(&car->gameObject());
  world.StepFrames(3);
  EXPECT_FALSE(bubble);
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
  EXPECT_EQ(world.CountLines(LogType::Exception), 0);
}

TEST_F(PropArena, TheDriverlessCarGetsItsCoinWithoutACheerAndStandAlonePickupsIgnoreIt) {
  CarClass* car = Car("PropCar", {3, 0});
  // This user type marks the driverless car. It still receives a coin handed to it through
  // CollectCoin, but the effect object stays inactive.
  car->carUserType = CarUserType::Prop;
  GameObject* fx = world.CreateGameObject("Cheer");
  fx->SetActive(false);
  car->shrinkEffectInstance = fx;
  PropCell* cell = Bubble(PropType::Prop_Coin, {0, 0});
  cell->coin->CollectCoin(&car->gameObject());
  // Past the 0.8 s flight, so a cheer would have been switched on by now.
  world.StepSeconds(1);
  EXPECT_FALSE(fx->activeSelf());

  // Laid right on the car, so the two overlap from the start and only the car's type keeps the
  // coin from being collected.
  GameObject* pickup = MakeBox(world, "Coin", {3, 0}, {0.5f, 0.5f}, std::nullopt, true);
  auto* lying = pickup->AddComponent<CoinActive>();
  world.StepSeconds(0.2);
  EXPECT_FALSE(lying->collected);
}

TEST_F(PropArena, ARedPacketRingsABanknoteNeverTheCoin) {
  CarClass* car = Car("Player", {6, -2});
  PropCell* cell = Bubble(PropType::Prop_Redpacket, {0, 0});
  ASSERT_TRUE(cell->coin);
  // A red packet runs through the same coin component, told apart by this flag.
  EXPECT_TRUE(cell->coin->isRedpacket);
  EXPECT_EQ(cell->childSprite->sortingOrder, 69);
  cell->coin->CollectCoin(&car->gameObject());
  // No frame is stepped after CollectCoin, so the sound has to start within that call and not on
  // arrival.
  EXPECT_EQ(CountSoundsLike(world, "banknote"), 1);
  EXPECT_EQ(CountSound(world, "coin"), 0);
}

TEST_F(PropArena, LandedPropsStayTakeableFiveSecondsWhileARedPacketStaysForGood) {
  // From -4.2 to the floor at -5 is 0.8 units, at most 0.4 s at speed 2, so both bubbles are down
  // well within the first second.
  PropCell* coin = Bubble(PropType::Prop_Coin, {-5, -4.2f}, 2);
  PropCell* packet = Bubble(PropType::Prop_Redpacket, {5, -4.2f}, 2);
  world.StepSeconds(1);
  ASSERT_TRUE(coin->landed);
  ASSERT_TRUE(packet->landed);
  EXPECT_TRUE(packet->childAnim->GetBool("isGet"));
  world.StepSeconds(3.5);
  // At 4.5 s the 5 s of lying cannot be over yet. At 5.5 s they are, even for a landing as late as
  // 0.4 s, and the collider is off although the bubble may still be fading.
  EXPECT_TRUE(coin->bubbleCollider->enabled());
  world.StepSeconds(1);
  EXPECT_FALSE(coin->bubbleCollider->enabled());
  world.StepSeconds(5);
  EXPECT_TRUE(packet->bubbleCollider->enabled());
  EXPECT_EQ(packet->gameObject().GetComponent<SpriteRenderer>()->color.a, 1);
}

TEST_F(PropArena, TheRoundClearTakesPropsThatLandedOnAFloor) {
  PropCell* cell = Bubble(PropType::Prop_Stone, {0, -4.2f}, 2);
  Ref<GameObject> bubble(&cell->gameObject());
  world.StepSeconds(1);
  // Being under the floor now, the bubble is not among the children destroyed below. It must still
  // go, through the anchor it left under the prop root.
  ASSERT_EQ(cell->transform().parent(), &floor->transform());
  // The match flow's clear: every child of the prop root.
  for (Transform* t : propBase->transform().children()) world.Destroy(&t->gameObject());
  world.StepFrames(1);
  EXPECT_FALSE(bubble);
}

TEST_F(PropArena, IceFreezesTheCarForThreeSecondsInACageThatThenBursts) {
  CarClass* car = Car("Player", {0, 0});
  manager->OnPropTaken(PropType::Prop_Ice, &car->gameObject());
  PropFrozon* cage = car->gameObject().GetComponentInChildren<PropFrozon>();
  ASSERT_NE(cage, nullptr);
  // Checked before any frame is stepped: OnPropTaken freezes the car and attaches the cage within
  // the call.
  EXPECT_TRUE(car->isFrozen);
  EXPECT_EQ(CountSound(world, "ice_cage"), 1);
  world.StepSeconds(0.5);
  EXPECT_TRUE(cage->cageCollider->enabled());
  EXPECT_FLOAT_EQ(cage->cageSprite->color.a, 1);
  // Brings the time to 2.95 s, just short of the thaw at 3 s; the next step of 0.1 s crosses it.
  world.StepSeconds(2.45);
  EXPECT_TRUE(car->isFrozen);
  world.StepSeconds(0.1);
  EXPECT_FALSE(car->isFrozen);
  EXPECT_EQ(CountSound(world, "ice_cage_break"), 1);
  // Taken while the cage still exists, since the cage pointer may no longer be used after the last
  // step.
  Ref<GameObject> cageObject(&cage->gameObject());
  world.StepSeconds(0.3);
  EXPECT_FALSE(cage->cageCollider->enabled());
  // Bursting has two stages: first the collider goes off and the pieces show, and only later is
  // the object removed.
  EXPECT_TRUE(cage->pieces->activeSelf());
  world.StepSeconds(1);
  EXPECT_FALSE(cageObject);
}

TEST_F(PropArena, WithTwoCagesTheFirstTimerThawsTheCarAndTheSecondCageKeepsItsOwn) {
  CarClass* car = Car("Player", {0, 0});
  manager->OnPropTaken(PropType::Prop_Ice, &car->gameObject());
  world.StepSeconds(1);
  manager->OnPropTaken(PropType::Prop_Ice, &car->gameObject());
  auto cages = car->gameObject().GetComponentsInChildren<PropFrozon>();
  ASSERT_EQ(cages.size(), 2u);
  world.StepSeconds(2.2);  // 3.2 s after the first
  // The car has one frozen flag and no count of cages, so the first timer clears it at 3 s
  // although the second cage would last until 4 s.
  EXPECT_FALSE(car->isFrozen);
  EXPECT_TRUE(cages[1]->cageCollider->enabled());
  // Reaches 4.6 s, about 0.6 s after the second cage breaks. Stepping much further would free that
  // cage and leave cages[1] dangling.
  world.StepSeconds(1.4);  // past the second's own 3 s and its break
  EXPECT_FALSE(cages[1]->cageCollider->enabled());
}

TEST_F(PropArena, ARoundClearedDuringTheFreezeLeavesTheThawNothingToTouch) {
  CarClass* car = Car("Player", {0, 0});
  manager->OnPropTaken(PropType::Prop_Ice, &car->gameObject());
  world.StepSeconds(1);
  world.Destroy(&car->gameObject());
  // Runs to 4 s, past the moment the thaw was due for the car that is already gone.
  world.StepSeconds(3);
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
  EXPECT_EQ(world.CountLines(LogType::Exception), 0);
}

TEST_F(PropArena, SnowballsDropAtTheirPointsAndTwoOfThemBurstEachOther) {
  manager->SnowEffectPos = {{-1, 0}, {1, 0}};
  // Snowballs and stones act on the arena and not on whoever took the bubble, so a null car is
  // accepted for them.
  manager->OnPropTaken(PropType::Prop_SnowBall, nullptr);
  EXPECT_EQ(CountSound(world, "stone_drop_out"), 1);
  auto balls = world.FindObjectsOfType<PropSnowBall>();
  ASSERT_EQ(balls.size(), 2u);
  for (PropSnowBall* b : balls) {
    EXPECT_EQ(b->gameObject().name, "Prop_SnowBall");
    EXPECT_EQ(b->transform().parent(), &propBase->transform());
    b->ballBody = b->gameObject().GetComponent<Rigidbody2D>();
  }
  world.StepFrames(1);
  // This relies on balls[0] being the left one; in the other order they would fly apart. Their
  // centres are 2 units apart and close at 6 units/s, so with their own width they touch within
  // the 0.3 s stepped.
  balls[0]->ballBody->SetVelocity({3, 0});
  balls[1]->ballBody->SetVelocity({-3, 0});
  world.StepSeconds(0.3);
  for (PropSnowBall* b : balls) {
    EXPECT_TRUE(b->burst);
    EXPECT_FALSE(b->ballCollider->enabled());
  }
  world.StepSeconds(1);
  EXPECT_TRUE(world.FindObjectsOfType<PropSnowBall>().empty());
}

TEST_F(PropArena, AStoneFallsFromAboveTheScreenAndShattersOnceOnTheFloor) {
  manager->OnPropTaken(PropType::Prop_Stone, nullptr);
  auto stones = world.FindObjectsOfType<PropStoneBroke>();
  ASSERT_EQ(stones.size(), 1u);
  PropStoneBroke* stone = stones[0];
  // The camera sits at y = 0 with a half height of 9, and the stone starts 20 above that edge, at
  // y = 29.
  EXPECT_NEAR(stone->transform().position().y, 9 + 20, 0.01f);
  EXPECT_NEAR(stone->transform().position().x, 0, 0.01f);
  // The fall is not timed exactly; the loop stops at the break, or after 400 frames so that a
  // stone that never lands fails the check below.
  for (int i = 0; i < 400 && !stone->broken; ++i) world.StepFrames(1);
  ASSERT_TRUE(stone->broken);
  EXPECT_TRUE(MyCameraFollow::Instance()->IsShaking());
  EXPECT_EQ(CountSound(world, "stone_crush"), 1);
  EXPECT_LT(stone->transform().position().y, -3);
  // The broken stone's body is locked in place, so it neither slides nor tips over where it
  // shattered.
  EXPECT_EQ(stone->stoneBody->constraints(), RigidbodyConstraints2D::FreezeAll);
  EXPECT_TRUE(stone->pieces->activeSelf());
}

}  // namespace
}  // namespace dino::test
