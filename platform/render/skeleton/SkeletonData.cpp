/*
 * Looks up parts of a loaded skeleton by name and eases key fractions. The finders scan from the
 * front and return the first match, or -1 or nullptr for an unknown name. Pointers they return
 * refer to elements held in the data, so they must not outlive it.
 */
#include "platform/render/skeleton/SkeletonData.h"

#include <algorithm>

namespace dino {

const SpriteAttachment* Skin::Find(int slot, std::string_view attachment) const {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
  auto it = slots[slot].find(attachment);
  return it == slots[slot].end() ? nullptr : &it->second;
}

float Curve::Apply(float t) const {
  t = std::clamp(t, 0.f, 1.f);
  switch (type) {
    case CurveType::Linear:
      return t;
    case CurveType::Stepped:
      // Even t = 1 gives 0 here, so the eased fraction never reaches the next key's value.
      return 0.f;
    case CurveType::Bezier:
      break;
  }
  // Find the curve parameter whose x is t (x is monotonic for controls in 0..1), then read y.
  auto at = [](float p1, float p2, float s) {
    float u = 1.f - s;
    return 3.f * u * u * s * p1 + 3.f * u * s * s * p2 + s * s * s;
  };
  // Bisection: 24 halvings narrow s to about 6e-8, near float precision, with no division by a
  // slope that could be zero.
  float lo = 0.f, hi = 1.f, s = t;
  for (int i = 0; i < 24; ++i) {
    s = (lo + hi) * 0.5f;
    if (at(cx1, cx2, s) < t)
      lo = s;
    else
      hi = s;
  }
  return at(cy1, cy2, s);
}

int SkeletonData::FindBone(std::string_view boneName) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slotName) return static_cast<int>(i);
  return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
  for (const Skin& skin : skins)
    if (skin.name == skinName) return &skin;
  return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
  for (const Animation& animation : animations)
    if (animation.name == animationName) return &animation;
  return nullptr;
}

}  // namespace dino
