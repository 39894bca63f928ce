// The on-screen log console: what it captures, how the lists live, and what it draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <SDL_image.h>

#include "content/ShippedWorld.h"
#include "core/TestConsole.h"
#include "platform/assets/SceneManager.h"
#include "render/RenderWorldSupport.h"

namespace dino::test {
namespace {

// Hands out the shared list itself, not a copy, so sizes read through it follow each new log line.
// The pointer is not checked, so a list must exist by the time this is called.
const TestConsoleEntries& Entries() { return *TestConsole::MyDebug::Entries(); }

// The entries added since `from`, as "name | message".
std::vector<std::string> EntriesFrom(size_t from) {
  // A start index equal to the current size gives an empty result. The index marks the same place
  // only while the list stays below its cap, because dropping the oldest entry shifts the rest.
  std::vector<std::string> out;
  for (size_t i = from; i < Entries().names.size(); ++i) out.push_back(Entries().names[i] + " | " + Entries().messages[i]);
  return out;
}

TEST(TestConsoleTest, CapturesEachKindInItsColourAndDropsTheKindsSwitchedOff) {
  TestWorld world;
  world.Scenes().LoadScene("core_console");
  world.StepFrames(1);
  auto* console = world.Find("Console")->GetComponent<TestConsole>();
  ASSERT_NE(console, nullptr);
  ASSERT_NE(world.Find("Console")->GetComponent<TestConsole::MyDebug>(), nullptr);
  ASSERT_FALSE(Entries().names.empty());
  // The start-up line comes first and carries no colour tag; its message half spells out the four
  // switches as the scene file set them.
  EXPECT_EQ(Entries().names[0], "调试测试程序");
  EXPECT_EQ(Entries().messages[0], "已启动！isLog : True; isWarning : False; isError : True; isException : True");

  size_t from = Entries().names.size();
  Log::Info("hello");
  Log::Warning("left out");
  Log::Error("broken");
  Log::Exception("thrown");
  // Four lines were logged but three entries appear, since isWarning is off in this scene. The
  // text goes into the name half, and the message half is the same colour tag with nothing inside.
  EXPECT_EQ(EntriesFrom(from), (std::vector<std::string>{
                                   "<color=#000000FF>hello</color> | <color=#000000FF></color>",
                                   "<color=#A90404FF>broken</color> | <color=#A90404FF></color>",
                                   "<color=#A90404FF>thrown</color> | <color=#A90404FF></color>",
                               }));
  // output holds the latest captured line with its colour tag, not the whole list.
  EXPECT_EQ(console->output, "<color=#A90404FF>thrown</color>");

  // The switches are changed on a running console and must apply from the very next line, with no
  // frame stepped in between.
  console->isWarning = true;
  console->isLog = false;
  from = Entries().names.size();
  Log::Info("quiet now");
  Log::Warning("careful");
  EXPECT_EQ(EntriesFrom(from), (std::vector<std::string>{"<color=#0002FFFF>careful</color> | <color=#0002FFFF></color>"}));
}

TEST(TestConsoleTest, EntriesAreBoundedAndOutliveTheConsoleWhichStopsListening) {
  TestWorld world;
  GameObject* holder = world.CreateGameObject("Console");
  holder->AddComponent<TestConsole>();
  for (int i = 0; i < 250; ++i) Log::Info("line " + std::to_string(i));
  ASSERT_EQ(Entries().names.size(), static_cast<size_t>(TestConsole::messagesNum));
  EXPECT_EQ(Entries().names.front(), "<color=#000000FF>line 50</color>") << "the oldest went";
  EXPECT_EQ(Entries().names.back(), "<color=#000000FF>line 249</color>");
  // Names and messages are parallel lists paired by index, so trimming has to remove from both.
  EXPECT_EQ(Entries().messages.size(), Entries().names.size());

  world.Destroy(holder);
  // Gives the destruction a frame to run, so the console has stopped listening before the next
  // line is logged.
  world.StepFrames(1);
  Log::Info("nobody listens");  // a handler left behind would reach a dead console
  EXPECT_EQ(Entries().names.back(), "<color=#000000FF>line 249</color>");

  // The list is static and outlives both console and holder object, so it is emptied here to let
  // the exact comparison below see new entries only.
  TestConsole::MyDebug::ClearEntries();
  world.CreateGameObject("Again")->AddComponent<TestConsole>();
  Log::Info("once");
  EXPECT_EQ(Entries().names, (std::vector<std::string>{"调试测试程序", "<color=#000000FF>once</color>"}))
      << "one entry per line however many consoles came before";
}

TEST(TestConsoleTest, ScaleIsWholeStepsOf720PixelsAndNeverNone) {
  // The width is divided by 720 and rounded down: 1280 gives 1.78 and so 1, 1920 gives 2.67 and so
  // 2, 2200 gives 3.06 and so 3. At 640 the result would be 0, which is raised to 1.
  const std::pair<int, float> cases[] = {{1280, 1}, {1920, 2}, {2200, 3}, {640, 1}};
  for (auto [width, scale] : cases) {
    SCOPED_TRACE(width);
    RenderWorld world;
    world.render.SetHeadlessSize(width, 720);
    // Only TestConsole is added; the MyDebug that draws is found on the same object because the
    // console brings it along.
    auto* view = world.CreateGameObject("Console")->AddComponent<TestConsole>()->gameObject().GetComponent<TestConsole::MyDebug>();
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(view->scale, scale);
  }
}

// A frame as RGBA rows from the top, read back from a screenshot.
class Frame {
 public:
  // Goes through a file in the temp folder: the renderer saves it, SDL_image loads it, and the
  // conversion to RGBA32 fixes the byte order to r, g, b, a whatever format the file was loaded
  // in. The loaded surface is freed at once; the converted one belongs to this object.
  Frame(RenderSystem& render, const std::string& name) {
    path_ = (std::filesystem::temp_directory_path() / name).string();
    EXPECT_TRUE(render.SaveScreenshot(path_));
    SDL_Surface* shot = IMG_Load(path_.c_str());
    EXPECT_NE(shot, nullptr);
    if (!shot) return;
    surface_ = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
  }
  // SDL_FreeSurface accepts null, so a frame whose image did not load can still be destroyed.
  ~Frame() { SDL_FreeSurface(surface_); }
  Color32 At(int x, int y) const {
    // Rows are pitch bytes apart, which may be more than width * 4 because of padding. The
    // coordinates are not checked, so callers must stay inside the image.
    auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixels in the rectangle (GUI pixels from the top left) for which the test holds.
  int Count(int x0, int y0, int w, int h, const std::function<bool(Color32)>& test) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }

