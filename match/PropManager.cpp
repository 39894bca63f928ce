/*
 * Sends out waves of prop bubbles and carries out what a taken prop does. SetSpawning starts
 * SpawnWaves, which picks the kinds, plans the bubbles and spawns them one after another; each
 * bubble reports back through OnPropTaken. Stones and snowballs are dropped under propBase, while
 * ice freezes the car and starts a thaw timer of its own.
 */
#include "match/PropManager.h"

#include "core/App.h"
#include "core/GlobalFuncManager.h"
#include "core/MgrAudio.h"
#include "match/CarClass.h"
#include "match/FightSceneManager.h"
#include "match/PropCell.h"
#include "match/PropFrozon.h"
#include "platform/render/Camera.h"

namespace dino {

namespace {
constexpr const char* kWaves = "SpawnWaves";
constexpr int kGoldSlots = 6;
constexpr int kCoinSlots = 4;
}  // namespace

void PropManager::Describe(Fields<PropManager>& f) {
  f.Add("useGoldType", &PropManager::useGoldType)
      .Add("propBase", &PropManager::propBase)
      .Add("min", &PropManager::min)
      .Add("max", &PropManager::max)
      .Add("speedRange", &PropManager::speedRange)
      .Add("num", &PropManager::num)
      .Add("startDelay", &PropManager::startDelay)
      .Add("gap", &PropManager::gap)
      .Add("SnowEffectPos", &PropManager::SnowEffectPos)
      .Add("snowBallPre", &PropManager::snowBallPre)
      .Add("stonePre", &PropManager::stonePre)
      .Add("propPre", &PropManager::propPre)
      .Add("icePre", &PropManager::icePre);
}

// Stopping first keeps a single wave loop alive, as two would overwrite the shared waveKinds and
// spawnPlan in mid-wave. Bubbles already out are not touched.
void PropManager::SetSpawning(bool on) {
  StopRoutine(kWaves);
  if (!on) return;
  if (!gameObject().activeInHierarchy()) {
    Log::Warning("PropManager on '" + gameObject().name + "' is switched off; no prop waves");
    return;
  }
  StartRoutine(SpawnWaves(), kWaves);
}

PropType PropManager::RandomHazard(Random& random) {
  static constexpr PropType kHazards[] = {PropType::Prop_Ice, PropType::Prop_SnowBall, PropType::Prop_Stone};
  // The index has to stay within 0 to 2, one for each hazard.
  return kHazards[random.Range(0, 3)];
}

// Kinds fill the first slots and the rest of the wave is empty bubbles. With num 8 a coin wave has
// four coins, one hazard and three empty ones, a gold wave six gold and two empty; with num 4 the
// coin wave has no hazard.
void PropManager::BuildWaveKinds() {
  waveKinds.clear();
  if (useGoldType) {
    waveKinds.assign(kGoldSlots, PropType::Prop_Gold);
    return;
  }
  waveKinds.assign(kCoinSlots, PropType::Prop_Coin);
  waveKinds.push_back(RandomHazard(world().random()));
}

// Reads waveKinds, so BuildWaveKinds must run before it.
void PropManager::BuildSpawnPlan() {
  spawnPlan.clear();
  Random& random = world().random();
  for (int i = 0; i < num; ++i) {
    PropSpawn s;
    s.pos.x = random.Range(min.x, max.x);
    s.pos.y = random.Range(min.y, max.y);
    s.speed = random.Range(speedRange.x, speedRange.y);
    s.kind = i < static_cast<int>(waveKinds.size()) ? waveKinds[i] : PropType::None;
    spawnPlan.push_back(s);
  }
}

Routine PropManager::SpawnWaves() {
  co_await Seconds(startDelay);
  while (true) {
    // Tested at a wave's start only: a wave under way runs on until spawning is switched off.
    if (FightSceneManager::isStageOver()) co_return;
    BuildWaveKinds();
    BuildSpawnPlan();
    std::vector<int> order;
    // Spawned in random order, so the coins at the front of the plan don't always come out first.
    // A num of 0 gives an empty wave and just the wait.
    if (num > 0) order = GlobalFuncManager::RandomUniqueSequence(0, num, 0);
    for (int index : order) {
      SpawnBubble(spawnPlan[index]);
      co_await Seconds(kBubbleGap);
    }
    co_await Seconds(gap);
  }
}

Transform* PropManager::Base(const char* what) {
  if (GameObject* base = propBase.Get()) return &base->transform();
  Log::Error("PropManager on '" + gameObject().name + "': no propBase; " + what + " skipped");
  return nullptr;
}

void PropManager::SpawnBubble(const PropSpawn& spawn) {
  Transform* base = Base("a prop bubble");
  if (!base) return;
  if (!propPre) {
    Log::Error("PropManager on '" + gameObject().name + "': no propPre; a prop bubble skipped");
    return;
  }
  GameObject* bubble = world().Instantiate(*propPre, base);
  if (!bubble) return;
  PropCell* cell = bubble->GetComponent<PropCell>();
  if (!cell) {
    Log::Error("PropManager on '" + gameObject().name + "': the bubble template has no PropCell");
    world().Destroy(bubble);
    return;
  }
  // The bubble may outlive this manager, so the handler holds a Ref and tests it instead of
  // keeping a bare this.
  Ref<PropManager> self(this);
  cell->InitBubble(spawn, [self](PropType kind, GameObject* car) {
    if (PropManager* m = self.Get()) m->OnPropTaken(kind, car);
  });
}

void PropManager::OnPropTaken(PropType kind, GameObject* car) {
  switch (kind) {
    case PropType::Prop_Stone: DropStone(); break;
    case PropType::Prop_SnowBall: DropSnowBalls(); break;
    case PropType::Prop_Ice: Freeze(car); break;
    default: break;  // coins, gold and red packets fly by themselves
  }
}

void PropManager::DropStone() {
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("stone_drop_out", false, 1, 1, {}, false);
  Transform* base = Base("the stone");
  if (!base) return;
  if (!stonePre) {
    Log::Error("PropManager on '" + gameObject().name + "': no stonePre");
    return;
  }
  Camera* camera = Camera::Main(world());
  if (!camera) {
    Log::Error("PropManager on '" + gameObject().name + "': no main camera to drop the stone from");
    return;
  }
  // The middle of the screen's top edge: 1920 by 1080 pixels gives the point (960, 1080), and the
  // stone starts kStoneHeight above it in world units. Dividing by 2.0f keeps the half pixel of an
  // odd width.
  const glm::vec3 top = camera->ScreenToWorldPoint(
      {camera->pixelWidth() / 2.0f, static_cast<float>(camera->pixelHeight()), 0});
  world().Instantiate(*stonePre, {top.x, top.y + kStoneHeight, 0}, glm::quat(1, 0, 0, 0), base);
}

void PropManager::DropSnowBalls() {
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("stone_drop_out", false, 1, 1, {}, false);
  if (SnowEffectPos.empty()) return;
  Transform* base = Base("the snowballs");
  if (!base) return;
  if (!snowBallPre) {
    Log::Error("PropManager on '" + gameObject().name + "': no snowBallPre");
    return;
  }
  for (const glm::vec2& p : SnowEffectPos) {
    GameObject* ball = world().Instantiate(*snowBallPre, {p.x, p.y, 0}, glm::quat(1, 0, 0, 0), base);
    if (ball) ball->name = "Prop_SnowBall";
  }
}

void PropManager::Freeze(GameObject* carObject) {
  CarClass* car = carObject ? carObject->GetComponent<CarClass>() : nullptr;
  if (!car) {
    Log::Warning("PropManager on '" + gameObject().name + "': ice taken by something that is not a car");
    return;
  }
  if (!icePre) {
    Log::Error("PropManager on '" + gameObject().name + "': no icePre; the car is not frozen");
    return;
  }
  // A child of the car, so the cage moves with it; its world position is set to icePos if the car
  // has one, otherwise to the car itself.
  GameObject* cageObject = world().Instantiate(*icePre, &car->transform());
  PropFrozon* cage = cageObject ? cageObject->GetComponent<PropFrozon>() : nullptr;
  if (cageObject) {
    const GameObject* icePos = car->icePos.Get();
    cageObject->transform().SetPosition(icePos ? icePos->transform().position() : car->transform().position());
    cageObject->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    cageObject->transform().SetLocalScale({1, 1, 1});
    if (!cage) Log::Warning("PropManager on '" + gameObject().name + "': the ice template has no PropFrozon");
  }
  car->SetFrozen(true);
  if (cage) cage->SetFrozen(true);
  // Not started under the kWaves name, so SetSpawning(false) doesn't stop a thaw; the record ties
  // this timer to one car and its cage.
  StartRoutine(UnfreezeLater(FreezeRecord{Ref<CarClass>(car), Ref<PropFrozon>(cage)}));
}

// The record is taken by value, so it lives in the routine's own frame through the wait; a
// reference would dangle, as the caller's temporary is gone by then.
Routine PropManager::UnfreezeLater(FreezeRecord record) {
  co_await Seconds(kThawTime);
  // The round clear may have taken either.
  if (CarClass* car = record.car.Get()) car->SetFrozen(false);
  if (PropFrozon* cage = record.cage.Get()) cage->SetFrozen(false);
}

}  // namespace dino
