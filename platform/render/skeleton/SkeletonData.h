#pragma once
// The shared, read-only part of a skeleton: set-up pose, slots, skins and animations, as
// read from a ".skel.json" file. Poses (Skeleton) and playback (SkeletonAnimationState) are
// per-object and point into it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/object/Color.h"

namespace dino {

struct BoneData {
  std::string name;
  int parent = -1;  // index into SkeletonData::bones, always lower than the bone's own
  float x = 0, y = 0;
  float rotation = 0;  // degrees, counter-clockwise
  float scaleX = 1, scaleY = 1;
  float length = 0;  // for debug drawing only
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // set-up attachment name; empty shows nothing
  Color color = Color::White();
};

// A picture hung on a slot's bone.
struct SpriteAttachment {
  std::string name;
  std::string sprite;  // resource path of the picture
  glm::vec2 offset{0, 0};  // where the picture's pivot sits in bone space
  float rotation = 0;
  glm::vec2 scale{1, 1};
  glm::vec2 size{0, 0};  // world units; zero: the picture's own size
  Color color = Color::White();  // multiplies the slot colour (skins tint shared art)
};

struct Skin {
  // Looked up by name views every frame: no string is made for the lookup.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::string name;
  // Per slot index: attachment name -> attachment.
  std::vector<std::unordered_map<std::string, SpriteAttachment, NameHash, std::equal_to<>>> slots;

  const SpriteAttachment* Find(int slot, std::string_view attachment) const;
};

// How a key eases towards the next one.
enum class CurveType { Linear, Stepped, Bezier };

struct Curve {
  CurveType type = CurveType::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;  // bezier control points, 0..1 of the key span

  // Eased fraction for a linear fraction t in 0..1.
  float Apply(float t) const;
};

// Bone keys: rotation adds to the set-up rotation, translation adds to the set-up
// position, scale multiplies the set-up scale.
struct BoneKey {
  float time = 0;
  float x = 0, y = 0;  // the angle in x for rotation keys
  Curve curve;
};

enum class BoneProperty { Rotate, Translate, Scale };

struct BoneTimeline {
  int bone = 0;
  BoneProperty property = BoneProperty::Rotate;
  std::vector<BoneKey> keys;
};

struct AttachmentKey {
  float time = 0;
  std::string name;  // empty hides the slot
};

struct ColorKey {
  float time = 0;
  Color color;
  Curve curve;
};

struct SlotTimeline {
  int slot = 0;
  std::vector<AttachmentKey> attachments;  // always stepped
  std::vector<ColorKey> colors;
};

struct Animation {
  std::string name;
  float duration = 0;  // time of the last key
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
};

struct SkeletonData {
  std::string name;  // the file it came from, for messages
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  // in draw order, first drawn first
  std::vector<Skin> skins;      // "default" first when present
  std::vector<Animation> animations;

  int FindBone(std::string_view boneName) const;
  int FindSlot(std::string_view slotName) const;
  const Skin* FindSkin(std::string_view skinName) const;
  const Animation* FindAnimation(std::string_view animationName) const;
};

}  // namespace dino
