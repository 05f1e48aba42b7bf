/*
 * Checks the outline items that the stamp brush and the selection tool list for drawing: a shadow
 * first, then the same region in the tool's colour. Two fakes act as both the tool and the state
 * its listing reads, with public fields that a test can change between two steps of a walk. Each
 * listing refers back to its fake, and each fake to a map, so the map is declared first and the
 * listing made last.
 */
#include "Veltor.Mods.Common/Editor/Tools/EditorOutlineStyle.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelectToolState.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorStampBrushState.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorToolItems.h"
#include "Veltor.Mods.Common/Editor/Brushes/PasteOutlineItems.h"
#include "Veltor.Mods.Common/Editor/Tools/SelectionOutlineItems.h"

#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Mods.Common/DrawItems/CellRegionOutlineItem.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace EditorOutlineTests {

// The map's region, not the path finder's of this namespace, whichever
// sources share the unity batch.
using ::Veltor::CellRegion;

// Starts the world on construction, so Map can be called at once. The tools keep a pointer to that
// map, so this object has to outlive them.
struct EditorMap {
    EditorMap() { w.Start(); }
    const GridMap& Map() { return *w.World().Map(); }
    // Builds a region on grid type 0 from its two corner cells. Callers share the result, which
    // lets the tests compare regions by pointer.
    static std::shared_ptr<const CellRegion> Region(PackedCell a, PackedCell b) {
        return std::make_shared<const CellRegion>(0, a, b);
    }
    Testing::RulesWorld w;
};

// Hands itself to the listing as its state, so the listing sees later changes to these fields and
// must not be used after the brush is gone. With no target, as at the start, it lists nothing.
class FakeBrush final : public EditorStampBrushState, public EditorToolItems {
public:
    explicit FakeBrush(const GridMap& map) : map_(&map) {}
    const EditorOutlineStyle& OutlineStyle() const override { return style; }
    const GridMap& Map() const override { return *map_; }
    std::shared_ptr<const CellRegion> ClipboardRegion() const override { return clipboard; }
    std::optional<PackedCell> TargetCell() const override { return target; }
    std::shared_ptr<DrawItemProducer> SecondItems() const override {
        return std::make_shared<PasteOutlineItems>(*this);
    }

    // Grid 0 gives a shadow offset of (0, 1), while the fake selection tool uses grid 1 and its
    // (1, 1), so the listings are tested with both offsets.
    EditorOutlineStyle style = EditorOutlineStyle::ForGrid(0);
    std::shared_ptr<const CellRegion> clipboard = EditorMap::Region(PackedCell(1, 1), PackedCell(2, 3));
    std::optional<PackedCell> target;

private:
    const GridMap* map_;
};

class FakeSelectTool final : public EditorSelectToolState, public EditorToolItems {
public:
    explicit FakeSelectTool(const GridMap& map) : map_(&map) {}
    const EditorOutlineStyle& OutlineStyle() const override { return style; }
    const GridMap& Map() const override { return *map_; }
    std::shared_ptr<const CellRegion> DraggedRegion() const override {
        // Counts the queries so that a test can tell how often the listing reads its state. The
        // method is const, hence the mutable counter.
        ++asked;
        return dragged;
    }
    std::shared_ptr<const CellRegion> SelectionRegion() const override { return selection; }
    std::shared_ptr<DrawItemProducer> SecondItems() const override {
        return std::make_shared<SelectionOutlineItems>(*this);
    }

    EditorOutlineStyle style = EditorOutlineStyle::ForGrid(1);
    std::shared_ptr<const CellRegion> dragged;
    std::shared_ptr<const CellRegion> selection;
    mutable int32_t asked = 0;

private:
    const GridMap* map_;
};

// Overrides nothing, so it shows what a tool gets by default: two empty listings.
class PreviewBrush final : public EditorToolItems {};

