/*
 * Checks effectors by what they do to a dynamic box over many steps: a belt carries it along and
 * water holds it up. Both tests then disable the effector and expect its influence to end.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsKit.h"
#include "platform/physics/BuoyancyEffector2D.h"
#include "platform/physics/SurfaceEffector2D.h"

namespace dino::test {
namespace {

TEST(EffectorTest, ConveyorCarriesARestingBoxAtItsSpeed) {
  TestWorld world;
  GameObject* belt = MakeFloor(world);
  belt->AddComponent<SurfaceEffector2D>()->SetSpeed(1.5f);
  GameObject* box = MakeBox(world, "Box", {0, 0.5f}, {1, 1});
  Steps(world, 50);
  // The first 50 steps bring the box up to belt speed, so the distance measured next covers steady
  // motion only.
  float x0 = box->transform().position().x;
  Steps(world, 50);  // one second
  EXPECT_NEAR(box->transform().position().x - x0, 1.5f, 0.15f);
  EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().x, 1.5f, 0.1f);

  belt->GetComponent<SurfaceEffector2D>()->SetEnabled(false);
  Steps(world, 50);
  EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().x, 0.0f, 0.05f);
}

TEST(EffectorTest, BoxFloatsAtTheSurfaceAndSinksWhenTheWaterIsOff) {
  TestWorld world;
  MakeFloor(world, -10);
  // A trigger, so the crate can sink into it; it spans y = -10 to 0.
  GameObject* water = MakeBox(world, "Water", {0, -5}, {20, 10}, std::nullopt, true);
  auto* fluid = water->AddComponent<BuoyancyEffector2D>();
  fluid->surfaceLevel = 5;  // the top of the area, y = 0
  fluid->density = 2;
  fluid->linearDrag = 5;
  GameObject* box = MakeBox(world, "Crate", {0, 2}, {1, 1});
  box->GetComponent<Rigidbody2D>()->SetUseAutoMass(true);  // density 1: floats half under
  Steps(world, 500);
  // Density 1 in a fluid of density 2 needs half the volume submerged, which puts the centre at
  // the surface.
  EXPECT_NEAR(box->transform().position().y, 0.0f, 0.05f);
  EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().y, 0.0f, 0.05f);

  fluid->SetEnabled(false);
  Steps(world, 200);
  EXPECT_NEAR(box->transform().position().y, -9.5f, 0.05f);  // on the bottom
}

}  // namespace
}  // namespace dino::test
