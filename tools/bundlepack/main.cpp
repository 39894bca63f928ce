// dino_bundlepack <asset folder> <generated Resources folder> <bundle output folder>
#include <cstdio>

#include "tools/bundlepack/BundlePacker.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <asset folder> <generated Resources folder> <output folder>\n",
                 argv[0]);
    return 2;
  }
  dino::BundlePacker packer(argv[1], argv[2]);
  if (!packer.Plan() || !packer.Write(argv[3])) return 1;
  std::printf("bundlepack: %zu bundles\n", packer.Bundles().size());
  return 0;
}
