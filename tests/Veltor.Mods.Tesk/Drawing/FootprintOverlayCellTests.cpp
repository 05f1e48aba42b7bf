// The cells a footprint overlay draws under a building, and the frame,
// offset and depth each cell's animation is bound to.

#include "Veltor.Mods.Tesk/Drawing/FootprintOverlayCell.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

std::vector<std::pair<int32_t, int32_t>> Pairs(const std::vector<CellOffset>& cells) {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const CellOffset& c : cells) pairs.emplace_back(c.X, c.Y);
    return pairs;
}

TEST(FootprintOverlayCell, DrawsTheBottomRowsRowByRow) {
    struct Case {
        int32_t width;
        int32_t height;
        bool singleRow;
        std::vector<std::pair<int32_t, int32_t>> cells;
    };
    const std::vector<Case> cases = {
        {3, 2, true, {{0, 1}, {1, 1}, {2, 1}}},
        {3, 2, false, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {2, 4, false, {{0, 2}, {1, 2}, {0, 3}, {1, 3}}},
        // One row high: there is no second row above the footprint to draw.
        {2, 1, false, {{0, 0}, {1, 0}}},
        {0, 3, false, {}},
        {3, 0, true, {}},
        {-1, 2, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pairs(FootprintOverlayCellOffsets(c.width, c.height, c.singleRow)), c.cells)
            << c.width << "x" << c.height << (c.singleRow ? " single row" : " two rows");
}

TEST(FootprintOverlayCell, BindsFrameOffsetAndDepthOfTheCell) {
    struct Case {
        FootprintOverlayCell cell;
        Int3Offset centreOffset;
        int32_t depth;
    };
    const std::vector<Case> cases = {
        {{0, Int3Offset(0, 0, 0)}, Int3Offset(0, 0, 0), -512},
        // The cell's offset holds the centre offset, whose Y so counts twice.
        {{4, Int3Offset(-512, 1024 + 512, 0)}, Int3Offset(0, 512, 0), -512 - 1536 - 512},
        {{5, Int3Offset(1024, -512, 7)}, Int3Offset(512, -512, 0), -512 + 512 + 512},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameIndexOf(c.cell), c.cell.Index);
        EXPECT_EQ(OffsetOf(c.cell), c.cell.Offset);
        EXPECT_EQ(DepthOf(c.cell, c.centreOffset), c.depth) << "cell " << c.cell.Index;
    }
}

TEST(FootprintOverlayCell, TerrainVariantNamesFollowTheSequence) {
    EXPECT_EQ(FootprintTerrainSequence("bib", "Clear"), "bib-Clear");
    EXPECT_EQ(FootprintTerrainSequence("bib", ""), "bib-");
}

} // namespace
} // namespace Veltor::Tesk::Testing
