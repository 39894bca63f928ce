#pragma once
// A skeleton on an object: plays its animations with the world's scaled time and draws
// each slot's picture in draw order. Time advances in Update; the pose is taken when the
// skeleton is drawn or measured, so animations set later in the frame still show.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Tintable.h"
#include "platform/render/DrawList.h"
#include "platform/render/OrthoCamera.h"
#include "platform/render/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/render/skeleton/AnimationState.h"
#include "platform/render/skeleton/Skeleton.h"
#include "platform/render/skeleton/SkeletonData.h"

namespace dino {

class SkeletonAnimation : public Behaviour, public Tintable {
 public:
  std::shared_ptr<SkeletonData> skeletonData;  // ".skel.json" resource path in data
  std::string initialSkinName;                 // empty: the default skin
  std::string animationName;                   // set on track 0 when the object wakes
  bool loop = true;
  float timeScale = 1;  // on top of the world's time scale; 0 pauses
  bool flipX = false;
  bool flipY = false;
  Color color = Color::White();
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  static void Describe(Fields<SkeletonAnimation>& f);

  void Awake() override;
  void Update() override;

  // Null until the object woke with skeleton data.
  Skeleton* GetSkeleton() { return skeleton_.get(); }
  AnimationState* State() { return state_.get(); }
  // Rebuilds skeleton and state from skeletonData (after changing it at run time).
  void Initialize();

  // Sets the pose from the state now (drawing does it too).
  void UpdatePose();
  // World-space rectangle of the drawn pictures; nullopt when nothing shows.
  std::optional<Rect> Bounds();
  void Submit(DrawList& list, const OrthoCamera& camera);
  // Forgets the loaded pictures (before the device goes).
  void ReleaseGraphics() { sprites_.clear(); }

  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

 private:
  struct Quad {
    const Sprite* sprite;
    MeshVertex corners[4];  // world space: bottom left, bottom right, top right, top left
  };
  const Sprite* SpriteFor(const std::string& path);
  // Posed pictures in draw order, in world space.
  const std::vector<Quad>& BuildQuads();

  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;  // null: failed, warned once
  std::vector<Quad> quads_;
};

}  // namespace dino
