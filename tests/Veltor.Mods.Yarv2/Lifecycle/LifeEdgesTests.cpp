/*
 * Checks what happens to related entities when one dies or is replaced: the actors a death spawns,
 * the way back to a replaced parent, the flag given to a replacement, and the parent's share in
 * the sync hash. Life builds the entity types in code, and the small configs before it give
 * entities a known position without real movement or building components. Several effects come
 * only at the end of a frame, so the tests make or damage an entity, tick the world and then look
 * at the result.
 */
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/ParentEntityInit.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthHostConfig.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerApproachAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerSwitchConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/DeathSpawn.h"
#include "Veltor.Mods.Yarv2/Lifecycle/DeathSpawnConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/InitFlagProvider.h"
#include "Veltor.Mods.Yarv2/Lifecycle/ParentReturn.h"
#include "Veltor.Mods.Yarv2/Lifecycle/ParentReturnConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/ProvidedFlagInit.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <algorithm>
#include <vector>

namespace Veltor::Yarv2 {
namespace LifeEdgesTests {

void Ticks(SimulationWorld& world, int count) {
    for (int i = 0; i < count; ++i) world.Tick();
}

using Common::Testing::MadeBy;
using Common::Testing::RulesWorld;
using Common::Testing::Spot;

// Stands at the centre of the cell of its LocationInit (cell (2, 2)
// without one), so that a test can tell where an entity was put.
class PlacedSpot final : public ComponentConfig {
public:
    // Cells are 1024 units wide and the added 512 moves to the middle, so the default cell (2, 2)
    // gives 2 * 1024 + 512 = 2560 on both axes.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        const auto* at = context.Inits().Get<Common::LocationInit>();
        const PackedCell cell = at != nullptr ? at->Value() : PackedCell(2, 2);
        return std::make_unique<Spot>(Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0));
    }
    static const TypeInfo& StaticType() {
        // The function-local static describes the type once, on the first call; later calls return
        // the same TypeInfo, so its identity stays stable.
        static const TypeInfo& info = TypeInfo::Describe<PlacedSpot>("LifeEdgesTestPlacedSpot").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A footprint of 2 x 2 cells that also places the entity.
class PlacedFootprint final : public Common::FootprintComponentConfig {
public:
    // Borrows PlacedSpot's Create, so the entity gets a Spot in place of what the base config
    // would create. The config itself still is a footprint config, and its Cells can be read from
    // the descriptor.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override { return PlacedSpot().Create(context); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PlacedFootprint>("LifeEdgesTestFootprint").Base<Common::FootprintComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// "wreck"s of a 2 x 2 footprint and "hulk"s without one that spawn three
// "pilot"s when killed; "dock"s that take returning "drone"s.
struct Life {
    Life() {
        health->HitPoints = 100;
        // Three spellings of one registered name: all three must resolve to the "pilot" type for
        // the tests to count three.
        spawn->Actors = {"Pilot", "pilot", "PILOT"};
        // Configs built in code have their default condition evaluated by hand here, before the
        // world starts.
        spawn->EvaluateDefaultCondition();
        auto footprint = std::make_shared<PlacedFootprint>();
        footprint->Cells = Common::FootprintCellMap();
        // Adds the offsets (0, 0), (1, 0), (0, 1) and (1, 1), all solid.
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 2; ++x) footprint->Cells.Add(CellOffset(x, y), Common::FootprintCellKind::Solid);
        // The same health and spawn objects go into several descriptors, so a change to one of
        // them through Life applies to every type that lists it.
        w.AddDescriptor("wreck", {footprint, health, spawn});
        w.AddDescriptor("hulk", {std::make_shared<PlacedSpot>(), health, spawn});
        w.AddDescriptor("pilot", {std::make_shared<PlacedSpot>()});
        auto berth = std::make_shared<Common::BerthHostConfig>();
        berth->EvaluateDefaultCondition();
        auto handler = std::make_shared<Common::HandlerSwitchConfig>();
        handler->EvaluateDefaultCondition();
        w.AddDescriptor("dock", {std::make_shared<PlacedSpot>(), health, berth});
        w.AddDescriptor("drone",
                        {std::make_shared<PlacedSpot>(), health, handler, std::make_shared<ParentReturnConfig>()});
        w.Start();
    }
    // The owner is added first and the extra inits are moved in after it; the vector is taken by
    // value, so the caller's own list is untouched.
    SimEntity& Make(const std::string& kind, std::vector<std::shared_ptr<Object>> more = {}) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*w.viewer));
        for (auto& init : more) inits.Add(std::move(init));
        return *w.File(w.World().CreateEntity(true, kind, inits), w.viewer);
    }
    // The cells of the pilots in the world, in the world's order.
    std::vector<PackedCell> Pilots() {
        std::vector<PackedCell> cells;
        for (const auto& [entity, spot] : w.World().Components().All<Spot>())
            if (entity->DescriptorName() == "pilot") cells.push_back(entity->Location());
        return cells;
    }

    RulesWorld w;
    // Both configs are created before the constructor's body runs, which fills them in and hands
    // them to the descriptors. They stay members so that a test can still adjust them.
    std::shared_ptr<Common::HealthConfig> health = std::make_shared<Common::HealthConfig>();
    std::shared_ptr<DeathSpawnConfig> spawn = std::make_shared<DeathSpawnConfig>();
};