// The returned pointers are borrowed from items, so callers keep that vector in a variable while
// they use them. An item of another type is reported here and leaves a null entry.
std::vector<const CellRegionOutlineItem*> Outlines(const std::vector<RenderablePtr>& items) {
    std::vector<const CellRegionOutlineItem*> outlines;
    for (const RenderablePtr& item : items) {
        outlines.push_back(dynamic_cast<const CellRegionOutlineItem*>(item.get()));
        EXPECT_NE(outlines.back(), nullptr);
    }
    return outlines;
}

TEST(EditorOutlineTests, TheStyleDefaultsAndTheShadowOffsetFollowTheGrid) {
    const EditorOutlineStyle rectangular = EditorOutlineStyle::ForGrid(0);
    EXPECT_EQ(rectangular.SelectionColour, ArgbColor(0xFFFFFFFFu));
    EXPECT_EQ(rectangular.ShadowColour, ArgbColor(0xFF000000u));
    EXPECT_EQ(rectangular.PasteColour, ArgbColor(0xFF4CFF00u));
    // Only grid 0 shifts the shadow straight down; grids 1 and 2 move it along both axes.
    EXPECT_EQ(rectangular.ShadowOffset, Int2Pair(0, 1));
    EXPECT_EQ(EditorOutlineStyle::ForGrid(1).ShadowOffset, Int2Pair(1, 1));
    EXPECT_EQ(EditorOutlineStyle::ForGrid(2).ShadowOffset, Int2Pair(1, 1));
}

TEST(EditorOutlineTests, AStampBrushOverTheMapOutlinesItsClipboardAtTheTargetShadowFirst) {
    EditorMap m;
    FakeBrush brush(m.Map());
    EXPECT_TRUE(brush.SecondItems()->Items().empty());

    brush.target = PackedCell(4, 5);
    std::vector<RenderablePtr> items = brush.SecondItems()->Items();
    std::vector<const CellRegionOutlineItem*> o = Outlines(items);
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0]->Colour(), ArgbColor(0xFF000000u));
    EXPECT_EQ(o[0]->PixelOffset(), Int2Pair(0, 1));
    EXPECT_EQ(o[1]->Colour(), ArgbColor(0xFF4CFF00u));
    EXPECT_EQ(o[1]->PixelOffset(), Int2Pair::Zero);
    for (const CellRegionOutlineItem* item : o) {
        // This compares pointers: both items carry the clipboard's own region, still at (1, 1) to
        // (2, 3), and the target cell is passed beside it.
        EXPECT_EQ(item->Region(), brush.clipboard);
        EXPECT_EQ(item->Target(), std::optional<PackedCell>(PackedCell(4, 5)));
    }
}

TEST(EditorOutlineTests, TheBrushIsReadAsEachItemIsBuilt) {
    EditorMap m;
    FakeBrush brush(m.Map());
    brush.target = PackedCell(4, 5);
    // The temporary listing survives this line because its first enumerator is the listing itself,
    // which walk now owns.
    std::shared_ptr<DrawItemProducer> walk = brush.SecondItems()->GetEnumerator();
    ASSERT_TRUE(walk->MoveNext());
    // The shadow is already built at this point. The new colour and target must appear in the
    // second item, which shows that nothing was copied when the walk began.
    brush.style.PasteColour = ArgbColor(0xFF123456u);
    brush.target = PackedCell(6, 6);
    ASSERT_TRUE(walk->MoveNext());
    const auto& second = dynamic_cast<const CellRegionOutlineItem&>(*walk->Current());
    EXPECT_EQ(second.Colour(), ArgbColor(0xFF123456u));
    EXPECT_EQ(second.Target(), std::optional<PackedCell>(PackedCell(6, 6)));
    EXPECT_FALSE(walk->MoveNext());

    // The pointer leaving the map between the two ends the outline.
    brush.target = PackedCell(4, 5);
    walk = brush.SecondItems()->GetEnumerator();
    ASSERT_TRUE(walk->MoveNext());
    // Clearing the target after the shadow means the second step finds no cell and ends the walk
    // with one item.
    brush.target.reset();
    EXPECT_FALSE(walk->MoveNext());
}

