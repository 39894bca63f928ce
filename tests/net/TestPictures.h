#pragma once
// Small pictures built in memory for decoder and download tests.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dino::test {

enum class PictureFile { Png, Jpeg };

// A w x h picture, red on the left half and blue on the right, encoded by SDL_image.
inline std::string MakePicture(PictureFile kind, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect left{0, 0, w / 2, h}, right{w / 2, 0, w - w / 2, h};
  SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  std::vector<uint8_t> buffer(1 << 20);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
  if (kind == PictureFile::Png) IMG_SavePNG_RW(s, rw, 0);
  else IMG_SaveJPG_RW(s, rw, 0, 95);
  size_t size = size_t(SDL_RWtell(rw));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return std::string(reinterpret_cast<const char*>(buffer.data()), size);
}

// A PNG signature and IHDR stating w x h, followed by a little junk instead of pixel data.
inline std::string MakePngHeader(uint32_t w, uint32_t h) {
  std::string b = "\x89PNG\r\n\x1a\n";
  auto be32 = [&](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(char((v >> shift) & 0xFF));
  };
  be32(13);
  b += "IHDR";
  be32(w);
  be32(h);
  b += std::string("\x08\x06\x00\x00\x00", 5);  // depth, colour type, compression, filter, interlace
  be32(0);                                        // CRC (never reached)
  b += std::string(64, '\0');
  return b;
}

}  // namespace dino::test
