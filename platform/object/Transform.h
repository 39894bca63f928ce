#pragma once
// Position, rotation and scale with a parent and ordered children. The world matrix,
// rotation and scale are kept until this transform or one above it changes: a write marks
// the transform and everything below it stale, and a read rebuilds the chain from the top.
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/object/Component.h"

namespace dino {

class Transform : public Component {
 public:
  // Local values.
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  // Euler angles in degrees, each read as 0..360.
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World values.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  // Axes from rotation only: a mirrored object (x scale -1) keeps its right axis.
  glm::vec3 right() const;
  glm::vec3 up() const;

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

  void Translate(const glm::vec3& delta) { SetPosition(position() + delta); }
  void Rotate(const glm::vec3& eulerDegrees);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;

  // Bumped on every write to this transform (not its parents); systems compare it.
  uint64_t changeStamp() const { return changeStamp_; }
  // Bumped each time the world values are worked out anew, after a change to this transform
  // or one above it: what is derived from them holds while this stays the same.
  uint64_t worldVersion() const {
    UpdateWorld();
    return worldVersion_;
  }

 private:
  void Changed(bool hierarchy = false);
  void DetachFromParent();
  // Marks this transform and its descendants stale. A stale transform's descendants are
  // stale too, so the walk stops where it finds one.
  void InvalidateWorld();
  // Brings the world values up to date (the parent's first).
  void UpdateWorld() const;

  glm::vec3 localPosition_{0, 0, 0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t changeStamp_ = 0;
  // The world values, valid while worldStale_ is false; the inverse has its own flag.
  mutable glm::mat4 localToWorld_{1};
  mutable glm::mat4 worldToLocal_{1};
  mutable glm::quat worldRotation_{1, 0, 0, 0};
  mutable glm::vec3 worldScale_{1, 1, 1};
  mutable uint64_t worldVersion_ = 0;
  mutable bool worldStale_ = true;
  mutable bool inverseStale_ = true;
  friend class GameObject;
  friend class World;
};

}  // namespace dino
