#include "platform/assets/FileUrl.h"

#include <cctype>
#include <system_error>

namespace dino {

std::string EscapeUrlPath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  // Unsigned, so byte 0xC3 shifts to index 12 and becomes %C3; a signed char could give a negative
  // index.
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string FileUrlOf(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) absolute = path;
  std::string generic = absolute.generic_string();
  if (generic.empty() || generic.front() != '/') generic.insert(generic.begin(), '/');  // "C:/x" on Windows
  return "file://" + EscapeUrlPath(generic);
}

}  // namespace dino
