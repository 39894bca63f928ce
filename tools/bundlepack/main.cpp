// dino_bundlepack <asset folder> <generated Resources folder> <bundle output folder> [--art-scale S]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/bundlepack/BundlePacker.h"

int main(int argc, char** argv) {
  float scale = 1.f;
  if (argc == 6 && std::string(argv[4]) == "--art-scale") scale = std::strtof(argv[5], nullptr);
  // Written as a negation so that NaN is refused too; text that is no number parses as 0 and also
  // ends in the usage message.
  if ((argc != 4 && argc != 6) || !(scale > 0.f)) {
    std::fprintf(stderr, "usage: %s <asset folder> <generated Resources folder> <output folder> [--art-scale S]\n",
                 argv[0]);
    return 2;
  }
  dino::BundlePacker packer(argv[1], argv[2], scale);
  // Write runs only after Plan has succeeded; either failure exits with 1, while bad arguments
  // exit with 2.
  if (!packer.Plan() || !packer.Write(argv[3])) return 1;
  std::printf("bundlepack: %zu bundles\n", packer.Bundles().size());
  return 0;
}
