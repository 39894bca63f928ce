/*
 * Keeps local position, rotation and scale as the values that are written, and derives the world
 * values from them when read. A setter stores its local value and ends in Changed, which marks the
 * cached world values stale and then tells the world. World setters first turn their input into
 * the parent's space, so they too write local values. Parent changes go through SetParent, which
 * also reports to the world so that hooks and scene membership follow the new place in the tree.
 */
#include "platform/object/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace dino {

namespace {
// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here, while 725 becomes 5.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 359.9995f) d = 0;  // rounding noise just below a full turn reads as 0
  return d;
}

glm::vec3 Wrap360(const glm::vec3& v) { return {Wrap360(v.x), Wrap360(v.y), Wrap360(v.z)}; }

glm::quat FromEulerDegrees(const glm::vec3& deg) {
  // z, then x, then y: the usual order for 2D games that mostly turn about z.
  glm::vec3 r = glm::radians(deg);
  // The rightmost factor acts first, so z turns before x and x before y. ToEulerDegrees undoes
  // exactly this product; change the order in both or angles no longer survive a round trip.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 ToEulerDegrees(const glm::quat& q) {
  // Fast path for pure z rotations, which is nearly everything in this game.
  if (std::abs(q.x) < 1e-6f && std::abs(q.y) < 1e-6f) {
    // q and -q are the same turn and give the same angle: z = w = 0.7071 gives 90, and both
    // negated give -270, which wraps to 90.
    float z = 2.0f * std::atan2(q.z, q.w);
    return Wrap360(glm::vec3(0, 0, glm::degrees(z)));
  }
  glm::mat3 m = glm::mat3_cast(q);
  // Inverse of Y * X * Z.
  float sx = -m[2][1];
  // Rounding can push the sine just past 1, where asin returns NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis and only their combination
    // can be read back. z is set to 0 and y takes it all: (90, 30, 10) reads as (90, 20, 0), the
    // same orientation.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return Wrap360(glm::degrees(glm::vec3(x, y, z)));
}
}  // namespace

// The caches go stale before the world is told, so a watcher that reads world values in its
// callback gets the new ones. hierarchy is true for a new parent or sibling order, false for plain
// value writes.
void Transform::Changed(bool hierarchy) {
  ++changeStamp_;
  InvalidateWorld();
  world().NotifyTransformChanged(*this, hierarchy);
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  Changed();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  // mat4_cast expects a unit quaternion; without this, small errors from repeated products would
  // build up and distort the matrix.
  localRotation_ = glm::normalize(q);
  Changed();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  Changed();
}

glm::vec3 Transform::localEulerAngles() const { return ToEulerDegrees(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEulerDegrees(degrees)); }

void Transform::InvalidateWorld() {
  // Stopping here is right only because UpdateWorld refreshes the parents first: a fresh transform
  // never sits below a stale one.
  if (worldStale_) return;
  worldStale_ = true;
  inverseStale_ = true;
  for (Transform* child : children_) child->InvalidateWorld();
}

void Transform::UpdateWorld() const {
  if (!worldStale_) return;
  // Scale acts first, then rotation, then translation. With scale 2, a 90 degree z turn and
  // position (5,0,0), the point (1,0,0) goes to (2,0,0), (0,2,0) and then (5,2,0).
  glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1), localScale_);
  if (parent_) {
    parent_->UpdateWorld();
    localToWorld_ = parent_->localToWorld_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    // A plain product per axis that ignores rotation. Under a turned child of an unevenly scaled
    // parent it differs from the stretch in the matrix.
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  ++worldVersion_;
  worldStale_ = false;
  inverseStale_ = true;
}

glm::mat4 Transform::localToWorldMatrix() const {
  UpdateWorld();
  return localToWorld_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  UpdateWorld();
  // The inverse is worked out only when asked for, then kept until UpdateWorld rebuilds the matrix
  // it came from.
  if (inverseStale_) {
    worldToLocal_ = glm::inverse(localToWorld_);
    inverseStale_ = false;
  }
  return worldToLocal_;
}

glm::vec3 Transform::position() const {
  // The transform's own rotation and scale do not move its origin, so the parent's matrix is
  // enough and its own need not be rebuilt.
  return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1)) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& p) {
  // With a parent at x = 10 and scale 2, a world x of 14 is stored as local 2.
  localPosition_ = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1)) : p;
  Changed();
}

glm::quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
  // Solves parent rotation * local = q for local; quaternion products do not commute, so the
  // inverse must stand on the left.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  Changed();
}

glm::vec3 Transform::eulerAngles() const { return ToEulerDegrees(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEulerDegrees(degrees)); }

glm::vec3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  // w = 1 lets the translation apply. TransformDirection uses the rotation alone, so a direction
  // keeps its length whatever the position and scale.
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Rotate(const glm::vec3& eulerDegrees) {
  // Multiplying on the right turns about the transform's own axes, not the parent's.
  SetLocalRotation(localRotation_ * FromEulerDegrees(eulerDegrees));
}

// Cuts the link in both directions and keeps the siblings' order. It does not notify the world;
// callers do that or are removing the object.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  InvalidateWorld();
  gameObject().ForgetActive();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a loop
  // World values, active state and scene all depend on the old parent, so they are read before the
  // link is cut.
  glm::vec3 pos = position();
  glm::quat rot = rotation();
  glm::vec3 scale = lossyScale();
  bool wasActive = gameObject().activeInHierarchy();
  Scene* oldScene = gameObject().scene();
  DetachFromParent();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
    gameObject().ForgetActive();
  }
  // Without worldPositionStays the local values are kept, so the object moves along with its new
  // parent's space.
  if (worldPositionStays) {
    localPosition_ = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(pos, 1)) : pos;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * rot : rot);
    glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1);
    // World scale 3 under a parent scale of 2 gives local 1.5. An axis where the parent's scale is
    // 0 keeps the world value instead of dividing by zero.
    localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                   ps.z != 0 ? scale.z / ps.z : scale.z};
  }
  world().OnReparented(gameObject(), wasActive, oldScene);
  Changed(true);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts positions after removal: moving A to 1 in [A, B, C] leaves [B, C] and then
  // gives [B, A, C]. Negative values mean first, too large ones last.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  Changed(true);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0); }

// The first child with a matching name is followed at each level, with no return to a later
// sibling of the same name. Inactive objects are found too, and an empty path gives this
// transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_) {
      if (c->gameObject().name == name) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* other) const {
  // The walk starts at this transform, so it counts as a child of itself; SetParent's loop check
  // builds on that.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace dino