 private:
  std::string path_;
  SDL_Surface* surface_ = nullptr;
};

// The three tests are kept apart by wide margins. The error colour A90404 is (169, 4, 4): Reddish,
// but too low for Pale and too red for Dark. Black text is Dark only, and a white background is
// Pale only.
bool Pale(Color32 c) { return c.r > 180 && c.g > 180 && c.b > 180; }
bool Reddish(Color32 c) { return c.r > c.g + 60 && c.r > c.b + 60; }
bool Dark(Color32 c) { return c.r < 90 && c.g < 90 && c.b < 90; }

// A press and release at a GUI point, a frame each.
void Click(RenderWorld& world, glm::vec2 at) {
  // pressed and released are one-frame signals, so each is set for a single frame and then
  // cleared. The third frame leaves the pointer idle, so a following click starts from a clean
  // state.
  PointerState p;
  p.position = at;
  p.pressPosition = at;
  p.down = p.pressed = true;
  world.render.SetGuiPointer(p);
  world.StepFrames(1);
  p.down = p.pressed = false;
  p.released = true;
  world.render.SetGuiPointer(p);
  world.StepFrames(1);
  p.released = false;
  world.render.SetGuiPointer(p);
  world.StepFrames(1);
}

// On a 1280 x 720 screen (scale 1): "Clear" at (1140, 650), the toggle at (1210, 650),
// both 50 wide; the list's view at (25, 10), 1024 x 360.
class ConsoleDrawingTest : public ::testing::Test {
 protected:
  ConsoleDrawingTest() {
    // Set before the first frame because the scale follows the width: 1280 gives scale 1, which
    // makes GUI points and screenshot pixels the same.
    world.render.SetHeadlessSize(1280, 720);
    world.AddCamera();
    console = world.CreateGameObject("Console")->AddComponent<TestConsole>();
    view = console->gameObject().GetComponent<TestConsole::MyDebug>();
    world.StepFrames(1);
  }
  int InView(const Frame& f, bool (*test)(Color32)) const { return f.Count(25, 10, 1024, 360, test); }

