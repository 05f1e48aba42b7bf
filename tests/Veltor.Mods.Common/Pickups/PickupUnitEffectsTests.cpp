/*
 * Covers effects that put units on the map, and the lookup of type and weapon names when rules
 * load. UnitsWorld registers a walker type whose config and entities ask one shared WalkerRules
 * which cells are open, so a test shapes the free space by changing the rules. It then asks an
 * effect for its share or candidate cells, or activates it. The new units appear at Tick, after
 * which WalkerCells shows where they stand. The loading tests go without a world and read the
 * results from the config objects they passed in.
 */
#include "Veltor.Mods.Common/Markers/BaseMarker.h"
#include "Veltor.Mods.Common/Pickups/DuplicateCollectorEffect.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Pickups/ReinforcementEffect.h"
#include "Veltor.Mods.Common/Pickups/SpawnUnitsEffect.h"
#include "Veltor.Mods.Common/Accounts/TypeValueConfig.h"
#include "Veltor.Mods.Common/Pickups/WeaponEffect.h"
#include "Veltor.Mods.Common/Movement/CellEntryCheck.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"

#include "PickupFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace PickupUnitEffectsTests {

using namespace Testing;

// The walkers' rules: a map cell that is not blocked and holds no walker
// may be entered.
struct WalkerRules {
    std::set<int32_t> blocked;
    // An occupied cell is closed even to the walker in it, as no entity is exempted. Since each
    // new walker closes its cell, units placed one after another end up apart.
    bool Open(const SimulationWorld& world, PackedCell cell) const {
        if (!world.Map()->Contains(cell) || blocked.contains(cell.Bits())) return false;
        for (const auto& [id, e] : world.EntitiesById())
            if (e->DescriptorName() == "walker" && e->Location() == cell) return false;
        return true;
    }
};

// A mobile "Vehicle" standing at the centre of its location cell.
class Walker final : public Object,
                     public PositionSource,
                     public EntityMover,
                     public CellEntryCheck,
                     public TargetTypeSource {
public:
    // Keeps a reference to the rules, so cells blocked after the walker was made count at its next
    // check.
    Walker(const WalkerRules& rules, SimEntity& entity, PackedCell cell)
        : rules_(rules), entity_(entity), cell_(cell) {}
    PackedCell Location() const override { return cell_; }
    Int3Position CenterPosition() const override {
        // Cell (3, 3) gives 3 * 1024 + 512 = 3584 on both axes.
        return Int3Position(cell_.X() * 1024 + 512, cell_.Y() * 1024 + 512, 0);
    }
    bool CanEnterCell(PackedCell cell, const SimEntity*, int32_t) const override {
        return rules_.Open(entity_.World(), cell);
    }
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity&, const CommandTarget&, WorldLength, WorldLength,
                                                  std::optional<Int3Position>, std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity&, const CommandTarget&, std::optional<Int3Position>,
                                               std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity&, const CommandTarget&) override { return nullptr; }
    // The default collector types accept "Vehicle", while a config that lists just "Infantry"
    // refuses it.
    TargetTypeSet TargetTypes() const override { return TargetTypeSet{"Vehicle"}; }
    bool IsTargetableBy(const SimEntity&, const ParticipantObject*) const override { return true; }
    bool TargetingAllowed() const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Walker>("PickupTestWalker")
                                          .Interface<PositionSource>()
                                          .Interface<EntityMover>()
                                          .Interface<CellEntryCheck>()
                                          .Interface<TargetTypeSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const WalkerRules& rules_;
    SimEntity& entity_;
    PackedCell cell_;
};

// Answers for a type before any unit of it exists, from the same rules as the units themselves, so
// the search for a cell and the placed walker agree.
class WalkerConfig final : public ComponentConfig, public MoverConfig {
public:
    explicit WalkerConfig(const WalkerRules& rules) : rules_(rules) {}
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        const LocationInit* at = context.Inits().GetOrDefault<LocationInit>();
        return std::make_unique<Walker>(rules_, context.Entity(), at != nullptr ? at->Value() : PackedCell(0, 0));
    }
    bool CanEnterCell(const SimulationWorld& world, PackedCell cell, uint8_t, const SimEntity*,
                      int32_t) const override {
        return rules_.Open(world, cell);
    }
    bool UsesSlots() const override { return false; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<WalkerConfig>("PickupTestWalkerConfig").Base<ComponentConfig>().Interface<MoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const WalkerRules& rules_;
};

const Int3Position Here(3 * 1024 + 512, 3 * 1024 + 512, 0);

