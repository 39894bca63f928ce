#pragma once
// Whole small files in one sized read: the size is asked for first, so the buffer is
// allocated once and a file over the cap is refused before anything is read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dino {

// nullopt when the file cannot be opened or read, or is larger than maxBytes; `error`
// (when given) then says why, naming the file.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes,
                                                  std::string* error = nullptr);

// A file kept open to be read in parts, from any thread; closed with its last holder.
class OpenedFile {
 public:
  // nullptr when the file cannot be opened or is larger than maxBytes; `error` as above.
  static std::shared_ptr<OpenedFile> Open(const std::string& path, size_t maxBytes, std::string* error = nullptr);
  ~OpenedFile();
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  // Its size when opened.
  uint64_t Size() const { return size_; }
  // Reads `bytes` bytes at `offset`; false when the file holds fewer there now or a read fails.
  bool ReadAt(uint64_t offset, void* out, size_t bytes) const;

 private:
  OpenedFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
  int fd_;
  uint64_t size_;
};

}  // namespace dino
