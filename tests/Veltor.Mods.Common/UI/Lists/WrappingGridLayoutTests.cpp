/*
 * Checks where the wrapping grid puts the cells of a scroll area and what content height it
 * reports. The tests build an area, add cells of fixed size one by one and compare the resulting
 * positions. No test asks for a layout pass, so adding a child has to be enough to place it.
 */
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/WrappingGridLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace WrappingGridLayoutTests {

// The scroll bar takes 24 of the width, so the tests' 124 leaves rows of 100.
std::shared_ptr<ScrollAreaControl> GridArea(int32_t width, int32_t edge, int32_t spacing) {
    auto area = std::make_shared<ScrollAreaControl>();
    area->Bounds = IntRect(0, 0, width, 100);
    area->ScrollbarWidth = 24;
    area->TopBottomSpacing = edge;
    area->ItemSpacing = spacing;
    area->Layout = std::make_shared<WrappingGridLayout>(*area);
    return area;
}

std::shared_ptr<WidgetNode> Cell(int32_t width, int32_t height, Int2Pair offset = {}) {
    auto cell = std::make_shared<WidgetNode>();
    cell->Bounds = IntRect(offset.X, offset.Y, width, height);
    return cell;
}

std::vector<Int2Pair> Places(const ScrollAreaControl& area) {
    std::vector<Int2Pair> places;
    for (const auto& child : area.Children()) places.push_back(child->Bounds.Location());
    return places;
}

TEST(WrappingGridLayoutTest, ChildrenFillARowUntilTheNextPassesTheScrollBar) {
    auto area = GridArea(124, 2, 0);
    for (int i = 0; i < 3; ++i) area->AddChild(Cell(50, 40));
    EXPECT_EQ(Places(*area), (std::vector<Int2Pair>{{0, 2}, {50, 2}, {0, 42}})) << "a row of exactly 100 fits";
    EXPECT_EQ(area->ContentHeight, 84);

    // Spacing counts before each child and once more in the fitting test.
    auto spaced = GridArea(124, 3, 4);
    for (int i = 0; i < 3; ++i) spaced->AddChild(Cell(30, 10));
    // The second cell starts at 4 + 30 + 4 = 38. A third would end at 72 + 30 = 102, past 100, so
    // it wraps to Y 3 + 10 + 4 = 17.
    EXPECT_EQ(Places(*spaced), (std::vector<Int2Pair>{{4, 3}, {38, 3}, {4, 17}}));
    EXPECT_EQ(spaced->ContentHeight, 30);
}

TEST(WrappingGridLayoutTest, ATooWideFirstChildStartsANewRowAndOffsetsStay) {
    auto area = GridArea(124, 2, 5);
    area->AddChild(Cell(120, 10, {1, 1}));
    EXPECT_EQ(Places(*area), (std::vector<Int2Pair>{{5 + 1, 5 + 2 + 1}})) << "Y = S + T, plus the template's offset";
    // The template's offset moves the cell but does not count in the height.
    EXPECT_EQ(area->ContentHeight, 5 + 2 + 10 + 2);
}

TEST(WrappingGridLayoutTest, RemovingAChildLeavesItsGap) {
    auto area = GridArea(124, 2, 0);
    for (int i = 0; i < 3; ++i) area->AddChild(Cell(50, 40));
    area->RemoveChild(area->Children()[0].get());
    // The remaining cells are not placed anew, and the height does not shrink.
    EXPECT_EQ(Places(*area), (std::vector<Int2Pair>{{50, 2}, {0, 42}}));
    EXPECT_EQ(area->ContentHeight, 84);
}

} // namespace WrappingGridLayoutTests
} // namespace Veltor::Common
