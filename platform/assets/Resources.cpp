/*
 * Finds resource files by trying root + '/' + path + extension, with roots in the outer loop: an
 * earlier root wins with any of its extensions before a later root is tried. Resolve and Open walk
 * the candidates in the same order and accept regular files alone; the first hands back a name,
 * the second a descriptor. Both pass the path through IsSafePath before touching the disk.
 */
#include "platform/assets/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace dino {

void Resources::AddRoot(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  roots_.push_back(std::move(folder));
}

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // With <=, a trailing slash yields one last empty part: "a/" arrives here with start == 2, where
  // substr is still valid. Empty parts are accepted.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == ".." || part == ".") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // A NUL would end c_str() early, so the system would see a shorter name than the one checked.
  return path.find('\0') == std::string_view::npos;
}

std::optional<std::string> Resources::Resolve(std::string_view path, const std::vector<std::string>& extensions) const {
  if (!IsSafePath(path)) return std::nullopt;
  // A plain stat on one reused buffer: this runs for every asset a scene loads.
  std::string file;
  for (const auto& root : roots_) {
    for (const auto& ext : extensions) {
      file.reserve(root.size() + 1 + path.size() + ext.size());
      file.assign(root).append(1, '/').append(path).append(ext);
      struct stat info {};
      if (stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return file;
    }
  }
  return std::nullopt;
}

}  // namespace dino

namespace dino {

int Resources::Open(std::string_view path, std::initializer_list<std::string_view> extensions, std::string& file) const {
  file.clear();
  if (!IsSafePath(path)) return -1;
  std::string candidate;
  for (const auto& root : roots_) {
    for (const auto& ext : extensions) {
      candidate.reserve(root.size() + 1 + path.size() + ext.size());
      candidate.assign(root).append(1, '/').append(path).append(ext);
      // Non-blocking, so a pipe under the name is skipped (as Resolve does) instead of waited on.
      const int fd = open(candidate.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
      struct stat info {};
      if (fd < 0) {
        // No such file here, so the search goes on. Other failures need the stat below: a regular
        // file that will not open ends the search, and no later root stands in for it.
        if (errno == ENOENT || errno == ENOTDIR) continue;
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
          file = std::move(candidate);
          return -1;
        }
        continue;
      }
      if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        file = std::move(candidate);
        return fd;
      }
      close(fd);
    }
  }
  return -1;
}

}  // namespace dino
