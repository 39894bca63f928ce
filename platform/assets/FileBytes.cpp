/*
 * Reads regular files through POSIX descriptors, with a size cap checked before any data is read.
 * Both ReadFileBytes, which returns the whole content, and OpenedFile, which keeps the file open
 * for reads at chosen offsets, start from OpenCapped. Errors while opening are written to an
 * optional string.
 */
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

// Closes the descriptor on every return path of ReadFileBytes; a negative one, from a failed open,
// is left alone.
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

// An open regular file within the cap, with its size; -1 having said why otherwise.
int OpenCapped(const std::string& path, size_t maxBytes, std::string* error, uint64_t* size) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, fmt::format("cannot open '{}': {}", path, std::strerror(errno)));
    return -1;
  }
  struct stat info {};
  // fstat asks about the open descriptor, not the path, so the checks apply to the very file that
  // is read even if the path is replaced meanwhile. Directories and devices are refused here.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    SetError(error, fmt::format("'{}' is not a readable file", path));
    close(fd);
    return -1;
  }
  *size = static_cast<uint64_t>(info.st_size);
  if (*size > maxBytes) {
    SetError(error, fmt::format("'{}' is too large ({} bytes, at most {})", path, *size, maxBytes));
    close(fd);
    return -1;
  }
  // From here on the caller owns the descriptor and must close it.
  return fd;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes, std::string* error) {
  uint64_t size = 0;
  Descriptor fd(OpenCapped(path, maxBytes, error, &size));
  if (fd.Get() < 0) return std::nullopt;
  std::vector<uint8_t> bytes(size);
  size_t done = 0;
  while (done < size) {
    const ssize_t got = read(fd.Get(), bytes.data() + done, size - done);
    // A signal interrupted the call before any data arrived, so it is simply repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      SetError(error, fmt::format("cannot read '{}': {}", path, std::strerror(errno)));
      return std::nullopt;
    }
    if (got == 0) break;  // shrank since fstat: keep what is there
    done += static_cast<size_t>(got);
  }
  // Cuts off the zero-filled tail when the file ended early.
  bytes.resize(done);
  return bytes;
}

std::shared_ptr<OpenedFile> OpenedFile::Open(const std::string& path, size_t maxBytes, std::string* error) {
  uint64_t size = 0;
  const int fd = OpenCapped(path, maxBytes, error, &size);
  return fd < 0 ? nullptr : std::shared_ptr<OpenedFile>(new OpenedFile(fd, size));
}

// Open builds no object for a negative descriptor, so no check is needed here.
OpenedFile::~OpenedFile() { close(fd_); }

// Either fills all the bytes or returns false, possibly with out partly written. In a 100-byte
// file, 20 bytes at offset 90 give 10, then 0 at offset 100, hence false. pread leaves the file
// position alone, so calls do not disturb each other; asking for 0 bytes succeeds without reading.
bool OpenedFile::ReadAt(uint64_t offset, void* out, size_t bytes) const {
  auto* at = static_cast<uint8_t*>(out);
  while (bytes > 0) {
    const ssize_t got = pread(fd_, at, bytes, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    offset += static_cast<uint64_t>(got);
    bytes -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace dino
