#pragma once
// One posed instance of a SkeletonData: local bone values that animations write, world
// transforms in skeleton space (x right, y up, origin at the root's parent), slot
// attachments and colours, the active skin and a mirror for facing left or right.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/render/skeleton/SkeletonData.h"

namespace dino {

struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  // Local values, set-up pose plus whatever animations applied.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  // Skeleton space, filled by UpdateWorldTransform.
  glm::mat3 world{1.f};

  glm::vec2 WorldPosition() const { return {world[2][0], world[2][1]}; }
  // Degrees of the bone's x axis in skeleton space.
  float WorldRotation() const;
};

struct Slot {
  const SlotData* data = nullptr;
  int bone = 0;
  std::string attachment;  // empty: nothing shown
  Color color = Color::White();
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  void UpdateWorldTransform();

  std::vector<Bone>& Bones() { return bones_; }
  const std::vector<Bone>& Bones() const { return bones_; }
  std::vector<Slot>& Slots() { return slots_; }
  const std::vector<Slot>& Slots() const { return slots_; }
  Bone* FindBone(std::string_view name);
  Slot* FindSlot(std::string_view name);

  // Attachments are looked up in the active skin, then in "default". An unknown skin
  // logs a warning and keeps the current one.
  bool SetSkin(std::string_view name);
  const Skin* ActiveSkin() const { return skin_; }
  const SpriteAttachment* GetAttachment(int slot) const;
  const SpriteAttachment* GetAttachment(int slot, std::string_view name) const;

  // Mirrors the whole skeleton about its origin (cars facing the other way).
  bool flipX = false;
  bool flipY = false;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  const Skin* skin_ = nullptr;
  const Skin* defaultSkin_ = nullptr;
};

// T * R * S in 2D homogeneous form (degrees).
glm::mat3 LocalMatrix(float x, float y, float rotation, float scaleX, float scaleY);

}  // namespace dino
