/*
 * Drives whole touches through injected input and checks which object UIEventSystem hands them to.
 * Each test builds widgets in a UIWorld, whose PointerRecorder components write into one shared
 * world.events log in the order the reports arrive. Tests with several touches clear that log
 * between them or compare the accumulated list. Some tests also attach UIEventListener or
 * TouchGesture handlers, or ask the event system directly what is pressed, hovered or last hit.
 */
#include <gtest/gtest.h>

#include "platform/input/TouchGesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIPanel.h"
#include "support/InputInjection.h"
#include "support/UiInjection.h"
#include "ui/UIKit.h"

namespace dino::test {
namespace {

using uikit::PointerRecorder;
using uikit::UIWorld;
using Events = std::vector<std::string>;

class UIEventTest : public ::testing::Test {
 protected:
  UIWorld world;
};

TEST_F(UIEventTest, TopmostWidgetTakesTheTouchByPanelDepthThenDepth) {
  world.AddWidget("Low", {0, 0}, {200, 200}, 1);
  world.AddWidget("High", {50, 0}, {200, 200}, 2);
  // Low covers x from -100 to 100 and High from -50 to 150, so Low's centre at 0 lies under both
  // and the larger depth, 2, wins.
  ASSERT_TRUE(ClickObject(world, "UI Root/Low"));  // the centre of Low is under High too
  EXPECT_EQ(world.events, (Events{"High:press", "High:release", "High:click"}));

  // A deeper panel puts its widgets over every widget of shallower ones.
  world.events.clear();
  GameObject* group = world.AddGroup("Front");
  group->AddComponent<UIPanel>()->depth = 1;
  world.AddWidget("InPanel", {0, 0}, {100, 100}, 0, group);
  // InPanel has depth 0 against High's 2 and still wins, because panel depth is compared before
  // widget depth.
  ASSERT_TRUE(ClickObject(world, "UI Root/Front/InPanel"));
  EXPECT_EQ(world.events, (Events{"InPanel:press", "InPanel:release", "InPanel:click"}));
}

TEST_F(UIEventTest, TravelBeyondTheThresholdSuppressesTheClick) {
  auto* button = world.AddWidget("Button", {0, 0}, {400, 400});
  struct Case {
    float pixels;
    bool clicks;
  };
  // The limit lies between 9 and 15 pixels. The 400 unit button is 200 pixels wide, so even the 60
  // pixel drag from its centre ends on it, and only the distance travelled can suppress the click.
  for (Case c : {Case{5.f, true}, Case{9.f, true}, Case{15.f, false}, Case{60.f, false}}) {
    world.events.clear();
    auto* recorder = button->gameObject().GetComponent<PointerRecorder>();
    // The recorder adds up its drags for as long as it lives, so the sum has to start at zero for
    // each case.
    recorder->dragged = {};
    ASSERT_TRUE(DragObject(world, "UI Root/Button", {c.pixels, 0.f}));
    // The recorder folds consecutive drag reports into one entry, so the list stays the same
    // however many moves the drag is split into.
    Events expected{"Button:press", "Button:drag", "Button:release"};
    if (c.clicks) expected.push_back("Button:click");
    EXPECT_EQ(world.events, expected) << c.pixels << " px";
    EXPECT_NEAR(recorder->dragged.x, c.pixels, 1e-3) << "drags add up to the finger's travel";
  }
  // Going out and coming back still counts the travel.
  world.events.clear();
  auto at = ScreenPointOf(world, "UI Root/Button");
  FingerDown(world, 0, at->x, at->y);
  world.StepFrames(1);
  // The finger goes 30 pixels out and is lifted at its starting point. The net displacement is
  // zero, yet no click follows, so the travel has to be remembered and not measured from start to
  // end.
  FingerMove(world, 0, at->x + 30, at->y);
  world.StepFrames(1);
  FingerUp(world, 0, at->x, at->y);
  world.StepFrames(1);
  EXPECT_EQ(world.events, (Events{"Button:press", "Button:drag", "Button:release"}));
}

TEST_F(UIEventTest, ReleaseGoesToThePressedObjectAndClicksOnlyThere) {
  world.AddWidget("A", {-200, 0}, {100, 100});
  world.AddWidget("B", {200, 0}, {100, 100});
  auto a = ScreenPointOf(world, "UI Root/A");
  auto b = ScreenPointOf(world, "UI Root/B");
  FingerDown(world, 0, a->x, a->y);
  // Stepping a frame after each injected event lets the test look at the pressed and hovered
  // objects in between.
  world.StepFrames(1);
  auto* ui = UIEventSystem::Of(world);
  EXPECT_EQ(ui->PressedObject(0), world.Find("UI Root/A"));
  FingerMove(world, 0, b->x, b->y);
  world.StepFrames(1);
  // Pressed and hovered are tracked apart: the press stays with A while hover follows the finger
  // to B.
  EXPECT_EQ(ui->HoveredObject(0), world.Find("UI Root/B"));
  FingerUp(world, 0, b->x, b->y);
  world.StepFrames(1);
  // B gets no report at all, although the finger is lifted over it.
  EXPECT_EQ(world.events, (Events{"A:press", "A:drag", "A:release"}));
  EXPECT_EQ(ui->PressedObject(0), nullptr);

  // A touch on nothing reports nothing and leaves no pressed object.
  world.events.clear();
  // Pixel 2, 2 is in a corner of the 640 x 360 screen, far from A and B, which lie around the
  // middle of its height.
  Tap(world, 2, 2);
  EXPECT_TRUE(world.events.empty());
  EXPECT_EQ(ui->LastHit().Object(), nullptr);
}

TEST_F(UIEventTest, WorldObjectsArePickedThroughPhysicsTopmostBySortingOrder) {
  // Builds a 2 x 2 box that physics can pick. The sprite is there for its sortingOrder, which
  // decides between overlapping boxes, and the recorder shares the log with the widgets.
  auto addBox = [&](const std::string& name, glm::vec2 at, int order) {
    GameObject* o = world.CreateGameObject(name);
    o->transform().SetPosition({at.x, at.y, 0});
    o->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    o->AddComponent<SpriteRenderer>()->sortingOrder = order;
    o->AddComponent<PointerRecorder>()->log = &world.events;
    return o;
  };
  addBox("Back", {1, 1}, 0);
  // Back covers x from 0 to 2 and Front from 0.5 to 2.5, so a touch at Back's centre, x = 1, hits
  // both, and order 5 beats order 0.
  addBox("Front", {1.5f, 1}, 5);
  ASSERT_TRUE(ClickObject(world, "Back"));  // Back's centre lies under Front as well
  EXPECT_EQ(world.events, (Events{"Front:press", "Front:release", "Front:click"}));
  EXPECT_EQ(UIEventSystem::Of(world)->LastHit().camera.Get(), world.mainCamera);
  // The hit keeps the touched point, x = 1, and not the centre of Front at 1.5.
  EXPECT_NEAR(UIEventSystem::Of(world)->LastHit().worldPoint.x, 1.f, 0.05f);

  // A widget over the same screen point takes it: UI cameras are asked first.
  world.events.clear();
  auto p = ScreenPointOf(world, "Back");
  GameObject* cover = &world.AddWidget("Cover", {0, 0}, {10, 10})->gameObject();
  // The UI root stands at x = 1000, away from the game world, so Back's position can't be reused
  // for the widget. Going through the screen pixel and the UI camera finds the UI position that
  // covers the same point.
  glm::vec3 ui = world.root->UICamera()->ScreenToWorldPoint({p->x, p->y, 0});
  cover->transform().SetPosition({ui.x, ui.y, 0});
  Tap(world, p->x, p->y);
  EXPECT_EQ(world.events, (Events{"Cover:press", "Cover:release", "Cover:click"}));
}

TEST_F(UIEventTest, ReportsArriveWithTimeStopped) {
  world.AddWidget("Pause", {0, 0}, {100, 100});
  // Touch reports must not depend on scaled time, or a pause menu could not be used while the game
  // is halted.
  world.time().timeScale = 0.f;
  ASSERT_TRUE(ClickObject(world, "UI Root/Pause"));
  EXPECT_EQ(world.events, (Events{"Pause:press", "Pause:release", "Pause:click"}));
}

TEST_F(UIEventTest, ListenerListsChangeSafelyDuringDispatch) {
  GameObject* button = &world.AddWidget("Button", {0, 0}, {100, 100})->gameObject();
  UIEventListener* listener = UIEventListener::Get(button);
  EXPECT_EQ(UIEventListener::Get(button), listener) << "Get does not add a second one";
  int once = 0, always = 0, replaced = 0;
  std::vector<bool> presses;
  uint64_t onceId = 0;
  // onceId is captured by reference because Add returns the id only after the lambda has been
  // made. It is set before the first click can run the handler.
  onceId = listener->onClick.Add([&](GameObject* o) {
    EXPECT_EQ(o, button);
    ++once;
    listener->onClick.Remove(onceId);
  });
  // Registered behind the handler that removes itself, so it would miss the first click if that
  // removal made the dispatch skip an entry.
  listener->onClick.Add([&](GameObject*) { ++always; });
  listener->onPress.Add([&](GameObject*, bool pressed) { presses.push_back(pressed); });
  ClickObject(world, "UI Root/Button");
  ClickObject(world, "UI Root/Button");
  EXPECT_EQ(once, 1);
  EXPECT_EQ(always, 2);
  EXPECT_EQ(presses, (std::vector<bool>{true, false, true, false}));

  // Set from inside a handler: the replacement runs from the next click on.
  listener->onClick.Add([&](GameObject*) { listener->onClick.Set([&](GameObject*) { ++replaced; }); });
  // On this third click the counter runs first, bringing always to 3, and then the new handler
  // swaps out the whole list. The replacement is not called within the same dispatch, so replaced
  // stays 0.
  ClickObject(world, "UI Root/Button");
  EXPECT_EQ(always, 3);
  EXPECT_EQ(replaced, 0);
  // Now only the replacement is left: always stays at 3 and replaced becomes 1.
  ClickObject(world, "UI Root/Button");
  EXPECT_EQ(always, 3);
  EXPECT_EQ(replaced, 1);
}

TEST_F(UIEventTest, GestureListenersSeeTheObjectUnderTheFinger) {
  world.AddWidget("Player", {0, 0}, {100, 100});
  GameObject* g = world.CreateGameObject("Gestures");
  auto* gestures = g->AddComponent<TouchGesture>();
  std::vector<std::string> seen;
  // Asks for the hovered object from inside the callback, so the event system must have updated
  // its hover before gesture listeners are told of the finger.
  gestures->fingerDown.Add([&](const FingerEvent& e) {
    GameObject* under = UIEventSystem::Of(world)->HoveredObject(e.finger);
    seen.push_back(under ? under->name : "-");
  });
  ClickObject(world, "UI Root/Player");
  Tap(world, 3, 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"Player", "-"}));
  auto p = ScreenPointOf(world, "UI Root/Player");
  // ObjectAt answers for a screen point without a touch being in progress.
  EXPECT_EQ(UIEventSystem::Of(world)->ObjectAt(*p), world.Find("UI Root/Player"));
}

