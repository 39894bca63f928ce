/*
 * Registers one scene written as JSON, loads it and checks that the components came out with the
 * fields the text gives them. It also checks values the components work out for themselves, such
 * as rectangles, draw order and final color. These depend on the panel above the sprite as well as
 * on the sprite, so the hierarchy in the text matters.
 */
#include <gtest/gtest.h>

#include "platform/assets/SceneManager.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidgetCollider.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

TEST(UIDataTest, UiComponentsLoadFromSceneFiles) {
  TestWorld world;
  world.Scenes().RegisterScene("ui", R"([{
    "name": "UI Root", "components": [{"type": "UIRoot", "scaling": "FixedWidth", "manualWidth": 1024}],
    "children": [{
      "name": "View",
      "components": [{"type": "UIPanel", "depth": 3, "alpha": 0.5, "clipping": "Rect", "clipRange": [0, -10, 2000, 400]},
                     {"type": "UIScrollView", "movement": "Horizontal", "content": "UI Root/View/Row"}],
      "children": [{"name": "Row", "children": [{
        "name": "Icon",
        "components": [{"type": "UISprite", "sprite": "Textures/RenderTest/white", "width": 100, "height": 120,
                        "pivot": "TopLeft", "depth": 2, "color": [1, 0, 0, 1]},
                       {"type": "UIWidgetCollider"},
                       {"type": "UILabel", "text": "Dino", "fontSize": 20, "alignment": "Center", "maxWidth": 90}]
      }]}]
    }]
  }])", "ui.json");
  auto op = world.Scenes().LoadSceneAsync("ui");
  world.StepFrames(1);
  ASSERT_TRUE(op->isDone);
  ASSERT_TRUE(op->error.empty()) << op->error;

  UIRoot* root = UIRoot::Find(world);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->scaling, UIScaling::FixedWidth);
  // The text names no layer, so this one is assigned during loading.
  EXPECT_EQ(world.Find("UI Root/View/Row/Icon")->layer, world.Layers().NameToLayer("UI"));
  auto* panel = world.Find("UI Root/View")->GetComponent<UIPanel>();
  // clipRange holds the center and the size, while the rectangle starts at a corner: 0 - 1000 and
  // -10 - 200.
  EXPECT_EQ(panel->LocalClip(), (Rect{-1000, -210, 2000, 400}));
  auto* view = world.Find("UI Root/View")->GetComponent<UIScrollView>();
  EXPECT_EQ(view->Content(), world.Find("UI Root/View/Row"));
  auto* sprite = world.Find("UI Root/View/Row/Icon")->GetComponent<UISprite>();
  ASSERT_NE(sprite->sprite, nullptr);
  EXPECT_EQ(sprite->pivot, UIPivot::TopLeft);
  // With the pivot at the top left the sprite hangs below its origin, so y starts at -120.
  EXPECT_EQ(sprite->LocalRect(), (Rect{0, -120, 100, 120}));
  EXPECT_EQ(sprite->DrawOrder(), 3 * UIWidget::kPanelDepthStride + 2);
  // The sprite's own alpha of 1 is multiplied by the panel's 0.5.
  EXPECT_FLOAT_EQ(sprite->FinalColor().a, 0.5f);
  auto* label = world.Find("UI Root/View/Row/Icon")->GetComponent<UILabel>();
  EXPECT_EQ(label->alignment, UITextAlignment::Center);
  EXPECT_EQ(label->maxWidth, 90);
}

}  // namespace
}  // namespace dino::test
