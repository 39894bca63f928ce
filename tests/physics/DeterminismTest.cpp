/*
 * Runs one random scene several times from scratch and compares hashes of the final physics state.
 * Each run builds its own TestWorld, and both the layout and the pushing forces draw from that
 * world's random stream, so adding or reordering a draw shifts the ones after it.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsKit.h"

namespace dino::test {
namespace {

// Pushes its body around from the world's random stream, as the enemy driver does.
class Pusher : public Behaviour {
 public:
  void FixedUpdate() override {
    if (auto* rb = GetComponent<Rigidbody2D>()) rb->AddForce({world().random().Range(-30.0f, 30.0f), 0});
  }
  void OnCollisionEnter2D(const Collision2D& c) override {
    if (auto* rb = GetComponent<Rigidbody2D>()) rb->AddForce({0, 3}, ForceMode2D::Impulse);
  }
};

uint64_t RunScene(int steps) {
  TestWorld world;
  MakeFloor(world);
  MakeBox(world, "WallL", {-10, 5}, {1, 10}, std::nullopt);
  MakeBox(world, "WallR", {10, 5}, {1, 10}, std::nullopt);
  for (int i = 0; i < 30; ++i) {
    // Brace initialisation evaluates left to right, so x is drawn before y with any compiler;
    // plain function arguments would not promise that.
    glm::vec2 p{world.random().Range(-8.0f, 8.0f), world.random().Range(1.0f, 12.0f)};
    GameObject* go = (i % 2) ? MakeBox(world, "Prop", p, {0.6f, 0.6f}) : world.CreateGameObject("Ball");
    if (!(i % 2)) {
      go->transform().SetPosition({p.x, p.y, 0});
      go->AddComponent<Rigidbody2D>();
      go->AddComponent<CircleCollider2D>()->SetRadius(0.35f);
    }
    // i = 0, 5, 10, 15, 20 and 25 get one: three balls and three boxes.
    if (i % 5 == 0) go->AddComponent<Pusher>();
  }
  Steps(world, steps);
  return Physics(world).StateHash();
}

TEST(DeterminismTest, SameSceneSeedAndInputsGiveTheSameState) {
  uint64_t first = RunScene(300);
  EXPECT_EQ(first, RunScene(300));
  EXPECT_NE(first, RunScene(299));  // the hash does see the motion
}

}  // namespace
}  // namespace dino::test