TEST(EditorOutlineTests, TheSelectionToolOutlinesTheDraggedAreaBeforeTheSelection) {
    EditorMap m;
    auto area = EditorMap::Region(PackedCell(1, 1), PackedCell(3, 2));
    auto chosen = EditorMap::Region(PackedCell(5, 5), PackedCell(6, 6));
    // Shown is the region both items must carry. The first case sets both regions, and the dragged
    // one wins.
    struct Case {
        const char* Name;
        std::shared_ptr<const CellRegion> Dragged, Selection, Shown;
    };
    const Case cases[] = {{"dragging over a selection", area, chosen, area},
                          {"dragging alone", area, nullptr, area},
                          {"a selection alone", nullptr, chosen, chosen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FakeSelectTool tool(m.Map());
        tool.dragged = c.Dragged;
        tool.selection = c.Selection;
        std::vector<RenderablePtr> items = tool.SecondItems()->Items();
        std::vector<const CellRegionOutlineItem*> o = Outlines(items);
        ASSERT_EQ(o.size(), 2u);
        EXPECT_EQ(o[0]->Region(), c.Shown);
        EXPECT_EQ(o[0]->Colour(), ArgbColor(0xFF000000u));
        EXPECT_EQ(o[0]->PixelOffset(), Int2Pair(1, 1));
        EXPECT_EQ(o[1]->Region(), c.Shown);
        EXPECT_EQ(o[1]->Colour(), ArgbColor(0xFFFFFFFFu));
        EXPECT_EQ(o[1]->PixelOffset(), Int2Pair::Zero);
        // A selection is outlined where it lies, so unlike a pasted clipboard it has no target
        // cell.
        EXPECT_FALSE(o[0]->Target().has_value());
        EXPECT_FALSE(o[1]->Target().has_value());
        // Two items and two queries: the state is read once for each item built.
        EXPECT_EQ(tool.asked, 2);
    }
}

TEST(EditorOutlineTests, WithNeitherAreaNorSelectionTheToolListsNothing) {
    EditorMap m;
    FakeSelectTool tool(m.Map());
    EXPECT_TRUE(tool.SecondItems()->Items().empty());

    // A selection that vanishes after the shadow leaves an outline of nothing.
    tool.selection = EditorMap::Region(PackedCell(2, 2), PackedCell(2, 2));
    std::shared_ptr<DrawItemProducer> walk = tool.SecondItems()->GetEnumerator();
    ASSERT_TRUE(walk->MoveNext());
    // Unlike the brush, which stops when its target goes, this listing still builds its second
    // item, with a null region.
    tool.selection.reset();
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_EQ(dynamic_cast<const CellRegionOutlineItem&>(*walk->Current()).Region(), nullptr);
    EXPECT_FALSE(walk->MoveNext());
}

TEST(EditorOutlineTests, ThePreviewBrushAndEveryFirstListingAreEmpty) {
    EditorMap m;
    FakeBrush brush(m.Map());
    // The brush and the tool are both given something to outline, so an empty first listing cannot
    // come from a lack of state.
    brush.target = PackedCell(1, 1);
    FakeSelectTool tool(m.Map());
    tool.selection = EditorMap::Region(PackedCell(1, 1), PackedCell(2, 2));
    PreviewBrush preview;
    const EditorToolItems* tools[] = {&brush, &tool, &preview};
    for (const EditorToolItems* t : tools) EXPECT_TRUE(t->FirstItems()->Items().empty());
    EXPECT_TRUE(preview.SecondItems()->Items().empty());

    auto listing = std::make_shared<SelectionOutlineItems>(tool);
    // The order of these two checks matters. The first call returns the listing itself and the
    // second a separate object, so two walks do not share a position; one more call before this
    // line would make it fail.
    EXPECT_EQ(listing->GetEnumerator(), listing);
    EXPECT_NE(listing->GetEnumerator(), listing);
    // A listing cannot be rewound; a new walk takes another enumerator.
    EXPECT_THROW(listing->Reset(), NotSupportedError);
}

} // namespace EditorOutlineTests
} // namespace Veltor::Common
