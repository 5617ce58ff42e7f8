/*
 * Checks the layer matrix by itself, with no world: symmetry, defaults, masks and range.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/physics/LayerMatrix.h"

namespace tf::testing {
namespace {

TEST(LayerMatrixTest, PairsAreSymmetricAndCollideByDefault) {
    LayerMatrix matrix;
    EXPECT_TRUE(matrix.Collides(31, 0));
    matrix.SetCollides(3, 8, false);
    EXPECT_FALSE(matrix.Collides(8, 3));
    EXPECT_FALSE(matrix.Collides(3, 8));
    EXPECT_TRUE(matrix.Collides(3, 3));
    // Bit n stands for layer n, so ignoring layer 8 clears bit 8 and leaves the other 31 set.
    EXPECT_EQ(matrix.MaskFor(3), ~(1u << 8));
    matrix.SetCollides(8, 3, true);
    EXPECT_TRUE(matrix.Collides(3, 8));
    // Layers run from 0 to 31; 32 and -1 are the nearest values outside.
    EXPECT_THROW(matrix.Collides(32, 0), std::out_of_range);
    EXPECT_THROW(matrix.SetCollides(0, -1, false), std::out_of_range);
}

}  // namespace
}  // namespace tf::testing