TEST_F(UIEventTest, OnlyWidgetsWithAColliderOrAHandlerTakeTouches) {
  world.AddWidget("Below", {0, 0}, {300, 300});
  // A plain picture over it lets the touch through...
  GameObject* picture = world.AddGroup("Picture");
  // AddGroup gives the object neither a collider nor a recorder, so depth 5 alone doesn't make it
  // take the touch from Below.
  auto* w = picture->AddComponent<UITexture>();
  w->depth = 5;
  ClickObject(world, "UI Root/Picture");
  EXPECT_EQ(world.events.front(), "Below:press");
  // ...until it has a listener.
  world.events.clear();
  int clicks = 0;
  // Get adds the listener component, and that is enough to make the picture touchable without a
  // collider.
  UIEventListener::Get(picture)->onClick.Add([&](GameObject*) { ++clicks; });
  ClickObject(world, "UI Root/Picture");
  EXPECT_TRUE(world.events.empty());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventTest, ClippedWidgetsTakeNoTouchesOutsideTheirPanel) {
  world.AddWidget("Behind", {0, 0}, {600, 600}, -1);
  GameObject* view = world.AddGroup("View");
  view->AddComponent<UIPanel>()->SetClipRect({0, 0}, {100, 100});
  world.AddWidget("Inside", {0, 0}, {50, 50}, 0, view);
  world.AddWidget("Outside", {200, 0}, {50, 50}, 0, view);
  ClickObject(world, "UI Root/View/Inside");
  // The view is clipped to x from -50 to 50, so Outside at 200 is hidden. The tap at its centre
  // falls through to Behind, which reaches from -300 to 300.
  ClickObject(world, "UI Root/View/Outside");
  EXPECT_EQ(world.events, (Events{"Inside:press", "Inside:release", "Inside:click", "Behind:press",
                                  "Behind:release", "Behind:click"}));
}

}  // namespace
}  // namespace dino::test
