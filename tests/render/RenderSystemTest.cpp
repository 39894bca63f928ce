/*
 * Runs whole worlds for a few frames and checks what the render system drew, which callbacks it
 * sent and how it treats cameras, sorting, GUI and wheel input. Most tests build a RenderWorld,
 * set up objects, call StepFrames and then compare pixels at world positions; changes to
 * components show up only after another step. Tests that must do without a picture use the plain
 * TestWorld, where the system can run with no device at all. The expected pixels rest on the
 * support view of 320 x 180 at 10 pixels per unit.
 */
#include "platform/render/RenderSystem.h"

#include <filesystem>

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh2DRenderer.h"
#include "platform/render/MeshFilter2D.h"
#include "render/RenderWorldSupport.h"

namespace dino {
namespace {

using test::Describe;
using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;

// Float colours for drawing; the k names from the test support are the 8-bit values expected when
// reading back.
constexpr Color kRedC{1, 0, 0, 1};
constexpr Color kGreenC{0, 1, 0, 1};
constexpr Color kBlueC{0, 0, 1, 1};

TEST(RenderSystemTest, WorldWithoutCamerasOrPicturesMakesNoDevice) {
  test::TestWorld world;
  world.CreateGameObject("logic only");
  world.StepFrames(3);
  auto* render = world.GetSystem<RenderSystem>();
  ASSERT_NE(render, nullptr);
  // Stepping frames with nothing to draw must not create a device, and the size then falls back to
  // the default one.
  EXPECT_FALSE(render->HasDevice());
  EXPECT_EQ(render->OutputSize(), RenderSystem::kDefaultHeadlessSize);
}

TEST(RenderSystemTest, SortingLayerThenOrderDecidesWhatIsOnTop) {
  test::RenderWorld world;
  world.AddCamera();
  auto* red = world.AddSquare("red", {0, 0}, 4, kRedC, 5);
  auto* blue = world.AddSquare("blue", {0, 0}, 4, kBlueC, 2);
  auto* green = world.AddSquare("green", {3, 0}, 4, kGreenC, 100);
  world.StepFrames(1);
  EXPECT_EQ(world.Pixel({0, 0}), kRed) << "higher order draws on top";
  // Red and blue cover x -2 to 2 and green covers 1 to 5, so all three overlap at 1.5 and order
  // 100 wins there.
  EXPECT_EQ(world.Pixel({1.5f, 0}), kGreen);

  // A later sorting layer wins over any order in an earlier one.
  green->sortingLayerName = "Background";
  red->sortingLayerName = "Background";
  world.StepFrames(1);
  // Blue stayed in Default with order 2, yet it covers green's order 100, because the layer is
  // compared before the order. At 4.5 only green has pixels, which shows that it is still drawn.
  EXPECT_EQ(world.Pixel({0, 0}), kBlue);
  EXPECT_EQ(world.Pixel({1.5f, 0}), kBlue);
  EXPECT_EQ(world.Pixel({4.5f, 0}), kGreen);

  // Same layer and order: the farther z draws first.
  red->sortingLayerName = "Default";
  red->sortingOrder = blue->sortingOrder;
  // The camera looks from z -10, so z 1 is farther away than blue's z 0: red is drawn first and
  // blue covers it.
  red->transform().SetPosition({0, 0, 1});
  world.StepFrames(1);
  EXPECT_EQ(world.Pixel({0, 0}), kBlue);
}

TEST(RenderSystemTest, SortingLayersComeFromTheProjectSettings) {
  test::RenderWorld world;
  const SortingLayers& layers = world.render.Sorting();
  for (const char* name : {"Background", "Default", "Arena", "Car", "Prop", "Effect", "UI"})
    EXPECT_TRUE(layers.Has(name)) << name;
  EXPECT_LT(layers.Order("Background"), layers.Order("Default"));
  EXPECT_LT(layers.Order("Car"), layers.Order("UI"));
  // An unknown layer name sorts as Default instead of failing.
  EXPECT_EQ(layers.Order("NoSuchLayer"), layers.Order("Default"));

  SortingLayers custom;
  EXPECT_FALSE(custom.LoadJson(R"({"layers": ["A", "A"]})", "twice"));
  EXPECT_FALSE(custom.LoadJson(R"({"layers": "A"})", "not a list"));
  EXPECT_TRUE(custom.LoadJson(R"({"layers": ["Back", "Front"]})", "ok"));
  // A list that leaves out Default gets it put in front. The two refused loads before it had a
  // repeated name and a string in place of the list.
  EXPECT_EQ(custom.Names(), (std::vector<std::string>{"Default", "Back", "Front"}));
}

TEST(RenderSystemTest, CamerasCullByLayerAndDrawByDepth) {
  test::RenderWorld world;
  Camera* main = world.AddCamera("Main Camera", 9.f, Color::Black());
  auto* water = world.AddSquare("water", {-5, 0}, 2, kBlueC);
  water->gameObject().layer = world.Layers().NameToLayer("Water");
  world.AddSquare("ground", {5, 0}, 2, kRedC);

  // The mask has one bit for each layer number. Clearing the Water bit hides that layer from this
  // camera and leaves the others as they were.
  main->cullingMask.bits &= ~(1u << world.Layers().NameToLayer("Water"));
  world.StepFrames(1);
  EXPECT_EQ(world.Pixel({-5, 0}), kBlack) << "the main camera does not see the water layer";
  EXPECT_EQ(world.Pixel({5, 0}), kRed);

  // A second camera of higher depth, seeing only water, keeps what the first drew.
  Camera* overlay = world.AddCamera("Water Camera");
  overlay->depth = 1;
  // Depth leaves the colours already on the screen alone, so the red ground from the main camera
  // survives under the overlay.
  overlay->clearFlags = CameraClearFlags::Depth;
  overlay->cullingMask = LayerMask{1u << world.Layers().NameToLayer("Water")};
  world.StepFrames(1);
  EXPECT_EQ(world.Pixel({-5, 0}), kBlue);
  EXPECT_EQ(world.Pixel({5, 0}), kRed);

  // Clearing with its background hides the lower camera's picture.
  overlay->clearFlags = CameraClearFlags::SolidColor;
  overlay->backgroundColor = kGreenC;
  world.StepFrames(1);
  // The ground's place is now the overlay's green: its clear covered the red, and its mask keeps
  // it from drawing the ground again.
  EXPECT_EQ(world.Pixel({5, 0}), kGreen);
  EXPECT_EQ(world.Pixel({-5, 0}), kBlue);
}

TEST(RenderSystemTest, CameraViewportAndCoordinates) {
  test::RenderWorld world;
  Camera* cam = world.AddCamera();
  cam->transform().SetPosition({10, 2, -10});
  EXPECT_EQ(Camera::Main(world), cam);
  EXPECT_FLOAT_EQ(cam->aspect(), 320.f / 180.f);

  // With the camera at (10, 2) and 10 pixels per unit, a point's offset from it is scaled and
  // added to the screen centre (160, 90). World (0, 2) is 10 units to the left, so x is 160 - 100
  // = 60; (26, 11) is 16 right and 9 up, which is the top right corner (320, 180).
  struct Case {
    glm::vec3 world;
    glm::vec2 screen;
  } cases[] = {{{10, 2, 0}, {160, 90}}, {{0, 2, 0}, {60, 90}}, {{10, -7, 5}, {160, 0}}, {{26, 11, 0}, {320, 180}}};
  for (const auto& c : cases) {
    glm::vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    // World z is carried through unchanged, so the returned point can be handed straight to
    // ScreenToWorldPoint to get the start back.
    EXPECT_FLOAT_EQ(s.z, c.world.z);
    glm::vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
  }

  // The right half of the screen: same height, half the width, centre at pixel 240.
  cam->rect = {0.5f, 0.f, 0.5f, 1.f};
  // The rect is in fractions of the screen: it starts at pixel 160 and is 160 wide, so its centre
  // is 160 + 80 = 240. The aspect follows the viewport, not the window.
  glm::vec3 centre = cam->WorldToScreenPoint({10, 2, 0});
  EXPECT_NEAR(centre.x, 240.f, 1e-3f);
  EXPECT_NEAR(cam->aspect(), 160.f / 180.f, 1e-5f);

  // Main finds the camera by its tag, so a world whose one camera has lost the tag has no main
  // camera, even though that camera still exists.
  cam->gameObject().tag = "Untagged";
  EXPECT_EQ(Camera::Main(world), nullptr);
}

TEST(RenderSystemTest, PartialViewportClearsAndClipsOnlyItsPart) {
  test::RenderWorld world;
  // Fills the parts of the screen that no camera's viewport covers.
  world.render.emptyColor = kGreenC;
  Camera* cam = world.AddCamera("Main Camera", 9.f, kBlueC);
  cam->rect = {0.f, 0.f, 0.5f, 1.f};  // left half: 160 x 180, still 10 px per unit
  world.AddSquare("wide", {0, 0}, 40, kRedC);
  world.StepFrames(1);
  auto& device = *world.render.Device();
  // World x 0 is at pixel 80, the middle of the left half. The square is 400 pixels wide and would
  // reach 80 + 200 = 280, so green at 240 shows that it was clipped at the viewport's edge.
  EXPECT_EQ(test::PixelAt(device, 80, 90), kRed);
  EXPECT_EQ(test::PixelAt(device, 240, 90), kGreen) << "outside the viewport nothing is drawn";
}

// Counts the visibility callbacks, so a test can tell a single change from a call repeated on
// every frame.
class VisibilityProbe : public Behaviour {
 public:
  void OnBecameVisible() override { ++visible; }
  void OnBecameInvisible() override { ++invisible; }
  int visible = 0;
  int invisible = 0;
};

TEST(RenderSystemTest, VisibilityFollowsTheViewOfAnyCamera) {
  test::RenderWorld world;
  world.AddCamera();
  auto* sr = world.AddSquare("seen", {0, 0}, 1, kRedC);
  auto* probe = sr->gameObject().AddComponent<VisibilityProbe>();
  auto* off = world.AddSquare("off screen", {40, 0}, 1, kRedC);
  auto* offProbe = off->gameObject().AddComponent<VisibilityProbe>();
  EXPECT_FALSE(sr->isVisible());

  // Two frames but one callback: it comes on the change, not for each frame in view.
  world.StepFrames(2);
  EXPECT_EQ(probe->visible, 1) << "on screen at the first render";
  EXPECT_TRUE(sr->isVisible());
  // An object that starts out of view gets no callback at all, not even the invisible one, since
  // nothing changed for it.
  EXPECT_EQ(offProbe->visible + offProbe->invisible, 0);

  sr->transform().SetPosition({30, 0, 0});  // 16 units is the edge; half a unit of size
  world.StepFrames(2);
  EXPECT_EQ(probe->invisible, 1);
  EXPECT_FALSE(sr->isVisible());

  // The square's left edge is at 16.4 - 0.5 = 15.9, inside the edge at 16, though its centre is
  // outside. The bounds decide, not the position.
  sr->transform().SetPosition({16.4f, 0, 0});  // overlaps the right edge
  world.StepFrames(1);
  EXPECT_EQ(probe->visible, 2);

  sr->SetEnabled(false);
  world.StepFrames(1);
  EXPECT_EQ(probe->invisible, 2) << "a disabled renderer is not visible";
  sr->SetEnabled(true);
  sr->gameObject().layer = world.Layers().NameToLayer("UI");
  // Bit 0 is the only one set, and the object was moved to the UI layer. It is enabled and on
  // screen again, but the count stays at 2 because the one camera skips its layer.
  Camera::Main(world)->cullingMask = LayerMask{1u};  // Default only
  world.StepFrames(1);
  EXPECT_EQ(probe->visible, 2) << "a camera that does not see the layer does not count";
}

TEST(RenderSystemTest, VisibilityWorksWithoutADevice) {
  test::TestWorld world;
  auto& render = *world.GetSystem<RenderSystem>();
  // With the device forbidden, the visibility callbacks still have to come, as game logic may
  // depend on them. Sprites cannot be loaded in this mode and come back null.
  render.SetDeviceAllowed(false);
  GameObject* camObj = world.CreateGameObject("cam");
  camObj->AddComponent<Camera>()->orthographicSize = 9;
  GameObject* o = world.CreateGameObject("line");
  auto* line = o->AddComponent<LineRenderer>();
  line->positions = {{-1, 0, 0}, {1, 0, 0}};
  auto* probe = o->AddComponent<VisibilityProbe>();
  world.StepFrames(1);
  EXPECT_FALSE(render.HasDevice());
  EXPECT_EQ(probe->visible, 1);
  EXPECT_EQ(world.Assets().Load<Sprite>("Textures/RenderTest/white"), nullptr);
}

TEST(RenderSystemTest, LinesAndMeshesDrawInWorldSpace) {
  test::RenderWorld world;
  world.AddCamera();
  GameObject* rope = world.CreateGameObject("rope");
  rope->transform().SetPosition({0, -5, 0});
  auto* line = rope->AddComponent<LineRenderer>();
  // The points are then relative to the rope's transform at y -5. With width 1 the line covers
  // world y -5.5 to -4.5, so y -3 is empty.
  line->useWorldSpace = false;
  line->positions = {{-5, 0, 0}, {5, 0, 0}};
  line->SetWidth(1);
  line->color = kRedC;

  GameObject* water = world.CreateGameObject("water");
  water->transform().SetPosition({0, 4, 0});
  auto* filter = water->AddComponent<MeshFilter2D>();
  filter->mesh.vertices = {{-3, -1}, {3, -1}, {3, 1}, {-3, 1}};
  filter->mesh.colors = {kGreenC, kGreenC, kGreenC, kGreenC};
  // Two triangles share the diagonal from vertex 0 to vertex 2. Lifted by the object's y of 4, the
  // quad covers world x -3 to 3 and y 3 to 5.
  filter->mesh.triangles = {0, 1, 2, 0, 2, 3};
  water->AddComponent<Mesh2DRenderer>();
  world.StepFrames(1);
  EXPECT_EQ(world.Pixel({2, -5}), kRed);
  EXPECT_EQ(world.Pixel({2, -3}), kBlack);
  EXPECT_EQ(world.Pixel({2, 4}), kGreen);

  // Scripts move the surface every frame.
  filter->mesh.vertices[2] = {3, -0.5f};
  filter->mesh.vertices[3] = {-3, -0.5f};
  world.StepFrames(1);
  // The top edge went from local 1 to -0.5, which is world 3.5, so y 4.6 is now above the surface.
  // The edited vertices were picked up without any call to announce the change.
  EXPECT_EQ(world.Pixel({2, 4.6f}), kBlack);

  // The mesh has four vertices, 0 to 3, so index 9 is out of range and must lead to a warning.
  filter->mesh.triangles = {0, 1, 9};
  world.StepFrames(1);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "bad indices"));
}

