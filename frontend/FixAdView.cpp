/*
 * Sets the clip rectangle once at start, from the size of the UI root.
 */
#include "frontend/FixAdView.h"

#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"

namespace dino {

void FixAdView::Describe(Fields<FixAdView>& f) { f.Add("m_TitleHeight", &FixAdView::m_TitleHeight); }

float FixAdView::ScreenHeight(World& world) {
  UIRoot* root = UIRoot::Find(world);
  const glm::vec2 size = root ? root->ActiveSize() : glm::vec2(0);
  // The test also avoids a division by zero; 576 is the height of a 16:9 screen 1024 wide.
  return size.x > 0 ? size.y * 1024.f / size.x : 576.f;
}

void FixAdView::Start() {
  UIPanel* panel = GetComponent<UIPanel>();
  if (!panel) return;
  const float height = ScreenHeight(world());
  // The rectangle is given as centre and size. With height 576 and title 60 the centre is -318 and
  // the size 516, so it spans -60 to -576.
  panel->SetClipRect({0, -(height + m_TitleHeight) / 2}, {2000, height - m_TitleHeight});
}

}  // namespace dino
