/*
 * Gives a test a labelled folder that lives as long as the object does, and fills it with binary
 * files on request.
 */
#pragma once
// A fresh folder per test under the system's temporary folder, removed afterwards.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace dino::test {

class TempFolder {
 public:
  explicit TempFolder(const std::string& label = "test") {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("dino_" + label + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // A process id can come round again, so files left by an earlier run are cleared first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the folder while the other object still used it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    auto file = path_ / relative;
    // Lets relative name a file in folders that do not exist yet.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

 private:
  std::filesystem::path path_;
};

}  // namespace dino::test
