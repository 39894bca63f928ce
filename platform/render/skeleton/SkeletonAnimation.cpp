/*
 * Turns animation playback into textured quads in world space. Initialize builds the skeleton and
 * its state from skeletonData, and Update only moves time on. BuildQuads poses the skeleton, finds
 * each slot's attachment and sprite, and fills quads_. Bounds and Submit both go through it, so
 * each call poses afresh and overwrites the quads of the one before.
 */
#include "platform/render/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/object/Log.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/render/Color.h"

namespace dino {

void SkeletonAnimation::Describe(Fields<SkeletonAnimation>& f) {
  f.Inherit<Renderer>()
      .Add("skeletonData", &SkeletonAnimation::skeletonData)
      .Add("initialSkinName", &SkeletonAnimation::initialSkinName)
      .Add("animationName", &SkeletonAnimation::animationName)
      .Add("loop", &SkeletonAnimation::loop)
      .Add("timeScale", &SkeletonAnimation::timeScale)
      .Add("flipX", &SkeletonAnimation::flipX)
      .Add("flipY", &SkeletonAnimation::flipY)
      .Add("color", &SkeletonAnimation::color);
}

void SkeletonAnimation::Awake() { Initialize(); }

void SkeletonAnimation::Initialize() {
  // Both go together, so without data both stay null; Pose tests just skeleton_ and relies on
  // state_ being there with it.
  skeleton_.reset();
  state_.reset();
  if (!skeletonData) return;
  skeleton_ = std::make_unique<Skeleton>(skeletonData);
  state_ = std::make_unique<SkeletonAnimationState>(skeletonData);
  if (!initialSkinName.empty()) skeleton_->SetSkin(initialSkinName);
  if (!animationName.empty()) state_->SetAnimation(0, animationName, loop);
  UpdatePose();
}

void SkeletonAnimation::Update() {
  if (state_) state_->Update(world().time().deltaTime * timeScale);
}

void SkeletonAnimation::UpdatePose() { Pose(); }

void SkeletonAnimation::Pose() const {
  if (!skeleton_) return;
  // Apply writes only what the current animations key. Without this reset, values left by an
  // earlier animation would stay on the bones and slots.
  skeleton_->SetToSetupPose();
  state_->Apply(*skeleton_);
  // The flips must be copied before the world transforms are computed from them; values set
  // directly on the skeleton are overwritten here.
  skeleton_->flipX = flipX;
  skeleton_->flipY = flipY;
  skeleton_->UpdateWorldTransform();
}

const Sprite* SkeletonAnimation::SpriteFor(const std::string& path) const {
  auto it = sprites_.find(path);
  if (it == sprites_.end()) {
    std::shared_ptr<Sprite> sprite;
    AssetCache& assets = world().Assets();
    if (assets.HasLoader<Sprite>()) sprite = assets.Load<Sprite>(path);
    if (!sprite || !*sprite)
      Log::Warning("SkeletonAnimation on " + gameObject().name + ": no picture '" + path + "'");
    // A failed load is stored as null, so later frames neither try again nor repeat the warning
    // until ReleaseGraphics empties the map.
    it = sprites_.emplace(path, sprite && *sprite ? sprite : nullptr).first;
  }
  return it->second.get();
}

const std::vector<SkeletonAnimation::Quad>& SkeletonAnimation::BuildQuads() const {
  quads_.clear();
  if (!skeleton_) return quads_;
  Pose();
  glm::mat4 toWorld = transform().localToWorldMatrix();
  const auto& slots = skeleton_->Slots();
  const auto& bones = skeleton_->Bones();
  for (size_t i = 0; i < slots.size(); ++i) {
    const SpriteAttachment* a = skeleton_->GetAttachment(static_cast<int>(i));
    if (!a) continue;
    const Sprite* sprite = SpriteFor(a->sprite);
    if (!sprite) continue;
    Color tint = Multiply(Multiply(color, slots[i].color), a->color);
    // Fully transparent slots produce no quad, so they don't widen Bounds either.
    if (tint.a <= 0) continue;
    // Unless both dimensions are positive, the sprite's own size is used.
    glm::vec2 size = a->size.x > 0 && a->size.y > 0 ? a->size : sprite->WorldSize();
    glm::mat3 m = bones[slots[i].bone].world * LocalMatrix(a->offset.x, a->offset.y, a->rotation, a->scale.x, a->scale.y);
    // The pivot is a fraction of the size and lands on the attachment's origin: pivot 0.5 and
    // width 4 give x from -2 to 2.
    float x0 = -sprite->pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -sprite->pivot.y * size.y, y1 = y0 + size.y;
    float tw = static_cast<float>(sprite->texture->Width()), th = static_cast<float>(sprite->texture->Height());
    float u0 = sprite->rect.x / tw, u1 = (sprite->rect.x + sprite->rect.w) / tw;
    // Texture rows run downwards while y runs up, so the bottom corners take vBottom. A rect at y
    // 64, height 32, in a texture 256 high gives vTop 0.25 and vBottom 0.375.
    float vTop = sprite->rect.y / th, vBottom = (sprite->rect.y + sprite->rect.h) / th;
    const glm::vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const glm::vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    Quad q{sprite, {}};
    for (int c = 0; c < 4; ++c) {
      glm::vec3 p = m * glm::vec3(local[c], 1.f);
      glm::vec4 w = toWorld * glm::vec4(p.x, p.y, 0.f, 1.f);
      q.corners[c] = MeshVertex{{w.x, w.y}, tint, uv[c]};
    }
    quads_.push_back(q);
  }
  return quads_;
}

std::optional<Rect> SkeletonAnimation::Bounds() const {
  const auto& quads = BuildQuads();
  if (quads.empty()) return std::nullopt;
  glm::vec2 lo = quads.front().corners[0].position, hi = lo;
  for (const Quad& q : quads)
    for (const MeshVertex& v : q.corners) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SkeletonAnimation::Submit(DrawList& list, const Camera&) {
  SortKey key = Key();
  // Two triangles that share the diagonal from bottom left to top right.
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  for (const Quad& q : BuildQuads()) list.AddMesh(key, q.sprite->texture.get(), q.corners, kIndices);
}

}  // namespace dino
