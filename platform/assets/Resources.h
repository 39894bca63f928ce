#pragma once
// The resource folders: paths without extension, looked up in each root in turn
// (the source assets first, then what the build generated).
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dino {

class Resources {
 public:
  void AddRoot(std::string folder);
  const std::vector<std::string>& Roots() const { return roots_; }

  // The file for a resource path and one of the extensions (in order), if any exists.
  std::optional<std::string> Resolve(std::string_view path, const std::vector<std::string>& extensions) const;

  // Opens the file Resolve would find, in one step: its descriptor (the caller closes it) and
  // its name in `file`. -1 with `file` empty when there is none; -1 with `file` set when the
  // file is there but cannot be opened.
  int Open(std::string_view path, std::initializer_list<std::string_view> extensions, std::string& file) const;

  // Rejects empty, absolute and ".." paths so a name from data never leaves the folders.
  static bool IsSafePath(std::string_view path);

 private:
  std::vector<std::string> roots_;
};

}  // namespace dino
