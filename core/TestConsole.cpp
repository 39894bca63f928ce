#include "core/TestConsole.h"

#include <algorithm>

#include "platform/render/ImmediateGui.h"
#include "platform/render/RenderSystem.h"

namespace dino {

namespace {

const char* TrueFalse(bool on) { return on ? "True" : "False"; }

// The panel behind the list, so dark message colours read over any scene.
constexpr Color kPanel{1.f, 1.f, 1.f, 0.82f};

}  // namespace

void TestConsole::Describe(Fields<TestConsole>& f) {
  f.Add("isError", &TestConsole::isError)
      .Add("isLog", &TestConsole::isLog)
      .Add("isWarning", &TestConsole::isWarning)
      .Add("isException", &TestConsole::isException);
}

void TestConsole::Awake() {
  Log& log = world().log();
  // The subscription goes with the console: a handler left behind would call a dead one.
  subscribedTo_ = &log;
  // Held by Ref: the world tears its objects down without hooks, before its log.
  Ref<TestConsole> self(this);
  subscription_ = log.Subscribe([self](const std::string& text, LogType type) {
    if (TestConsole* console = self.Get()) console->OnLogMessage(text, std::string(), type);
  });
  if (!gameObject().GetComponent<MyDebug>()) gameObject().AddComponent<MyDebug>();
  MyDebug::AddEntry(world(), "调试测试程序", std::string("已启动！") + "isLog : " + TrueFalse(isLog) +
                                          "; isWarning : " + TrueFalse(isWarning) + "; isError : " + TrueFalse(isError) +
                                          "; isException : " + TrueFalse(isException));
}

void TestConsole::OnDestroy() {
  if (subscribedTo_) subscribedTo_->Unsubscribe(subscription_);
  subscribedTo_ = nullptr;
}

void TestConsole::OnLogMessage(const std::string& text, const std::string& stackTrace, LogType type) {
  output = text;
  stack = stackTrace;
  const char* tag = nullptr;
  switch (type) {
    case LogType::Error:
      if (isError) tag = "<color=#A90404FF>";
      break;
    case LogType::Warning:
      if (isWarning) tag = "<color=#0002FFFF>";
      break;
    case LogType::Info:
      if (isLog) tag = "<color=#000000FF>";
      break;
    case LogType::Exception:
      if (isException) tag = "<color=#A90404FF>";
      break;
  }
  if (!tag) return;
  output = tag + text + "</color>";
  stack = tag + stackTrace + "</color>";
  MyDebug::AddEntry(world(), output, stack);
}

// ---- drawing part ----

TestConsoleEntries* TestConsole::MyDebug::Entries() {
  World* world = World::Current();
  return world ? &world->Statics<TestConsoleEntries>() : nullptr;
}

void TestConsole::MyDebug::AddEntry(const std::string& name, const std::string& message) {
  if (World* world = World::Current()) AddEntry(*world, name, message);
}

void TestConsole::MyDebug::AddEntry(World& world, const std::string& name, const std::string& message) {
  TestConsoleEntries& e = world.Statics<TestConsoleEntries>();
  e.names.push_back(name);
  e.messages.push_back(message);
  e.heights.push_back(-1.f);
  if (e.names.size() > static_cast<size_t>(messagesNum)) {
    size_t drop = e.names.size() - messagesNum;
    e.names.erase(e.names.begin(), e.names.begin() + drop);
    e.messages.erase(e.messages.begin(), e.messages.begin() + drop);
    e.heights.erase(e.heights.begin(), e.heights.begin() + drop);
  }
}

void TestConsole::MyDebug::ClearEntries() {
  TestConsoleEntries* entries = Entries();
  if (!entries) return;
  TestConsoleEntries& e = *entries;
  e.names.clear();
  e.messages.clear();
  e.heights.clear();
}

void TestConsole::MyDebug::Start() {
  auto* render = world().GetSystem<RenderSystem>();
  int width = render ? render->OutputSize().x : 0;
  // Whole steps of 720 pixels; a narrower screen still gets the smallest size, not none.
  scale = static_cast<float>(std::max(1, width / 720));
}

void TestConsole::MyDebug::OnGUI() {
  auto* render = world().GetSystem<RenderSystem>();
  ImmediateGui* gui = render ? render->Gui() : nullptr;
  if (!gui) return;
  const float W = static_cast<float>(gui->ScreenWidth());
  const float H = static_cast<float>(gui->ScreenHeight());
  const float s = scale;
  GuiStyle buttonStyle;
  buttonStyle.fontSize = static_cast<int>(20 * s);

  if (gui->Button({W - 140 * s, H - 70 * s, 50 * s, 50 * s}, "Clear", buttonStyle)) ClearEntries();
  if (gui->Button({W - 70 * s, H - 70 * s, 50 * s, 50 * s}, toggleLabel, buttonStyle)) {
    shown = !shown;
    toggleLabel = shown ? "Hide" : "Show";
  }
  if (!shown) return;

  const Rect view{25 * s, 10 * s, 0.8f * W, 0.5f * H};
  const int fontSize = static_cast<int>(10 * s);
  TestConsoleEntries& e = world().Statics<TestConsoleEntries>();
  // Lines wrap to the view, which is all that can be seen of them.
  if (e.measuredWidth != view.width || e.measuredSize != fontSize) {
    std::fill(e.heights.begin(), e.heights.end(), -1.f);
    e.measuredWidth = view.width;
    e.measuredSize = fontSize;
  }
  auto text = [&](size_t i) { return " <" + std::to_string(i + 1) + "> " + e.names[i] + " : " + e.messages[i]; };
  // Heights are measured once per entry, not every pass.
  float listEnd = 50 * s;
  for (size_t i = 0; i < e.names.size(); ++i) {
    if (e.heights[i] < 0) e.heights[i] = gui->CalcHeight(text(i), view.width, fontSize);
    listEnd += e.heights[i];
  }
  gui->DrawRect(view, kPanel);
  gui->BeginScrollView(view, scrollPosition, {0, 0, view.width, std::max(view.height, listEnd + 10 * s)});
  GuiStyle style;
  style.fontSize = fontSize;
  style.wordWrap = true;
  style.textColor = Color::Black();
  float y = 50 * s;
  // Drawing may log (a font warning), which adds an entry: index, never iterate.
  const size_t count = e.names.size();
  for (size_t i = 0; i < count && i < e.names.size(); ++i) {
    float h = e.heights[i] < 0 ? gui->CalcHeight(text(i), view.width, fontSize) : e.heights[i];
    // Only the lines in view are drawn; the others cost no text texture.
    if (y + h >= scrollPosition.y && y <= scrollPosition.y + view.height) {
      std::string line = text(i);
      gui->Label({0, y, view.width, h}, line, style);
    }
    y += h;
  }
  gui->EndScrollView();
}

}  // namespace dino
