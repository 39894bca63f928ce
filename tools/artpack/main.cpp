// dino_artpack <Resources folder> <output folder> [--scale S] [--group-pages FOLDER]...
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/artpack/ArtPacker.h"

// Exits with 2 for a bad command line, 1 when packing fails and 0 on success.
int main(int argc, char** argv) {
  float scale = 1.f;
  std::vector<std::string> grouped;
  bool ok = argc >= 3;
  // Options come in pairs, name then value, so an option left without its value is an error.
  for (int i = 3; ok && i < argc; i += 2) {
    const std::string option = argv[i];
    if (i + 1 >= argc) {
      ok = false;
    } else if (option == "--scale") {
      scale = std::strtof(argv[i + 1], nullptr);
    } else if (option == "--group-pages") {
      grouped.push_back(argv[i + 1]);
    } else {
      ok = false;
    }
  }
  // strtof gives 0 for text that is no number, which fails here; the negated test refuses NaN as
  // well.
  if (!ok || !(scale > 0.f)) {
    std::fprintf(stderr, "usage: %s <Resources folder> <output folder> [--scale S (> 0)] [--group-pages FOLDER]...\n",
                 argv[0]);
    return 2;
  }
  dino::ArtPacker packer(scale);
  for (auto& folder : grouped) packer.GroupPagesIn(folder);
  if (!packer.PackTree(argv[1], argv[2])) return 1;
  std::printf("artpack: art packed at scale %g\n", scale);
  return 0;
}
