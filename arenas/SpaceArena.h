#pragma once
// The space match arenas. Arena 1: a flying saucer comes down, patrols from side to side and
// every few seconds stops and opens a tractor beam that lifts what stands under it. Arena 2:
// laser guns cut the stage apart after a while, and the saucer of arena 1 comes 1.5 s after
// the guns are set going. Arena 3: the laser-cut stage alone. The saucer is driven by UI
// tween components; its lift is a buoyancy area that is on only while the beam holds.
#include <glm/vec3.hpp>

#include "arenas/MatchArena.h"
#include "platform/ui/UITweener.h"
#include "objects/BreakStage.h"
#include "platform/physics/BuoyancyEffector2D.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {


class SpaceArena : public MatchArena {
 public:
  Ref<TweenPosition> UFOBasePosition;  // on the saucer's base: the descent and the patrol
  Ref<TweenPosition> UFOTweenPosition;  // on the saucer's body: its bobbing
  Ref<GameObject> UFOLight;             // the beam
  Ref<TweenScale> UFOLightScale;
  Ref<TweenAlpha> UFOLightAlpha;  // the beam's flicker
  Ref<BuoyancyEffector2D> effect;  // the lift inside the beam
  Ref<SkeletonAnimation> UFOAnim;
  float UFOStartTime = 5;  // seconds before the saucer comes (arena 1)
  float UFOWaitTime = 3;   // how long the beam holds each time
  Ref<BreakStage> breakStage;
  float laserTime = 10;  // seconds after the round starts before the lasers fire
  glm::vec3 ufoStartPos{0, 0, 0};

  static constexpr const char* kUfoCycle = "UfoCycle";
  static constexpr const char* kStageLaserTimer = "StageLaserTimer";
  static constexpr const char* kEngine = "ufo_engine";
  static constexpr float kDescent = 36;
  static constexpr float kSideStep = 15;
  static constexpr float kPatrol = 30;
  static constexpr float kUfoAfterLasers = 1.5f;
  static const glm::vec3 kBeamClosed;
  static const glm::vec3 kBeamOpen;
  static const glm::vec3 kBeamPulse;

  void Start() override;
  void OnDisable() override;

  // The saucer parked at its start, its beam closed and its lift off.
  void ResetSaucer();

 protected:
  template <class T>
  static void DescribeSaucer(Fields<T>& f) {
    f.Add("UFOBasePosition", &SpaceArena::UFOBasePosition)
        .Add("UFOTweenPosition", &SpaceArena::UFOTweenPosition)
        .Add("UFOLight", &SpaceArena::UFOLight)
        .Add("UFOLightScale", &SpaceArena::UFOLightScale)
        .Add("UFOLightAlpha", &SpaceArena::UFOLightAlpha)
        .Add("effect", &SpaceArena::effect)
        .Add("UFOAnim", &SpaceArena::UFOAnim)
        .Add("UFOWaitTime", &SpaceArena::UFOWaitTime);
  }
  template <class T>
  static void DescribeStage(Fields<T>& f) {
    f.Add("breakStage", &SpaceArena::breakStage).Add("laserTime", &SpaceArena::laserTime);
  }

  // What each arena has.
  virtual bool HasSaucer() const { return false; }
  virtual bool HasStage() const { return false; }

  void StartUfoCycle(bool startWait);
  void StartStageLaserTimer();
  void StopHazards() override { StopAllRoutines(); }

 private:
  Routine UfoCycle(bool startWait);
  Routine StageLaserTimer();
  void ReadUfoStart();
  void SetLift(bool on);
  std::string Where() const;
  bool startRead_ = false;
};

class SpaceArena1 : public SpaceArena {
 public:
  static void Describe(Fields<SpaceArena1>& f) {
    f.Inherit<MatchArena>();
    DescribeSaucer(f);
    f.Add("UFOStartTime", &SpaceArena::UFOStartTime);
  }
  Routine OpenArena(int index) override;
  void ResetArena() override { ResetSaucer(); }

 protected:
  bool HasSaucer() const override { return true; }
  void StartHazards() override { StartUfoCycle(true); }
};

class SpaceArena2 : public SpaceArena {
 public:
  static void Describe(Fields<SpaceArena2>& f) {
    f.Inherit<MatchArena>();
    DescribeSaucer(f);
    DescribeStage(f);
  }
  void ResetArena() override { ResetSaucer(); }

 protected:
  bool HasSaucer() const override { return true; }
  bool HasStage() const override { return true; }
  void StartHazards() override { StartStageLaserTimer(); }
};

class SpaceArena3 : public SpaceArena {
 public:
  static void Describe(Fields<SpaceArena3>& f) {
    f.Inherit<MatchArena>();
    DescribeStage(f);
  }

 protected:
  bool HasStage() const override { return true; }
  void StartHazards() override { StartStageLaserTimer(); }
};

}  // namespace dino
