#include "platform/assets/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace dino {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes, std::string* error) {
  Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) {
    SetError(error, fmt::format("cannot open '{}': {}", path, std::strerror(errno)));
    return std::nullopt;
  }
  struct stat info {};
  if (fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    SetError(error, fmt::format("'{}' is not a readable file", path));
    return std::nullopt;
  }
  const auto size = static_cast<uint64_t>(info.st_size);
  if (size > maxBytes) {
    SetError(error, fmt::format("'{}' is too large ({} bytes, at most {})", path, size, maxBytes));
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(size);
  size_t done = 0;
  while (done < size) {
    const ssize_t got = read(fd.Get(), bytes.data() + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      SetError(error, fmt::format("cannot read '{}': {}", path, std::strerror(errno)));
      return std::nullopt;
    }
    if (got == 0) break;  // shrank since fstat: keep what is there
    done += static_cast<size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace dino
