// Dragged scenery (free, along its own axes, and held within a wide picture's range) and
// the rope drawn as one line through its segments.
#include <gtest/gtest.h>

#include "objects/DragObject.h"
#include "objects/DragRangeObject.h"
#include "objects/Rope.h"
#include "platform/assets/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "render/RenderWorldSupport.h"
#include "support/InputInjection.h"
#include "support/UiInjection.h"

namespace dino::test {
namespace {

// The render world's camera: 10 pixels a unit, world (0, 0) at pixel (160, 90).
glm::vec2 Screen(glm::vec2 world) { return {160 + world.x * 10, 90 + world.y * 10}; }

class DragTest : public ::testing::Test {
 protected:
  DragTest() { camera = world.AddCamera(); }
  dino::DragObject* Draggable(const std::string& name, glm::vec3 at, float turn = 0) {
    GameObject* o = world.CreateGameObject(name);
    o->transform().SetPosition(at);
    o->transform().SetLocalEulerAngles({0, 0, turn});
    o->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    return o->AddComponent<dino::DragObject>();
  }
  void Down(glm::vec2 at, int finger = 0) {
    FingerDown(world, finger, Screen(at).x, Screen(at).y);
    world.StepFrames(1);
  }
  void Move(glm::vec2 at, int finger = 0) {
    FingerMove(world, finger, Screen(at).x, Screen(at).y);
    world.StepFrames(1);
  }
  void Up(glm::vec2 at, int finger = 0) {
    FingerUp(world, finger, Screen(at).x, Screen(at).y);
    world.StepFrames(1);
  }
  glm::vec3 At(Component* c) { return c->transform().position(); }
  RenderWorld world;
  Camera* camera = nullptr;
};

// The first move of a press only sets the starting point; later moves carry the object by
// the finger's travel on each of its own axes times the scale.
TEST_F(DragTest, TheObjectFollowsTheFingerOnItsOwnAxesFromTheSecondMoveOn) {
  struct Case {
    const char* name;
    glm::vec2 scale;
    float turn;
    glm::vec2 moved;  // for a finger travelling (4, 4) after its first move
  };
  const Case cases[] = {
      {"free", {1, 1}, 0, {4, 4}},
      {"along x only", {1, 0}, 0, {4, 0}},
      {"along its own x, turned upright", {1, 0}, 90, {0, 4}},
      {"scaled per axis", {0.5f, 2}, 0, {2, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dino::DragObject* d = Draggable("Crate", {-2, -2, 3}, c.turn);
    d->dragScale = c.scale;
    world.StepFrames(1);
    Down({-2, -2});
    EXPECT_TRUE(d->pressed);
    Move({0, -2});
    EXPECT_EQ(At(d), glm::vec3(-2, -2, 3)) << "the first move never moves it";
    Move({2, 0});
    Move({4, 2});
    Up({4, 2});
    EXPECT_FALSE(d->pressed);
    EXPECT_NEAR(At(d).x, -2 + c.moved.x, 1e-3);
    EXPECT_NEAR(At(d).y, -2 + c.moved.y, 1e-3);
    EXPECT_FLOAT_EQ(At(d).z, 3) << "it stays on its plane";
    EXPECT_FLOAT_EQ(d->currentPos.z, 3);
    world.Destroy(&d->gameObject());
    world.StepFrames(1);
  }
}

// Press, release and moves of a second finger are ignored while the first holds the
// object; switched off, it ignores moves, and switched on again it starts afresh.
TEST_F(DragTest, OnlyThePressingFingerDragsAndASwitchedOffObjectStartsAfresh) {
  dino::DragObject* d = Draggable("Crate", {0, 0, 0});
  world.StepFrames(1);
  Down({0, 0}, 0);
  Move({1, 0}, 0);
  Down({0.2f, 0.2f}, 1);
  EXPECT_EQ(d->touchId, 0);
  Move({3, 3}, 1);
  Move({5, 5}, 1);
  Up({5, 5}, 1);
  EXPECT_TRUE(d->pressed);
  EXPECT_EQ(At(d), glm::vec3(0, 0, 0));
  Move({2, 0}, 0);
  EXPECT_NEAR(At(d).x, 1, 1e-3);

  d->SetEnabled(false);
  Move({4, 0}, 0);
  EXPECT_NEAR(At(d).x, 1, 1e-3) << "off: not moved";
  d->SetEnabled(true);
  Move({6, 0}, 0);
  EXPECT_NEAR(At(d).x, 1, 1e-3) << "on again: the first move only sets the start";
  Move({7, 1}, 0);
  EXPECT_NEAR(At(d).x, 2, 1e-3);
  EXPECT_NEAR(At(d).y, 1, 1e-3);
  Up({7, 1}, 0);
  EXPECT_FALSE(d->pressed);
}

// 30 x 10 on a view of 20 x 10 (size 5, aspect 2): the spare width is 10, so the picture
// moves within 5 of the range's centre, and not vertically.
class DragRangeTest : public DragTest {
 protected:
  DragRangeTest() {
    camera->orthographicSize = 5;
    camera->rect = {0, 0, 1, 160.0f / 180};  // 320 x 160 pixels: aspect 2, 16 pixels a unit
  }
  DragRangeObject* Picture(DragSide side, glm::vec2 range, glm::vec3 at = {0, 0, 4}) {
    GameObject* o = world.CreateGameObject("Picture");
    o->SetActive(false);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* d = o->AddComponent<DragRangeObject>();
    d->side = side;
    d->moveRange = range;
    d->centerPos = {at.x, at.y, 0};
    o->SetActive(true);
    return d;
  }
  // A drag by a world offset from the picture's middle (16 pixels a unit).
  void Drag(DragRangeObject* d, glm::vec2 by) {
    const glm::vec2 from{160 + d->transform().position().x * 16, 80 + d->transform().position().y * 16};
    FingerDown(world, 0, from.x, from.y);
    world.StepFrames(1);
    FingerMove(world, 0, from.x + 1, from.y);  // the first move sets the start
    world.StepFrames(1);
    for (int i = 1; i <= 4; ++i) {
      FingerMove(world, 0, from.x + 1 + by.x * 16 * i / 4, from.y + by.y * 16 * i / 4);
      world.StepFrames(1);
    }
    FingerUp(world, 0, from.x + 1 + by.x * 16, from.y + by.y * 16);
    world.StepFrames(1);
  }
};

TEST_F(DragRangeTest, AWidePictureStartsAtItsSideAndMovesWithinItsSpareWidthOnly) {
  DragRangeObject* right = Picture(DragSide::Right, {30, 10});
  EXPECT_EQ(At(right), glm::vec3(-5, 0, 0)) << "shifted left by the spare half-width, onto z 0";
  EXPECT_EQ(right->xLimits, glm::vec2(-5, 5));
  EXPECT_EQ(right->yLimits, glm::vec2(0, 0));
  EXPECT_EQ(right->startLocalPosition, glm::vec3(-5, 0, 0));
  world.StepFrames(1);
  Drag(right, {3, 2});
  EXPECT_NEAR(At(right).x, -2, 1e-3);
  EXPECT_FLOAT_EQ(At(right).y, 0) << "as tall as the view: no vertical movement";
  Drag(right, {20, 0});
  EXPECT_FLOAT_EQ(At(right).x, 5) << "held at the range's end";
  Drag(right, {-30, -3});
  EXPECT_FLOAT_EQ(At(right).x, -5);
  right->ResetPosition();
  EXPECT_EQ(At(right), glm::vec3(-5, 0, 0));

  // Switched off and on again: the limits are worked out anew, the picture not shifted again.
  right->transform().SetPosition({1, 0, 0});
  right->gameObject().SetActive(false);
  right->gameObject().SetActive(true);
  EXPECT_EQ(At(right), glm::vec3(1, 0, 0));
  EXPECT_EQ(right->xLimits, glm::vec2(-5, 5));
}

TEST_F(DragRangeTest, APictureNarrowerThanTheViewStaysPutAndOneTallerMovesVertically) {
  DragRangeObject* left = Picture(DragSide::Left, {26, 14}, {2, 1, 0});
  EXPECT_EQ(At(left), glm::vec3(5, 1, 0)) << "Left shifts right by the spare 3";
  EXPECT_EQ(left->xLimits, glm::vec2(-1, 5));
  EXPECT_EQ(left->yLimits, glm::vec2(-1, 3));
  world.StepFrames(1);
  Drag(left, {-2, 5});
  EXPECT_NEAR(At(left).x, 3, 1e-3);
  EXPECT_FLOAT_EQ(At(left).y, 3);
  world.Destroy(&left->gameObject());

  DragRangeObject* narrow = Picture(DragSide::Right, {15, 10}, {0, 0, 2});
  EXPECT_EQ(At(narrow), glm::vec3(0, 0, 2)) << "no spare width: no shift";
  world.StepFrames(1);
  Drag(narrow, {4, 3});
  EXPECT_EQ(At(narrow), glm::vec3(0, 0, 2));
  EXPECT_EQ(world.CountLines(LogType::Warning), 0);

  camera->orthographic = false;
  Picture(DragSide::Center, {30, 10});
  EXPECT_TRUE(world.HasLine(LogType::Warning, "Main camera is not orthographic camera!"));
}

// ---- Rope ----

class RopeTest : public ::testing::Test {
 protected:
  Rope* MakeRope(bool useLine, int segments = 3) {
    GameObject* o = world.CreateGameObject("Rope");
    o->transform().SetPosition({1, 2, 0});
    o->transform().SetLocalEulerAngles({0, 0, 90});
    o->AddComponent<SpriteRenderer>();
    for (int i = 0; i < segments; ++i) {
      GameObject* s = world.CreateGameObject("Segment_" + std::to_string(i), &o->transform());
      s->transform().SetLocalPosition({static_cast<float>(i), 0, 0});
      s->AddComponent<SpriteRenderer>();
    }
    auto* rope = o->AddComponent<Rope>();
    rope->UseLineRenderer = useLine;
    rope->RenderOrder = 7;
    rope->RopeMaterial = Color{0.9f, 0.7f, 0.2f, 1};
    return rope;
  }
  TestWorld world;
};

TEST_F(RopeTest, TheLineReplacesTheSegmentPicturesAndFollowsTheSegments) {
  Rope* rope = MakeRope(true);
  world.StepFrames(1);
  auto* line = rope->gameObject().GetComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->color, rope->RopeMaterial);
  EXPECT_FLOAT_EQ(line->startWidth, 0.5f) << "no width given";
  EXPECT_FLOAT_EQ(line->endWidth, 0.5f);
  EXPECT_EQ(line->sortingOrder, 7);
  for (SpriteRenderer* s : rope->gameObject().GetComponentsInChildren<SpriteRenderer>(true)) EXPECT_FALSE(s->enabled());
  ASSERT_EQ(line->positionCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(line->positions[i].x, 1, 1e-5) << "world positions: the rope stands upright";
    EXPECT_NEAR(line->positions[i].y, 2 + i, 1e-5);
  }
  rope->transform().GetChild(2)->SetPosition({6, 6, 0});
  world.StepFrames(1);
  EXPECT_NEAR(line->positions[2].x, 6, 1e-5);
  EXPECT_NEAR(line->positions[2].y, 6, 1e-5);

  Transform* first = rope->transform().GetChild(0);
  world.Destroy(&first->gameObject());
  world.StepFrames(1);
  EXPECT_EQ(line->positionCount(), 3) << "a segment gone early keeps its last point";
  EXPECT_TRUE(rope->gameObject().IsAlive());

  Ref<GameObject> kept(&rope->gameObject());
  for (Transform* child : rope->transform().children()) world.Destroy(&child->gameObject());
  world.StepFrames(1);
  EXPECT_TRUE(kept) << "the segments go at the end of the frame";
  world.StepFrames(1);
  EXPECT_FALSE(kept) << "the first frame without segments removes the rope";
}

TEST_F(RopeTest, WithoutTheLineTheRopeIsLeftAsItIs) {
  Rope* rope = MakeRope(false);
  world.StepFrames(1);
  EXPECT_EQ(rope->gameObject().GetComponent<LineRenderer>(), nullptr);
  for (SpriteRenderer* s : rope->gameObject().GetComponentsInChildren<SpriteRenderer>(true)) EXPECT_TRUE(s->enabled());
  Ref<GameObject> kept(&rope->gameObject());
  for (Transform* child : rope->transform().children()) world.Destroy(&child->gameObject());
  world.StepFrames(3);
  EXPECT_TRUE(kept);
}

// The fixture: the rope's line drawn in its colour, the backdrop dragged within its range
// and the crate along its x only.
TEST(DragRopeSceneTest, TheSceneDrawsItsRopeAndItsPiecesDragAsSet) {
  RenderWorld world;
  world.Scenes().LoadScene("drag_rope");
  world.StepFrames(2);
  EXPECT_EQ(world.CountLines(LogType::Warning), 0) << testing::PrintToString(world.LinesOf(LogType::Warning));
  // Size 5 on 320 x 180: 18 pixels a unit; the rope's middle segment is at (3, 1.3).
  const Color32 rope = PixelAt(*world.render.Device(), 160 + 3 * 18, 90 + static_cast<int>(1.3f * 18));
  EXPECT_GT(rope.r, 200);
  EXPECT_GT(rope.g, 150);
  EXPECT_LT(rope.b, 120);
  // DINO_SHOT_DIR=<folder> keeps a picture of the scene to look at.
  if (const char* shot = std::getenv("DINO_SHOT_DIR"))
    world.render.SaveScreenshot(std::string(shot) + "/drag_rope.png");

  GameObject* backdrop = world.Find("Backdrop");
  const float spare = (30 - 10 * 16.0f / 9) / 2;
  EXPECT_NEAR(backdrop->transform().position().x, -spare, 1e-3);
  ASSERT_TRUE(test::DragObject(world, "Crate", {36, 36}));
  GameObject* crate = world.Find("Crate");
  EXPECT_GT(crate->transform().position().x, -3 + 1);
  EXPECT_FLOAT_EQ(crate->transform().position().y, -3);
  ASSERT_TRUE(test::DragObject(world, "Backdrop", {400, 0}, 8));
  EXPECT_NEAR(backdrop->transform().position().x, spare, 1e-3);
}

}  // namespace
}  // namespace dino::test
