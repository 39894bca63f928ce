/*
 * Pins glibc's mmap threshold, which also turns off its automatic adjustment.
 */
#include "platform/object/ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dino {

void MapLargeBlocksSeparately() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

}  // namespace dino
