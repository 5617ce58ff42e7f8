/*
 * Checks the bounds, repeatability and spread of a seeded generator. The seeds are fixed, so the
 * statistical tests draw the same numbers on each run and their tolerances do not fail by chance.
 */
#include "platform/device/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace tf {
namespace {

// Seeds whose first draw is the largest and the smallest raw value Value() can see.
constexpr std::uint32_t SeedDrawingOne = 14784396;
// Both seeds depend on the generator's algorithm; changing it means finding new ones.
constexpr std::uint32_t SeedDrawingZero = 68341133;

TEST(Random, IntRangeExcludesItsUpperEnd) {
    Random random(7);
    std::array<int, 3> seen{};
    for (int i = 0; i < 3000; ++i) {
        const int value = random.Range(-1, 2);
        ASSERT_GE(value, -1);
        ASSERT_LT(value, 2);
        // Shifts -1, 0 and 1 to the indices 0, 1 and 2. The two checks above keep the index inside
        // the array.
        ++seen[static_cast<std::size_t>(value + 1)];
    }
    for (const int count : seen) {
        EXPECT_GT(count, 850);  // about 1000 each
    }
    // An empty or reversed range gives its lower argument instead of failing.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range does not fit in an int, so a plain int subtraction would
        // overflow.
        EXPECT_LT(random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
                  std::numeric_limits<int>::max());
    }
}

TEST(Random, SeededSequencesRepeat) {
    Random first(42);
    Random second(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(first.Range(0, 1000), second.Range(0, 1000));
        ASSERT_EQ(first.Value(), second.Value());
        // Mixing the three kinds of draw also checks that each uses up the same amount of the
        // sequence in both generators.
        ASSERT_EQ(first.InsideUnitSphere(), second.InsideUnitSphere());
    }
    first.Seed(42);  // starts the sequence over
    Random fresh(42);
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(first.Range(0, 1000), fresh.Range(0, 1000));
    }

    Random other(43);
    Random again(42);
    int differences = 0;
    for (int i = 0; i < 10; ++i) {
        // Adds 0 or 1 a round. Two seeds may agree by chance, so only more than half must differ.
        differences += other.Range(0, 1000) != again.Range(0, 1000);
    }
    EXPECT_GT(differences, 5);
}

TEST(Random, ValueAndFloatRangeIncludeBothEnds) {
    // A new generator for each check, since only the first draw after seeding hits the extreme.
    EXPECT_EQ(Random(SeedDrawingOne).Value(), 1.0f);
    EXPECT_EQ(Random(SeedDrawingZero).Value(), 0.0f);
    EXPECT_EQ(Random(SeedDrawingOne).Range(-3.0f, 5.0f), 5.0f);
    EXPECT_EQ(Random(SeedDrawingZero).Range(-3.0f, 5.0f), -3.0f);
    EXPECT_EQ(Random(SeedDrawingOne).Range(0.9f, 1.1f), 1.1f);

    Random random(1);
    float sum = 0.0f;
    for (int i = 0; i < 10000; ++i) {
        const float value = random.Range(2.0f, 3.0f);
        ASSERT_GE(value, 2.0f);
        ASSERT_LE(value, 3.0f);
        sum += value;
        const float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_NEAR(sum / 10000.0f, 2.5f, 0.01f);
}

TEST(Random, InsideUnitSphereIsUniformInTheBall) {
    Random random(3);
    constexpr int draws = 20000;
    int inner = 0;  // radius <= 0.5 holds 1/8 of the ball's volume
    int outer = 0;  // radius > 0.9 holds 1 - 0.9^3 = 0.271 of it
    Vec3 sum(0.0f);
    for (int i = 0; i < draws; ++i) {
        const Vec3 point = random.InsideUnitSphere();
        const float length = glm::length(point);
        ASSERT_LE(length, 1.0f);
        inner += length <= 0.5f;
        outer += length > 0.9f;
        sum += point;
    }
    // A radius drawn evenly from 0 to 1 would put half the points within 0.5, not an eighth, so
    // these shares catch crowding at the centre.
    EXPECT_NEAR(static_cast<float>(inner) / draws, 0.125f, 0.01f);
    EXPECT_NEAR(static_cast<float>(outer) / draws, 0.271f, 0.015f);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(sum[axis] / draws, 0.0f, 0.02f);
    }
}

TEST(Random, SharedIsOneReseedableSource) {
    Random& shared = Random::Shared();
    EXPECT_EQ(&shared, &Random::Shared());
    // Earlier draws may have moved the shared sequence on; seeding puts it level with a fresh
    // Random(5).
    shared.Seed(5);
    EXPECT_EQ(shared.Value(), Random(5).Value());
}

}  // namespace
}  // namespace tf
