/*
 * Checks how a UIScrollView turns finger travel into movement of its content and where it stops.
 * The fixture builds the view, its clip rect and the item column, then the tests drag or tap
 * through injected input. They read the content's local position for the movement and world.events
 * for what the items were told. Finger distances are in pixels and positions in UI units, so each
 * expected value includes the factor of 2.
 */
#include <gtest/gtest.h>

#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"
#include "support/InputInjection.h"
#include "support/UiInjection.h"
#include "ui/UIKit.h"

namespace dino::test {
namespace {

using uikit::UIWorld;
using Events = std::vector<std::string>;

// A 200 x 200 view at the root's centre (2 UI units per pixel) over a column of five
// items 150 x 100, 500 units in all.
class UIScrollViewTest : public ::testing::Test {
 protected:
  UIScrollViewTest() {
    GameObject* v = world.AddGroup("View");
    view = v->AddComponent<UIScrollView>();
    // The scroll view component brings a UIPanel with it, so none is added here. The clip rect has
    // to be set before RestrictWithinBounds, which places the content against it.
    v->GetComponent<UIPanel>()->SetClipRect({0, 0}, {200, 200});
    content = world.AddGroup("Content", v);
    // Item centres run from 0 down to -400, so the column reaches from 50 to -450 in content
    // units. Lining its top up with the view's top at 100 puts the content at y = 50.
    for (int i = 0; i < 5; ++i) world.AddWidget("Item" + std::to_string(i), {0, -100.f * i}, {150, 100}, 0, content);
    view->RestrictWithinBounds();
  }
  float ContentY() const { return content->transform().localPosition().y; }

  UIWorld world;
  UIScrollView* view = nullptr;
  GameObject* content = nullptr;
};

TEST_F(UIScrollViewTest, DragMovesTheContentAlongItsAxisAndClampsIt) {
  EXPECT_FLOAT_EQ(ContentY(), 50.f) << "starts with its top at the view's top";
  // The 30 pixels sideways are dropped, as the view moves along the vertical axis only. Upwards,
  // 25 pixels are 50 units, from 50 to 100.
  ASSERT_TRUE(DragObject(world, "UI Root/View/Content/Item1", {30.f, 25.f}));
  EXPECT_FLOAT_EQ(ContentY(), 100.f) << "25 px up at 2 units per pixel";
  EXPECT_FLOAT_EQ(content->transform().localPosition().x, 0.f);
  EXPECT_EQ(world.events, (Events{"Item1:press", "Item1:drag", "Item1:release"})) << "the drag was no click";

  // The content can travel 500 - 200 = 300 units, so y stays between 50 and 350. At 350 the
  // column's lower end, -450, meets the view's bottom at -100.
  ASSERT_TRUE(DragObject(world, "UI Root/View/Content/Item2", {0.f, 1000.f}));
  EXPECT_FLOAT_EQ(ContentY(), 350.f) << "the bottom item stops at the view's bottom";
  ASSERT_TRUE(DragObject(world, "UI Root/View/Content/Item4", {0.f, -1000.f}));
  EXPECT_FLOAT_EQ(ContentY(), 50.f);
}

TEST_F(UIScrollViewTest, EmptyAreaOfTheViewDragsTooAndHiddenItemsTakeNoTouches) {
  // The items end at x = 75 and the view at 100, so 90 is in the strip between them.
  glm::vec2 empty = world.ScreenOfUi({90, 0});  // inside the view, right of the items
  FingerDown(world, 0, empty.x, empty.y);
  world.StepFrames(1);
  FingerMove(world, 0, empty.x, empty.y + 40);
  world.StepFrames(1);
  FingerUp(world, 0, empty.x, empty.y + 40);
  world.StepFrames(1);
  // 40 pixels are 80 units, from 50 to 130. The log stays empty because no item was pressed.
  EXPECT_FLOAT_EQ(ContentY(), 130.f);
  EXPECT_TRUE(world.events.empty());

  // Item4 now hangs below the view: a tap there reaches nothing.
  world.events.clear();
  // With the content at 130, Item3 covers y from -220 to -120 and so lies under this point, but
  // the view ends at -100 and the clip keeps the touch from it.
  glm::vec2 below = world.ScreenOfUi({0, -150});
  Tap(world, below.x, below.y);
  EXPECT_TRUE(world.events.empty());
}

TEST_F(UIScrollViewTest, SmallContentKeepsToTheStartEdge) {
  view->movement = UIScrollMovement::Horizontal;
  for (int i = 1; i < 5; ++i) world.Destroy(world.Find("UI Root/View/Content/Item" + std::to_string(i)));
  world.StepFrames(1);
  // A single 150 unit item leaves nothing to scroll in a 200 unit view, so the 80 unit drag is
  // undone. With its left edge at -100, the item's centre is at -100 + 75 = -25.
  ASSERT_TRUE(DragObject(world, "UI Root/View/Content/Item0", {40.f, 0.f}));
  EXPECT_FLOAT_EQ(content->transform().localPosition().x, -25.f) << "150 wide item at the 200 wide view's left";
}

}  // namespace
}  // namespace dino::test
