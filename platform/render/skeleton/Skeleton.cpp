/*
 * Holds bones and slots in the same order as the skeleton data's lists, so an index found in the
 * data also fits here. Bone, slot and skin pointers lead into that data, which data_ keeps alive.
 * Local values and flips take effect in the world matrices once UpdateWorldTransform runs.
 */
#include "platform/render/skeleton/Skeleton.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/object/Log.h"

namespace dino {

glm::mat3 LocalMatrix(float x, float y, float rotation, float scaleX, float scaleY) {
  float r = glm::radians(rotation);
  float c = std::cos(r), s = std::sin(r);
  glm::mat3 m(1.f);
  // glm matrices are indexed by column: the first two are the rotated, scaled axes, the third the
  // translation. Rotation 90 with scaleX 2 sends the x axis to (0, 2).
  m[0] = {c * scaleX, s * scaleX, 0.f};
  m[1] = {-s * scaleY, c * scaleY, 0.f};
  m[2] = {x, y, 1.f};
  return m;
}

// A mirror shows up in the angle: an unrotated root bone under flipX gives 180.
float Bone::WorldRotation() const { return glm::degrees(std::atan2(world[0][1], world[0][0])); }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.resize(data_->bones.size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    bones_[i].data = &data_->bones[i];
    bones_[i].parent = data_->bones[i].parent;
  }
  slots_.resize(data_->slots.size());
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].data = &data_->slots[i];
    slots_[i].bone = data_->slots[i].bone;
  }
  defaultSkin_ = data_->FindSkin("default");
  // Without a "default" skin the first one becomes active, and attachment lookups have no
  // fallback.
  skin_ = defaultSkin_ ? defaultSkin_ : (data_->skins.empty() ? nullptr : &data_->skins.front());
  SetToSetupPose();
  UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& bone : bones_) {
    bone.x = bone.data->x;
    bone.y = bone.data->y;
    bone.rotation = bone.data->rotation;
    bone.scaleX = bone.data->scaleX;
    bone.scaleY = bone.data->scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (Slot& slot : slots_) {
    slot.attachment = slot.data->attachment;
    slot.color = slot.data->color;
  }
}

void Skeleton::UpdateWorldTransform() {
  glm::mat3 flip(1.f);
  // The mirror is applied at root bones alone; children inherit it through their parent's world
  // matrix.
  flip[0][0] = flipX ? -1.f : 1.f;
  flip[1][1] = flipY ? -1.f : 1.f;
  // Parents come first in the list, so one pass suffices.
  for (Bone& bone : bones_) {
    glm::mat3 local = LocalMatrix(bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY);
    bone.world = (bone.parent < 0 ? flip : bones_[bone.parent].world) * local;
  }
}

Bone* Skeleton::FindBone(std::string_view name) {
  int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::FindSlot(std::string_view name) {
  int i = data_->FindSlot(name);
  return i < 0 ? nullptr : &slots_[i];
}

bool Skeleton::SetSkin(std::string_view name) {
  const Skin* skin = data_->FindSkin(name);
  if (!skin) {
    Log::Warning("Skeleton " + data_->name + ": no skin '" + std::string(name) + "'");
    return false;
  }
  skin_ = skin;
  return true;
}

const SpriteAttachment* Skeleton::GetAttachment(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(slots_.size()) || slots_[slot].attachment.empty()) return nullptr;
  return GetAttachment(slot, slots_[slot].attachment);
}

const SpriteAttachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
  if (skin_)
    if (const SpriteAttachment* a = skin_->Find(slot, name)) return a;
  // The second test avoids searching the same skin twice.
  if (defaultSkin_ && defaultSkin_ != skin_) return defaultSkin_->Find(slot, name);
  return nullptr;
}

}  // namespace dino