TEST(DeathSpawn, EachActorComesOutOnACellOfTheFootprintOrOfTheCentre) {
    struct Case {
        const char* kind;
        std::vector<PackedCell> cells;
    };
    // The wreck stands at (2, 2), so its 2 x 2 footprint covers x 2 to 3 and y 2 to 3. The hulk
    // has no footprint, which leaves the cell of its centre.
    const Case cases[] = {
        {"wreck", {PackedCell(2, 2), PackedCell(3, 2), PackedCell(2, 3), PackedCell(3, 3)}},
        {"hulk", {PackedCell(2, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Life l;
        SimEntity& dead = l.Make(c.kind);
        // 1000 points of damage against 100 hit points kill with one blow.
        dead.ApplyDamage(nullptr, DamageRecord({}, 1000));
        EXPECT_TRUE(l.Pilots().empty()) << "the actors come at the end of the frame";
        l.w.World().Tick();
        const std::vector<PackedCell> pilots = l.Pilots();
        // The count is fixed but the choice of cells is not: each pilot must stand on an allowed
        // cell, and several may share one.
        ASSERT_EQ(pilots.size(), 3u);
        for (PackedCell cell : pilots)
            EXPECT_NE(std::find(c.cells.begin(), c.cells.end(), cell), c.cells.end()) << cell.X() << "," << cell.Y();
    }
}

TEST(DeathSpawn, DamageTypesOutsideANonEmptyListSpawnNothing) {
    struct Case {
        const char* name;
        DamageKindSet allowed;
        DamageKindSet blow;
        std::size_t spawned;
    };
    // An empty list lets any blow through. In the second row "crush" alone is enough, although the
    // blow also carries the unlisted "fire".
    const Case cases[] = {
        {"any damage", {}, DamageKindSet({"fire"}), 3},
        {"a listed kind", DamageKindSet({"crush"}), DamageKindSet({"crush", "fire"}), 3},
        {"another kind", DamageKindSet({"crush"}), DamageKindSet({"fire"}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Life l;
        // The descriptor shares this config object, so the change reaches the hulk made next even
        // though the world has already started.
        l.spawn->DamageTypes = c.allowed;
        SimEntity& dead = l.Make("hulk");
        dead.ApplyDamage(nullptr, DamageRecord(c.blow, 1000));
        l.w.World().Tick();
        EXPECT_EQ(l.Pilots().size(), c.spawned);
    }
}

TEST(ParentReturn, AReplacedParentIsFollowedToItsLatestReplacementAndReturnedTo) {
    Life l;
    SimEntity& first = l.Make("dock");
    SimEntity& second = l.Make("dock");
    SimEntity& drone = l.Make("drone", {std::make_shared<Common::ParentEntityInit>(first)});
    ParentReturn& back = drone.Get<ParentReturn>();
    EXPECT_EQ(back.Parent(), nullptr) << "known from the end of the first frame";
    l.w.World().Tick();
    EXPECT_EQ(back.Parent(), &first);
    first.SetReplacedBy(second.shared_from_this());
    // CurrentParent must be called before the next check: it follows the replacement and stores
    // what it finds, while Parent gives the stored value.
    EXPECT_EQ(back.CurrentParent(), &second);
    EXPECT_EQ(back.Parent(), &second) << "stored back";

    // One tick has already run, so after these CheckTicks - 1 have passed and the drone must still
    // be idle; the single tick that follows completes the interval. With an interval of 10, that
    // is 1 + 8 = 9 idle ticks and an action on the tenth.
    Ticks(l.w.World(), ParentReturn::CheckTicks - 2);
    EXPECT_TRUE(drone.IsIdle());
    l.w.World().Tick();
    const auto* approach = dynamic_cast<Common::HandlerApproachAction*>(drone.CurrentAction().get());
    // Stops the test if the drone does something else, since the pointer is used on the next line.
    ASSERT_NE(approach, nullptr);
    EXPECT_EQ(approach->Host(), &second);
}

// The provider is used on its own, without being part of any descriptor. An empty set receives a
// true flag, whereas a set that already holds false keeps it, so the provider may run on inits
// that something else has filled.
TEST(InitFlagProvider, TheReplacementGetsTheFlagOnce) {
    Life l;
    SimEntity& any = l.Make("pilot");
    InitFlagProvider provider;
    TypeIndexedSet inits;
    provider.ModifyReplacementInits(any, inits);
    ASSERT_NE(inits.Get<ProvidedFlagInit>(), nullptr);
    EXPECT_TRUE(inits.Get<ProvidedFlagInit>()->Value());
    TypeIndexedSet given;
    given.Add(std::make_shared<ProvidedFlagInit>(false));
    provider.ModifyReplacementInits(any, given);
    EXPECT_FALSE(given.Get<ProvidedFlagInit>()->Value()) << "a flag already given stays";
}

TEST(ParentReturnSyncHash, DesyncIsDetected) {
    Life first, second;
    SimEntity& a = first.Make("dock");
    SimEntity& b = second.Make("dock");
    first.Make("drone");
    SimEntity& drone = second.Make("drone");
    first.w.World().Tick();
    second.w.World().Tick();
    // Both worlds were built by the same steps, so their hashes must agree here. Without this the
    // inequality below would prove nothing.
    ASSERT_EQ(first.w.World().SyncHash(), second.w.World().SyncHash());
    (void)a;
    // Changes one world only, with no tick in between, so the parent is the only difference the
    // hash can pick up.
    drone.Get<ParentReturn>().SetParent(&b);
    EXPECT_NE(first.w.World().SyncHash(), second.w.World().SyncHash()) << "the hash misses the parent";
}

} // namespace LifeEdgesTests
} // namespace Veltor::Yarv2
