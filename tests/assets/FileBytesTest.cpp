#include "platform/assets/FileBytes.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace dino {
namespace {

TEST(FileBytesTest, ReadsWholeFilesUpToTheCapAndSaysWhyNot) {
  test::TempFolder folder("filebytes");
  folder.Write("ten.bin", std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  folder.Write("empty.bin", {});
  const std::string dir = folder.Path().string();
  const struct {
    std::string file;
    size_t cap;
    size_t size;          // when read
    const char* reason;   // when refused
  } cases[] = {
      {dir + "/ten.bin", 10, 10, nullptr},
      {dir + "/empty.bin", 10, 0, nullptr},
      {dir + "/ten.bin", 9, 0, "too large (10 bytes, at most 9)"},
      {dir + "/none.bin", 10, 0, "cannot open"},
      {dir, 10, 0, "not a readable file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    auto bytes = ReadFileBytes(c.file, c.cap, &error);
    if (c.reason) {
      EXPECT_FALSE(bytes);
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
      EXPECT_NE(error.find(c.file), std::string::npos) << error;
    } else {
      ASSERT_TRUE(bytes) << error;
      EXPECT_EQ(bytes->size(), c.size);
      if (c.size == 10) {
        EXPECT_EQ((*bytes)[9], 9);
      }
    }
  }
}

}  // namespace
}  // namespace dino
