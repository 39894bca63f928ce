/*
 * Simulates a water surface as a row of nodes on damped springs and draws it as a strip mesh.
 * BuildSurface makes the node arrays, mesh, trigger and detectors; Awake calls it only when the
 * stored ones do not fit together, and Init then sets up the state of the run. Each FixedUpdate
 * chooses the nodes near the camera, adds idle waves, steps the springs, writes the mesh and lifts
 * the bodies that the trigger callbacks have collected. Splash adds speed to one node, which the
 * next steps spread. The node arrays share one index and need edgeCount + 1 entries each.
 */
#include "objects/Water.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "objects/FloatingObject.h"
#include "objects/WaterDetector.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh2DRenderer.h"
#include "platform/render/MeshFilter2D.h"
#include "platform/render/ParticleSystem.h"

namespace dino {

namespace {

const char* const kTriggerName = "Trigger";

// Returns the target itself once it is within reach, not a value close to it; UpdateIdleWaves
// relies on that when it compares the phase for equality.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// Degrees into -180..180.
float SignedAngle(float degrees) {
  // fmod keeps the sign of its input, so negatives are lifted by a full turn first: -190 becomes
  // 170, and 270 becomes -90.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360;
  return a > 180 ? a - 360 : a;
}

}  // namespace

void Water::Describe(Fields<Water>& f) {
  f.Add("_Type", &Water::type)
      .Add("_Shape", &Water::shape)
      .Add("_Color", &Water::color)
      .Add("_Size", &Water::size)
      .Add("_EdgeCount", &Water::edgeCount)
      .Add("_MaxActiveNodes", &Water::maxActiveNodes)
      .Add("_Tension", &Water::tension)
      .Add("_Damping", &Water::damping)
      .Add("_Spread", &Water::spread)
      .Add("_IdleWaveNum", &Water::idleWaveNum)
      .Add("_IdleWaveForce", &Water::idleWaveForce)
      .Add("_IdleWavesSpeed", &Water::idleWavesSpeed)
      .Add("_Splash", &Water::splash)
      .Add("_SplashRate", &Water::splashRate)
      .Add("_SplashAudio", &Water::splashAudio)
      .Add("_IntoWaterAudio", &Water::intoWaterAudio)
      .Add("_VelocityScale", &Water::velocityScale)
      .Add("_MaxVelocity", &Water::maxVelocity)
      .Add("_UsePhysics", &Water::usePhysics)
      .Add("_Drag", &Water::drag)
      .Add("_AngularDrag", &Water::angularDrag)
      .Add("_NodeXs", &Water::nodeXs)
      .Add("_NodeYs", &Water::nodeYs)
      .Add("_Velocities", &Water::velocities)
      .Add("_Accelerations", &Water::accelerations)
      .Add("_Tops", &Water::tops)
      .Add("_Bottoms", &Water::bottoms)
      .Add("_Vectors", &Water::vectors)
      .Add("_ColliderPoints", &Water::colliderPoints)
      .Method("BuildSurface", &Water::BuildSurface);
}

MeshFilter2D* Water::Filter() { return GetComponent<MeshFilter2D>(); }

// Checks that the stored arrays and mesh belong to the present edgeCount, since the later steps
// index them unchecked. With 4 edges there are 5 nodes, 10 vertices (bottom and surface of each
// node) and 24 triangle indices (6 per strip).
bool Water::IsBuilt() const {
  const size_t n = static_cast<size_t>(edgeCount) + 1;
  if (edgeCount < 1 || nodeXs.size() != n || nodeYs.size() != n || velocities.size() != n ||
      accelerations.size() != n || tops.size() != n || bottoms.size() != n || vectors.size() != 2 * n)
    return false;
  if (shape == WaterShape::TopEllipse && colliderPoints.size() != n) return false;
  const MeshFilter2D* filter = GetComponent<MeshFilter2D>();
  return filter && filter->mesh.vertices.size() == 2 * n && filter->mesh.triangles.size() == 6 * (n - 1) &&
         GetComponent<Mesh2DRenderer>();
}

void Water::Awake() {
  if (!IsBuilt()) BuildSurface();
}

void Water::Start() { Init(); }

// ---- building ----

void Water::CreateMaterial() {
  auto* renderer = GetComponent<Mesh2DRenderer>();
  if (!renderer) renderer = gameObject().AddComponent<Mesh2DRenderer>();
  renderer->texture.reset();
  renderer->color = color;
}

void Water::DeleteTriggers() {
  // Collected first, so that nothing is destroyed while the child list is being walked.
  std::vector<GameObject*> doomed;
  for (Transform* child : transform().children())
    if (child->gameObject().name == kTriggerName) doomed.push_back(&child->gameObject());
  for (GameObject* o : doomed) world().DestroyImmediate(o);
}

// Sets the camera positions, in local x, for which the surface runs. The margin is half the active
// span: 50 active nodes at a spacing of 0.2 let the camera be 5 units beyond either end before the
// water stops.
void Water::SetRange(float spacing) {
  nodeSpacing_ = spacing;
  activeMinX_ = nodeXs.front() - maxActiveNodes * nodeSpacing_ * 0.5f;
  activeMaxX_ = nodeXs.back() + maxActiveNodes * nodeSpacing_ * 0.5f;
}

// Rebuilds everything from the settings and replaces what an earlier build left. Size or edge
// count out of range leaves the old data alone and only marks the water unusable, which turns
// FixedUpdate and Splash off.
void Water::BuildSurface() {
  if (edgeCount < 1 || size.x <= 0 || size.y <= 0) {
    Log::Warning("Water on '" + gameObject().name + "': needs an _EdgeCount of 1 or more and a _Size above 0; it stays still");
    usable_ = false;
    return;
  }
  CreateMaterial();
  const int n = edgeCount + 1, e = edgeCount;
  nodeCount_ = n;
  idleOffsets_.assign(n, 0.f);
  Camera* camera = Camera::Main(world());
  cameraTransform_ = camera ? &camera->transform() : nullptr;
  DeleteTriggers();

  const float w = size.x, h = size.y;
  nodeXs.resize(n);
  velocities.assign(n, 0.f);
  accelerations.assign(n, 0.f);
  tops.resize(n);
  bottoms.resize(n);
  // Nodes run evenly from edge to edge around the local origin: a width of 10 with 5 edges gives
  // -5, -3, -1, 1, 3, 5.
  for (int i = 0; i < n; ++i) nodeXs[i] = -w / 2 + w * i / e;
  SetRange(nodeXs[1] - nodeXs[0]);
  // The warm-up below does not call UpdateActiveRange, so the whole surface has to be active here.
  activeStart_ = 0;
  activeEnd_ = n;

  // The depth under an ellipse's rim: H/2 - sqrt(H^2 - u^2), u running over part of -H..H.
  auto rim = [h](float u) { return std::sqrt(std::max(0.f, h * h - u * u)); };
  for (int i = 0; i < n; ++i) {
    const float x = nodeXs[i], t = static_cast<float>(i) / e;
    tops[i] = h / 2;
    switch (shape) {
      case WaterShape::Rectangle: bottoms[i] = -h / 2; break;
      // With a size of 10 by 4 the middle has u = 0 and a bottom of 2 - 4 = -2, the full depth; at
      // x = 5, u is 4 and the bottom meets the top at 2.
      case WaterShape::BottomEllipse: bottoms[i] = h / 2 - rim(h * x / (w / 2)); break;
      // Here u runs from 0 to H: full depth at the left end, none at the right. The left half
      // mirrors it with u from -H to 0.
      case WaterShape::RightHalfBottomEllipse: bottoms[i] = h / 2 - rim(h * t); break;
      case WaterShape::LeftHalfBottomEllipse: bottoms[i] = h / 2 - rim(h * (t - 1)); break;
      case WaterShape::TopEllipse:
        bottoms[i] = -h / 2;
        // The dome is flat below and curved above: its rest heights fall to the bottom line at
        // both ends, so tops differs from node to node.
        tops[i] = bottoms[i] + rim(h * x / (w / 2));
        break;
    }
  }
  // Surface heights start at rest, which makes every displacement from tops zero.
  nodeYs = tops;

  // The water's own trigger, which tells it what is inside: a box, or the dome's outline.
  auto* box = GetComponent<BoxCollider2D>();
  auto* polygon = GetComponent<PolygonCollider2D>();
  if (shape == WaterShape::TopEllipse) {
    colliderPoints.resize(n);
    for (int i = 0; i < n; ++i) colliderPoints[i] = {nodeXs[i], tops[i]};
    if (!polygon) polygon = gameObject().AddComponent<PolygonCollider2D>();
    polygon->SetIsTrigger(true);
    polygon->SetPoints(colliderPoints);
    if (box) box->SetEnabled(false);
  } else {
    colliderPoints.clear();
    if (!box) box = gameObject().AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetOffset({0, 0});
    box->SetSize(size);
    if (polygon) polygon->SetEnabled(false);
  }

  MeshFilter2D* filter = Filter();
  if (!filter) filter = gameObject().AddComponent<MeshFilter2D>();
  Mesh2D& mesh = filter->mesh;
  mesh.Clear();
  vectors.resize(2 * n);
  // Even entries hold a node's bottom and odd ones its surface; UpdateMesh writes by the same
  // layout.
  for (int i = 0; i < n; ++i) {
    vectors[2 * i] = {nodeXs[i], bottoms[i], 0};
    vectors[2 * i + 1] = {nodeXs[i], nodeYs[i], 0};
    mesh.uv.push_back({static_cast<float>(i) / e, 0});
    mesh.uv.push_back({static_cast<float>(i) / e, 1});
  }
  for (const glm::vec3& v : vectors) mesh.vertices.push_back({v.x, v.y});
  for (int j = 0; j < e; ++j) {
    // Two triangles per strip with the same winding: strip 0 uses 0, 1, 2 and 2, 1, 3.
    for (int k : {2 * j, 2 * j + 1, 2 * j + 2, 2 * j + 2, 2 * j + 1, 2 * j + 3}) mesh.triangles.push_back(k);
  }

  for (int j = 0; j < e; ++j) {
    GameObject* trigger = world().CreateGameObject(kTriggerName, &transform());
    trigger->layer = gameObject().layer;
    // Centred on its strip, with its upper edge at the rest height of the strip's left node. The
    // collider is 1 wide, so the scale set next gives it the strip's width.
    trigger->transform().SetLocalPosition({-w / 2 + w * (j + 0.5f) / e, nodeYs[j] - kDetectorHeight / 2, 0});
    trigger->transform().SetLocalScale({w / e, 1, 1});
    auto* collider = trigger->AddComponent<BoxCollider2D>();
    collider->SetSize({1, kDetectorHeight});
    collider->SetIsTrigger(true);
    trigger->AddComponent<WaterDetector>()->water = this;
  }
  usable_ = true;

  // Each idle wave needs at least ten nodes, the same limit as in UpdateIdleWaves: 3 waves need
  // 30.
  if (idleWaveNum * 10 <= n) {
    // The stored surface already moves when the scene starts.
    for (int i = 0; i < kWarmUpSteps; ++i) {
      UpdateIdleWaves();
      StepSprings();
      UpdateMesh();
    }
    if (type == WaterType::Animation) DeleteTriggers();
  }
}

// ---- running ----

void Water::Init() {
  // Checked again because the build in Awake may have been refused. When Awake kept a stored
  // surface, BuildSurface did not run, so the working state below has to be set here.
  usable_ = IsBuilt();
  if (!usable_) return;
  auto* physics = world().GetSystem<PhysicsWorld>();
  // Kept as a magnitude, as ApplyBuoyancy supplies the upward direction.
  gravity_ = physics ? std::fabs(physics->gravity().y) : 9.81f;
  nodeCount_ = edgeCount + 1;
  idleOffsets_.assign(nodeCount_, 0.f);
  Camera* camera = Camera::Main(world());
  cameraTransform_ = camera ? &camera->transform() : nullptr;
  SetRange(nodeXs[1] - nodeXs[0]);
}

// The order matters: the springs need this step's range and idle pushes, and the mesh needs the
// new heights.
void Water::FixedUpdate() {
  if (!usable_) return;
  UpdateActiveRange();
  UpdateIdleWaves();
  StepSprings();
  UpdateMesh();
  if (usePhysics && type == WaterType::Interaction) ApplyBuoyancy();
}

void Water::UpdateActiveRange() {
  const int n = nodeCount_;
  const Transform* camera = cameraTransform_.Get();
  if (!camera) {
    activeStart_ = 0, activeEnd_ = n;
    return;
  }
  const float xc = transform().InverseTransformPoint(camera->position()).x;
  // An empty range makes the spring loops and UpdateMesh do nothing, so water far from the camera
  // freezes in its last shape.
  if (xc < activeMinX_ || xc > activeMaxX_) {
    activeStart_ = activeEnd_ = 0;
    return;
  }
  if (n < maxActiveNodes) {
    activeStart_ = 0, activeEnd_ = n;
    return;
  }
  const float span = maxActiveNodes * nodeSpacing_, x0 = nodeXs.front();
  // Clamped to n, not n - 1, because activeEnd_ is exclusive. With the first node at -10, a
  // spacing of 0.5 and 20 active nodes, a camera at 0 gives nodes 10 up to, but not including, 30.
  auto node = [&](float x) { return std::clamp(static_cast<int>(std::lround((x - x0) / nodeSpacing_)), 0, n); };
  activeStart_ = node(xc - span / 2);
  activeEnd_ = node(xc + span / 2);
}

void Water::UpdateIdleWaves() {
  const int n = nodeCount_;
  if (idleWaveNum < 1 || idleWaveNum * 10 > n || idleWaveForce <= 0) return;
  std::fill(idleOffsets_.begin(), idleOffsets_.end(), 0.f);
  // Each wave travels over its own block of nodes. With 40 nodes and 2 waves the period is 20, so
  // index k pushes nodes k and 20 + k; the highest, 39, is still inside the array.
  const int period = n / idleWaveNum;
  idlePhase_ = MoveTowards(idlePhase_, static_cast<float>(period - 1), world().time().fixedDeltaTime * idleWavesSpeed);
  const int k = static_cast<int>(idlePhase_);
  // The phase can stay on one index for several steps, and the node is pushed only on the first of
  // them. The offsets are cleared each step, so a push lasts one step; StepSprings negates it,
  // which turns it into a lift.
  if (k != lastIdleIndex_) {
    for (int wave = 0; wave < idleWaveNum; ++wave) idleOffsets_[wave * period + k] -= idleWaveForce;
    lastIdleIndex_ = k;
  }
  if (idlePhase_ == static_cast<float>(period - 1)) idlePhase_ = 0;
}

void Water::StepSprings() {
  const int n = nodeCount_, start = activeStart_, end = activeEnd_;
  for (int i = start; i < end; ++i) {
    // A damped spring towards the rest height, counted per fixed step with no time factor, so the
    // step length sets the pace. Height moves by the old speed first: a node 1 above rest with
    // tension 0.1 and no speed stays there this step, gains -0.1 and is at 0.9 after the next.
    const float a = -(tension * (nodeYs[i] - tops[i]) + damping * velocities[i] + idleOffsets_[i]);
    accelerations[i] = a;
    nodeYs[i] += velocities[i];
    velocities[i] += a;
  }
  // Each pass passes a share of every difference in displacement to the neighbours, as
  // speed first and then as height; the nodes just outside the range take height only.
  // Displacements, not heights: a surface whose rest heights differ (a dome) keeps its shape.
  std::vector<float>& left = spreadLeft_;
  std::vector<float>& right = spreadRight_;
  left.assign(n, 0.f);
  right.assign(n, 0.f);
  auto lift = [&](int i) { return nodeYs[i] - tops[i]; };
  for (int pass = 0; pass < kSpreadPasses; ++pass) {
    // Differences are all taken before the second loop changes a height, so the result does not
    // depend on the direction of the walk. With a spread of 0.05 and displacements 0, 1, 0, one
    // pass gives 0.05, 0.9, 0.05: height is moved, not made.
    for (int j = start; j < end; ++j) {
      if (j > 0) {
        left[j] = spread * (lift(j) - lift(j - 1));
        // The node outside the range is not integrated or damped, so speed added there would pile
        // up until the range reached it.
        if (j == start)
          velocities[j - 1] = 0;
        else
          velocities[j - 1] += left[j];
      }
      if (j < n - 1) {
        right[j] = spread * (lift(j) - lift(j + 1));
        if (j + 1 == end)
          velocities[j + 1] = 0;
        else
          velocities[j + 1] += right[j];
      }
    }
    for (int j = start; j < end; ++j) {
      if (j > 0) nodeYs[j - 1] += left[j];
      if (j < n - 1) nodeYs[j + 1] += right[j];
    }
  }
}

void Water::UpdateMesh() {
  if (activeStart_ >= activeEnd_) return;  // out of sight: the surface keeps its last shape
  for (int i = activeStart_; i < activeEnd_; ++i) {
    vectors[2 * i] = {nodeXs[i], bottoms[i], 0};
    vectors[2 * i + 1] = {nodeXs[i], nodeYs[i], 0};
  }
  if (MeshFilter2D* filter = Filter()) {
    auto& vertices = filter->mesh.vertices;
    // The whole list is copied, but only active nodes were rewritten above; the others keep the
    // position they were last drawn at.
    vertices.resize(vectors.size());
    for (size_t i = 0; i < vectors.size(); ++i) vertices[i] = {vectors[i].x, vectors[i].y};
  }
  PinEdges();
}

void Water::PinEdges() {
  const int n = nodeCount_;
  for (int k = 0; k < kPinnedNodes; ++k) {
    // The share of its displacement a node keeps grows inwards from 0 at the edge: if kPinnedNodes
    // were 5, the shares would be 0, 0.2, 0.4, 0.6 and 0.8. The ends thus stay at rest height.
    const float keep = static_cast<float>(k) / kPinnedNodes;
    for (int i : {k, n - 1 - k}) {
      if (i < 0 || i >= n) continue;  // a surface of fewer nodes than the blend
      nodeYs[i] = tops[i] + keep * (nodeYs[i] - tops[i]);
    }
  }
}

void Water::ApplyBuoyancy() {
  // Buoyancy uses the flat rest line at the top of the water's box, not the moving nodes, so waves
  // do not rock the bodies.
  const float surface = transform().TransformPoint({size.x / 2, size.y / 2, 0}).y;
  // bodies_ and floaters_ are parallel: entry i of both describes one floating thing. Entries that
  // cannot float now are skipped here, not removed.
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody2D* body = bodies_[i].Get();
    const FloatingObject* floater = floaters_[i].Get();
    if (!body || !floater || !body->body() || !floater->CanFloat()) continue;
    const glm::vec2 c = floater->WorldCenter();
    const float h = floater->size.y;
    // The share of the body's height below the surface. With the surface at 0, a height of 1, the
    // centre at -0.2 and no sinkDepth, the lower edge is at -0.7 and the share is 0.7.
    const float submerged = std::clamp((surface - (c.y - h / 2) - floater->sinkDepth) / h, 0.f, 1.f);
    const float mass = body->mass();
    // Lift equals weight when the submerged share equals the density, so a density of 0.5 comes to
    // rest half under water.
    const glm::vec2 lift{0, submerged * mass * body->gravityScale() * gravity_ / floater->density};
    body->AddForce(lift - body->velocity() * drag * mass);
    // The signed angle turns the body upright by the short way: at 350 degrees it is -10, which
    // gives a small positive torque rather than a large negative one.
    if (floater->fixRotation) body->AddTorque(-SignedAngle(body->rotation()) * mass);
    body->AddTorque(-(body->angularVelocity() * angularDrag));
  }
}

