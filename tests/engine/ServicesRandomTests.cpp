// The seedable generator: same seed, same draws; bounds as documented.

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Random;

TEST(ServicesRandom, SeedDecidesEveryDrawAndBoundsHold)
{
    Random a(42), b(7);
    b.Seed(42);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.NextU64(), b.NextU64());
    a.Seed(1);
    b.Seed(2);
    EXPECT_NE(a.NextU64(), b.NextU64());

    Random r(3);
    std::set<int> seen;
    float low = 1, high = 0;
    for (int i = 0; i < 20000; ++i) {
        int n = r.Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3); // the upper bound is exclusive for integers
        seen.insert(n);
        float f = r.Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
        float v = r.Value();
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_EQ(r.Range(5, 5), 5);       // empty range: the minimum
    EXPECT_EQ(r.Range(2.0f, 1.0f), 2.0f);
}
