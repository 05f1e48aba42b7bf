/*
 * Checks contamination levels held per map cell, from the rules' arithmetic to drawing and
 * synchronisation. Validated rules give a decay factor and an alpha scale; the layer uses them
 * when a cell's countdown runs out, and an addition raises the level and restarts that countdown.
 * The stored entries are simulation state and enter the world's hash, while the drawn copies are
 * separate objects that catch up in a visual update when the cell can be seen. Most tests build a
 * fresh ContaminationWorld for each case, so no level or countdown carries over. The seeded run
 * pins the combined result of impacts, ticks and cell order to one number.
 */
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayer.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayerConfig.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationWarhead.h"

#include "Veltor.Mods.Yarv2/Contamination/ContaminationWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

namespace Veltor::Yarv2 {
namespace CellContaminationLayerTests {

using Testing::ContaminationWorld;

// Runs whole decay intervals of the layer.
void DecaySteps(CellContaminationLayer& layer, int32_t steps) {
    // Only the layer is ticked, not the world around it. With the default interval of 15, one step
    // is 15 ticks, which takes a freshly added cell through exactly one decay.
    for (int32_t i = 0; i < steps * layer.Config().UpdateInterval; ++i) layer.Tick();
}

// The factor is the share lost per interval in thousandths, rounded down. Mode 1 gives 693 x 15 /
// 150 = 69 and mode 0 gives 500 x 15 / 150 = 50. The alpha scale spreads the alpha range over the
// levels above the first: (64 - 4) x 255 / (500 - 1) = 30, and with a cap of 61 it is 60 x 255 /
// 60 = 255.
TEST(CellContaminationLayer, TheDecayFactorAndAlphaScaleFollowTheModeAndTheRules) {
    struct Case {
        const char* name;
        int32_t mode, halfLife, maxLevel, factor, alphaScale;
    };
    // Mode 7 gives a factor of 0 and so never divides by the half life, which is why a half life
    // of 0 passes validation there.
    const Case cases[] = {
        {"defaults", 1, 150, 500, 69, 30},
        {"half of the level per half life", 0, 150, 500, 50, 30},
        {"one level a step", 7, 0, 500, 0, 30},
        {"a longer half life", 1, 1000, 61, 10, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellContaminationLayerConfig config;
        config.DecayMode = c.mode;
        config.HalfLife = c.halfLife;
        config.MaxLevel = c.maxLevel;
        EXPECT_NO_THROW(config.Validate("world"));
        EXPECT_EQ(config.DecayFactor(), c.factor);
        EXPECT_EQ(config.AlphaScale(), c.alphaScale);
    }
}

// The products must be formed in more than 32 bits and held to the int32 range only at the end.
// For example, 693 x 10000000 is 6930000000, past the int32 range, yet divided by 150 it is
// 46200000, which fits. Likewise (100000000 - 0) x 255 / 999 = 25525525 has an intermediate
// product that would wrap.
TEST(CellContaminationLayer, LargeRulesValuesGiveTheirTrueFactorAndScaleOrTheInt32Limits) {
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        int32_t mode, interval, halfLife, maxLevel, minAlpha, maxAlpha, factor, alphaScale;
    };
    // Only results that are themselves too large end at the limit: 693 x Max / 1 gives Max. A huge
    // cap goes the other way, as 60 x 255 divided by nearly Max rounds down to 0, so the alpha no
    // longer rises with the level.
    const Case cases[] = {
        {"defaults", 1, 15, 150, 500, 4, 64, 69, 30},
        {"a long interval", 1, 10000000, 150, 500, 4, 64, 46200000, 30},
        {"a long interval in mode 0", 0, 10000000, 150, 500, 4, 64, 33333333, 30},
        {"the longest interval", 1, Max, 1, 500, 4, 64, Max, 30},
        {"the largest cap", 1, 15, 150, Max, 4, 64, 69, 0},
        {"a cap of two with the widest alphas", 1, 15, 150, 2, std::numeric_limits<int32_t>::min(), Max, 69, Max},
        {"alphas that would wrap", 1, 15, 150, 1000, 0, 100000000, 69, 25525525},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellContaminationLayerConfig config;
        config.DecayMode = c.mode;
        config.UpdateInterval = c.interval;
        config.HalfLife = c.halfLife;
        config.MaxLevel = c.maxLevel;
        config.MinAlpha = c.minAlpha;
        config.MaxAlpha = c.maxAlpha;
        EXPECT_NO_THROW(config.Validate("world"));
        EXPECT_EQ(config.DecayFactor(), c.factor);
        EXPECT_EQ(config.AlphaScale(), c.alphaScale);
    }
}

// The cap must be at least 2 because the alpha scale divides by the cap less one. The half life
// must be above zero in modes 0 and 1: zero would divide by zero, and a negative one would make
// the factor negative, so that decay added to the level.
TEST(CellContaminationLayer, RulesThatWouldDivideByZeroOrGrowTheLevelsAreRefused) {
    struct Case {
        const char* name;
        int32_t mode, halfLife, maxLevel;
    };
    const Case cases[] = {
        {"no half life", 1, 0, 500},
        {"a negative half life", 1, -150, 500},
        {"no half life in mode 0", 0, 0, 500},
        {"a cap of one level", 1, 150, 1},
        {"no cap", 7, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellContaminationLayerConfig config;
        config.DecayMode = c.mode;
        config.HalfLife = c.halfLife;
        config.MaxLevel = c.maxLevel;
        try {
            config.Validate("world");
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            // The text handed to Validate has to come back in the message, so that a content
            // author can tell which entry holds the bad value.
            EXPECT_NE(std::string(e.what()).find("'world'"), std::string::npos) << e.what();
        }
    }
    // DecayFactor can be called on rules that were never validated. It then has to throw
    // DivideByZeroError, since an integer division by zero in C++ is undefined behaviour and not
    // an exception.
    CellContaminationLayerConfig unchecked;
    unchecked.HalfLife = 0;
    EXPECT_THROW(unchecked.DecayFactor(), DivideByZeroError);
}

TEST(CellContaminationLayer, ALevelDecaysByItsShareAndAtLeastOneEachInterval) {
    struct Case {
        int32_t level, afterOneStep, alpha;
    };
    // 69 x 500 / 1000 = 34; 69 x 10 = 690 is at most 999, so 1.
    const Case cases[] = {{500, 466, 58}, {10, 9, 5}, {1, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ContaminationWorld t;
        CellContaminationLayer& layer = t.Layer();
        layer.AddLevel(PackedCell(5, 5), c.level, 1000);
        // Fourteen ticks, one short of the interval, so the single tick after the next check is
        // the one that decays the cell.
        for (int32_t tick = 1; tick < 15; ++tick) layer.Tick();
        EXPECT_EQ(layer.LevelAt(PackedCell(5, 5)), c.level) << "nothing before the interval ends";
        layer.Tick();
        const ContaminatedCell* entry = layer.EntryAt(PackedCell(5, 5));
        if (c.afterOneStep == 0) {
            EXPECT_EQ(entry, nullptr) << "a cell decayed to 0 is clean";
            continue;
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Level(), c.afterOneStep);
        EXPECT_EQ(entry->Alpha(), c.alpha);
        // A decay restarts the countdown at the full interval, so the next loss is 15 ticks away
        // again.
        EXPECT_EQ(entry->Countdown(), 15);
    }
}

TEST(CellContaminationLayer, AddingRaisesUpToTheCapAndNeverLowers) {
    struct Case {
        const char* name;
        int32_t amount, cap, level;
    };
    // The cap belongs to the single addition and limits only what that addition may reach: 200 +
    // 500 stops at 350, but a cap of 50 leaves the existing 200 alone. In the last row 200 +
    // 2147483647 does not fit an int32, so the sum must be limited before it is narrowed.
    const Case cases[] = {
        {"below the cap", 100, 500, 300},
        {"past the cap", 500, 350, 350},
        {"a cap below the level", 100, 50, 200},
        {"a negative amount", -100, 500, 200},
        {"an amount that would wrap", 2147483647, 2147483647, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContaminationWorld t;
        CellContaminationLayer& layer = t.Layer();
        layer.AddLevel(PackedCell(5, 5), 200, 500);
        // Running the countdown from 15 down to 5 first makes a restart visible. Without these
        // ticks it would read 15 whether or not the addition touched it.
        for (int32_t tick = 0; tick < 10; ++tick) layer.Tick();
        ASSERT_EQ(layer.EntryAt(PackedCell(5, 5))->Countdown(), 5);
        layer.AddLevel(PackedCell(5, 5), c.amount, c.cap);
        EXPECT_EQ(layer.EntryAt(PackedCell(5, 5))->Level(), c.level);
        EXPECT_EQ(layer.EntryAt(PackedCell(5, 5))->Countdown(), 15) << "every addition postpones the decay";
    }
}

TEST(CellContaminationLayer, LevelAtIsCappedAndZeroOnCleanCells) {
    ContaminationWorld t;
    CellContaminationLayer& layer = t.Layer();
    // The addition's own cap of 1000 lets the entry hold 700, above the layer's MaxLevel of 500.
    // Readers such as the damage go through LevelAt and see at most 500, while decay works on the
    // stored 700.
    layer.AddLevel(PackedCell(5, 5), 700, 1000);
    EXPECT_EQ(layer.LevelAt(PackedCell(5, 5)), 500);
    EXPECT_EQ(layer.EntryAt(PackedCell(5, 5))->Level(), 700) << "the stored level is not cut";
    EXPECT_EQ(layer.LevelAt(PackedCell(6, 5)), 0);
    EXPECT_EQ(layer.EntryAt(PackedCell(6, 5)), nullptr);
}

TEST(CellContaminationLayer, TheWorldDrawsCopiesThatTheVisualUpdateReplaces) {
    ContaminationWorld t;
    t.SeeAll();
    CellContaminationLayer& layer = t.Layer();
    layer.AddLevel(PackedCell(5, 5), 300, 500);
    EXPECT_EQ(layer.DrawnCopyAt(PackedCell(5, 5)), nullptr) << "nothing is drawn before the visual update";
    t.UpdateVisuals();
    const ContaminatedCell* first = layer.DrawnCopyAt(PackedCell(5, 5));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, layer.EntryAt(PackedCell(5, 5))) << "the world draws a copy, not the entry";
    EXPECT_EQ(first->Level(), 300);
    EXPECT_EQ(t.World().Effects().size(), 1u);
    EXPECT_EQ(layer.DirtyCount(), 0u);

    t.UpdateVisuals();
    EXPECT_EQ(layer.DrawnCopyAt(PackedCell(5, 5)), first) << "an unchanged cell keeps its copy";
    // One decay takes the entry from 300 to 280, as 69 x 300 / 1000 = 20. The drawn copy is a
    // separate object and stays at 300.
    DecaySteps(layer, 1);
    EXPECT_EQ(first->Level(), 300) << "the copy keeps its picture until the visual update";
    t.UpdateVisuals();
    ASSERT_EQ(layer.DrawnCopyAt(PackedCell(5, 5)), first) << "brought up to date in place";
    EXPECT_EQ(first->Level(), layer.EntryAt(PackedCell(5, 5))->Level());
    EXPECT_TRUE(first->IsDirty()) << "its corners are taken again";
    EXPECT_EQ(t.World().Effects().size(), 1u);

    // A level of 1 is gone after one interval, which is the shortest way to a cell whose entry has
    // been removed while its copy is still registered with the world. The visual update must then
    // drop the copy from the world's effects too, leaving only that of the first cell.
    layer.AddLevel(PackedCell(6, 6), 1, 500);
    t.UpdateVisuals();
    DecaySteps(layer, 1);
    EXPECT_EQ(layer.EntryAt(PackedCell(6, 6)), nullptr);
    EXPECT_NE(layer.DrawnCopyAt(PackedCell(6, 6)), nullptr) << "a gone cell shows until the next visual update";
    t.UpdateVisuals();
    EXPECT_EQ(layer.DrawnCopyAt(PackedCell(6, 6)), nullptr);
    EXPECT_EQ(t.World().Effects().size(), 1u);
}

TEST(CellContaminationLayer, AHiddenCellKeepsItsLastDrawnCopyUntilItIsSeenAgain) {
    ContaminationWorld t;
    t.SeeAll();
    CellContaminationLayer& layer = t.Layer();
    layer.AddLevel(PackedCell(5, 5), 300, 500);
    t.UpdateVisuals();
    t.SeeNothing();
    // The entry rises to 400 at once, since visibility does not hold back the simulation. The cell
    // has to stay in the dirty set while hidden, or the later sighting would have nothing to tell
    // it that the copy is out of date.
    layer.AddLevel(PackedCell(5, 5), 100, 500);
    t.UpdateVisuals();
    ASSERT_NE(layer.DrawnCopyAt(PackedCell(5, 5)), nullptr);
    EXPECT_EQ(layer.DrawnCopyAt(PackedCell(5, 5))->Level(), 300);
    EXPECT_EQ(layer.DirtyCount(), 1u) << "the hidden change waits";
    t.SeeAll();
    t.UpdateVisuals();
    EXPECT_EQ(layer.DrawnCopyAt(PackedCell(5, 5))->Level(), 400);
    EXPECT_EQ(layer.DirtyCount(), 0u);
}

// Notes the points it projects: world X, Y and Z as the pixel's.
class PointView final : public WorldDrawView {
public:
    Float3Vector ScreenPositionWithDepth(Int3Position p) const override { return ScreenPixelPositionWithDepth(p); }
    Float3Vector ScreenPixelPositionWithDepth(Int3Position p) const override {
        // Passing world coordinates through unchanged lets the test compare corners directly with
        // map positions. Values of this size are exact in a float, so comparing the height with
        // EXPECT_EQ is sound.
        return Float3Vector(static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z));
    }
    Float3Vector ScreenVector(Int3Offset v) const override {
        return Float3Vector(static_cast<float>(v.X), static_cast<float>(v.Y), static_cast<float>(v.Z));
    }
    Int2Pair WorldToScreenScaledF(Float3Vector p) const override {
        return Int2Pair(static_cast<int32_t>(p.X), static_cast<int32_t>(p.Y));
    }
    std::optional<Float3Vector> WorldTint(Int3Position) const override { return std::nullopt; }
};

TEST(ContaminatedCell, ADrawnCopyTakesItsCornersOnceAndOnlyOnTheMap) {
    ContaminationWorld t;
    const GridMap* map = t.World().Map();
    const ContaminationLook look;
    PointView view;
    ContaminatedCell inside(look, map, PackedCell(5, 5), map->CellCentre(PackedCell(5, 5)));
    EXPECT_TRUE(inside.IsDirty());
    inside.Render(view); // level 0: the corners, but nothing to fill
    EXPECT_FALSE(inside.IsDirty());
    for (const Float3Vector& corner : inside.ScreenCorners()) {
        EXPECT_EQ(corner.Z, 512.0f) << "raised by the depth offset over flat ground";
        // A cell is 1024 units wide, so the centre of cell 5 lies at 5 x 1024 + 512 = 5632 and its
        // corners are at most 512 away on either axis.
        EXPECT_LE(std::abs(corner.X - 5632.0f), 512.0f);
        EXPECT_LE(std::abs(corner.Y - 5632.0f), 512.0f);
    }
    ContaminatedCell outside(look, map, PackedCell(0, 0), map->CellCentre(PackedCell(0, 0)));
    // A level above 0 rules out an empty cell as the reason for drawing nothing; what remains is
    // its place outside the playable area.
    outside.SetLevel(100);
    outside.Render(view);
    EXPECT_TRUE(outside.IsDirty()) << "a cell off the playable area is not drawn";
    const ContaminatedCell copy(inside);
    EXPECT_TRUE(copy.IsDirty()) << "a copy takes its own corners";
    EXPECT_EQ(copy.Renderables(view).size(), 1u);
    // The renderable is the copy itself and not a new object. Here it lives on the stack, so the
    // returned pointer must not delete it.
    EXPECT_EQ(copy.Renderables(view)[0].get(), &copy);
}

TEST(CellContaminationLayer, LayersAreFoundByName) {
    auto first = std::make_shared<CellContaminationLayerConfig>();
    auto second = std::make_shared<CellContaminationLayerConfig>();
    second->Name = "spores";
    ContaminationWorld t({first, second});
    EXPECT_EQ(&t.Layer().Config(), first.get());
    EXPECT_EQ(&t.Layer("spores").Config(), second.get());
    EXPECT_EQ(FindContaminationLayer(t.World(), "other"), nullptr);
}

// Computed once from the run below; any change to the decay, the rings or
// the order of the cells shows here.
constexpr int32_t ExpectedSeededDigest = -398562653;

// Impacts at seeded places between world ticks: the cells, in their order,
// with their levels and countdowns.
std::vector<std::tuple<int32_t, int32_t, int32_t>> SeededRun() {
    ContaminationWorld t;
    ContaminationWarhead warhead;
    warhead.Validate();
    MtRandom random(20261231);
    // Impacts fall on steps 0, 3 and so on to 39, which makes 14 of them over 280 world ticks. The
    // 21 ticks between two impacts are longer than the decay interval of 15, so cells decay
    // between impacts and end with differing countdowns.
    for (int32_t step = 0; step < 40; ++step) {
        if (step % 3 == 0) {
            const Int3Position at(1024 + random.Next(14 * 1024), 1024 + random.Next(14 * 1024), 0);
            warhead.Impact(at, t.World());
        }
        for (int32_t tick = 0; tick < 7; ++tick) t.World().Tick();
    }
    std::vector<std::tuple<int32_t, int32_t, int32_t>> cells;
    for (const auto& [cell, entry] : t.Layer().Cells())
        cells.emplace_back(cell.Bits(), entry->Level(), entry->Countdown());
    return cells;
}

TEST(CellContaminationLayer, ASeededRunGivesTheSameLevelsEveryTime) {
    const auto first = SeededRun();
    const auto second = SeededRun();
    // Two empty runs would compare equal, so the run must first be shown to leave some
    // contamination.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    // The same bits with any standard library: the walk is in insertion
    // order, and nothing in it depends on a hash.
    SyncDigest digest;
    for (const auto& [cell, level, countdown] : first) digest.Add(cell).Add(level).Add(countdown);
    EXPECT_EQ(digest.Value(), ExpectedSeededDigest) << "cells " << first.size();
}

TEST(CellContaminationLayer, TheLevelsEnterTheSynchronisationHashAndTheCopiesDoNot) {
    ContaminationWorld first, second;
    first.SeeAll();
    second.SeeAll();
    // Both worlds go through the same ticks throughout, so that a difference in their hashes can
    // come only from what the test does to one of them.
    first.World().Tick();
    second.World().Tick();
    ASSERT_EQ(first.World().SyncHash(), second.World().SyncHash());
    first.Layer().AddLevel(PackedCell(5, 5), 100, 500);
    second.Layer().AddLevel(PackedCell(5, 5), 100, 500);
    first.UpdateVisuals();
    first.World().Tick();
    second.World().Tick();
    EXPECT_EQ(first.World().SyncHash(), second.World().SyncHash()) << "a drawn copy is not state";
    // This takes the second world's level from 100 to 101 and restarts its countdown, while the
    // first world's cell is left as it was.
    second.Layer().AddLevel(PackedCell(5, 5), 1, 500);
    first.World().Tick();
    second.World().Tick();
    EXPECT_NE(first.World().SyncHash(), second.World().SyncHash()) << "the hash misses the levels";
}

} // namespace CellContaminationLayerTests
} // namespace Veltor::Yarv2
