#pragma once
// A quiet log for one test that keeps every line, so tests can assert on warnings and errors.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/object/Log.h"

namespace dino::test {

class LogCapture {
 public:
  struct Line {
    std::string text;
    LogType type;
  };

  LogCapture() {
    log_.SetEcho(false);
    log_.Subscribe([this](const std::string& text, LogType type) { lines_.push_back({text, type}); });
  }

  const std::vector<Line>& Lines() const { return lines_; }

  // True when a line of this type contains `part`.
  bool Has(LogType type, const std::string& part) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
      return l.type == type && l.text.find(part) != std::string::npos;
    });
  }
  size_t Count(LogType type) const {
    return size_t(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.type == type; }));
  }

 private:
  Log log_;
  std::vector<Line> lines_;
};

}  // namespace dino::test
