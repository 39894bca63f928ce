#pragma once
// A poster of the cross-promotion page's carousel, shown at 556 x 268; a sideways drag slides
// the carousel.
#include "frontend/AdEntry.h"

namespace dino {

class PosterMove;

class AdPoster : public AdEntry {
 public:
  static constexpr float kDragThreshold = 20.f;

  static void Describe(Fields<AdPoster>& f);
  void Start() override;
  void OnPosterDrag(GameObject* object, glm::vec2 delta);
  PosterMove* posterMove() const { return posterMove_.Get(); }

 protected:
  std::string PictureName(const AdItemMessage& entry) const override { return entry.BigAdTexName; }
  const char* Extension() const override { return ".jpg"; }
  glm::vec2 ShownSize() const override { return {556, 268}; }

 private:
  Ref<PosterMove> posterMove_;
};

}  // namespace dino
