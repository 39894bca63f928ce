/*
 * Renders roots, widgets, panels and labels without a window and reads pixels back to see what was
 * drawn. Expected positions are given in the root's UI units, with the origin at the screen's
 * centre and y upwards, and PixelAtUi converts them to screen pixels. Pixels show the last frame
 * drawn, so a frame has to be stepped after each change before they are read. Anything left
 * uncovered shows the main camera's black background.
 */
#include <gtest/gtest.h>

#include "platform/net/Picture.h"
#include "platform/render/Font.h"
#include "platform/render/TextCache.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "render/RenderTestSupport.h"
#include "ui/UIKit.h"

namespace dino::test {
namespace {

using uikit::UIWorld;

// Allows a difference of 3 in 255 per channel for rounding in blending, and ignores alpha. The
// channels are compared as int, so the difference can go negative without wrapping.
bool Near(Color32 a, Color32 b) {
  auto close = [](int x, int y) { return std::abs(x - y) <= 3; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

TEST(UIRootTest, ScalesTheDesignSizeToTheOutput) {
  struct Case {
    UIScaling scaling;
    int width, height;
    float pixelAdjustment;
  };
  // The adjustment is the design size divided by the output along the fixed axis: 720 / 600 = 1.2
  // for fixed height, 1024 / 2048 = 0.5 for fixed width. The other axis has no influence.
  for (Case c : {Case{UIScaling::FixedHeight, 1280, 720, 1.f}, Case{UIScaling::FixedHeight, 640, 360, 2.f},
                 Case{UIScaling::FixedHeight, 1600, 600, 1.2f}, Case{UIScaling::FixedWidth, 1024, 768, 1.f},
                 Case{UIScaling::FixedWidth, 2048, 1536, 0.5f}, Case{UIScaling::FixedWidth, 512, 400, 2.f}}) {
    UIWorld world(c.width, c.height);
    world.root->scaling = c.scaling;
    // Applies the changed scaling at once, since no frame is stepped here.
    world.root->Refresh();
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_FLOAT_EQ(world.root->pixelAdjustment(), c.pixelAdjustment);
    glm::vec2 active = world.root->ActiveSize();
    EXPECT_NEAR(c.scaling == UIScaling::FixedHeight ? active.y : active.x,
                c.scaling == UIScaling::FixedHeight ? 720.f : 1024.f, 1e-3);
    // One UI unit is 1 / pixelAdjustment pixels, around the screen's centre.
    glm::vec2 s = world.ScreenOfUi({100, -50});
    // At 640 x 360 the adjustment is 2, so the point 100, -50 lies 50 pixels right of and 25 below
    // the centre, at 370, 155.
    EXPECT_NEAR(s.x, c.width * 0.5f + 100 / c.pixelAdjustment, 0.01f);
    EXPECT_NEAR(s.y, c.height * 0.5f - 50 / c.pixelAdjustment, 0.01f);
  }
}

TEST(UIRootTest, OwnCameraOnTheUiLayerAndAddChildSettlesCopies) {
  UIWorld world;
  int ui = world.Layers().NameToLayer("UI");
  Camera* camera = world.root->UICamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(world.root->gameObject().layer, ui);
  // The main camera leaves out exactly this layer, so no object is drawn by both cameras.
  EXPECT_EQ(camera->cullingMask.bits, 1u << ui);
  // Clearing depth only keeps the picture of the main camera, and the higher camera depth makes
  // the UI draw after it.
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::Depth);
  EXPECT_GT(camera->depth, world.mainCamera->depth);
  EXPECT_EQ(UIRoot::Find(world), world.root);

  GameObject* original = world.CreateGameObject("Page");
  world.CreateGameObject("Title", &original->transform());
  original->transform().SetPosition({5, 6, 7});
  original->transform().SetLocalScale({3, 3, 3});
  // The copy drops the source's position and scale and takes the root's layer, children included.
  // Without the layer, the UI camera would not draw it.
  GameObject* copy = world.root->AddChild(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), &world.root->transform());
  EXPECT_EQ(copy->transform().localPosition(), glm::vec3(0));
  EXPECT_EQ(copy->transform().localScale(), glm::vec3(1));
  EXPECT_EQ(copy->layer, ui);
  EXPECT_EQ(copy->transform().GetChild(0)->gameObject().layer, ui);
  // Only the copy is changed; the source stays on its own layer.
  EXPECT_EQ(original->layer, 0);
}

class UIRenderTest : public ::testing::Test {
 protected:
  UIWorld world;
};

TEST_F(UIRenderTest, DepthOrdersWidgetsWithinTheirPanelsAndPanelsFirst) {
  // Red is added first and still has to end up on top, so creation order can't be what decides.
  world.AddWidget("Red", {0, 0}, {100, 100}, 2, nullptr, Color{1, 0, 0, 1});
  world.AddWidget("Green", {0, 0}, {100, 100}, 1, nullptr, Color{0, 1, 0, 1});
  world.StepFrames(1);
  EXPECT_PRED2(Near, world.PixelAtUi({0, 0}), kRed);

  GameObject* front = world.AddGroup("Front");
  front->AddComponent<UIPanel>()->depth = 1;
  // Even depth -5 draws over Red's 2, because the panel's depth of 1 is compared first.
  world.AddWidget("Blue", {0, 0}, {50, 50}, -5, front, Color{0, 0, 1, 1});
  world.StepFrames(1);
  EXPECT_PRED2(Near, world.PixelAtUi({0, 0}), kBlue);
}

TEST_F(UIRenderTest, PanelAlphaMultipliesItsChildren) {
  GameObject* outer = world.AddGroup("Outer");
  outer->AddComponent<UIPanel>()->alpha = 0.5f;
  GameObject* inner = world.AddGroup("Inner", outer);
  inner->AddComponent<UIPanel>()->alpha = 0.5f;
  world.AddWidget("Half", {-150, 0}, {100, 100}, 0, outer);
  UITexture* quarter = world.AddWidget("Quarter", {150, 0}, {100, 100}, 0, inner);
  // Alphas multiply down the nested panels, 0.5 x 0.5 = 0.25, and are right before a frame has
  // been drawn.
  EXPECT_FLOAT_EQ(quarter->FinalColor().a, 0.25f);
  world.StepFrames(1);
  // White over black at alpha 0.5 gives about 128 of 255, and at 0.25 about 64.
  EXPECT_NEAR(world.PixelAtUi({-150, 0}).r, 128, 3);
  EXPECT_NEAR(world.PixelAtUi({150, 0}).r, 64, 3);
  outer->GetComponent<UIPanel>()->alpha = 0.f;
  world.StepFrames(1);
  EXPECT_PRED2(Near, world.PixelAtUi({-150, 0}), kBlack);
}

TEST_F(UIRenderTest, PanelClipHidesWhatLiesOutsideItsRect) {
  GameObject* view = world.AddGroup("View");
  view->transform().SetLocalPosition({-100, 0, 0});
  // The clip rect is local to the view, which sits at -100, so it covers x from -200 to 0 in root
  // units.
  view->AddComponent<UIPanel>()->SetClipRect({0, 0}, {200, 200});
  world.AddWidget("Inside", {0, 0}, {60, 60}, 0, view);
  world.AddWidget("Outside", {250, 0}, {60, 60}, 0, view);
  // Edge is centred on the clip's right border, x = 0 in root units, and reaches from -30 to 30.
  // The probe at -10 sees it and the one at 20 does not.
  world.AddWidget("Edge", {100, 50}, {60, 60}, 0, view);  // half in, half out
  world.StepFrames(1);
  EXPECT_PRED2(Near, world.PixelAtUi({-100, 0}), kWhite);
  EXPECT_PRED2(Near, world.PixelAtUi({150, 0}), kBlack);
  EXPECT_PRED2(Near, world.PixelAtUi({-10, 50}), kWhite);
  EXPECT_PRED2(Near, world.PixelAtUi({20, 50}), kBlack);
}

TEST_F(UIRenderTest, TextureFromADecodedPicture) {
  GameObject* o = world.AddGroup("Poster");
  auto* texture = o->AddComponent<UITexture>();
  Picture picture(QuadrantSurface());
  ASSERT_TRUE(texture->SetPicture(picture, "poster"));
  // Takes the size from the picture itself, which is 4 pixels wide.
  texture->MakePixelPerfect();
  EXPECT_EQ(texture->width, 4.f);
  // Each quadrant now covers 100 x 100 units, so the probes at 50 hit the quadrants' centres.
  // Different colours in the corners would show up a picture that is flipped or turned.
  texture->width = texture->height = 200;
  world.StepFrames(1);
  EXPECT_PRED2(Near, world.PixelAtUi({-50, 50}), kRed);
  EXPECT_PRED2(Near, world.PixelAtUi({50, 50}), kGreen);
  EXPECT_PRED2(Near, world.PixelAtUi({50, -50}), kWhite);
}

class UILabelTest : public UIRenderTest {
 protected:
  // A maxWidth of 0 means no wrapping. Font size and width are set before SetText, which lays the
  // label out; changing these fields later takes a Refresh.
  UILabel* AddLabel(const std::string& text, int maxWidth = 0) {
    GameObject* o = world.AddGroup("Label");
    auto* label = o->AddComponent<UILabel>();
    label->fontSize = 32;
    label->maxWidth = maxWidth;
    label->SetText(text);
    return label;
  }
};

TEST_F(UILabelTest, WrapsAtMaxWidthAndSizesToTheText) {
  const std::string text = "The little dinosaur bumps the red car over the hill";
  UILabel* free = AddLabel(text);
  UILabel* wrapped = AddLabel(text, 200);
  ASSERT_NE(world.render.Text(), nullptr);
  // Uses the same size as AddLabel, 32, so that the height can be compared with the number of
  // lines.
  int lineHeight = world.render.Text()->GetFont().LineHeight(32);
  EXPECT_EQ(free->LineCount(), 1);
  EXPECT_GT(free->width, 200.f);
  EXPECT_GT(wrapped->LineCount(), 2);
  EXPECT_LE(wrapped->width, 200.f);
  EXPECT_GT(wrapped->width, 100.f);
  EXPECT_NEAR(wrapped->height, wrapped->LineCount() * lineHeight, lineHeight * 0.5f);

  // The cap counts the space too: seven characters give "The lit".
  wrapped->maxLength = 7;
  wrapped->Refresh();
  EXPECT_EQ(wrapped->ShownText(), "The lit");
  // Counts characters and not bytes. Each of these takes three bytes in UTF-8, so a cap of 2 keeps
  // six bytes and doesn't cut a character in half.
  EXPECT_EQ(CapUtf8("你好世界", 2), "你好");
  EXPECT_EQ(CapUtf8("ab", 5), "ab");
}

// Every alignment keeps the colour markup on every line, a colour running on past a line
// break included, and lines sit where their alignment puts them.
TEST_F(UILabelTest, MultiLineLabelsKeepTheirColoursInEveryAlignment) {
  const Color32 white{255, 255, 255, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255};
  const struct {
    const char* text;
    Color32 top, bottom;
  } texts[] = {
      {"[ff0000]██████\n██[-]", red, red},
      {"██████\n<color=#00FF00FF>██</color>", white, green},
      {"[00ff00]██████[-]\n██", green, white},
  };
  for (UITextAlignment alignment : {UITextAlignment::Left, UITextAlignment::Center, UITextAlignment::Right}) {
    for (const auto& t : texts) {
      SCOPED_TRACE(testing::Message() << t.text << " aligned " << EnumName(alignment));
      UILabel* label = AddLabel(t.text);
      label->alignment = alignment;
      label->Refresh();
      ASSERT_EQ(label->LineCount(), 2);
      world.StepFrames(1);
      // The label is centred on the root and has two lines, so their centres lie a quarter of its
      // height above and below 0.
      const float w = label->width, quarter = label->height / 4;
      const float shortLine = w / 3;  // two blocks of six
      // For a width of 600 the short line is 200 wide, and its centre is at -200, 0 or 200 for
      // left, centre and right.
      const float bottomX = alignment == UITextAlignment::Left     ? -w / 2 + shortLine / 2
                            : alignment == UITextAlignment::Center ? 0.f
                                                                   : w / 2 - shortLine / 2;
      EXPECT_PRED2(Near, world.PixelAtUi({0, quarter}), t.top);
      EXPECT_PRED2(Near, world.PixelAtUi({bottomX, -quarter}), t.bottom);
      // Beside the short line there is nothing.
      EXPECT_PRED2(Near, world.PixelAtUi({alignment == UITextAlignment::Left ? w / 3 : -w / 3, -quarter}), kBlack);
      // Every label sits at the same place, so one left over would show through in the next case,
      // above all where black is expected.
      world.Destroy(&label->gameObject());
      world.StepFrames(1);
    }
  }
}

TEST_F(UILabelTest, CjkTextDrawsThroughTheFallbackFace) {
  ASSERT_NE(world.render.Text(), nullptr);
  Font& font = world.render.Text()->GetFont();
  // The fallback face depends on the fonts of the machine, so its absence skips the test and
  // doesn't fail it.
  if (!font.HasFallback()) GTEST_SKIP() << "no CJK fallback font installed";
  EXPECT_EQ(font.FaceFor(U'恐', 48), 1);
  UILabel* label = AddLabel("恐龙碰碰车");
  label->fontSize = 48;
  label->Refresh();
  EXPECT_GT(label->width, 150.f);
  world.StepFrames(1);
  // Count lit pixels over the label's rectangle (the label is centred on the root).
  int lit = 0;
  // Two UI units are one pixel, so the steps of 2 visit the label's pixels about once each.
  for (float x = -label->width / 2; x < label->width / 2; x += 2)
    for (float y = -label->height / 2; y < label->height / 2; y += 2)
      if (world.PixelAtUi({x, y}).r > 128) ++lit;
  // The exact shapes depend on the installed font, so the test only asks for enough lit pixels to
  // rule out a blank label.
  EXPECT_GT(lit, 20);
}

}  // namespace
}  // namespace dino::test
