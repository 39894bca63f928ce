#pragma once
// Engine log: info, warning, error and exception lines, a global on/off switch and a
// message event that consoles subscribe to. Lines written from other threads are queued
// and delivered on the main thread by Flush().
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace dino {

enum class LogType { Info, Warning, Error, Exception };

const char* LogTypeName(LogType type);

class Log {
 public:
  using Handler = std::function<void(const std::string& text, LogType type)>;

  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // The log of the current world, or a process-wide fallback when no world exists.
  static Log& Current();

  static void Info(std::string_view text) { Current().Write(LogType::Info, text); }
  static void Warning(std::string_view text) { Current().Write(LogType::Warning, text); }
  static void Error(std::string_view text) { Current().Write(LogType::Error, text); }
  static void Exception(std::string_view text) { Current().Write(LogType::Exception, text); }

  void Write(LogType type, std::string_view text);

  // When off, nothing is printed or delivered (the switch the app sets from its debug flag).
  void SetEnabled(bool on) { enabled_ = on; }
  bool IsEnabled() const { return enabled_; }

  // Print to stderr as well as to handlers (tests turn this off to keep output short).
  void SetEcho(bool on) { echo_ = on; }

  uint64_t Subscribe(Handler handler);
  void Unsubscribe(uint64_t id);

  // Delivers lines queued by other threads; the world calls this once a frame.
  void Flush();

 private:
  void Deliver(LogType type, const std::string& text);

  struct Subscriber {
    uint64_t id;
    Handler handler;
  };
  bool enabled_ = true;
  bool echo_ = true;
  std::thread::id mainThread_;
  std::vector<Subscriber> subscribers_;
  uint64_t nextId_ = 1;
  std::mutex queueMutex_;
  std::vector<std::pair<LogType, std::string>> queued_;
  friend class LogScope;
};

}  // namespace dino