struct UnitsWorld : PickupWorld {
    explicit UnitsWorld(std::vector<std::shared_ptr<ComponentConfig>> effects, int32_t walkerValue = 0,
                        std::string faction = {}) {
        viewerFaction = std::move(faction);
        // At writes the position into a Spot, so the box needs one in addition to the effects
        // under test.
        effects.insert(effects.begin(), SpotConfig());
        AddDescriptor("box", std::move(effects));
        std::vector<std::shared_ptr<ComponentConfig>> walker{std::make_shared<WalkerConfig>(rules)};
        // With 0 the walker gets no value part at all, which leaves a limit on the total value
        // without effect.
        if (walkerValue != 0) {
            auto value = std::make_shared<TypeValueConfig>();
            value->Value = walkerValue;
            walker.push_back(value);
        }
        AddDescriptor("walker", std::move(walker));
        AddDescriptor("base", {SpotConfig(), std::make_shared<BaseMarkerConfig>()});
        Begin();
        box = At("box", Here);
    }
    SimEntity* Walking(ParticipantObject* owner, PackedCell cell) {
        TypeIndexedSet inits;
        // The cell goes in as an init because a Walker fixes its cell when it is constructed.
        inits.Add(std::make_shared<LocationInit>(cell));
        return File(World().CreateEntityInWorld("walker", inits), owner);
    }
    std::vector<PackedCell> WalkerCells(const ParticipantObject* owner) {
        std::vector<PackedCell> cells;
        for (const auto& [id, e] : World().EntitiesById())
            if (e->DescriptorName() == "walker" && e->Owner() == owner) cells.push_back(e->Location());
        return cells;
    }
    // Blocks every map cell but the given ones.
    void OnlyOpen(const std::vector<PackedCell>& open) {
        // Blocks are added and never taken back, so a second call can only close more cells. An
        // empty list closes the whole map.
        for (int32_t x = 0; x < mapSize; ++x)
            for (int32_t y = 0; y < mapSize; ++y)
                if (std::find(open.begin(), open.end(), PackedCell(x, y)) == open.end())
                    rules.blocked.insert(PackedCell(x, y).Bits());
    }

    // Shared by reference with the walkers and their config, so a change made after Begin takes
    // effect at once.
    WalkerRules rules;
    SimEntity* box = nullptr;
};

