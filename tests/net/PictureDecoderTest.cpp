/*
 * Feeds PNG and JPEG bytes held in memory to PictureDecoder and checks that good ones become RGBA
 * surfaces of the right size. Bad ones must give a null picture and a reason in the error string.
 * Size limits are tested with headers that claim a size the data does not have, so no large
 * picture is ever built.
 */
#include "platform/net/PictureDecoder.h"

#include <gtest/gtest.h>

#include "net/TestPictures.h"

namespace dino {
namespace {

using test::MakePicture;
using test::MakePngHeader;
using test::PictureFile;

// The span only borrows the string. A temporary passed in lives until the end of the full
// expression, long enough for a Decode call but not for a stored span.
std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// A real JPEG with the frame header's width replaced, to test the cap on JPEG headers.
std::string JpegClaimingWidth(uint16_t width) {
  std::string jpeg = MakePicture(PictureFile::Jpeg, 16, 8);
  // Starts behind the two-byte start marker and looks for FF C0 or FF C2, a baseline or
  // progressive frame header. The width sits 7 and 8 bytes after the FF, high byte first: 5000 is
  // 0x1388, stored as 13 88. The bound keeps both writes inside the string.
  for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
    auto m = uint8_t(jpeg[i + 1]);
    if (uint8_t(jpeg[i]) == 0xFF && (m == 0xC0 || m == 0xC2)) {
      jpeg[i + 7] = char(width >> 8);
      jpeg[i + 8] = char(width & 0xFF);
      return jpeg;
    }
  }
  return {};
}

TEST(PictureDecoder, DecodesPngToRgba) {
  std::string error;
  auto picture = PictureDecoder().Decode(Bytes(MakePicture(PictureFile::Png, 6, 4)), error);
  ASSERT_NE(picture, nullptr) << error;
  EXPECT_EQ(picture->Width(), 6);
  EXPECT_EQ(picture->Height(), 4);
  SDL_Surface* s = picture->Surface();
  ASSERT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
  // Four bytes a pixel in the order R, G, B, A: the last of the 6 pixels starts at byte 20, so its
  // blue is byte 22 and its alpha byte 23.
  auto* row = static_cast<const uint8_t*>(s->pixels);
  EXPECT_EQ(row[0], 255);  // left half red
  EXPECT_EQ(row[2], 0);
  EXPECT_EQ(row[5 * 4 + 2], 255);  // right half blue
  EXPECT_EQ(row[5 * 4 + 3], 255);
}

TEST(PictureDecoder, DecodesJpeg) {
  std::string error;
  auto picture = PictureDecoder().Decode(Bytes(MakePicture(PictureFile::Jpeg, 16, 8)), error);
  ASSERT_NE(picture, nullptr) << error;
  EXPECT_EQ(picture->Width(), 16);
  EXPECT_EQ(picture->Height(), 8);
  EXPECT_EQ(picture->Surface()->format->format, SDL_PIXELFORMAT_RGBA32);
}

struct BadPicture {
  const char* name;
  std::string bytes;
  const char* errorPart;
};

TEST(PictureDecoder, RejectsBadDataWithAReason) {
  std::string png = MakePicture(PictureFile::Png, 32, 32);
  std::string jpeg = MakePicture(PictureFile::Jpeg, 32, 32);
  std::string badIhdr = MakePngHeader(4, 4);
  // The length fills bytes 8 to 11, right behind the 8-byte signature, with the lowest byte last.
  badIhdr[11] = 12;  // IHDR length must be 13
  // The default cap is 4096 a side, so 4097 is the first width refused. 0x80000000 is one more
  // than a signed 32-bit number can hold.
  const BadPicture cases[] = {
      {"empty", "", "not a PNG or JPEG"},
      {"gif", "GIF89a\x01\x00\x01\x00", "not a PNG or JPEG"},
      {"text", "<html>not found</html>", "not a PNG or JPEG"},
      {"png signature only", png.substr(0, 8), "PNG header"},
      {"png bad IHDR length", badIhdr, "PNG header"},
      {"png truncated", png.substr(0, png.size() / 2), "PNG decode failed"},
      {"png huge header", MakePngHeader(60000, 60000), "60000 x 60000"},
      {"png one over the cap", MakePngHeader(4097, 1), "4097 x 1"},
      {"png zero width", MakePngHeader(0, 10), "0 x 10"},
      {"png negative as signed", MakePngHeader(0x80000000u, 1), "invalid size"},
      {"jpeg before frame header", jpeg.substr(0, 20), "JPEG frame header"},
      {"jpeg truncated scan", jpeg.substr(0, jpeg.size() * 2 / 3), "truncated"},
      {"jpeg huge header", JpegClaimingWidth(5000), "5000 x 8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(PictureDecoder().Decode(Bytes(c.bytes), error), nullptr);
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
  }
}

// The cap itself is still allowed: with 8, a width of 9 fails and 8 x 8 passes.
TEST(PictureDecoder, CapIsConfigurable) {
  std::string error;
  EXPECT_EQ(PictureDecoder(8).Decode(Bytes(MakePicture(PictureFile::Png, 9, 2)), error), nullptr);
  EXPECT_NE(PictureDecoder(8).Decode(Bytes(MakePicture(PictureFile::Png, 8, 8)), error), nullptr) << error;
}

}  // namespace
}  // namespace dino
