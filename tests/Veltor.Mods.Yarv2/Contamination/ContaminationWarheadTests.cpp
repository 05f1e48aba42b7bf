/*
 * Runs a contamination warhead through its whole course, from loaded fields to levels stored on
 * cells, the rings handed to the overlay and the match activity credited to the firer. Most tests
 * set falloff and range, let Validate or RulesLoaded settle the range, then fire Impact or
 * DoImpact into a ContaminationWorld and read its layer back. The arithmetic for falloff, ring
 * radius and saturation is called directly with tables of cases. Worlds are local to a test or to
 * one case, so levels do not carry over between them.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayer.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationWarhead.h"

#include "TestSupport/Worlds/LintCheckFixtures.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Yarv2 {
namespace ContaminationWarheadTests {

using Testing::ContaminationWorld;

// Lets the tables write ranges as plain world units, 1024 to a cell.
std::vector<WorldLength> Lengths(std::initializer_list<int32_t> values) {
    std::vector<WorldLength> lengths;
    for (int32_t v : values) lengths.emplace_back(v);
    return lengths;
}

// Validate runs once both fields are set. Tests that change MaxLevel, Level, ScaleCapByFalloff or
// LayerName do so on the returned warhead, so Validate has seen only the defaults of those.
ContaminationWarhead Warhead(std::vector<int32_t> falloff, std::optional<std::vector<WorldLength>> range) {
    ContaminationWarhead warhead;
    warhead.Falloff = std::move(falloff);
    warhead.Range = std::move(range);
    warhead.Validate();
    return warhead;
}

// Cell 7 gives 7 * 1024 + 512 = 7680. Aiming at the exact centre makes the distance to the
// impact's own cell 0, which the expected levels depend on.
Int3Position CentreOf(PackedCell cell) { return Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0); }

TEST(ContaminationWarhead, WithoutARangeTheRingsAreSpreadApartOnePerFalloffEntry) {
    ContaminationWarhead warhead;
    warhead.Validate();
    // Entry i of a derived range is i times Spread: the default falloff has five entries spread
    // 1024 apart, and the second warhead gives 0, 512 and 1024 from three entries at 512.
    EXPECT_EQ(*warhead.Range, Lengths({0, 1024, 2048, 3072, 4096}));
    ContaminationWarhead spread;
    spread.Falloff = {100, 50, 0};
    spread.Spread = WorldLength(512);
    spread.Validate();
    EXPECT_EQ(*spread.Range, Lengths({0, 512, 1024}));
}

TEST(ContaminationWarhead, TheRulesTextLoadsTheRingsAsWorldLengths) {
    ContaminationWarhead warhead;
    // The nested keys need their tabs to become children of the Warhead node. "1c512" means one
    // cell and 512 units, so it has to load as 1024 + 512 = 1536.
    const auto entries = ParseTextString("Warhead:\n\tFalloff: 100, 50\n\tRange: 0, 1c512\n\tLevel: 80\n"
                                         "\tScaleCapByFalloff: false\n",
                                         "test", true);
    ASSERT_EQ(entries.size(), 1u);
    TypedObjectLoader::LoadFieldsFromTextNode(warhead, entries[0].Node());
    // Loading the node only fills the fields; RulesLoaded is the separate step that settles them.
    // A range given in the text must come through it unchanged instead of being derived from
    // Spread.
    warhead.RulesLoaded();
    EXPECT_EQ(*warhead.Range, Lengths({0, 1536}));
    EXPECT_EQ(warhead.Falloff, (std::vector<int32_t>{100, 50}));
    EXPECT_EQ(warhead.Level, 80);
    EXPECT_FALSE(warhead.ScaleCapByFalloff);
}

// A range is accepted with a single entry, whatever the falloff count, or with one entry per
// falloff value. Equal neighbours pass, since the rule is "never decreasing" and not "increasing".
TEST(ContaminationWarhead, ARangeOfOneOrOnePerFalloffNeverDecreasing) {
    struct Case {
        const char* name;
        std::vector<int32_t> falloff;
        std::vector<WorldLength> range;
        bool loads;
    };
    const Case cases[] = {
        {"one entry for any falloff", {100, 50, 20}, Lengths({2048}), true},
        {"one per falloff", {100, 50}, Lengths({0, 1024}), true},
        {"equal neighbours", {100, 50, 20}, Lengths({0, 1024, 1024}), true},
        {"a count mismatch", {100, 50, 20}, Lengths({0, 1024}), false},
        {"no range entries", {100}, {}, false},
        {"decreasing", {100, 50, 20}, Lengths({0, 2048, 1024}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContaminationWarhead warhead;
        warhead.Falloff = c.falloff;
        // Assigning an empty vector still engages the optional. That is an explicit range without
        // entries, which is refused, unlike an absent range, which Validate fills in.
        warhead.Range = c.range;
        if (c.loads)
            EXPECT_NO_THROW(warhead.RulesLoaded());
        else
            EXPECT_THROW(warhead.RulesLoaded(), ContentError);
    }
}

// Between rings i and i+1 the falloff is f[i] + (f[i+1] - f[i]) * (distance - r[i]) / (r[i+1] -
// r[i]). From the last ring outwards it is 0, not the last falloff value, so with a single ring it
// is 0 everywhere.
TEST(ContaminationWarhead, TheFalloffRunsLinearBetweenTheRings) {
    struct Case {
        const char* name;
        std::vector<int32_t> falloff;
        std::vector<WorldLength> range;
        int32_t distance, expected;
    };
    // At 1023 the change is -50 * 1023 / 1024 = -49.95, cut to -49, hence 51 where rounding down
    // would give 50. At distance 0 with a first ring at 1024 the first segment runs backwards: 100
    // + 50 = 150. A zero-width segment must not divide by zero. The last two cases need wide
    // arithmetic: 100000 * 1000000000 exceeds 32 bits, and 2000000000 * -1000000 is held at the
    // int32 minimum.
    const Case cases[] = {
        {"half way", {100, 50}, Lengths({0, 1024}), 512, 75},
        {"truncated toward zero", {100, 50}, Lengths({0, 1024}), 1023, 51},
        {"at the last ring", {100, 50}, Lengths({0, 1024}), 1024, 0},
        {"past the last ring", {100, 50}, Lengths({0, 1024}), 5000, 0},
        {"the second segment", {100, 50, 10}, Lengths({0, 1024, 2048}), 1536, 30},
        {"below the first ring extends the first segment", {100, 50}, Lengths({1024, 2048}), 0, 150},
        {"a zero-width first segment", {100, 80, 50}, Lengths({1024, 1024, 2048}), 0, 100},
        {"one ring", {100, 50}, Lengths({1024}), 0, 0},
        {"a span that would wrap in 32 bits", {0, 100000}, Lengths({0, 2000000000}), 1000000000, 50000},
        {"an extension below the first ring past the range",
         {0, 2000000000},
         Lengths({1000000, 1000001}),
         0,
         std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Warhead(c.falloff, c.range).FalloffAt(c.distance), c.expected);
    }
}

TEST(ContaminationWarhead, TheRingRadiusRoundsHalfToEven) {
    // Dividing by 1024 leaves ties at odd multiples of 512, which go to the even neighbour: 512 is
    // 0.5 and gives 0, 1536 is 1.5 and gives 2, 2560 is 2.5 and gives 2. Negative input mirrors
    // this, so -1536 gives -2.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},    {511, 0},  {512, 0},  {513, 1},    {1536, 2},
                                                 {2560, 2}, {2561, 3}, {-512, 0}, {-1536, -2}, {1024, 1}};
    // The streamed range identifies the failing pair, as this loop has no scoped trace.
    for (auto [range, cells] : cases) EXPECT_EQ(ContaminationWarhead::RingRadius(range), cells) << range;
}

// Rings are applied in list order, each with its own cap, so a cell inside several rings is raised
// several times. A cap stops a rise but does not lower a level already above it. With falloffs
// 100, 80, 20 the caps are 500, 400 and 100: the cell goes 100, 200, and the third ring leaves it
// at 200. Taken in reverse order the same rings would end at 300.
TEST(ContaminationWarhead, ACellIsAddedToOncePerRingThatReachesIt) {
    struct Case {
        const char* name;
        std::vector<int32_t> falloff;
        bool scaleCap;
        int32_t centre; // the level of the impact's cell
    };
    // Each ring adds 100 at the centre; the caps are 500 x Falloff[i] / 100,
    // or 500 for every ring.
    const Case cases[] = {
        {"rising caps", {100, 80, 60}, true, 300},
        {"a cap below the level", {100, 80, 20}, true, 200},
        {"unscaled caps", {100, 80, 20}, false, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContaminationWorld t;
        // Three rings of radius 0; at distance 0 the falloff is 100.
        ContaminationWarhead warhead = Warhead(c.falloff, Lengths({0, 1, 2}));
        warhead.ScaleCapByFalloff = c.scaleCap;
        // The expected levels count in steps of 100, so a different falloff at the centre would
        // make them meaningless; the test stops here in that case.
        ASSERT_EQ(warhead.FalloffAt(0), 100);
        warhead.Impact(CentreOf(PackedCell(7, 7)), t.World());
        EXPECT_EQ(t.Layer().LevelAt(PackedCell(7, 7)), c.centre);
        EXPECT_EQ(t.Layer().CellCount(), 1u) << "rings of radius 0 hold the impact's cell alone";
    }
}

// The amount added is Level * falloff / 100 and the scaled cap is MaxLevel * ringFalloff / 100.
// Both products can pass 32 bits before the division, and both results can pass it after.
TEST(ContaminationWarhead, LargeLevelsAndCapsAreHeldAtTheInt32LimitsInsteadOfWrapping) {
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        int32_t maxLevel, level, falloff, ringFalloff;
        bool scaleCap;
        int32_t stored; // the cell's level after one addition to a clean cell
    };
    // Capped in range: the amount is 1000 and the cap 500 * 80 / 100 = 400, so 400 is stored. With
    // a ring falloff of 250 the cap saturates at Max and the amount of 1500000000 fits below it.
    // The unscaled case has a ring falloff of 0, which would give a cap of 0 if it were not
    // ignored. In the last case the product is 20000000000 although the cap, 200000000, fits.
    const Case cases[] = {
        {"in range", 500, 100, 100, 80, true, 100},
        {"capped in range", 500, 1000, 100, 80, true, 400},
        {"a cap of thirty million", 30000000, 30000000, 100, 100, true, 30000000},
        {"the largest cap", Max, Max, 100, 100, true, Max},
        {"a scaled cap past the range", Max, 1000000000, 150, 250, true, 1500000000},
        {"an amount past the range", Max, Max, 150, 100, true, Max},
        {"an unscaled cap", 2000000000, 2000000000, 100, 0, false, 2000000000},
        {"a large cap scaled down", 2000000000, 2000000000, 100, 10, true, 200000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContaminationWorld t;
        ContaminationWarhead warhead = Warhead({100}, Lengths({0}));
        warhead.MaxLevel = c.maxLevel;
        warhead.Level = c.level;
        warhead.ScaleCapByFalloff = c.scaleCap;
        // Calling AddToCell directly takes both falloffs from the case; the ring set up above
        // plays no part in the result.
        warhead.AddToCell(PackedCell(7, 7), c.falloff, c.ringFalloff, t.Layer());
        // The next line dereferences the entry, so a missing one has to end the test first.
        ASSERT_NE(t.Layer().EntryAt(PackedCell(7, 7)), nullptr);
        EXPECT_EQ(t.Layer().EntryAt(PackedCell(7, 7))->Level(), c.stored);
    }
}

TEST(ContaminationWarhead, TheRingsCoverCirclesOfRoundedCellsAndStayOnTheMap) {
    ContaminationWorld t;
    // The ranges give radii of 0 and 1 cells. A diagonal neighbour is about 1.41 cells away and
    // stays outside the circle, which leaves five cells.
    ContaminationWarhead warhead = Warhead({100, 50}, Lengths({0, 1024}));
    warhead.Impact(CentreOf(PackedCell(7, 7)), t.World());
    CellContaminationLayer& layer = t.Layer();
    EXPECT_EQ(layer.CellCount(), 5u) << "the centre and its four neighbours";
    // Each ring adds 100 here, because the falloff depends on the distance to the cell and not on
    // the ring; the second ring's cap of 250 does not interfere.
    EXPECT_EQ(layer.LevelAt(PackedCell(7, 7)), 200) << "both rings reach the centre";
    EXPECT_EQ(layer.LevelAt(PackedCell(8, 7)), 0) << "one cell away the falloff reaches 0";
    EXPECT_NE(layer.EntryAt(PackedCell(8, 7)), nullptr) << "its entry is still made";

    ContaminationWorld edge;
    ContaminationWarhead wide;
    wide.Validate();
    // The default range reaches 4096 units, or four cells, so around (1,1) the circles extend past
    // the map's edge to negative coordinates. Cells out there must be skipped and get no entry.
    wide.Impact(CentreOf(PackedCell(1, 1)), edge.World());
    for (const auto& [cell, entry] : edge.Layer().Cells())
        EXPECT_TRUE(edge.World().Map()->Contains(cell)) << cell.X() << "," << cell.Y();
}

// With one range entry there is no segment to interpolate, so the falloff is 0 at every distance.
// The cells in the radius still get entries, at level 0.
TEST(ContaminationWarhead, ASingleRingAddsNothingButEnsuresTheEntries) {
    ContaminationWorld t;
    ContaminationWarhead warhead = Warhead({100, 50, 20}, Lengths({1024}));
    warhead.Impact(CentreOf(PackedCell(7, 7)), t.World());
    EXPECT_EQ(t.Layer().CellCount(), 5u);
    for (const auto& [cell, entry] : t.Layer().Cells()) EXPECT_EQ(entry->Level(), 0);
}

TEST(ContaminationWarhead, AnImpactFeedsTheLayerOfItsNameOnly) {
    auto first = std::make_shared<CellContaminationLayerConfig>();
    auto spores = std::make_shared<CellContaminationLayerConfig>();
    spores->Name = "spores";
    ContaminationWorld t({first, spores});
    ContaminationWarhead warhead = Warhead({100, 50}, Lengths({0, 1024}));
    // The other layer keeps the default name, so both exist in one world and only the name decides
    // which is fed.
    warhead.LayerName = "spores";
    SimEntity* firer = t.w.Unit(t.w.viewer, CentreOf(PackedCell(3, 3)));
    ImpactArgs args;
    // The firer has to be held by a shared pointer already for shared_from_this to work; the
    // world's Unit helper provides such an entity.
    args.firer = firer->shared_from_this();
    warhead.DoImpact(CommandTarget::Position(CentreOf(PackedCell(7, 7))), args);
    EXPECT_EQ(t.Layer("spores").LevelAt(PackedCell(7, 7)), 200);
    EXPECT_EQ(t.Layer().CellCount(), 0u);
    warhead.DoImpact(CommandTarget(), args);
    EXPECT_EQ(t.Layer("spores").LevelAt(PackedCell(7, 7)), 200) << "an impact on nothing contaminates nothing";
    warhead.LayerName = "other";
    // A name without a layer is passed over quietly at impact time. RuleSetLoaded is where such a
    // name is reported.
    EXPECT_NO_THROW(warhead.DoImpact(CommandTarget::Position(CentreOf(PackedCell(7, 7))), args));
}

// What the world notes as match activity, while it lives.
struct ActivityLog final : Common::MatchActivityListener {
    // The world gets a pointer to this object, so the log must stay in place while it listens.
    explicit ActivityLog(const SimulationWorld& world) : world(&world) { Common::MatchActivity::Listen(world, this); }
    // Dereferences the world, so a log has to be declared after its world and is then destroyed
    // before it.
    ~ActivityLog() override { Common::MatchActivity::Listen(*world, nullptr); }
    // A copy would not be registered itself, yet its destructor would end the original's
    // listening.
    ActivityLog(const ActivityLog&) = delete;
    ActivityLog& operator=(const ActivityLog&) = delete;
    // The kind is copied into a string, so the notes do not depend on the caller's text staying
    // alive.
    void OnActivity(const SimEntity& actor, std::string_view kind) override { notes.emplace_back(&actor, kind); }

    const SimulationWorld* world;
    std::vector<std::pair<const SimEntity*, std::string>> notes;
};

TEST(ContaminationWarhead, AnImpactIsTheFirersContaminationOnlyWhileItRaisesSomeCell) {
    ContaminationWorld t;
    ContaminationWarhead warhead = Warhead({100, 50}, Lengths({0, 1024}));
    // The rings' caps become 200 and 100. The first impact lifts the centre from 0 to 100 and the
    // second ring, capped at 100, adds nothing; the second impact lifts it to 200. After that
    // nothing rises, which leaves two notes from four impacts.
    warhead.MaxLevel = 200;
    SimEntity* firer = t.w.Unit(t.w.viewer, CentreOf(PackedCell(3, 3)));
    ImpactArgs args;
    args.firer = firer->shared_from_this();
    ActivityLog log(t.World());
    // The centre and the ring's cells reach their caps (200 and 100) in two
    // impacts each: the third and fourth raise nothing.
    for (int32_t i = 0; i < 4; ++i) warhead.DoImpact(CommandTarget::Position(CentreOf(PackedCell(7, 7))), args);
    ASSERT_EQ(log.notes.size(), 2u);
    for (const auto& [actor, kind] : log.notes) {
        EXPECT_EQ(actor, firer);
        EXPECT_EQ(kind, Common::MatchActivity::Contamination);
    }
    // A ring that adds nothing makes the entries but raises none.
    Warhead({100, 50, 20}, Lengths({1024})).DoImpact(CommandTarget::Position(CentreOf(PackedCell(3, 10))), args);
    EXPECT_EQ(log.notes.size(), 2u);
}

// Radii go to the overlay in world units times 1024: 1024 becomes 1048576, while 3000000 would
// become 3072000000 and is held at the int32 maximum.
TEST(ContaminationWarhead, TheOverlayGetsTheRingsInWorldUnitsTimes1024Saturated) {
    ContaminationWorld t;
    ContaminationWarhead warhead = Warhead({100, 50, 0}, Lengths({0, 1024, 3000000}));
    warhead.Impact(CentreOf(PackedCell(7, 7)), t.World());
    // One impact hands over one list with all its radii, not one list per ring.
    ASSERT_EQ(t.Rings().rings.size(), 1u);
    EXPECT_EQ(t.Rings().rings[0], (std::vector<int32_t>{0, 1024 * 1024, std::numeric_limits<int32_t>::max()}));
}

// The warhead keeps its default layer name, "contamination". Other layers may stand beside it, but
// none or two of that name are refused.
TEST(ContaminationWarhead, TheRulesMustHaveExactlyOneLayerOfItsName) {
    struct Case {
        const char* name;
        std::vector<std::string> layers;
        bool loads;
    };
    const Case cases[] = {
        {"one", {"contamination", "spores"}, true},
        {"none", {"spores"}, false},
        {"two", {"contamination", "contamination"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<ComponentConfig>> world;
        for (const std::string& name : c.layers) {
            auto layer = std::make_shared<CellContaminationLayerConfig>();
            layer->Name = name;
            world.push_back(layer);
        }
        auto rules = ::Veltor::Testing::LintRules({{"world", world}});
        ContaminationWarhead warhead;
        const RuleSetHookOwner owner{"poison"};
        if (c.loads) {
            EXPECT_NO_THROW(warhead.RuleSetLoaded(*rules, owner));
            continue;
        }
        // Written out instead of EXPECT_THROW because the message matters too: it must name the
        // owner, so that a content author can find the warhead at fault.
        try {
            warhead.RuleSetLoaded(*rules, owner);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("'poison'"), std::string::npos) << e.what();
        }
    }
}

} // namespace ContaminationWarheadTests
} // namespace Veltor::Yarv2
