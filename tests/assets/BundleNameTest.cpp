/*
 * Checks how asset names become bundle names: a space turns into '+', letters, digits and some
 * marks stay, and other bytes become two lowercase hex digits with no percent sign. IsBundleName
 * must accept those results and refuse strings the escaping cannot produce.
 */
#include "platform/assets/BundleName.h"

#include <gtest/gtest.h>

namespace dino {
namespace {

TEST(BundleNameTest, EscapesLikeAUrlWithoutPercentSigns) {
  const struct {
    std::string_view name;
    std::string_view bundle;
  } cases[] = {
      {"Lock/NumLockView", "Lock2fNumLockView"},
      {"a b", "a+b"},
      {"bgm_level_1&2", "bgm_level_1262"},
      {"\xc3\xa9", "c3a9"},  // é as UTF-8
      {"car_crash_soft_1", "car_crash_soft_1"},
      {"Car-Tyra.v2~(x)*", "Car-Tyra.v2~(x)*"},  // unreserved and sub-delimiters stay
      {"100%", "10025"},
      {"a+b", "a2bb"},
      {"@&;:<>=?\"'/\\!#%+$,{}|^[]`",
       "40263b3a3c3e3d3f22272f5c2123252b242c7b7d7c5e5b5d60"},
      {std::string_view("\t\x7f", 2), "097f"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BundleNameOf(c.name), c.bundle) << "name: " << c.name;
    // An empty name gives an empty result, which the refused list below shows is not a bundle
    // name.
    if (!c.name.empty()) {
      EXPECT_TRUE(IsBundleName(c.bundle)) << "bundle: " << c.bundle;
    }
  }
}

TEST(BundleNameTest, OnlyWhatTheEscapingWritesIsABundleName) {
  // The explicit length 3 keeps the zero byte inside the view; without it the name would end after
  // the 'a'.
  const std::string_view refused[] = {"",    "../x", "a/b", "a\\b",     "a b", "50%",
                                      "x?y", "x#y",  "x:y", "\xc3\xa9", std::string_view("a\0b", 3), "tab\t"};
  for (std::string_view name : refused) EXPECT_FALSE(IsBundleName(name)) << "name: " << name;
}

}  // namespace
}  // namespace dino
