#pragma once
// CPU particles: emitted over time and in bursts from a circle or a cone, moved by their
// speed and gravity, faded over their lifetime, drawn as tinted quads (the sprite, or
// plain squares without one). Simulation in world space (particles stay where they were
// emitted when the object moves) or local space (they move with it).
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/data/Enum.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace dino {

DINO_ENUM(ParticleShape, Circle, Cone)
DINO_ENUM(ParticleSpace, World, Local)

struct ParticleBurst {
  float time = 0.f;  // seconds into the cycle
  int count = 1;
  static void Describe(Fields<ParticleBurst>& f);
};

class ParticleSystem : public Renderer {
 public:
  // Main.
  float duration = 5.f;
  bool looping = true;
  bool playOnAwake = true;  // starts playing whenever it is enabled
  float startLifetime = 1.f;
  float startSpeed = 5.f;
  float startSize = 0.2f;
  Color startColor = Color::White();
  float gravityModifier = 0.f;  // times 9.81 downwards
  ParticleSpace simulationSpace = ParticleSpace::World;
  int maxParticles = 1000;
  // Emission.
  float rateOverTime = 10.f;  // particles per second
  std::vector<ParticleBurst> bursts;
  // Shape: Circle emits outwards from a circle of radius; Cone emits along the object's
  // up axis within angle degrees of it, from a disc of radius across it.
  ParticleShape shape = ParticleShape::Cone;
  float radius = 0.f;
  float angle = 25.f;
  // Colour over lifetime: the colour is multiplied towards endColor over each particle's
  // life (the default fades it out).
  bool colorOverLifetime = false;
  Color endColor{1.f, 1.f, 1.f, 0.f};
  // Picture of one particle (optional).
  std::shared_ptr<Sprite> sprite;

  static void Describe(Fields<ParticleSystem>& f);

  void Play();
  // Stops emitting; live particles run out their lifetime.
  void Stop();
  // Removes every live particle (emission state unchanged).
  void Clear();
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && !stopped_; }
  // Live particles or still emitting.
  bool IsAlive() const { return isEmitting() || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Emits count particles now (also when stopped).
  void Emit(int count);
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  // Runs the simulation by dt seconds (Update does it with the frame's delta time).
  void Simulate(float dt);

  std::optional<Rect> Bounds() const override;
  void Submit(DrawList& list, const Camera& camera) override;
  void ReleaseGraphics() override { sprite.reset(); }

 private:
  struct Particle {
    glm::vec2 position;  // world or local, by simulation space
    glm::vec2 velocity;
    float age;
    float lifetime;
    float size;
    Color color;
  };
  void EmitOne();
  glm::vec2 ToWorld(glm::vec2 p) const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool stopped_ = false;
  float cycleTime_ = 0.f;
  float emitCarry_ = 0.f;
  size_t nextBurst_ = 0;
};

}  // namespace dino
