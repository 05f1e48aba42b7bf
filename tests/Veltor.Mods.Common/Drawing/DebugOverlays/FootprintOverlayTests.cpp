/*
 * Checks which labels and link lines the footprint overlay gives for one unit under each
 * combination of switches listed, and that it gives nothing without enabled text settings.
 * OverlayWorld sets up the unit, its occupied cells and two exits, and turns the draw items into
 * short strings such as "own 1,0", "grey 0,0" and "line". The tests compare those strings in
 * order, so a change in drawing order fails them just as a missing item does. Each overlay is
 * built from pointers into the world fixture, which has to outlive it.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/FootprintOverlay.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/FootprintOverlayConfig.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/DebugTextOverlaySettings.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Common/Movement/ExitPointConfig.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace FootprintOverlayTests {

class Settings final : public DebugTextOverlaySettings {
public:
    bool OverlayEnabled() const override { return enabled; }
    const TextFace* OverlayFont() const override { return nullptr; }
    bool enabled = true;
};

class Occupied final : public Object, public CellOccupier {
public:
    explicit Occupied(std::vector<PackedCell> cells) : cells_(std::move(cells)) {}
    std::vector<std::pair<PackedCell, CellSlot>> CellsTaken() const override {
        std::vector<std::pair<PackedCell, CellSlot>> taken;
        for (PackedCell c : cells_) taken.emplace_back(c, CellSlot{0});
        return taken;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Occupied>("OverlayTestOccupied").Interface<CellOccupier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<PackedCell> cells_;
};

// Not static, so it is the enclosing namespace that keeps it from clashing with a function of the
// same name and parameters elsewhere in the test program.
ExitPointConfig Exit(CellOffset cell, Int3Offset spawn) {
    ExitPointConfig exit;
    exit.ExitCell = cell;
    exit.SpawnOffset = spawn;
    return exit;
}

// A unit on cell (3, 3) occupying (3, 3) and (4, 3); its footprint cells
// are (4, 3) (spawning at the centre: no link) and (5, 5).
struct OverlayWorld {
    OverlayWorld() {
        w.Start();
        w.viewer->SetCurrentColour(ArgbColor(0xFF0000FFu));
        std::vector<std::unique_ptr<Object>> parts;
        // (4, 3) is occupied and is also the exit cell of beside. The first test relies on this
        // overlap.
        parts.push_back(std::make_unique<Occupied>(std::vector<PackedCell>{PackedCell(3, 3), PackedCell(4, 3)}));
        entity = w.Unit(w.viewer, {3 * 1024 + 512, 3 * 1024 + 512, 0}, std::move(parts));
    }
    std::vector<std::string> Items(FootprintOverlay& overlay) {
        std::vector<std::string> out;
        for (const RenderablePtr& item : overlay.GetDrawItems(*entity)) {
            if (const auto* text = dynamic_cast<const WorldTextItem*>(item.get())) {
                // A text in a colour other than OccupiedColour counts as the owner's, so the blue
                // set in the constructor must differ from it.
                out.push_back((text->Colour() == FootprintOverlay::OccupiedColour ? "grey " : "own ") + text->Text());
            } else if (const auto* line = dynamic_cast<const GradientLineItem*>(item.get())) {
                EXPECT_EQ(line->StartColour(), ArgbColor(0xFF0000FFu));
                // A link runs from the exit cell to the spawn point. These values fit apart alone,
                // so a link drawn for beside would fail here too.
                EXPECT_EQ(line->Position(), w.World().Map()->CellCentre(PackedCell(5, 5)));
                EXPECT_EQ(line->End(), entity->CenterPosition() + Int3Offset(512, 0, 0));
                out.push_back("line");
            }
        }
        return out;
    }

    Testing::RulesWorld w;
    Settings settings;
    ExitPointConfig beside = Exit({1, 0}, {0, 0, 0});
    ExitPointConfig apart = Exit({2, 2}, {512, 0, 0});
    SimEntity* entity = nullptr;
};

TEST(FootprintOverlayTests, EachSwitchAddsItsPartAndAnOccupiedFootprintCellIsDrawnOnce) {
    struct Case {
        const char* name;
        bool occupied, footprint, links;
        std::vector<std::string> items;
    };
    // Footprint labels come first, then occupied cells, then links. (4, 3) shows as "own 1,0" and
    // gets no grey label. It gets none in the "occupied only" row either, although its footprint
    // label is off there.
    const std::vector<Case> cases = {
        {"all on", true, true, true, {"own 1,0", "own 2,2", "grey 0,0", "line"}},
        {"footprint only", false, true, false, {"own 1,0", "own 2,2"}},
        {"occupied only", true, false, false, {"grey 0,0"}},
        {"links only", false, false, true, {"line"}},
        {"all off", false, false, false, {}},
    };
    for (const Case& c : cases) {
        OverlayWorld x;
        FootprintOverlayConfig config;
        config.ShowOccupiedCells = c.occupied;
        config.ShowFootprintCells = c.footprint;
        config.ShowLinks = c.links;
        FootprintOverlay overlay(config, &x.settings, {&x.beside, &x.apart});
        EXPECT_EQ(x.Items(overlay), c.items) << c.name;
        // The same list is expected in each row, so the footprint cells are gathered whatever the
        // switches say.
        EXPECT_EQ(overlay.FootprintCells(), (std::vector<PackedCell>{PackedCell(4, 3), PackedCell(5, 5)})) << c.name;
    }
}

TEST(FootprintOverlayTests, NothingWithoutEnabledOverlaySettings) {
    OverlayWorld x;
    FootprintOverlayConfig config;
    FootprintOverlay none(config, nullptr, {&x.beside});
    EXPECT_TRUE(none.GetDrawItems(*x.entity).empty());
    x.settings.enabled = false;
    FootprintOverlay off(config, &x.settings, {&x.beside});
    EXPECT_TRUE(off.GetDrawItems(*x.entity).empty());
    // The same overlay now gives items, so the enabled flag is read at each call and not once when
    // the overlay is built.
    x.settings.enabled = true;
    const RenderableList items = off.GetDrawItems(*x.entity);
    // beside spawns at the centre, so no link can add a third item.
    ASSERT_EQ(items.size(), 2u); // the footprint cell (4, 3) and the unit's own cell, grey
    EXPECT_EQ(items[0]->Position(), x.w.World().Map()->CellCentre(PackedCell(4, 3)));
    EXPECT_EQ(items[1]->Position(), x.w.World().Map()->CellCentre(PackedCell(3, 3)));
}

} // namespace FootprintOverlayTests
} // namespace Veltor::Common
