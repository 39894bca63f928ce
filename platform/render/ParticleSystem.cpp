/*
 * Runs a particle effect on the CPU: Update feeds the frame time to Simulate, which ages and moves
 * the live particles, then emits new ones for the same step from the rate and the bursts. playing_
 * and stopped_ together hold the state: playing and not stopped emits, playing and stopped lets
 * the rest die out, not playing makes Update do nothing. Emit is capped by maxParticles and has
 * EmitOne place each particle by shape and simulation space. Bounds and Submit read the same
 * particle list, turning local positions into world ones through ToWorld.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/object/World.h"

namespace dino {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kDegToRad = 0.01745329252f;
}  // namespace

void ParticleBurst::Describe(Fields<ParticleBurst>& f) {
  f.Add("time", &ParticleBurst::time).Add("count", &ParticleBurst::count);
}

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
  f.Inherit<Renderer>()
      .Add("duration", &ParticleSystem::duration)
      .Add("looping", &ParticleSystem::looping)
      .Add("playOnAwake", &ParticleSystem::playOnAwake)
      .Add("startLifetime", &ParticleSystem::startLifetime)
      .Add("startSpeed", &ParticleSystem::startSpeed)
      .Add("startSize", &ParticleSystem::startSize)
      .Add("startColor", &ParticleSystem::startColor)
      .Add("gravityModifier", &ParticleSystem::gravityModifier)
      .Add("simulationSpace", &ParticleSystem::simulationSpace)
      .Add("maxParticles", &ParticleSystem::maxParticles)
      .Add("rateOverTime", &ParticleSystem::rateOverTime)
      .Add("bursts", &ParticleSystem::bursts)
      .Add("shape", &ParticleSystem::shape)
      .Add("radius", &ParticleSystem::radius)
      .Add("angle", &ParticleSystem::angle)
      .Add("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Add("endColor", &ParticleSystem::endColor)
      .Add("sprite", &ParticleSystem::sprite)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  // A switched-off effect shows nothing when it comes back.
  particles_.clear();
  playing_ = false;
}

void ParticleSystem::Play() {
  // No effect while emitting. After Stop it begins a new cycle, and particles still alive stay.
  if (playing_ && !stopped_) return;
  playing_ = true;
  stopped_ = false;
  cycleTime_ = 0.f;
  emitCarry_ = 0.f;
  nextBurst_ = 0;
  // Bursts at time 0 go out with the Play call.
  Simulate(0.f);
}

void ParticleSystem::Stop() { stopped_ = true; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Update() {
  if (!playing_) return;
  Simulate(world().time().deltaTime);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0.f) dt = 0.f;
  // Age and move the live ones.
  glm::vec2 gravity{0.f, -kGravity * gravityModifier};
  // Survivors are moved down in place, which drops the dead ones and keeps the order of emission.
  size_t out = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    particles_[out++] = p;
  }
  particles_.resize(out);

  if (!playing_ || stopped_) {
    // playing_ holds until the last particle has died; otherwise Update would stop and freeze the
    // rest.
    if (playing_ && stopped_ && particles_.empty()) playing_ = false;
    return;
  }
  auto byTime = [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; };
  // nextBurst_ walks the list in time order, so an unsorted list is sorted and the index found
  // again from cycleTime_.
  if (!std::is_sorted(bursts.begin(), bursts.end(), byTime)) {
    std::stable_sort(bursts.begin(), bursts.end(), byTime);
    nextBurst_ = 0;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time < cycleTime_) ++nextBurst_;
  }
  // Emit over the step, cycle by cycle.
  float remaining = dt;
  // The body runs once even for a zero step, which is how Play sends out its time 0 bursts. A step
  // of 0.5 with a looping duration of 0.2 runs as 0.2, 0.2 and 0.1.
  do {
    float cycle = std::max(duration, 1e-3f);
    float step = std::min(remaining, cycle - cycleTime_);
    float end = cycleTime_ + step;
    // The fraction is carried over: at 10 per second and 0.016 s a step adds 0.16, so the seventh
    // reaches 1.12, emits one particle and keeps 0.12.
    emitCarry_ += rateOverTime * step;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end + 1e-6f) Emit(bursts[nextBurst_++].count);
    cycleTime_ = end;
    remaining -= step;
    if (cycleTime_ >= cycle - 1e-6f) {
      if (!looping) {
        // A one-shot effect ends as if Stop had been called: live particles finish first.
        stopped_ = true;
        break;
      }
      cycleTime_ = 0.f;
      nextBurst_ = 0;
      // A burst at time 0 of the next cycle belongs to it.
      while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= 0.f && remaining > 0.f)
        Emit(bursts[nextBurst_++].count);
    }
  } while (remaining > 1e-7f);
}

void ParticleSystem::Emit(int count) {
  // Particles over the cap are dropped, not put off until there is room. A negative cap counts as
  // 0.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(0, maxParticles); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  Random& random = world().random();
  Particle p{};
  glm::vec2 direction{0.f, 1.f};
  glm::vec2 offset{0.f, 0.f};
  if (shape == ParticleShape::Circle) {
    float a = random.Range(0.f, 360.f) * kDegToRad;
    direction = {std::cos(a), std::sin(a)};
    // The offset lies along the direction of flight, so particles move straight away from the
    // centre.
    offset = direction * random.Range(0.f, radius);
  } else {
    float a = random.Range(-angle, angle) * kDegToRad;
    // The angle is measured from the up axis: 0 gives (0, 1) and 90 gives (-1, 0).
    direction = {-std::sin(a), std::cos(a)};
    offset = {random.Range(-radius, radius), 0.f};
  }
  const Transform& t = transform();
  if (simulationSpace == ParticleSpace::World) {
    glm::vec3 d = t.TransformDirection({direction, 0.f});
    glm::vec3 o = t.TransformDirection({offset, 0.f});
    glm::vec3 origin = t.position();
    direction = glm::vec2(d.x, d.y);
    float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Dropping z shortens a direction tilted out of the plane, so it is scaled back to length 1 to
    // keep startSpeed true. One pointing straight along z has no direction left and stays at zero.
    direction = len > 1e-6f ? direction / len : glm::vec2(0.f, 0.f);
    p.position = glm::vec2(origin.x + o.x, origin.y + o.y);
  } else {
    p.position = offset;
  }
  p.velocity = direction * startSpeed;
  // Above zero, because Submit divides by it.
  p.lifetime = std::max(startLifetime, 1e-3f);
  p.size = startSize;
  p.color = startColor;
  particles_.push_back(p);
}

glm::vec2 ParticleSystem::ToWorld(glm::vec2 p) const {
  if (simulationSpace == ParticleSpace::World) return p;
  glm::vec3 w = transform().TransformPoint({p, 0.f});
  return {w.x, w.y};
}

std::optional<Rect> ParticleSystem::Bounds() const {
  // Without bounds RenderSystem counts the system as unseen and does not submit it.
  if (particles_.empty()) return std::nullopt;
  glm::vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  float half = 0.f;
  for (const Particle& p : particles_) {
    glm::vec2 w = ToWorld(p.position);
    lo = glm::min(lo, w), hi = glm::max(hi, w);
    half = std::max(half, p.size * 0.5f);
  }
  return Rect{lo.x - half, lo.y - half, hi.x - lo.x + 2 * half, hi.y - lo.y + 2 * half};
}

void ParticleSystem::Submit(DrawList& list, const Camera&) {
  SortKey key = Key();
  const Texture* tex = sprite && sprite->texture ? sprite->texture.get() : nullptr;
  SDL_Rect source = sprite ? sprite->rect : SDL_Rect{0, 0, 0, 0};
  for (const Particle& p : particles_) {
    Placement placement;
    placement.position = ToWorld(p.position);
    // Runs from 0 up to but not including 1, as Simulate removes a particle once its age reaches
    // its lifetime.
    float t = p.age / p.lifetime;
    placement.color = colorOverLifetime ? Color::Lerp(p.color, Multiply(p.color, endColor), t) : p.color;
    list.AddQuad(key, tex, source, {p.size, p.size}, {0.5f, 0.5f}, placement);
  }
}

}  // namespace dino
