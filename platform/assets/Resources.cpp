#include "platform/assets/Resources.h"

#include <filesystem>

namespace dino {

void Resources::AddRoot(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  roots_.push_back(std::move(folder));
}

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == ".." || part == ".") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return path.find('\0') == std::string_view::npos;
}

std::optional<std::string> Resources::Resolve(std::string_view path, const std::vector<std::string>& extensions) const {
  if (!IsSafePath(path)) return std::nullopt;
  std::error_code ec;
  for (const auto& root : roots_) {
    for (const auto& ext : extensions) {
      std::string file = root + "/" + std::string(path) + ext;
      if (std::filesystem::is_regular_file(file, ec)) return file;
    }
  }
  return std::nullopt;
}

}  // namespace dino
