/*
 * Checks that VertexArray gives typed access to raw vertex bytes, refuses a type of another size
 * and ends up empty after a move.
 */
#include "Veltor.Game/Platform/VertexArray.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace VertexArrayTests {

struct TwoFloats {
    float X, Y;
};

TEST(VertexArrayTest, ViewsItsBytesAsVerticesOfItsOwnSizeOnly) {
    VertexArray array = VertexArray::Of<TwoFloats>(3);
    EXPECT_EQ(array.VertexSize(), 8);
    EXPECT_EQ(array.Length(), 3);
    EXPECT_EQ(array.Bytes().size(), 24u);

    array.As<TwoFloats>()[2] = {1.5f, -2.0f};
    const VertexArray& view = array;
    EXPECT_EQ(view.As<TwoFloats>()[2].Y, -2.0f);
    // A float has 4 bytes and the stored vertex 8, so the view is refused instead of yielding six
    // floats.
    EXPECT_THROW(array.As<float>(), InvalidCastError);
}

TEST(VertexArrayTest, AMovedFromArrayIsEmpty) {
    VertexArray array = VertexArray::Of<TwoFloats>(3);
    VertexArray taken = std::move(array);
    EXPECT_EQ(taken.Length(), 3);
    EXPECT_EQ(array.Length(), 0);
    EXPECT_TRUE(array.As<TwoFloats>().empty());
}

// A vertex size of 0 and a negative length are errors, while a length of 0 is a valid empty array.
TEST(VertexArrayTest, RefusesSizesThatMakeNoArray) {
    EXPECT_THROW(VertexArray(0, 4), ArgumentOutOfRangeError);
    EXPECT_THROW(VertexArray(8, -1), ArgumentOutOfRangeError);
    EXPECT_TRUE(VertexArray(8, 0).Empty());
}

} // namespace VertexArrayTests
} // namespace Veltor
