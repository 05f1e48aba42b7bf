/*
 * Checks a map cell packed into one 32-bit integer: a signed 12-bit x on top, a signed 12-bit y
 * below it and an unsigned 8-bit layer at the bottom. Construction and offsets wrap each
 * coordinate at 12 bits, and a wrap in one field must not reach its neighbour. Equality and
 * hashing use the whole integer, layer included, while differences and storage coordinates ignore
 * the layer.
 */
#include "Veltor.Game/Primitives/PackedCell.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace Veltor {
namespace PackedCellTests {

TEST(PackedCell, PacksTheFixedLayout) {
    constexpr PackedCell cell(3, -1);
    // x = 3 is 0x003, y = -1 is 0xFFF in 12 bits and the layer is 0x00, which read together give
    // 0x003FFF00. A missing mask on y would spill its sign bits into x.
    static_assert(cell.Bits() == 0x003FFF00);
    EXPECT_EQ(cell.X(), 3);
    EXPECT_EQ(cell.Y(), -1);
    EXPECT_EQ(cell.Layer(), 0);

    PackedCell layered(-5, 7, 200);
    EXPECT_EQ(layered.Bits(), static_cast<int32_t>(0xFFB007C8u));
    EXPECT_EQ(layered.X(), -5);
    EXPECT_EQ(layered.Y(), 7);
    EXPECT_EQ(layered.Layer(), 200);

    // Every int32 is a cell; the fields read straight from the bits.
    PackedCell raw(static_cast<int32_t>(0x80080001u));
    // The top twelve bits are 0x800, whose highest bit is the sign, so they read as -2048. The
    // next twelve are the same.
    EXPECT_EQ(raw.X(), -2048);
    EXPECT_EQ(raw.Y(), -2048);
    EXPECT_EQ(raw.Layer(), 1);

    EXPECT_EQ(PackedCell().Bits(), 0);
    EXPECT_EQ(PackedCell::Zero, PackedCell(0, 0));
}

TEST(PackedCell, ConstructorKeepsTheLow12BitsOfEachCoordinate) {
    struct Case {
        int32_t x, y, expectedX, expectedY;
    };
    // Only the value modulo 4096 counts, read as -2048..2047. So 2048 becomes -2048, -2049 becomes
    // 2047, and 4095 becomes -1.
    for (Case c : {Case{2048, 0, -2048, 0}, Case{4096, 5, 0, 5}, Case{2047, -2048, 2047, -2048},
                   Case{-2049, 2048, 2047, -2048}, Case{0x7FFFFFFF, 4095, -1, -1}}) {
        PackedCell cell(c.x, c.y, 9);
        EXPECT_EQ(cell.X(), c.expectedX) << c.x;
        EXPECT_EQ(cell.Y(), c.expectedY) << c.y;
        EXPECT_EQ(cell.Layer(), 9);
    }
}

TEST(PackedCell, FromPointPacksLikeTheConstructor) {
    static_assert(PackedCell::FromPoint(Int2Pair(3, -1)) == PackedCell(3, -1));
    for (Int2Pair p : {Int2Pair(0, 0), Int2Pair(2048, -2049), Int2Pair(-5, 7), Int2Pair(0x7FFFFFFF, 4095)}) {
        PackedCell cell = PackedCell::FromPoint(p);
        // Out-of-range points must wrap exactly as in the constructor: both keep the low 12 bits
        // of each coordinate, and the layer is 0.
        EXPECT_EQ(cell, PackedCell(p.X, p.Y)) << p.ToString();
        EXPECT_EQ(cell.Layer(), 0);
    }
    EXPECT_EQ(PackedCell::FromPoint(Int2Pair(2048, 4096)).X(), -2048);
    EXPECT_EQ(PackedCell::FromPoint(Int2Pair(2048, 4096)).Y(), 0);
}

TEST(PackedCell, OffsetsWrapEachFieldWithoutTouchingTheOthers) {
    struct Case {
        PackedCell cell;
        CellOffset offset;
        PackedCell sum;
    };
    // The cases step over each end of the range and add whole multiples of 4096, which change
    // nothing. Y lies directly below x, so 2047 + 1 in y would carry into x if the fields were
    // added without masking.
    const Case cases[] = {
        {PackedCell(2047, 5, 3), CellOffset(1, 0), PackedCell(-2048, 5, 3)},
        {PackedCell(7, 2047, 3), CellOffset(0, 1), PackedCell(7, -2048, 3)},
        {PackedCell(-2048, -2048, 255), CellOffset(-1, -1), PackedCell(2047, 2047, 255)},
        {PackedCell(12, -40, 1), CellOffset(4096, 4096), PackedCell(12, -40, 1)},
        {PackedCell(12, -40, 1), CellOffset(-4096 * 3, 8192), PackedCell(12, -40, 1)},
        {PackedCell(100, 100), CellOffset(-30, 45), PackedCell(70, 145)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.cell + c.offset, c.sum) << c.cell << " + " << c.offset;
        EXPECT_EQ(c.offset + c.cell, c.sum) << c.cell << " + " << c.offset;
        // Wrapping loses nothing, so subtracting the same offset leads back to the starting cell
        // even after an overflow.
        EXPECT_EQ(c.sum - c.offset, c.cell) << c.sum << " - " << c.offset;
        EXPECT_EQ(c.cell.Add(c.offset), c.sum);
        EXPECT_EQ(c.sum.SubtractOffset(c.offset), c.cell);
    }

    PackedCell bottom(9, -2048, 4);
    // -2048 - 1 wraps to 2047. The borrow must stop inside y, or x would drop from 9 to 8.
    PackedCell wrapped = bottom - CellOffset(0, 1);
    EXPECT_EQ(wrapped.Y(), 2047);
    EXPECT_EQ(wrapped.X(), 9);
    EXPECT_EQ(wrapped.Layer(), 4);
}

TEST(PackedCell, DifferenceIgnoresLayersButEqualityDoesNot) {
    EXPECT_EQ(PackedCell(3, 4, 2) - PackedCell(1, 1, 0), CellOffset(2, 3));
    // Differences are not wrapped to 12 bits: 2047 - (-2048) = 4095 is kept in full, so an offset
    // covers a wider range than a coordinate.
    EXPECT_EQ(PackedCell(2047, -2048).Difference(PackedCell(-2048, 2047)), CellOffset(4095, -4095));
    EXPECT_NE(PackedCell(1, 2, 0), PackedCell(1, 2, 1));
    EXPECT_EQ(PackedCell(1, 2, 1), PackedCell(1, 2, 1));
}

TEST(PackedCell, HashesAsItsBits) {
    PackedCell cell(-7, 11, 2);
    EXPECT_EQ(cell.Hash(), cell.Bits());
    // The layer is part of the bits, so (1, 2) and (1, 2, 1) are separate entries, while the
    // repeated (1, 2) is dropped.
    std::unordered_set<PackedCell> set{PackedCell(1, 2), PackedCell(1, 2, 1), PackedCell(1, 2)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(PackedCell, MapsToStorageCoordinates) {
    // On a diamond grid U is (3 - 6) / 2, truncated toward zero to -1, and V is 3 + 6 = 9. An
    // arithmetic shift would give -2 instead.
    EXPECT_EQ(PackedCell(3, 6).ToMapCoord(1), MapCoord(-1, 9));
    EXPECT_EQ(PackedCell(6, 3).ToMapCoord(1), MapCoord(1, 9));
    EXPECT_EQ(PackedCell(-4, 1).ToMapCoord(7), MapCoord(-2, -3)); // any non-zero type is a diamond grid
    EXPECT_EQ(PackedCell(3, 6).ToMapCoord(0), MapCoord(3, 6));
    // The layer is dropped, so cells that differ only in layer share one storage coordinate.
    EXPECT_EQ(PackedCell(6, 3, 2).ToMapCoord(0), MapCoord(6, 3));
}

TEST(PackedCell, TextShowsTheLayerOnlyWhenNotOnTheGround) {
    // Layer 0 is left out of the text, so two numbers always mean the ground layer.
    EXPECT_EQ(PackedCell(-3, 5).ToString(), "-3,5");
    EXPECT_EQ(PackedCell(-3, 5, 1).ToString(), "-3,5,1");
    EXPECT_EQ(PackedCell(2047, -2048, 255).ToString(), "2047,-2048,255");
}

} // namespace PackedCellTests
} // namespace Veltor
