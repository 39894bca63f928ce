// dino_artpack <Resources folder> <output folder> [--scale S]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/artpack/ArtPacker.h"

int main(int argc, char** argv) {
  float scale = 1.f;
  if (argc == 5 && std::string(argv[3]) == "--scale") scale = std::strtof(argv[4], nullptr);
  if ((argc != 3 && argc != 5) || !(scale > 0.f)) {
    std::fprintf(stderr, "usage: %s <Resources folder> <output folder> [--scale S (> 0)]\n", argv[0]);
    return 2;
  }
  dino::ArtPacker packer(scale);
  if (!packer.PackTree(argv[1], argv[2])) return 1;
  std::printf("artpack: art packed at scale %g\n", scale);
  return 0;
}
