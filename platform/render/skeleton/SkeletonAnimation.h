#pragma once
// A skeleton on an object: plays its animations with the world's scaled time and draws
// each slot's picture in draw order. Time advances in Update; the pose is taken when the
// skeleton is drawn or measured, so animations set later in the frame still show.
// All slots share the renderer's sort key; submission order keeps the draw order.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/Fields.h"
#include "platform/object/Tintable.h"
#include "platform/render/DrawList.h"
#include "platform/render/Rect.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/skeleton/SkeletonAnimationState.h"
#include "platform/render/skeleton/Skeleton.h"
#include "platform/render/skeleton/SkeletonData.h"

namespace dino {

class SkeletonAnimation : public Renderer, public Tintable {
 public:
  std::shared_ptr<SkeletonData> skeletonData;  // ".skel.json" resource path in data
  std::string initialSkinName;                 // empty: the default skin
  std::string animationName;                   // set on track 0 when the object wakes
  bool loop = true;
  float timeScale = 1;  // on top of the world's time scale; 0 pauses
  bool flipX = false;
  bool flipY = false;
  Color color = Color::White();

  static void Describe(Fields<SkeletonAnimation>& f);

  void Awake() override;
  void Update() override;

  // Null until the object woke with skeleton data.
  Skeleton* GetSkeleton() { return skeleton_.get(); }
  SkeletonAnimationState* State() { return state_.get(); }
  // Rebuilds skeleton and state from skeletonData (after changing it at run time).
  void Initialize();

  // Sets the pose from the state now (drawing does it too).
  void UpdatePose();
  // World-space rectangle of the posed pictures; nullopt when nothing shows.
  std::optional<Rect> Bounds() const override;
  void Submit(DrawList& list, const Camera& camera) override;
  void ReleaseGraphics() override { sprites_.clear(); }

  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

 private:
  struct Quad {
    const Sprite* sprite;
    MeshVertex corners[4];  // world space: bottom left, bottom right, top right, top left
  };
  const Sprite* SpriteFor(const std::string& path) const;
  // Posed pictures in draw order, in world space. The pose and the picture cache are
  // caches of what the state says, so measuring (const) may refresh them.
  const std::vector<Quad>& BuildQuads() const;
  void Pose() const;

  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<SkeletonAnimationState> state_;
  mutable std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;  // null: failed, warned once
  mutable std::vector<Quad> quads_;
};

}  // namespace dino
