#pragma once
// Fits the page's clipping panel to the screen: from the title bar down to the bottom edge
// of a 1024-wide screen. The panel's object sits at the top edge.
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class FixAdView : public Behaviour {
 public:
  float m_TitleHeight = 60.f;

  static void Describe(Fields<FixAdView>& f);
  void Start() override;
  // Screen height over width times 1024.
  static float ScreenHeight(World& world);
};

}  // namespace dino
