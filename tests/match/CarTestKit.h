#pragma once
// The flat test arena with two cars, short clips for every sound the cars play, and a
// listing of the sounds playing now.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/AudioFixtures.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrData.h"
#include "match/CarClass.h"
#include "match/DinosaurControl.h"
#include "match/UserControlManager.h"
#include "match/WheelCheck.h"
#include "platform/assets/SceneManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/Sounds.h"
#include "support/TestWorld.h"

namespace dino::test {

inline std::vector<std::string> CarClipNames() {
  std::vector<std::string> names = {"end_alarm", "shoot_off", "ai", "yeah", "car_fall_bicycle", "car_fall_metal"};
  auto add = [&](const std::string& prefix, int count) {
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
  };
  add("cartoon_brake_", 4);
  add("classic_jump_", 4);
  add("car_crash_soft_", 6);
  add("car_crash_", 4);
  add("crach_dragon", 4);
  add("crach_pig", 4);
  add("crach_lion", 3);
  add("duck_crash_", 6);
  add("collide_wall_", 4);
  add("en_hard", 4);
  add("aha_", 3);
  return names;
}

class CarArena : public ::testing::Test {
 protected:
  // Engine clips: the start lasts 0.5 s, the speed-up 0.3 s, idle and drive loop; every
  // other sound lasts 0.25 s.
  static WorldOptions Options(const TempFolder& folder) {
    auto wav = [](float seconds) {
      WavSpec s;
      s.frames = static_cast<uint32_t>(8000 * seconds);
      return MakeWav(s);
    };
    folder.Write("Audios/car_test_start.wav", wav(0.5f));
    folder.Write("Audios/car_test_speedup.wav", wav(0.3f));
    folder.Write("Audios/car_test_idle.wav", wav(1));
    folder.Write("Audios/car_test_drive.wav", wav(1));
    folder.Write("Audios/car_test_stop.wav", wav(0.3f));
    for (const auto& name : CarClipNames()) folder.Write("Audios/" + name + ".wav", wav(0.25f));
    auto o = TestWorld::DefaultOptions();
    o.resourceRoots.insert(o.resourceRoots.begin(), folder.Path().string());
    return o;
  }

  CarArena() : world(Options(folder)) {
    App::GetData()->nextDinoIndex = 2;  // the match sets it per round
    world.Scenes().LoadScene("car_arena");
    world.StepFrames(1);
    player = Car("Player");
    enemy = Car("Enemy");
  }

  CarClass* Car(const std::string& name) {
    GameObject* o = world.Find(name);
    return o ? o->GetComponent<CarClass>() : nullptr;
  }

  // A match car, released and idle: as the arena sets it up and the side gate lets it go.
  void StartMatchCar(CarClass* car, CarUserType user, AiType ai = AiType::TypeNormal) {
    car->InitCar(user, ai, [this](const std::string& n) { carsOut.push_back(n); }, false,
                 [this] { ++stopActions; }, [this](bool ok) { seated.push_back(ok); });
    car->Release();
  }
  // Only the player's car; the enemy car stays parked out of the way.
  void StartPlayer() {
    StartMatchCar(player, CarUserType::Player);
    Park(enemy);
    Settle();
  }
  void Park(CarClass* car) { Place(car, 25); }
  // Puts a car standing on the floor at x.
  void Place(CarClass* car, float x) {
    car->transform().SetPosition({x, -3.95f, 0});
    car->transform().SetEulerAngles({0, 0, 0});
    car->CarryChildBodies();
    car->HoldBodies();
  }
  void StartMatch() {
    StartMatchCar(player, CarUserType::Player);
    StartMatchCar(enemy, CarUserType::Enemy);
    enemy->userCarTran.Reset(&player->gameObject());
    Settle();
  }
  // Lets the cars come to rest on the floor.
  void Settle(double seconds = 1.0) { world.StepSeconds(seconds); }

  void StepPhysics(int steps = 1) {
    uint64_t target = world.time().physicsStepCount + static_cast<uint64_t>(steps);
    while (world.time().physicsStepCount < target) world.StepFrames(1);
  }

  Rigidbody2D* Body(CarClass* car) { return car->mRigid.Get(); }
  void SetWheels(CarClass* car, std::vector<std::pair<bool, bool>> floorAndCar) {
    for (size_t i = 0; i < car->allWheelCheck.size() && i < floorAndCar.size(); ++i) {
      car->allWheelCheck[i]->isTouchFloor = floorAndCar[i].first;
      car->allWheelCheck[i]->isTouchCar = floorAndCar[i].second;
    }
  }
  // Holds a car still in the air, clear of everything.
  void Hover(CarClass* car, glm::vec2 at = {0, 6}) {
    car->transform().SetPosition({at.x, at.y, 0});
    car->transform().SetEulerAngles({0, 0, 0});
    car->CarryChildBodies();
    for (Rigidbody2D* body : car->gameObject().GetComponentsInChildren<Rigidbody2D>()) {
      body->SetGravityScale(0);
      body->SetVelocity({0, 0});
      body->SetAngularVelocity(0);
    }
    world.StepFrames(3);  // the contacts it left end
    SetWheels(car, {{false, false}, {false, false}});
  }

  // Names of the sounds playing now (one entry per source).
  std::vector<std::string> Sounds() { return SoundsNow(world); }
  int CountSounds(const std::string& prefix) { return CountSoundsLike(world, prefix); }

  // The animation the car's driver plays now ("" without a driver).
  static std::string Emotion(CarClass* car) {
    DinosaurControl* d = car->dinosaurControl.Get();
    if (!d || !d->dinosaurSpine || !d->dinosaurSpine->State()) return "";
    const TrackEntry* e = d->dinosaurSpine->State()->GetCurrent(0);
    return e ? e->Name() : "";
  }

  UserControlManager* Control() { return UserControlManager::Instance(); }

  TempFolder folder{"cars"};
  TestWorld world;
  CarClass* player = nullptr;
  CarClass* enemy = nullptr;
  std::vector<std::string> carsOut;
  std::vector<bool> seated;
  int stopActions = 0;
};

}  // namespace dino::test
