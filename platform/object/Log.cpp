/*
 * Delivers lines to stderr and subscribers directly when written on the thread that built the log;
 * other threads only append to a locked queue that Flush drains. Each log registers itself while
 * it lives, which is how Current finds the newest.
 */
#include "platform/object/Log.h"

#include <cstdio>

#include "platform/object/NewestLive.h"

namespace dino {

namespace {
NewestLive<Log> g_live;

Log& Fallback() {
  // Its constructor registers it too, so once made it is also found through g_live when no newer
  // log lives.
  static Log log;  // only used while no world exists
  return log;
}
}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Info: return "info";
    case LogType::Warning: return "warning";
    case LogType::Error: return "error";
    case LogType::Exception: return "exception";
  }
  return "?";
}

Log::Log() : mainThread_(std::this_thread::get_id()) { g_live.Enter(this); }

Log::~Log() { g_live.Leave(this); }

Log& Log::Current() {
  Log* log = g_live.Get();
  return log ? *log : Fallback();
}

void Log::Write(LogType type, std::string_view text) {
  if (std::this_thread::get_id() != mainThread_) {
    std::lock_guard lock(queueMutex_);
    queued_.emplace_back(type, std::string(text));
    return;
  }
  Deliver(type, std::string(text));
}

void Log::Deliver(LogType type, const std::string& text) {
  // Checked at delivery, so a queued line obeys the switch as it stands at Flush.
  if (!enabled_) return;
  if (echo_) std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
  // Copy so a handler may subscribe or unsubscribe while we deliver.
  auto subscribers = subscribers_;
  for (auto& s : subscribers) s.handler(text, type);
}

uint64_t Log::Subscribe(Handler handler) {
  uint64_t id = nextId_++;
  subscribers_.push_back({id, std::move(handler)});
  return id;
}

void Log::Unsubscribe(uint64_t id) {
  std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

void Log::Flush() {
  std::vector<std::pair<LogType, std::string>> lines;
  {
    std::lock_guard lock(queueMutex_);
    // Taking the whole queue lets handlers run without the lock, so other threads can keep logging
    // meanwhile.
    lines.swap(queued_);
  }
  for (auto& [type, text] : lines) Deliver(type, text);
}

}  // namespace dino
