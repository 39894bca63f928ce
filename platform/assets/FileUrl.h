#pragma once
// file:// URLs for local paths. Install folders may hold spaces, '#', '%' or non-ASCII
// names, so every byte outside the unreserved set (and '/') is percent-escaped; libcurl
// unescapes the path again when it opens the file.
#include <filesystem>
#include <string>
#include <string_view>

namespace dino {

// The URL of an absolute path ("file:///opt/Dino%20Bump/Bundles"); a relative path is
// made absolute first.
std::string FileUrlOf(const std::filesystem::path& path);
// Percent-escapes one path ('/' kept).
std::string EscapeUrlPath(std::string_view path);

}  // namespace dino