  RenderWorld world;
  TestConsole* console = nullptr;
  TestConsole::MyDebug* view = nullptr;
  // The click points are the button centres: 1140 + 25 and 1210 + 25 across, 650 + 25 down.
  const glm::vec2 clear{1165, 675};
  const glm::vec2 toggle{1235, 675};
};

TEST_F(ConsoleDrawingTest, TheButtonsShowTheColouredListHideItAndClearIt) {
  // Logged while the list is hidden; it must still be captured and show up once the list is
  // opened.
  Log::Error("something broke");
  world.StepFrames(1);
  {
    Frame f(world.render, "dino_console_hidden.png");
    EXPECT_EQ(InView(f, Pale), 0) << "starts hidden";
    EXPECT_GT(f.Count(1210, 650, 50, 50, Pale), 0) << "the toggle's label";
  }
  Click(world, toggle);
  EXPECT_TRUE(view->shown);
  EXPECT_EQ(view->toggleLabel, "Hide");
  {
    Frame f(world.render, "dino_console_shown.png");
    // The pale background has to cover more than half the view, 184320 of 368640 pixels, which is
    // why a count of zero proves the list hidden.
    EXPECT_GT(InView(f, Pale), 1024 * 360 / 2);
    EXPECT_GT(InView(f, Reddish), 20) << "the error in its colour";
    EXPECT_GT(InView(f, Dark), 20) << "the start-up line in black";
  }
  Click(world, clear);
  EXPECT_TRUE(Entries().names.empty());
  {
    Frame f(world.render, "dino_console_cleared.png");
    EXPECT_EQ(InView(f, Reddish), 0);
    EXPECT_EQ(InView(f, Dark), 0);
  }
  // Clearing left the list open, so this click hides it.
  Click(world, toggle);
  EXPECT_FALSE(view->shown);
  EXPECT_EQ(view->toggleLabel, "Show");
  Frame f(world.render, "dino_console_hidden_again.png");
  EXPECT_EQ(InView(f, Pale), 0);
}

TEST_F(ConsoleDrawingTest, ScrollingEndsAtTheLastLineNotInEmptySpace) {
  for (int i = 0; i < 150; ++i) Log::Info("line " + std::to_string(i) + " of a long list that the console shows in its view");
  Click(world, toggle);
  PointerState p;
  // The point lies inside the list's view, which spans x 25 to 1049 and y 10 to 370, so the wheel
  // acts on the list.
  p.position = {500, 200};
  p.wheel = -5000;  // far past the end
  world.render.SetGuiPointer(p);
  world.StepFrames(1);
  // The wheel is set back to zero for one more frame, so the position is read after scrolling has
  // stopped.
  p.wheel = 0;
  world.render.SetGuiPointer(p);
  world.StepFrames(1);
  EXPECT_GT(view->scrollPosition.y, 1000);
  Frame f(world.render, "dino_console_scrolled.png");
  // Starts at y 190, the middle of the view, and runs to its lower edge at 370. A scroll position
  // past the last line would leave this half without dark text.
  EXPECT_GT(f.Count(25, 190, 1024, 180, Dark), 50) << "lines still fill the lower half of the view";
}

TEST(ConsoleOverAScene, DrawsOverTheShippedTitleScreen) {
  ShippedWorld world;
  world.Scenes().LoadScene("title");
  world.StepFrames(30);
  world.CreateGameObject("Console")->AddComponent<TestConsole>();
  Log::Info("title screen up");
  // A console added in code captures warnings, unlike the one in core_console, whose scene
  // switches them off.
  Log::Warning("a warning in blue");
  Log::Error("an error in red");
  auto* render = world.GetSystem<RenderSystem>();
  PointerState p;
  // The press, release and idle frames are spelled out because Click takes a RenderWorld and this
  // is a ShippedWorld; the point is the centre of the same toggle button.
  p.position = p.pressPosition = {1235, 675};
  p.down = p.pressed = true;
  render->SetGuiPointer(p);
  world.StepFrames(1);
  p.down = p.pressed = false;
  p.released = true;
  render->SetGuiPointer(p);
  world.StepFrames(1);
  p.released = false;
  render->SetGuiPointer(p);
  world.StepFrames(2);
  Frame f(*render, "dino_console_title.png");
  EXPECT_GT(f.Count(25, 10, 1024, 360, Pale), 1024 * 360 / 2);
  EXPECT_GT(f.Count(25, 10, 1024, 360, Reddish), 20);
  // The warning colour 0002FF is (0, 2, 255), so blue leads both other channels by far more than
  // 60.
  EXPECT_GT(f.Count(25, 10, 1024, 360, [](Color32 c) { return c.b > c.r + 60 && c.b > c.g + 60; }), 20)
      << "the warning in blue";
}

}  // namespace
}  // namespace dino::test
