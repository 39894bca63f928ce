#pragma once
// A body of water whose top is a row of spring nodes drawn as a mesh. The surface settles
// by itself, carries small travelling idle waves, dips and rises where bodies cross it
// (surface triggers with a WaterDetector each, a particle splash, a sound) and, for
// Interaction water, lifts every body with a FloatingObject that is inside it.
//
// The geometry (node arrays, mesh, triggers, colour) comes from BuildSurface and is stored
// with the scene; a water whose stored arrays do not fit its settings is built when it
// wakes, so scenes may give the settings alone. Only the nodes near the camera are
// simulated.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/data/Enum.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "platform/object/World.h"

namespace dino {

class FloatingObject;
class MeshFilter2D;
class Mesh2DRenderer;
class Rigidbody2D;

// Animation water only moves its surface; Interaction water also splashes and floats bodies.
DINO_ENUM(WaterType, Animation, Interaction)
DINO_ENUM(WaterShape, Rectangle, BottomEllipse, RightHalfBottomEllipse, LeftHalfBottomEllipse, TopEllipse)

class Water : public Behaviour {
 public:
  static constexpr int kSpreadPasses = 8;
  static constexpr int kPinnedNodes = 6;  // the surface eases into each wall over these
  static constexpr int kWarmUpSteps = 60;
  static constexpr float kVelocityFactor = 0.1f;  // of a crossing body's velocity
  static constexpr float kVelocityBound = 0.05f;  // share of _MaxVelocity a crossing may reach
  static constexpr float kDetectorHeight = 1.0f;
  static constexpr float kMinSoundGap = 0.15f, kMaxSoundGap = 0.3f;

  // Settings.
  WaterType type = WaterType::Interaction;
  WaterShape shape = WaterShape::Rectangle;
  Color color = Color::White();
  glm::vec2 size{0, 0};
  int edgeCount = 0;
  int maxActiveNodes = 200;
  float tension = 0.02f;
  float damping = 0.04f;
  float spread = 0.05f;
  int idleWaveNum = 0;
  float idleWaveForce = 0;
  float idleWavesSpeed = 0;  // nodes per second
  std::shared_ptr<Prefab> splash;
  float splashRate = 0.1f;
  std::shared_ptr<AudioClip> splashAudio;
  std::shared_ptr<AudioClip> intoWaterAudio;
  glm::vec2 velocityScale{1, 1};
  glm::vec2 maxVelocity{30, 30};
  bool usePhysics = true;
  float drag = 0.4f;
  float angularDrag = 0.1f;

  // Built arrays (n = edgeCount + 1 nodes).
  std::vector<float> nodeXs, nodeYs, velocities, accelerations, tops, bottoms;
  std::vector<glm::vec3> vectors;  // 2i: (x, bottom), 2i + 1: (x, surface)
  std::vector<glm::vec2> colliderPoints;  // TopEllipse outline

  static void Describe(Fields<Water>& f);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

  // Disturbs the surface at a local x by a crossing body's velocity and may splash.
  void Splash(float x, glm::vec2 velocity);
  // (Re)builds the arrays, the water's own trigger, the mesh, the surface triggers and the
  // colour from the settings.
  void BuildSurface();
  // Whether the stored arrays fit the settings.
  bool IsBuilt() const;

  int NodeCount() const { return nodeCount_; }
  int ActiveStart() const { return activeStart_; }
  int ActiveEnd() const { return activeEnd_; }
  // The bodies being floated now.
  size_t FloatingCount() const { return bodies_.size(); }

 private:
  void CreateMaterial();
  void DeleteTriggers();
  void Init();
  void UpdateActiveRange();
  void UpdateIdleWaves();
  void StepSprings();
  void UpdateMesh();
  void PinEdges();
  void ApplyBuoyancy();
  void SetRange(float nodeSpacing);
  void PlayClip(const std::shared_ptr<AudioClip>& clip, float volume);
  MeshFilter2D* Filter();

  float gravity_ = 9.81f;
  int nodeCount_ = 0;
  int activeStart_ = 0, activeEnd_ = 0;
  float activeMinX_ = 0, activeMaxX_ = 0;
  float nodeSpacing_ = 0;
  std::vector<float> idleOffsets_;
  std::vector<float> spreadLeft_, spreadRight_;  // kept between steps: no allocation per step
  float idlePhase_ = 0;
  int lastIdleIndex_ = -1;
  double lastSplashSoundTime_ = 0;
  std::vector<Ref<Rigidbody2D>> bodies_;
  std::vector<Ref<FloatingObject>> floaters_;
  Ref<Transform> cameraTransform_;
  bool usable_ = false;  // settings that give a surface at all
};

}  // namespace dino
