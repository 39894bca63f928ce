#pragma once
// How the process's allocator treats large blocks (decoded atlas pages, pictures, sounds).

namespace dino {

// Each block of kLargeBlockBytes or more is mapped from the system on its own and handed
// back when it is freed. Left alone, glibc raises that threshold to the size of the first
// large block freed and serves later ones from its heap, which shrinks only from the top:
// every scene switch then leaves tens of megabytes resident that nothing uses. Programs
// call this once at their start; elsewhere than glibc it does nothing.
void MapLargeBlocksSeparately();

inline constexpr int kLargeBlockBytes = 256 * 1024;

}  // namespace dino
