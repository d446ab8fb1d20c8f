/*
 * Samples Random with fixed seeds, so a failure repeats, and checks that integer ranges leave out
 * their upper bound while float ranges may include it.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"

using engine::Random;

TEST(Random, IntegersStayInHalfOpenRange) {
    Random r(42);
    struct Case {
        int a, b;
    } cases[] = {{0, 2}, {-3, 3}, {5, 6}, {0, 100}, {-2147483647, 2147483647}};
    for (auto c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = r.range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        // Widened first, as 2147483647 - (-2147483647) = 4294967294 overflows an int. Only spans
        // up to 6 must show every value, which 2000 draws make practically certain.
        long long span = static_cast<long long>(c.b) - c.a;
        if (span <= 6) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(span));
        }
    }
}

TEST(Random, EmptyRangeGivesLowerBound) {
    Random r(1);
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(9, 3), 9);
}

TEST(Random, SameSeedSameSequenceAndFloatsInRange) {
    Random a(7), b(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
    for (int i = 0; i < 1000; ++i) {
        float f = a.range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}
