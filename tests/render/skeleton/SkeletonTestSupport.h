#pragma once
// A test world whose resources are the skeleton fixtures first, and the test rig.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/skeleton/SkeletonData.h"
#include "support/TestWorld.h"

namespace dino::test {

inline WorldOptions SkeletonWorldOptions() {
  WorldOptions o = TestWorld::DefaultOptions();
  // A new list rather than an insert at the front, which g++ 12 misreads as an overflow.
  std::vector<std::string> roots{std::string(DINO_FIXTURE_DIR) + "/skeleton"};
  roots.insert(roots.end(), o.resourceRoots.begin(), o.resourceRoots.end());
  o.resourceRoots = std::move(roots);
  return o;
}

class SkeletonWorld : public TestWorld {
 public:
  SkeletonWorld() : TestWorld(SkeletonWorldOptions()) {}
  std::shared_ptr<SkeletonData> Rig() {
    auto rig = Assets().Load<SkeletonData>("Animations/rig");
    EXPECT_TRUE(rig) << "the test rig did not load";
    return rig;
  }
};

}  // namespace dino::test
