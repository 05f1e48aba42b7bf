/*
 * Checks the list of items that an exit overlay draws for one entity: a label per exit cell,
 * labels on the ring of cells around the footprint, and a line per exit whose spawn point is off
 * the centre. ExitWorld builds a running world with one entity on cell (3, 3) and a fake overlay
 * source, whose switches a test sets before it asks for the items. Sort then splits the mixed list
 * by item type and colour, so that texts and counts can be compared. The caches of the fake are
 * filled while the items are made, and the first test reads them back afterwards.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/ExitOverlayItems.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/DebugTextOverlaySettings.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/ExitOverlaySource.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Common/Movement/ExitPointConfig.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ExitOverlayItemsTests {

class FakeSettings final : public DebugTextOverlaySettings {
public:
    bool OverlayEnabled() const override { return enabled; }
    const TextFace* OverlayFont() const override { return nullptr; }
    bool enabled = true;
};

class FakeExitOverlay final : public ExitOverlaySource {
public:
    const DebugTextOverlaySettings* OverlaySettings() const override { return settings; }
    bool ShowsRingLabels() const override { return ring; }
    bool ShowsExitCellLabels() const override { return exitLabels; }
    bool ShowsSpawnLines() const override { return lines; }
    // The span looks into the vector, so exits must not change while items are being made from it.
    std::span<const ExitPointConfig* const> Exits() const override { return exits; }
    ExitOverlayCaches& Caches() override { return caches; }

    const DebugTextOverlaySettings* settings = nullptr;
    bool ring = true, exitLabels = true, lines = true;
    std::vector<const ExitPointConfig*> exits;
    ExitOverlayCaches caches;
};

// Gives the entity its footprint. ExitOverlayItems is handed the overlay, the entity and the
// world, so the occupied cells have to come from a component of the entity.
class Footprint final : public Object, public CellOccupier {
public:
    explicit Footprint(std::vector<PackedCell> cells) : cells_(std::move(cells)) {}
    std::vector<std::pair<PackedCell, CellSlot>> CellsTaken() const override {
        std::vector<std::pair<PackedCell, CellSlot>> taken;
        for (PackedCell c : cells_) taken.emplace_back(c, CellSlot{0});
        return taken;
    }
    static const TypeInfo& StaticType() {
        // Set on the first call, so the type is described once and later calls return the same
        // TypeInfo. CellOccupier is named here as well as in the base list because the description
        // is built from this chain of calls.
        static const TypeInfo& info = TypeInfo::Describe<Footprint>("ExitTestFootprint").Interface<CellOccupier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<PackedCell> cells_;
};

ExitPointConfig Exit(CellOffset cell, Int3Offset spawn) {
    ExitPointConfig exit;
    exit.ExitCell = cell;
    exit.SpawnOffset = spawn;
    return exit;
}

struct ExitWorld {
    explicit ExitWorld(std::vector<PackedCell> footprint = {PackedCell(3, 3)}) {
        w.Start();
        // This blue must differ from RingColour, because Sort tells an exit label from a ring
        // label by colour alone.
        w.viewer->SetCurrentColour(ArgbColor(0xFF0000FFu));
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Footprint>(std::move(footprint)));
        entity = w.Unit(w.viewer, {3 * 1024 + 512, 3 * 1024 + 512, 0}, std::move(parts));
        overlay.settings = &settings;
        // These point at members of this same object, as settings does, so an ExitWorld has to
        // stay where it was built. A copy would still refer to the exits of the first one.
        overlay.exits = {&beside, &apart};
    }
    std::vector<RenderablePtr> Items() {
        return std::make_shared<ExitOverlayItems>(overlay, *entity, w.World())->Items();
    }
    const GridMap& Map() { return *w.World().Map(); }

    Testing::RulesWorld w;
    FakeSettings settings;
    // (4, 3) lies on the ring; its spawn point is the centre, so no line.
    ExitPointConfig beside = Exit({1, 0}, {0, 0, 0});
    ExitPointConfig apart = Exit({2, 2}, {512, 0, 0});
    FakeExitOverlay overlay;
    SimEntity* entity = nullptr;
};

struct Tally {
    std::vector<std::string> ownerLabels;
    std::vector<std::string> ringLabels;
    // Does not own the items: the pointers are good for as long as the list that was given to
    // Sort.
    std::vector<const GradientLineItem*> lines;
};

Tally Sort(const std::vector<RenderablePtr>& items) {
    Tally t;
    for (const RenderablePtr& item : items) {
        if (const auto* text = dynamic_cast<const WorldTextItem*>(item.get())) {
            (text->Colour() == ExitOverlayItems::RingColour ? t.ringLabels : t.ownerLabels).push_back(text->Text());
        } else if (const auto* line = dynamic_cast<const GradientLineItem*>(item.get())) {
            t.lines.push_back(line);
        } else {
            // Fails the test instead of skipping the item, so that a new kind of item cannot go
            // unnoticed in the counts.
            ADD_FAILURE() << "an item of an unexpected kind";
        }
    }
    return t;
}

TEST(ExitOverlayItemsTests, ExitLabelsThenTheRingThenTheLinesOfEveryExitThatMovesAway) {
    ExitWorld x;
    // Kept in a variable because t.lines points into it.
    std::vector<RenderablePtr> items = x.Items();
    Tally t = Sort(items);
    EXPECT_EQ(t.ownerLabels, (std::vector<std::string>{"1,0", "2,2"}));
    // The eight cells around (3, 3) but the exit cell (4, 3).
    EXPECT_EQ(t.ringLabels, (std::vector<std::string>{"-1,0", "0,-1", "0,1", "-1,-1", "1,-1", "-1,1", "1,1"}));
    ASSERT_EQ(t.lines.size(), 1u);
    // The entity's centre has x = 3 * 1024 + 512 = 3584 and the spawn offset adds 512, so the line
    // starts at 4096 and runs to the exit cell.
    EXPECT_EQ(t.lines[0]->Position(), Int3Position(3 * 1024 + 1024, 3 * 1024 + 512, 0));
    EXPECT_EQ(t.lines[0]->End(), x.Map().CellCentre(PackedCell(5, 5)));
    EXPECT_EQ(t.lines[0]->StartColour(), ArgbColor(0xFF0000FFu));
    EXPECT_EQ(t.lines[0]->EndColour(), ArgbColor(0xFF0000FFu));
    EXPECT_EQ(t.lines[0]->Width(), 1.0f);
    // 2 exit labels, 7 ring labels and 1 line.
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0]->Position(), x.Map().CellCentre(PackedCell(4, 3)));
    EXPECT_EQ(items[0]->ZOffset(), 0);
    EXPECT_EQ(x.overlay.caches.ExitCells, (std::vector<PackedCell>{PackedCell(4, 3), PackedCell(5, 5)}));
    // The caches hold more than is drawn. The ring keeps its 8 cells although (4, 3) gets no ring
    // label, and both spawn positions are kept although one exit has no line.
    EXPECT_EQ(x.overlay.caches.RingCells.size(), 8u);
    EXPECT_EQ(x.overlay.caches.SpawnPositions.size(), 2u);
}

TEST(ExitOverlayItemsTests, EachSwitchSkipsItsPassAndADisabledOverlayShowsNothing) {
    struct Case {
        const char* Name;
        bool HasSettings, Enabled, Ring, ExitLabels, Lines;
        std::size_t Owner, Grey, Lines_;
    };
    // An exit cell stays out of the ring labels even when exit labels are off: the second row
    // still expects 7, not 8. The last row leaves Enabled true, so the null settings alone account
    // for the empty result.
    const Case cases[] = {
        {"all on", true, true, true, true, true, 2, 7, 1},
        {"no exit labels", true, true, true, false, true, 0, 7, 1},
        {"no ring", true, true, false, true, true, 2, 0, 1},
        {"no lines", true, true, true, true, false, 2, 7, 0},
        {"all off", true, true, false, false, false, 0, 0, 0},
        {"overlay disabled", true, false, true, true, true, 0, 0, 0},
        {"no overlay settings", false, true, true, true, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExitWorld x;
        if (!c.HasSettings) x.overlay.settings = nullptr;
        x.settings.enabled = c.Enabled;
        x.overlay.ring = c.Ring;
        x.overlay.exitLabels = c.ExitLabels;
        x.overlay.lines = c.Lines;
        Tally t = Sort(x.Items());
        EXPECT_EQ(t.ownerLabels.size(), c.Owner);
        EXPECT_EQ(t.ringLabels.size(), c.Grey);
        EXPECT_EQ(t.lines.size(), c.Lines_);
    }
}

TEST(ExitOverlayItemsTests, WithoutExitsTheRingIsStillLabelledAroundTheWholeFootprint) {
    ExitWorld x({PackedCell(3, 3), PackedCell(4, 3)});
    // With no exit cells to leave out, the whole ring is labelled: the block around the footprint
    // is 4 x 3 = 12 cells, less the 2 inside it.
    x.overlay.exits.clear();
    Tally t = Sort(x.Items());
    EXPECT_TRUE(t.ownerLabels.empty());
    EXPECT_TRUE(t.lines.empty());
    // A 2 x 1 footprint has a ring of ten cells, each labelled once.
    EXPECT_EQ(t.ringLabels.size(), 10u);
    EXPECT_EQ(t.ringLabels.front(), "-1,0");
}

TEST(ExitOverlayItemsTests, EveryItemTakesTheOwnersColourAndTheEntitysCellAsTheyAreThen) {
    ExitWorld x;
    // The temporary shared_ptr ends with this statement, so the enumerator itself has to hold on
    // to what it still needs.
    auto walk = std::make_shared<ExitOverlayItems>(x.overlay, *x.entity, x.w.World())->GetEnumerator();
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_EQ(dynamic_cast<const WorldTextItem&>(*walk->Current()).Colour(), ArgbColor(0xFF0000FFu));
    x.w.viewer->SetCurrentColour(ArgbColor(0xFFFF0000u));
    // Moves the entity between two steps of the walk by writing its position component directly.
    // The cast relies on Spot being the first component.
    TypeCast<Testing::Spot>(x.entity->Components()[0].get())->at = Int3Position(4 * 1024 + 512, 3 * 1024 + 512, 0);
    ASSERT_TRUE(walk->MoveNext());
    const auto& second = dynamic_cast<const WorldTextItem&>(*walk->Current());
    EXPECT_EQ(second.Colour(), ArgbColor(0xFFFF0000u));
    // The cell (5, 5) seen from the entity's new cell (4, 3).
    EXPECT_EQ(second.Text(), "1,2");
    EXPECT_THROW(walk->Reset(), NotSupportedError);
}

TEST(ExitOverlayItemsTests, TheCallbacksOffsetTheEntitysCellAndCentre) {
    ExitWorld x;
    EXPECT_EQ(ExitOverlayItems::ExitCellOf(*x.entity, x.apart), PackedCell(5, 5));
    EXPECT_EQ(ExitOverlayItems::SpawnPositionOf(*x.entity, x.apart), Int3Position(4096, 3584, 0));
    // The slot of the pair has no effect on the result.
    EXPECT_EQ(ExitOverlayItems::OccupiedCellOf({PackedCell(2, 7), CellSlot{3}}), PackedCell(2, 7));
}

} // namespace ExitOverlayItemsTests
} // namespace Veltor::Common