class FullScreenFade : public Behaviour {
 public:
  void OnGUI() override {
    // Gui gives null outside the GUI pass, hence the check before use.
    auto* gui = world().GetSystem<RenderSystem>()->Gui();
    if (!gui) return;
    gui->DrawRect({0, 0, static_cast<float>(gui->ScreenWidth()), static_cast<float>(gui->ScreenHeight())}, tint);
  }
  Color tint{1, 1, 1, 0.5f};
};

TEST(RenderSystemTest, OnGuiDrawsOverEveryCamera) {
  test::RenderWorld world;
  Camera* top = world.AddCamera();
  // A high camera depth and a high sorting order still lose to the GUI, which comes after the
  // cameras.
  top->depth = 50;
  world.AddSquare("red", {0, 0}, 4, kRedC, 1000);
  EXPECT_EQ(world.render.Gui(), nullptr) << "outside the GUI pass";
  world.CreateGameObject("fade")->AddComponent<FullScreenFade>();
  world.StepFrames(2);
  Color32 centre = world.Pixel({0, 0});
  Color32 corner = world.Pixel({-15, -8});
  // Half of white over red keeps r at 255 and lifts g to about 0.5 * 255 = 128; over the black
  // corner every colour channel lands near 128. The tolerance of 2 leaves room for rounding in the
  // blend.
  EXPECT_EQ(centre.r, 255) << Describe(centre);
  EXPECT_NEAR(centre.g, 128, 2) << Describe(centre);
  EXPECT_NEAR(corner.r, 128, 2) << Describe(corner);
  EXPECT_NEAR(corner.b, 128, 2) << Describe(corner);
}