TEST(DuplicateCollectorEffect, TheCountIsLimitedByCellsDuplicatesAndValue) {
    struct Case {
        int32_t Candidates, MaxDuplicates, MaxValue, TypeValue, Count;
    };
    // The count is the smallest of the candidate cells, the maximum and MaxValue / TypeValue
    // rounded down: 3000 / 1000 = 3 beats 5 and 10, and 500 / 1000 = 0 allows none. A MaxValue of
    // 0 or -1, or a TypeValue of 0, lifts the value limit.
    const Case cases[] = {
        {10, 5, 3000, 1000, 3}, {10, 2, 3000, 1000, 2}, {10, 5, 3000, 0, 5},   {10, 5, -1, 1000, 5},
        {10, 5, 0, 1000, 5},    {1, 2, 3000, 1000, 1},  {10, 5, 500, 1000, 0}, {0, 5, -1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DuplicateCollectorEffect::DuplicateCount(c.Candidates, c.MaxDuplicates, c.MaxValue, c.TypeValue),
                  c.Count)
            << c.Candidates << " " << c.MaxDuplicates << " " << c.MaxValue << " " << c.TypeValue;
}

TEST(DuplicateCollectorEffect, IsDrawnOnlyForAMobileListedCollectorWithRoom) {
    struct Case {
        const char* Name;
        std::set<std::string> Factions;
        bool OpenAround, Mobile, Listed;
        int32_t Share;
    };
    // Every case but the fitting ones breaks one condition. An empty faction set admits all, and
    // the viewer is "Blue" throughout.
    const Case cases[] = {
        {"fits", {}, true, true, true, 10},
        {"no room", {}, false, true, true, 0},
        {"not mobile", {}, true, false, true, 0},
        {"type not listed", {}, true, true, false, 0},
        {"faction listed", {"Blue"}, true, true, true, 10},
        {"faction not listed", {"Red"}, true, true, true, 0},
    };
    for (const Case& c : cases) {
        auto config = std::make_shared<DuplicateCollectorEffectConfig>();
        config->SearchRadius = 1;
        config->AllowedFactions = c.Factions;
        if (!c.Listed) config->ValidCollectorTypes = TargetTypeSet{"Infantry"};
        UnitsWorld w({config}, 0, "Blue");
        if (!c.OpenAround) w.OnlyOpen({});
        SimEntity* collector = c.Mobile ? w.Walking(w.viewer, PackedCell(3, 3)) : w.Unit(w.viewer, Here);
        EXPECT_EQ(w.box->Get<DuplicateCollectorEffect>().GetShare(*collector), c.Share) << c.Name;
    }
}

TEST(DuplicateCollectorEffect, CopiesTheCollectorOnFreeCellsAtTheEndOfTheFrame) {
    struct Case {
        int32_t MaxDuplicates, MaxValue, TypeValue;
        // With three free cells, a maximum of 5 yields 3 copies; a value limit of 2500 / 1000 = 2
        // yields 2.
        std::size_t Copies;
    };
    // Three open cells around the collector's own.
    const Case cases[] = {{2, -1, 0, 2}, {5, -1, 0, 3}, {5, 3000, 1000, 3}, {5, 2500, 1000, 2}};
    for (const Case& c : cases) {
        auto config = std::make_shared<DuplicateCollectorEffectConfig>();
        config->MaxDuplicates = c.MaxDuplicates;
        config->MaxDuplicateValue = c.MaxValue;
        config->SearchRadius = 2;
        UnitsWorld w({config}, c.TypeValue);
        const std::vector<PackedCell> open{PackedCell(3, 3), PackedCell(4, 3), PackedCell(3, 4), PackedCell(4, 4)};
        w.OnlyOpen(open);
        SimEntity* collector = w.Walking(w.viewer, PackedCell(3, 3));
        auto& effect = w.box->Get<DuplicateCollectorEffect>();
        // The own cell is missing because the collector stands in it. The rest come column by
        // column: (3, 4), then (4, 3) and (4, 4).
        EXPECT_EQ(effect.CandidateCells(*collector),
                  (std::vector<PackedCell>{PackedCell(3, 4), PackedCell(4, 3), PackedCell(4, 4)}));
        effect.Activate(*collector);
        EXPECT_EQ(w.WalkerCells(w.viewer).size(), 1u);
        w.World().Tick();
        std::vector<PackedCell> cells = w.WalkerCells(w.viewer);
        ASSERT_EQ(cells.size(), 1 + c.Copies) << c.MaxDuplicates << " " << c.MaxValue;
        // Starts at 1 because the collector is the older entity and is taken to be listed first.
        for (std::size_t i = 1; i < cells.size(); ++i)
            EXPECT_NE(std::find(open.begin() + 1, open.end(), cells[i]), open.end());
        std::set<int32_t> distinct;
        for (PackedCell cell : cells) distinct.insert(cell.Bits());
        EXPECT_EQ(distinct.size(), cells.size());
    }
}

TEST(DuplicateCollectorEffect, CopiesForTheNamedOwner) {
    auto config = std::make_shared<DuplicateCollectorEffectConfig>();
    config->Owner = "Multi2";
    config->MaxDuplicates = 1;
    UnitsWorld w({config});
    SimEntity* collector = w.Walking(w.viewer, PackedCell(3, 3));
    w.box->Get<DuplicateCollectorEffect>().Activate(*collector);
    w.World().Tick();
    EXPECT_EQ(w.WalkerCells(w.enemy).size(), 1u);
}

TEST(SpawnUnitsEffect, CandidatesAreTheOpenCellsOfTheBlockAroundTheCentreInColumnOrder) {
    UnitsWorld w({});
    w.rules.blocked = {PackedCell(2, 3).Bits(), PackedCell(3, 3).Bits(), PackedCell(4, 2).Bits()};
    // The block covers x and y from 2 to 4, nine cells, of which three are blocked. The six left
    // are listed by x and within it by y.
    EXPECT_EQ(SpawnUnitsEffect::CandidateCells(w.World(), PackedCell(3, 3), "walker"),
              (std::vector<PackedCell>{PackedCell(2, 2), PackedCell(2, 4), PackedCell(3, 2), PackedCell(3, 4),
                                       PackedCell(4, 3), PackedCell(4, 4)}));
    EXPECT_TRUE(SpawnUnitsEffect::CandidateCells(w.World(), PackedCell(3, 3), "box").empty()) << "no mover";
}

TEST(SpawnUnitsEffect, IsDrawnOnlyWhenEveryUnitHasACell) {
    struct Case {
        const char* Name;
        std::vector<std::string> Types;
        std::set<std::string> Factions;
        int32_t Share;
    };
    // "box" has no mover config, so no cell suits it, and one such type brings the share of the
    // whole list to 0.
    const Case cases[] = {
        {"one walker", {"walker"}, {}, 10},
        {"second has no cell", {"walker", "box"}, {}, 0},
        {"faction listed", {"walker"}, {"Blue"}, 10},
        {"faction not listed", {"walker"}, {"Red"}, 0},
    };
    for (const Case& c : cases) {
        auto config = std::make_shared<SpawnUnitsEffectConfig>();
        config->UnitTypes = c.Types;
        config->AllowedFactions = c.Factions;
        UnitsWorld w({config}, 0, "Blue");
        SimEntity* collector = w.Unit(w.viewer, Here);
        EXPECT_EQ(w.box->Get<SpawnUnitsEffect>().GetShare(*collector), c.Share) << c.Name;
    }
}

TEST(SpawnUnitsEffect, EarlierUnitsTakeTheirCellsAndAUnitWithoutRoomIsSkipped) {
    auto config = std::make_shared<SpawnUnitsEffectConfig>();
    config->UnitTypes = {"walker", "walker", "walker"};
    config->Owner = "Multi2";
    UnitsWorld w({config});
    SimEntity* collector = w.Unit(w.ally, Here);
    auto& effect = w.box->Get<SpawnUnitsEffect>();
    // Two cells for three walkers. The collector is no walker, so its own cell (3, 3) counts as
    // open.
    w.OnlyOpen({PackedCell(3, 3), PackedCell(4, 4)});
    // Each walker taken by itself finds a cell as things stand now, so the share is 10 even though
    // the three do not fit together.
    EXPECT_EQ(effect.GetShare(*collector), 10);
    effect.Activate(*collector);
    w.World().Tick();
    // The first two walkers take a cell each, and the third finds none and is left out without
    // stopping the others.
    std::vector<PackedCell> cells = w.WalkerCells(w.enemy);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_NE(cells[0], cells[1]);
}

TEST(ReinforcementEffect, WeighsMoreForASideWithoutBase) {
    for (bool hasBase : {false, true}) {
        auto config = std::make_shared<ReinforcementEffectConfig>();
        config->UnitTypes = {"walker"};
        UnitsWorld w({config});
        if (hasBase) w.At("base", Here, w.viewer);
        // The enemy's base is there in both runs and must not count for the viewer, whose share is
        // 1000 without a base and 10 with one.
        w.At("base", Here, w.enemy);
        SimEntity* collector = w.Unit(w.viewer, Here);
        auto& effect = w.box->Get<ReinforcementEffect>();
        EXPECT_EQ(effect.GetShare(*collector), hasBase ? 10 : 1000);
        // Room comes before need: with every cell closed the share is 0 even for a side without a
        // base.
        w.OnlyOpen({});
        EXPECT_EQ(effect.GetShare(*collector), 0) << "nowhere to put the units";
    }
}

// The table knows "box" and "tank" and nothing else, so any other type name fails to resolve.
RuleSet::DescriptorTable OneBox(std::shared_ptr<ComponentConfig> effect) {
    RuleSet::DescriptorTable table;
    table.Add("box", EntityDescriptor::FromConfigs("box", {std::move(effect)}));
    table.Add("tank", EntityDescriptor::FromConfigs("tank", {}));
    return table;
}

// Returns nothing, because loading writes its results into the configs that the caller still
// holds. An unknown name surfaces as an exception from Create.
void LoadRules(RuleSet::DescriptorTable table, std::shared_ptr<RuleSet::WeaponTable> weapons = nullptr) {
    auto none = std::make_shared<const RuleSet::Table>();
    RuleSet::Create(std::make_shared<RuleSet::DescriptorTable>(std::move(table)), none, none, none, none, nullptr,
                    std::make_shared<const RuleSet::RawTable>(), std::move(weapons));
}

TEST(SpawnUnitsEffectConfig, TheTypesAreLowerCasedAndMustBeListedAndExistWhenTheRulesLoad) {
    auto config = std::make_shared<SpawnUnitsEffectConfig>();
    config->UnitTypes = {"Tank", "TANK"};
    LoadRules(OneBox(config));
    EXPECT_EQ(config->UnitTypes, (std::vector<std::string>{"tank", "tank"}));
    // An empty list is refused as well as an unknown name; the printed size, 0 or 2, tells which
    // case failed.
    for (std::vector<std::string> types : {std::vector<std::string>{}, std::vector<std::string>{"tank", "jeep"}}) {
        auto bad = std::make_shared<ReinforcementEffectConfig>();
        bad->UnitTypes = types;
        EXPECT_THROW(LoadRules(OneBox(bad)), ContentError) << types.size();
    }
}

TEST(WeaponEffectConfig, TheWeaponIsFoundInLowerCaseWhenTheRulesLoad) {
    auto weapons = std::make_shared<RuleSet::WeaponTable>();
    auto cannon = std::make_shared<WeaponDefinition>();
    weapons->Add("cannon", cannon);
    auto config = std::make_shared<WeaponEffectConfig>();
    config->Weapon = "Cannon";
    LoadRules(OneBox(config), weapons);
    // Compares addresses: the config refers to the very definition in the table, stored under the
    // lower-case name.
    EXPECT_EQ(config->WeaponDefinitionOf(), cannon.get());
    auto missing = std::make_shared<WeaponEffectConfig>();
    missing->Weapon = "Laser";
    EXPECT_THROW(LoadRules(OneBox(missing), weapons), ContentError);
}

} // namespace PickupUnitEffectsTests
} // namespace Veltor::Common