// ---- bodies ----

void Water::OnTriggerEnter2D(Collider2D* other) {
  if (!other) return;
  FloatingObject* floater = other->gameObject().GetComponent<FloatingObject>();
  if (!floater) return;
  // One entry per floater: a second contact would otherwise have it lifted twice.
  for (const auto& f : floaters_)
    if (f.Get() == floater) return;
  Rigidbody2D* body = other->attachedRigidbody();
  // Louder for faster bodies: a speed of 10 gives a volume of 0.5. A floater without a body is
  // heard at full volume though it is not stored.
  if (type == WaterType::Interaction && intoWaterAudio)
    PlayClip(intoWaterAudio, body ? glm::length(body->velocity()) * 0.05f : 1.f);
  if (!body) return;  // nothing to lift
  bodies_.emplace_back(body);
  floaters_.emplace_back(floater);
}

void Water::OnTriggerExit2D(Collider2D* other) {
  if (!other) return;
  // A body being destroyed no longer shows its float description: its entry is dropped
  // with the others whose body or description has gone.
  const FloatingObject* floater = other->gameObject().GetComponent<FloatingObject>();
  for (size_t i = 0; i < floaters_.size();) {
    // The empty references are tested before the last condition follows one. Both lists are erased
    // at the same index to stay paired, and i does not advance, as the next entry has moved into
    // its place.
    if ((floater && floaters_[i].Get() == floater) || !floaters_[i] || !bodies_[i] ||
        floaters_[i]->gameObject().IsDestroying()) {
      floaters_.erase(floaters_.begin() + i);
      bodies_.erase(bodies_.begin() + i);
    } else {
      ++i;
    }
  }
}

