/*
 * Sells a depot and looks at which entities appear on the cells of its footprint. The budget comes
 * from the depot's value, a percentage and its health; guaranteed types are placed first and
 * optional ones are bought with what is left. SpawnWorld holds the depot and its world, and its
 * Spawn method queues the spawns, ticks once and reports the newcomers by cell. Budget arithmetic
 * and name checking are tested without a world of this kind.
 */
#include "Veltor.Mods.Common/Spawners/FootprintSpawnComponent.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Health/HitPointsSource.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Accounts/TypeValueConfig.h"

#include "../Combat/ReactionWorld.h"
#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Veltor::Common {
namespace FootprintSpawnComponentTests {

// Stands where its location init puts it.
class PlacedSpotConfig final : public ComponentConfig {
public:
    // Turns the cell into its centre: cell (1, 2) becomes (1536, 2560). Without a location the
    // entity stands in cell (0, 0), so spawns lacking one would collide there.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        const LocationInit* at = context.InitSet().Get<LocationInit>();
        const PackedCell cell = at != nullptr ? at->Value() : PackedCell(0, 0);
        return std::make_unique<Testing::Spot>(Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PlacedSpotConfig>("SpawnTestPlacedSpot").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The maximum is fixed at 100, so hp can be read directly as a health percentage.
class Hits final : public Object, public HitPointsSource {
public:
    int32_t HitPoints() const override { return hp; }
    int32_t MaxHitPoints() const override { return 100; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Hits>("SpawnTestHits").Interface<HitPointsSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t hp = 100;
};

// The same value serves as the depot's worth and as the price of a spawned type.
std::shared_ptr<TypeValueConfig> Valued(int32_t value) {
    auto config = std::make_shared<TypeValueConfig>();
    config->Value = value;
    return config;
}

struct SpawnWorld {
    // A structure worth 1000 with the given footprint width (one row).
    explicit SpawnWorld(int32_t width, std::string faction = "") {
        footprint = std::make_shared<FootprintComponentConfig>();
        // Drops whatever cells a fresh config starts with, so the width alone decides how many
        // cells can take a spawn.
        footprint->Cells.Clear();
        for (int32_t x = 0; x < width; ++x) footprint->Cells.Add(CellOffset(x, 0), FootprintCellKind::Solid);
        footprint->PatternSize = CellOffset(width, 1);
        w.AddDescriptor("depot",
                        {std::make_shared<Testing::MadeBy>([] {
                             // This is the centre of cell (1, 2) and ignores the creation values,
                             // so it has to agree with the LocationInit given below if the depot
                             // is ever moved.
                             return std::make_unique<Testing::Spot>(Int3Position(1 * 1024 + 512, 2 * 1024 + 512, 0));
                         }),
                         std::make_shared<Testing::MadeBy>([] { return std::make_unique<Hits>(); }), footprint,
                         Valued(1000)});
        // The prices are chosen against the budget of 400 that a full-health depot gives at 40
        // percent: crew and dear together leave 50, which is less than cheap costs.
        for (const auto& [name, cost] : {std::pair{"crew", 50}, std::pair{"cheap", 100}, std::pair{"dear", 300}})
            w.AddDescriptor(name, {std::make_shared<PlacedSpotConfig>(), Valued(cost)});
        w.viewerFaction = std::move(faction);
        w.Start();
        TypeIndexedSet values;
        values.Add(std::make_shared<LocationInit>(PackedCell(1, 2)));
        values.Add(std::make_shared<OwnerInit>(*w.viewer));
        depot = w.File(w.World().CreateEntityInWorld("depot", values), w.viewer);
    }
    // Spawns with the configuration, runs the frame end, and answers the
    // names placed by cell (its bits).
    std::map<int32_t, std::string> Spawn(const FootprintSpawnComponentConfig& config) {
        // Remembering the ids already present filters out the depot and the spawns of earlier
        // calls, so one world can be used for several calls.
        std::set<uint32_t> before;
        for (const auto& [id, e] : w.World().EntitiesById()) before.insert(id);
        // The spawner stays in scope until after the Tick below, because the work that Sold queues
        // runs only then.
        FootprintSpawnComponent spawner(&config, *depot);
        spawner.Sold(*depot);
        EXPECT_EQ(w.World().EntitiesById().size(), before.size()) << "spawns wait for the frame end";
        w.World().Tick();
        std::map<int32_t, std::string> placed;
        for (const auto& [id, e] : w.World().EntitiesById()) {
            if (e == nullptr || before.contains(id)) continue;
            EXPECT_EQ(e->Owner(), w.viewer);
            // Two spawns in one cell would overwrite each other in the map and be miscounted, so a
            // shared cell has to fail here.
            EXPECT_FALSE(placed.contains(e->Location().Bits()));
            placed[e->Location().Bits()] = e->DescriptorName();
        }
        return placed;
    }
    void SetHealth(int32_t hp) { depot->Get<Hits>().hp = hp; }

    Testing::RulesWorld w;
    std::shared_ptr<FootprintComponentConfig> footprint;
    SimEntity* depot = nullptr;
};

int32_t Count(const std::map<int32_t, std::string>& placed, const std::string& name) {
    int32_t n = 0;
    for (const auto& [cell, placedName] : placed) n += placedName == name;
    return n;
}

TEST(FootprintSpawnComponentTest, TheBudgetFollowsValueAndHealth) {
    struct Case {
        int32_t value, percent, threshold, hp, max, budget;
    };
    // The value is scaled by the percentage and then by health: 1000 at 40 percent is 400, and at
    // half health 200. The threshold is inclusive, so 30 hit points still give 120 while 29 give
    // 0. Percentages above 100 are not capped, as 150 gives 1500.
    for (const Case c :
         {Case{1000, 40, 30, 100, 100, 400}, Case{1000, 40, 30, 50, 100, 200}, Case{1000, 40, 30, 29, 100, 0},
          Case{1000, 40, 30, 30, 100, 120}, Case{1000, 40, 0, 0, 100, 0}, Case{1000, 150, 30, 100, 100, 1500}})
        EXPECT_EQ(FootprintSpawnComponent::Budget(c.value, c.percent, c.threshold, &c.hp, &c.max), c.budget)
            << c.hp << " " << c.percent;
    // Without a health source the budget is that of an undamaged structure.
    EXPECT_EQ(FootprintSpawnComponent::Budget(1000, 40, 30, nullptr, nullptr), 400);
}

TEST(FootprintSpawnComponentTest, GuaranteedTypesComeOnceEachAndMayLeaveNoCellForMore) {
    SpawnWorld one(1);
    FootprintSpawnComponentConfig config;
    config.GuaranteedTypes = {"crew", "dear"};
    config.OptionalTypes = std::vector<std::string>{"cheap"};
    // There is one cell for two guaranteed types. The test fixes where the single spawn stands,
    // but not which of the two it is.
    const auto placed = one.Spawn(config);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed.begin()->first, PackedCell(1, 2).Bits());
    EXPECT_EQ(Count(placed, "cheap"), 0);

    // With four cells two remain free, so here it is the budget and not the space that keeps the
    // cheap type out.
    SpawnWorld four(4);
    const auto more = four.Spawn(config);
    EXPECT_EQ(Count(more, "crew"), 1);
    EXPECT_EQ(Count(more, "dear"), 1);
    // 400 - 50 - 300 leaves 50: too little for the cheap type.
    EXPECT_EQ(Count(more, "cheap"), 0);
}

TEST(FootprintSpawnComponentTest, OptionalTypesArePickedWhileTheBudgetCoversThem) {
    // Budget 350 (at 87.5 % health): a dear pick leaves 50 and ends the
    // phase; a cheap one leaves both open.
    for (int run = 0; run < 8; ++run) {
        SpawnWorld w(6);
        // Advances the shared random sequence by a different number of draws in each run, so that
        // the runs can make different picks.
        for (int skip = 0; skip < run; ++skip) w.w.World().SharedRandom().Next();
        w.SetHealth(87);
        FootprintSpawnComponentConfig config;
        config.OptionalTypes = std::vector<std::string>{"cheap", "dear"};
        config.ValuePercent = 40;
        // Integer arithmetic from left to right: 1000 * 40 / 100 is 400, and 400 * 87 / 100 is
        // 348. One dear or three cheap spawns both spend 300 and leave 48.
        const int32_t budget = 1000 * 40 / 100 * 87 / 100;
        const auto placed = w.Spawn(config);
        const int32_t spent = 100 * Count(placed, "cheap") + 300 * Count(placed, "dear");
        EXPECT_LE(spent, budget) << run;
        // A remainder of 100 or more would mean picking stopped while a cheap spawn was still
        // affordable. The six cells cannot be the cause, as the budget covers three spawns at
        // most.
        EXPECT_LT(budget - spent, 100) << run;
        EXPECT_LE(Count(placed, "dear"), 1) << run;
    }
}

TEST(FootprintSpawnComponentTest, NothingComesWithoutAFootprintOrForAnotherFaction) {
    SpawnWorld w(3, "east");
    FootprintSpawnComponentConfig config;
    config.GuaranteedTypes = {"crew"};
    config.Factions = {"west"};
    EXPECT_TRUE(w.Spawn(config).empty());
    config.Factions = {"west", "east"};
    // One matching faction in the list is enough. OptionalTypes is not set yet, so only the
    // guaranteed crew comes although budget is left.
    EXPECT_EQ(w.Spawn(config).size(), 1u);

    // A guaranteed type that drives the budget below 0 stops the optional phase.
    config.GuaranteedTypes = {"dear", "dear"};
    config.OptionalTypes = std::vector<std::string>{"crew"};
    w.SetHealth(40); // budget 160
    // Guaranteed types are not held back by the budget, and a name listed twice comes twice: 160
    // falls to -140 and then to -440. One of the three cells stays free, so the missing crew is
    // due to the budget.
    const auto placed = w.Spawn(config);
    EXPECT_EQ(Count(placed, "dear"), 2);
    EXPECT_EQ(Count(placed, "crew"), 0);
}

TEST(FootprintSpawnComponentTest, NamesThatAreNoEntityTypesAreRulesErrors) {
    const auto rules = Testing::RulesWithWeapons({}, {});
    FootprintSpawnComponentConfig config;
    config.GuaranteedTypes = {"unit"};
    config.OptionalTypes = std::vector<std::string>{"unit"};
    // The same known name passes in both lists, which shows that the errors below come from the
    // unknown name.
    EXPECT_NO_THROW(config.RuleSetLoaded(*rules, RuleSetHookOwner{}));
    // Each list is emptied while the other holds the bad name, so each throw can be traced to one
    // list.
    config.OptionalTypes.reset();
    config.GuaranteedTypes = {"no-such-type"};
    EXPECT_THROW(config.RuleSetLoaded(*rules, RuleSetHookOwner{}), ContentError);
    config.GuaranteedTypes.clear();
    config.OptionalTypes = std::vector<std::string>{"no-such-type"};
    EXPECT_THROW(config.RuleSetLoaded(*rules, RuleSetHookOwner{}), ContentError);
}

} // namespace FootprintSpawnComponentTests
} // namespace Veltor::Common
