/*
 * Checks reading files under a size cap in two ways: whole through ReadFileBytes, or kept open
 * through OpenedFile. The table runs both on each case, so that they accept, refuse and explain
 * alike. The second test reads ranges from an open file, also after the file has shrunk.
 */
#include "platform/assets/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace dino {
namespace {

TEST(FileBytesTest, ReadsWholeFilesUpToTheCapAndSaysWhyNot) {
  test::TempFolder folder("filebytes");
  folder.Write("ten.bin", std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  folder.Write("empty.bin", {});
  const std::string dir = folder.Path().string();
  // The cap is inclusive: ten bytes pass a cap of 10 and are refused at 9, with both numbers in
  // the message.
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
    std::string error, openError;
    auto bytes = ReadFileBytes(c.file, c.cap, &error);
    auto opened = OpenedFile::Open(c.file, c.cap, &openError);
    EXPECT_EQ(openError, error);  // kept open or read whole, a file is refused alike
    if (c.reason) {
      // A refused read gives no value at all, which keeps it apart from the empty file, whose
      // value has size 0.
      EXPECT_FALSE(bytes);
      EXPECT_FALSE(opened);
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
      EXPECT_NE(error.find(c.file), std::string::npos) << error;
    } else {
      ASSERT_TRUE(opened);
      EXPECT_EQ(opened->Size(), c.size);
      ASSERT_TRUE(bytes) << error;
      EXPECT_EQ(bytes->size(), c.size);
      if (c.size == 10) {
        EXPECT_EQ((*bytes)[9], 9);
      }
    }
  }
}

TEST(FileBytesTest, AnOpenedFileReadsPartsAndSaysWhenTheyAreNotThere) {
  test::TempFolder folder("opened");
  folder.Write("ten.bin", std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  auto file = OpenedFile::Open((folder.Path() / "ten.bin").string(), 100);
  ASSERT_TRUE(file);
  uint8_t part[4] = {};
  // Offset 6 plus 4 bytes ends exactly at the size of 10, so this is the last range of four that
  // fits.
  ASSERT_TRUE(file->ReadAt(6, part, 4));
  EXPECT_EQ(part[0], 6);
  EXPECT_EQ(part[3], 9);
  // Two of the four bytes exist, but a range that is only partly there counts as a failure.
  EXPECT_FALSE(file->ReadAt(8, part, 4));  // past the end
  // A file cut short after it was opened no longer holds what it did.
  std::filesystem::resize_file(folder.Path() / "ten.bin", 5);
  // Size() keeps what was measured at opening, so a range within it can still fail: offset 6 lies
  // below 10 but beyond the five bytes left.
  EXPECT_EQ(file->Size(), 10u);
  EXPECT_TRUE(file->ReadAt(0, part, 4));
  EXPECT_FALSE(file->ReadAt(6, part, 4));
}

}  // namespace
}  // namespace dino