void Water::PlayClip(const std::shared_ptr<AudioClip>& clip, float volume) {
  GameObject* holder = world().CreateGameObject("Audio:" + clip->name(), &transform());
  auto* source = holder->AddComponent<AudioSource>();
  // Playback waits for the clip and volume to be set; the holder object lives just as long as the
  // clip.
  source->playOnAwake = false;
  source->SetClip(clip);
  source->SetVolume(volume);
  source->Play();
  world().Destroy(holder, static_cast<float>(clip->length()));
}

// Takes x in the water's local space, as it is compared with nodeXs. The speed is scaled and
// bounded per axis before it reaches the surface, so a very fast body cannot throw a node
// arbitrarily far.
void Water::Splash(float x, glm::vec2 velocity) {
  if (!usable_ || type == WaterType::Animation) return;
  const glm::vec2 v = velocity * kVelocityFactor;
  const float vx = std::clamp(v.x * velocityScale.x, -kVelocityBound * maxVelocity.x, kVelocityBound * maxVelocity.x);
  const float vy = std::clamp(v.y * velocityScale.y, -kVelocityBound * maxVelocity.y, kVelocityBound * maxVelocity.y);
  const int n = nodeCount_;
  const float x0 = nodeXs.front(), xn = nodeXs.back();
  if (x < x0 || x > xn) return;
  // The nearest node: with 11 nodes from -5 to 5, an x of 1.2 gives 6.2 and so node 6.
  const int m = static_cast<int>(std::lround((x - x0) / (xn - x0) * (n - 1)));
  // Vertical motion counts most and keeps its sign, while sideways motion pushes up in either
  // direction: vx = 1 and vy = -1 add -0.6.
  velocities[m] += 0.8f * vy + 0.2f * std::fabs(vx);

  // The surface has moved by now; the random draw decides only about the sound and the spray.
  if (!splash || !(world().random().Value() < splashRate)) return;
  // One strength serves as the spray's lifetime and, halved, as the sound's volume: 0.5 sideways
  // and 0.5 vertically give 1 + 0.5 + 2 = 3.5.
  const float life = 2 * std::fabs(vx) + 0.5f + 4 * std::fabs(vy);

  const auto* renderer = GetComponent<Mesh2DRenderer>();
  const double now = world().time().time;
  // The required pause is drawn anew for each crossing, so several bodies entering together do not
  // stack their sounds.
  if (renderer && renderer->isVisible() && splashAudio && type == WaterType::Interaction &&
      now - lastSplashSoundTime_ > world().random().Range(kMinSoundGap, kMaxSoundGap)) {
    PlayClip(splashAudio, life * 0.5f);
    lastSplashSoundTime_ = now;
  }

  // The spray leans from straight up towards the crossing's sideways motion.
  const float lean = std::clamp(vx * 45, -75.f, 75.f);
  // A positive turn about z is counter-clockwise, hence the minus: vx = 1 leans the spray 45
  // degrees to the right, and vx = 2 stops at 75.
  const glm::quat rotation = glm::angleAxis(glm::radians(-lean), glm::vec3(0, 0, 1));
  const glm::vec3 at = transform().TransformPoint({nodeXs[m], nodeYs[m] - 0.5f, 0});
  GameObject* effect = world().Instantiate(*splash, at, rotation, &transform());
  if (!effect) return;
  if (auto* particles = effect->GetComponentInChildren<ParticleSystem>(true)) {
    particles->startColor = color;
    const float s = std::fabs(vy * 2.5f) + 1;
    // Grows with the square of the vertical speed: 6 at vy = 0, and 9 at vy = 0.4, where s is 2.
    particles->startSpeed = s * s + 5;
    particles->startLifetime = life;
    if (renderer) {
      particles->sortingLayerName = renderer->sortingLayerName;
      particles->sortingOrder = renderer->sortingOrder;
    }
    particles->Play();
  }
  world().Destroy(effect, life);
}

}  // namespace dino
