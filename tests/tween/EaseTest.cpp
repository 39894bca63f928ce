/*
 * Checks the easing curves, which turn a progress of 0 to 1 into the share of the way covered, and
 * the parsing of their names. The tests share no state. Two of them depend on EnumCount covering
 * the whole of EaseType: one walks the enum, the other compares its table with the count, so a new
 * curve also needs a row in that table.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace dino::test {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExceptPunch) {
  // The cast relies on the enumerators running from 0 without gaps.
  for (int i = 0; i < EnumCount<EaseType>(); ++i) {
    auto type = static_cast<EaseType>(i);
    SCOPED_TRACE(std::string(EnumName(type)));
    EXPECT_EQ(Ease(type, 0.0f), 0.0f);
    EXPECT_EQ(Ease(type, 1.0f), type == EaseType::punch ? 0.0f : 1.0f);
    // Outside 0..1 the curve holds its ends.
    EXPECT_EQ(Ease(type, -0.5f), 0.0f);
    // Compared with the curve's own end, so punch has to stay at 0 and the others at 1.
    EXPECT_EQ(Ease(type, 1.5f), Ease(type, 1.0f));
  }
}

// For example, easeInQuad gives 0.5 * 0.5 = 0.25, its easeOut mirror 1 - 0.25 = 0.75, and the
// easeInOut form meets in the middle at 0.5. Back and elastic leave the 0 to 1 range on purpose.
TEST(EaseTest, HalfwayValuesMatchTheStandardFormulas) {
  struct Case {
    EaseType type;
    float half;
  };
  const Case cases[] = {
      {EaseType::linear, 0.5f},
      {EaseType::easeInQuad, 0.25f},         {EaseType::easeOutQuad, 0.75f},       {EaseType::easeInOutQuad, 0.5f},
      {EaseType::easeInCubic, 0.125f},       {EaseType::easeOutCubic, 0.875f},     {EaseType::easeInOutCubic, 0.5f},
      {EaseType::easeInQuart, 0.0625f},      {EaseType::easeOutQuart, 0.9375f},    {EaseType::easeInOutQuart, 0.5f},
      {EaseType::easeInQuint, 0.03125f},     {EaseType::easeOutQuint, 0.96875f},   {EaseType::easeInOutQuint, 0.5f},
      {EaseType::easeInSine, 0.2928932f},    {EaseType::easeOutSine, 0.7071068f},  {EaseType::easeInOutSine, 0.5f},
      {EaseType::easeInExpo, 0.03125f},      {EaseType::easeOutExpo, 0.96875f},    {EaseType::easeInOutExpo, 0.5f},
      {EaseType::easeInCirc, 0.1339746f},    {EaseType::easeOutCirc, 0.8660254f},  {EaseType::easeInOutCirc, 0.5f},
      {EaseType::easeInBack, -0.0876975f},   {EaseType::easeOutBack, 1.0876975f},  {EaseType::easeInOutBack, 0.5f},
      {EaseType::easeInElastic, -0.015625f}, {EaseType::easeOutElastic, 1.015625f}, {EaseType::easeInOutElastic, 0.5f},
      {EaseType::easeInBounce, 0.234375f},   {EaseType::easeOutBounce, 0.765625f}, {EaseType::easeInOutBounce, 0.5f},
      {EaseType::spring, 1.0510f},           {EaseType::punch, -0.0270633f},
  };
  // Fails when a curve is added to the enum without a value here.
  ASSERT_EQ(std::size(cases), static_cast<size_t>(EnumCount<EaseType>()));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.type)));
    EXPECT_NEAR(Ease(c.type, 0.5f), c.half, 1e-4f);
  }
}

TEST(EaseTest, InOutCurvesAreSymmetric) {
  const EaseType types[] = {EaseType::easeInOutQuad, EaseType::easeInOutCubic, EaseType::easeInOutSine,
                            EaseType::easeInOutExpo, EaseType::easeInOutCirc, EaseType::easeInOutBack,
                            EaseType::easeInOutElastic, EaseType::easeInOutBounce};
  for (EaseType type : types)
    for (float t : {0.1f, 0.3f, 0.45f}) {
      SCOPED_TRACE(std::string(EnumName(type)) + " at " + std::to_string(t));
      EXPECT_NEAR(Ease(type, t) + Ease(type, 1 - t), 1.0f, 1e-4f);
    }
}

// Case is ignored but the whole name must match: easeOutExp, one letter short, gives no value.
TEST(EaseTest, NamesAreReadWhateverTheirCase) {
  EXPECT_EQ(ParseEaseType("easeOutExpo"), EaseType::easeOutExpo);
  EXPECT_EQ(ParseEaseType("easeinquad"), EaseType::easeInQuad);
  EXPECT_EQ(ParseEaseType("Linear"), EaseType::linear);
  EXPECT_EQ(ParseEaseType("easeOutExp"), std::nullopt);
  EXPECT_EQ(ParseEaseType(""), std::nullopt);
}

}  // namespace
}  // namespace dino::test
