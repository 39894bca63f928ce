#include <cmath>

#include "match/CarTestKit.h"

namespace dino::test {
namespace {

using CarEnemyTest = CarArena;

TEST_F(CarEnemyTest, FeintOddsGrowWithContactTime) {
  // Rolls 0..99; the enemy runs away on a roll at or below 9 / aiRate + 1.5 per second of contact.
  struct Case {
    AiType ai;
    float contactSeconds;
    float feints;  // share of decisions
  } cases[] = {{AiType::TypeEasy, 0, 0.19f},
               {AiType::TypeNormal, 0, 0.13f},
               {AiType::TypeHard, 0, 0.10f},
               {AiType::TypeHard, 30, 0.55f},
               {AiType::TypeEasy, 60, 1.0f}};
  StartMatch();
  Place(player, -8);
  Place(enemy, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << EnumName(c.ai) << " after " << c.contactSeconds << " s");
    enemy->aiType = c.ai;
    enemy->StartAI();
    enemy->StopAI();  // decide by hand below
    const int n = 4000;
    int feints = 0;
    for (int i = 0; i < n; ++i) {
      enemy->feintPending = false;
      enemy->playerContactTime = c.contactSeconds;
      enemy->ThinkAI();
      if (enemy->feintPending) {
        ++feints;
        EXPECT_EQ(enemy->carState, CarState::RunRight);  // away from the player on its left
      }
    }
    EXPECT_NEAR(feints / static_cast<float>(n), c.feints, 0.025f);
  }
}

TEST_F(CarEnemyTest, AFeintTurnsBackHalfASecondLaterWithoutANewRoll) {
  StartMatch();
  Place(player, -8);
  Place(enemy, 8);
  enemy->playerContactTime = 100;  // every roll feints
  double feintAt = -1;
  for (int i = 0; i < 300 && feintAt < 0; ++i) {
    world.StepFrames(1);
    if (enemy->feintPending) feintAt = world.time().time;
  }
  ASSERT_GT(feintAt, 0);
  EXPECT_EQ(enemy->carState, CarState::RunRight);
  while (enemy->feintPending && world.time().time < feintAt + 2) world.StepFrames(1);
  EXPECT_NEAR(world.time().time - feintAt, 0.5, 0.04);
  EXPECT_EQ(enemy->carState, CarState::RunLeft);  // a roll would have run away again
  // The next decision rolls again, a full second later.
  double turnedAt = world.time().time;
  while (!enemy->feintPending && world.time().time < turnedAt + 2) world.StepFrames(1);
  EXPECT_NEAR(world.time().time - turnedAt, 1.0, 0.04);
}

TEST_F(CarEnemyTest, AtTheEdgeTheEnemyTurnsInTheSameStepWhateverItsInterval) {
  StartMatch();
  Place(player, -8);
  Place(enemy, 8);
  world.StepSeconds(1.2);  // the loop has made its first decision
  enemy->lastThinkTime = static_cast<float>(world.time().time);  // and one just now
  enemy->SetState(CarState::RunRight);
  Body(enemy)->SetVelocity({3, 0});
  enemy->isTouchEdge = true;
  StepPhysics(1);
  EXPECT_EQ(enemy->carState, CarState::RunLeft);
  enemy->isTouchEdge = false;
  Body(enemy)->SetVelocity({-3, 0});
  enemy->isTouchEdge = true;
  StepPhysics(1);
  EXPECT_EQ(enemy->carState, CarState::RunRight);
}

TEST_F(CarEnemyTest, WithThePlayerWellAboveTheEnemyOnlyNudgesAtAGentlerPace) {
  StartMatch();
  Place(enemy, 8);
  Hover(player, {6, -3.95f + 2 * 1.6f + 0.5f});
  std::vector<double> decisions;
  float last = 0;
  for (int i = 0; i < 6 * 60; ++i) {
    world.StepFrames(1);
    if (enemy->lastThinkTime != last) {
      last = enemy->lastThinkTime;
      decisions.push_back(last);
      EXPECT_FLOAT_EQ(enemy->paceRate, 0.6f);
      EXPECT_EQ(enemy->carState, CarState::Idle);  // one drive step, then stop
    }
  }
  ASSERT_GE(decisions.size(), 3u);
  for (size_t i = 1; i < decisions.size(); ++i) EXPECT_NEAR(decisions[i] - decisions[i - 1], 1 / 0.6, 0.04);

  // Just below the line it chases at full pace.
  Hover(player, {2, -3.95f + 2 * 1.6f - 0.3f});
  enemy->lastThinkTime = 0;
  enemy->playerContactTime = 0;
  world.StepSeconds(0.1);
  EXPECT_FLOAT_EQ(enemy->paceRate, 1);
}

TEST_F(CarEnemyTest, AnEnemyWithoutAPlayerCarNeverDecides) {
  StartMatchCar(enemy, CarUserType::Enemy);
  world.StepSeconds(4);
  EXPECT_FLOAT_EQ(enemy->lastThinkTime, 0);
  EXPECT_EQ(enemy->carState, CarState::Idle);
  enemy->userCarTran.Reset(&player->gameObject());
  world.StepSeconds(0.1);
  EXPECT_GT(enemy->lastThinkTime, 0);
}

TEST_F(CarEnemyTest, TheDecisionLoopWaitsWhileTheCarIsNotLiveAndStopsWhenItIsOver) {
  StartMatch();
  world.StepSeconds(1.2);
  enemy->isAlive = false;
  float last = enemy->lastThinkTime;
  world.StepSeconds(3);
  EXPECT_FLOAT_EQ(enemy->lastThinkTime, last);
  enemy->isAlive = true;
  world.StepSeconds(1.2);  // one second of waiting, then it decides again
  EXPECT_GT(enemy->lastThinkTime, last);
  enemy->SetState(CarState::over);
  EXPECT_FALSE(enemy->IsRoutineRunning("AI"));
}

}  // namespace
}  // namespace dino::test