// A list in a 100 x 50 view at GUI (20, 20), 300 pixels of content.
class ScrollingList : public Behaviour {
 public:
  void OnGUI() override {
    auto* gui = world().GetSystem<RenderSystem>()->Gui();
    if (!gui) return;
    // The view reads the offset from scroll and writes the wheel's change back to it, so the field
    // keeps the position between frames.
    gui->BeginScrollView({20, 20, 100, 50}, scroll, {0, 0, 100, 300});
    gui->EndScrollView();
  }
  glm::vec2 scroll{0, 0};
};

TEST(RenderSystemTest, TheWheelScrollsTheViewUnderTheMouse) {
  test::RenderWorld world;
  auto* list = world.CreateGameObject("list")->AddComponent<ScrollingList>();
  auto& input = *world.GetSystem<InputSystem>();
  // Screen pixels from the bottom left: GUI (50, 40) is (50, 140) on the 180 pixel screen.
  input.InjectWheel({0, -2}, glm::vec2(50, 140));
  world.StepFrames(1);
  // A negative wheel value scrolls down and makes the offset grow: -2 gives two steps.
  EXPECT_EQ(list->scroll, glm::vec2(0, 2 * ImmediateGui::kWheelStep));
  world.StepFrames(1);
  EXPECT_EQ(list->scroll, glm::vec2(0, 2 * ImmediateGui::kWheelStep)) << "the wheel lasts one frame";

  input.InjectWheel({0, 1}, glm::vec2(50, 140));
  world.StepFrames(1);
  EXPECT_EQ(list->scroll, glm::vec2(0, ImmediateGui::kWheelStep)) << "up scrolls back";

  // The view ends at GUI x 120, so a pointer at 200 is beside it and the offset stays at one step.
  input.InjectWheel({0, -1}, glm::vec2(200, 140));  // beside the view
  world.StepFrames(1);
  EXPECT_EQ(list->scroll, glm::vec2(0, ImmediateGui::kWheelStep));

  // A mouse press over the view (finger 0) still scrolls with the wheel.
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 50;
  press.button.y = 40;  // SDL window pixels, from the top
  // SDL counts y from the top and the input from the bottom, so the height is set before the
  // event: 180 - 40 = 140, inside the view.
  input.SetScreenSize(320, 180);
  input.HandleEvent(press);
  // No position is given this time, so the wheel acts where the press left the pointer and adds
  // one step to the one already there.
  input.InjectWheel({0, -1});
  world.StepFrames(1);
  EXPECT_EQ(list->scroll, glm::vec2(0, 2 * ImmediateGui::kWheelStep));
}

TEST(RenderSystemTest, ScreenshotWritesTheLastFrame) {
  test::RenderWorld world;
  world.AddCamera("Main Camera", 9.f, kBlueC);
  std::string path = (std::filesystem::temp_directory_path() / "dino_render_shot.png").string();
  // A file left by an earlier run would make the exists check pass without anything having been
  // written.
  std::filesystem::remove(path);
  // The request is carried out by the next frame, so the step has to come after it.
  world.render.RequestScreenshot(path);
  world.StepFrames(1);
  ASSERT_TRUE(std::filesystem::exists(path));
  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 320);
  EXPECT_EQ(shot->h, 180);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  auto* px = static_cast<uint8_t*>(rgba->pixels);
  EXPECT_EQ((Color32{px[0], px[1], px[2], px[3]}), kBlue);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
  std::filesystem::remove(path);

  // A fresh world that has not stepped has no frame to save, and SaveScreenshot reports false.
  test::TestWorld empty;
  EXPECT_FALSE(empty.GetSystem<RenderSystem>()->SaveScreenshot(path)) << "nothing drawn yet";
}

}  // namespace
}  // namespace dino
