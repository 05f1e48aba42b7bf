/*
 * Tests two spawners: one places a child entity beside itself, the other has a carrier bring the
 * child in from the map's edge. Most tests fill a configuration, hand it to SpawnWorld, which
 * registers the entity kinds and starts the world, then create the spawner and tick once. Results
 * are read back from components: a Given on the child holds the init values it was made with, and
 * a Hook on the carrier holds the cargo. Hook and Strap also write to one shared Log, which fixes
 * the order of the hand-over. The configuration has to be complete before the spawner is created,
 * because entering the world already triggers the first spawn.
 */
#include "Veltor.Mods.Common/Spawners/CarrierDeliveredSpawn.h"
#include "Veltor.Mods.Common/Spawners/OneShotSpawner.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/ParentEntityInit.h"
#include "Veltor.Mods.Common/Data/SpawnPendingValue.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Transport/Links/CargoLoading.h"
#include "Veltor.Mods.Common/Transport/Links/CarrierInterfaces.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace OneShotSpawnerTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// What a spawned entity was given.
class Given final : public Object {
public:
    // A value absent from the context leaves its optional empty, so a comparison with an expected
    // value fails both for a wrong value and for one that was not passed on.
    explicit Given(EntityInitContext& context) {
        if (auto* v = context.GetOrDefault<LocationInit>()) Cell = v->Value();
        if (auto* v = context.GetOrDefault<FacingInit>()) Facing = v->Value().Angle();
        if (auto* v = context.GetOrDefault<ParentEntityInit>()) Parent = v->ParentId;
        if (auto* v = context.GetOrDefault<OwnerInit>()) Owner = v->InternalName;
    }
    std::optional<PackedCell> Cell;
    std::optional<int32_t> Facing;
    std::optional<uint32_t> Parent;
    std::optional<std::string> Owner;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Given>("SpawnerTestGiven");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// MadeBy takes a factory without arguments, so a part that reads the init context, as Given does,
// needs a configuration of its own.
class GivenConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        return std::make_unique<Given>(context);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<GivenConfig>("SpawnerTestGivenConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// One list serves the carrier's and the cargo's parts, so the lines show the order of calls across
// both entities.
struct Log {
    std::vector<std::string> Lines;
};

// The carrier's side of a delivery with fixed answers and no logic of its own. It implements both
// interfaces, and StaticType must list both of them as well, as the component is meant to be found
// by interface.
class Hook final : public Object, public EntityCarrier, public CarryingComponent {
public:
    explicit Hook(Log& log) : log_(log) {}
    std::shared_ptr<SimEntity> Carried() const override { return carried; }
    Int3Offset ReleaseOffset() const override { return {}; }
    int32_t WaitTicks() const override { return 1; }
    Int3Position ReleasePlacement(SimEntity& carrier) override { return carrier.CenterPosition(); }
    void Attach(SimEntity&, SimEntity& cargo) override {
        // The strong reference keeps the cargo alive while it is outside the world, and lets a
        // test compare the carried entity with the recorded child.
        carried = cargo.shared_from_this();
        log_.Lines.push_back("attach " + cargo.DescriptorName());
    }
    int32_t DeliveryValue() const override { return 9; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Hook>("SpawnerTestHook").Interface<EntityCarrier>().Interface<CarryingComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::shared_ptr<SimEntity> carried;

private:
    Log& log_;
};

// The cargo's side of a delivery. It only notes who reserved it, and its line is expected before
// Hook's "attach" line.
class Strap final : public Object, public CarriableComponent {
public:
    explicit Strap(Log& log) : log_(log) {}
    void ReserveFor(SimEntity& cargo, SimEntity& carrier) override {
        log_.Lines.push_back("reserve " + cargo.DescriptorName() + " for " + carrier.DescriptorName());
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Strap>("SpawnerTestStrap").Interface<CarriableComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Log& log_;
};

// A spawner entity at (3, 4); "child" records what it is given.
struct SpawnWorld {
    // Completes the given configuration and registers every kind before Start, so tests set their
    // own fields beforehand and leave SpawnType alone. The factories capture this, so a SpawnWorld
    // has to stay where it was built and must not be copied or moved.
    explicit SpawnWorld(std::shared_ptr<OneShotSpawnerConfig> spawner) : config(std::move(spawner)) {
        config->SpawnType = "child";
        w.AddDescriptor("child", {std::make_shared<GivenConfig>(),
                                  std::make_shared<MadeBy>([this] { return std::make_unique<Strap>(log); })});
        auto air = std::make_shared<AirMoverConfig>();
        air->CruiseHeight = 1280;
        w.AddDescriptor("carrier", {air, std::make_shared<MadeBy>([this] { return std::make_unique<Hook>(log); })});
        // Shares the carrier's air mover but has no Hook: it can fly and cannot carry, which the
        // last test relies on.
        w.AddDescriptor("glider", {air});
        w.AddDescriptor("spawner", {std::make_shared<MadeBy>([] {
                                        // The centre of cell (3, 4): 3 * 1024 + 512 = 3584 and 4 *
                                        // 1024 + 512 = 4608.
                                        return std::make_unique<Spot>(Int3Position(3 * 1024 + 512, 4 * 1024 + 512, 0));
                                    }),
                                    config});
        w.Start();
    }
    // Without an argument no pending value is added at all, which is a different case from passing
    // true or false. The entity is kept in the spawner member so that the returned reference stays
    // valid; a second call replaces it.
    SimEntity& Spawner(std::optional<bool> pending = std::nullopt) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*w.viewer));
        if (pending) config->SetPending(inits, *pending);
        spawner = w.World().CreateEntity(true, "spawner", inits);
        return *spawner;
    }
    // Looks through the world's components, not its map, so it also finds a child that is not in
    // the world, such as cargo riding in a carrier.
    std::vector<std::pair<SimEntity*, Given*>> Children() {
        std::vector<std::pair<SimEntity*, Given*>> all;
        for (const auto& [entity, given] : w.World().Components().All<Given>()) all.emplace_back(entity, given);
        return all;
    }
    std::vector<SimEntity*> Carriers() {
        std::vector<SimEntity*> all;
        for (const auto& [entity, hook] : w.World().Components().All<Hook>()) all.push_back(entity);
        return all;
    }

    // Members are destroyed in reverse order, so log goes before w and the entities in it. Hook
    // and Strap must therefore not write to the log from a destructor.
    RulesWorld w;
    Log log;
    std::shared_ptr<OneShotSpawnerConfig> config;
    std::shared_ptr<SimEntity> spawner;
};

TEST(OneShotSpawnerTest, SpawnsBesideItsEntityAtTheEndOfTheFrame) {
    auto config = std::make_shared<OneShotSpawnerConfig>();
    config->SpawnCellOffset = {1, -1};
    config->SpawnValue = 640;
    SpawnWorld t(config);
    SimEntity& spawner = t.Spawner();
    // Creating the spawner only queues the child; it appears with the tick below. At (3, 4) with
    // the offset (1, -1) it lands in cell (4, 3).
    EXPECT_TRUE(t.Children().empty());
    t.w.World().Tick();
    auto children = t.Children();
    ASSERT_EQ(children.size(), 1u);
    const Given& given = *children[0].second;
    EXPECT_EQ(given.Cell, PackedCell(4, 3));
    EXPECT_EQ(given.Facing, 640);
    EXPECT_EQ(given.Parent, spawner.ID());
    EXPECT_EQ(given.Owner, "Multi0");
    EXPECT_TRUE(children[0].first->InWorld());
}

TEST(OneShotSpawnerTest, ThePendingFlagDecidesHowOftenItSpawns) {
    struct Case {
        std::optional<bool> Pending;
        bool Repeat;
        size_t Expected; // after entering the world and two more spawn steps
    };
    // Entering the world is the first spawn step and the two direct calls are the second and
    // third. Without repeat only the first counts, giving 1; with repeat all three do, giving 3. A
    // pending value of false gives 0 even with repeat on, so the flag outranks the repeat setting.
    const std::vector<Case> cases = {
        {std::nullopt, false, 1}, {true, false, 1}, {false, false, 0}, {false, true, 0}, {std::nullopt, true, 3},
    };
    for (const Case& c : cases) {
        auto config = std::make_shared<OneShotSpawnerConfig>();
        config->RepeatSpawn = c.Repeat;
        SpawnWorld t(config);
        SimEntity& spawner = t.Spawner(c.Pending);
        auto& component = spawner.Get<OneShotSpawner>();
        component.Spawn(spawner);
        component.Spawn(spawner);
        t.w.World().Tick();
        // The failure text prints a missing flag as true, so the first two rows read the same
        // there.
        EXPECT_EQ(t.Children().size(), c.Expected) << c.Pending.value_or(true) << c.Repeat;
        // No offset is set here, so the children share the spawner's own cell.
        for (const auto& [entity, given] : t.Children()) EXPECT_EQ(given->Cell, spawner.Location());
    }
}

TEST(OneShotSpawnerTest, AllowsReadsOnlyTheValueForItsOwnConfiguration) {
    OneShotSpawnerConfig named;
    named.InstanceName = "second";
    OneShotSpawnerConfig plain;
    TypeIndexedSet values;
    // With no value stored the answer is yes, so an entity made without the flag spawns.
    EXPECT_TRUE(named.Allows(values));
    named.SetPending(values, false);
    EXPECT_FALSE(named.Allows(values));
    EXPECT_TRUE(plain.Allows(values)) << "an unnamed spawner never takes a named value";
    named.SetPending(values, true);
    EXPECT_TRUE(named.Allows(values));
    // SetPending was called twice for the same name, so the later value replaced the earlier one
    // instead of being added next to it.
    EXPECT_EQ(values.All<SpawnPendingValue>().size(), 1u);
}

TEST(CarrierDeliveredSpawnTest, TheCarrierFliesInFromTheNearestEdgeWithItsCargo) {
    // The first pass leaves EntryCell unset and expects the edge cell nearest to the spawner; the
    // second names (6, 6), an inner cell, which must be used as it stands.
    for (bool fixedEntry : {false, true}) {
        auto config = std::make_shared<CarrierDeliveredSpawnConfig>();
        config->CarrierKind = "carrier";
        config->DeliveryOffset = {0, 1};
        config->DeliveryValue = 2;
        if (fixedEntry) config->EntryCell = PackedCell(6, 6);
        SpawnWorld t(config);
        SimEntity& spawner = t.Spawner();
        EXPECT_TRUE(t.Carriers().size() == 1 && !t.Carriers()[0]->InWorld()) << "made outside the world";
        t.w.World().Tick();
        auto carriers = t.Carriers();
        ASSERT_EQ(carriers.size(), 1u);
        SimEntity& carrier = *carriers[0];
        const GridMap& map = *t.w.World().Map();
        const PackedCell entry = fixedEntry ? PackedCell(6, 6) : map.NearestEdgeCell(spawner.Location());
        EXPECT_EQ(carrier.Location(), entry) << fixedEntry;
        // The extra height is the 1280 that SpawnWorld sets as the air mover's CruiseHeight, so
        // the carrier starts at cruising height instead of climbing from the ground.
        EXPECT_EQ(carrier.CenterPosition(), map.CellCentre(entry) + Int3Offset(0, 0, 1280)) << fixedEntry;
        // The cargo is reserved before it is attached, and each happens once.
        EXPECT_EQ(t.log.Lines, (std::vector<std::string>{"reserve child for carrier", "attach child"}));
        auto children = t.Children();
        ASSERT_EQ(children.size(), 1u);
        EXPECT_FALSE(children[0].first->InWorld()) << "the cargo rides in the carrier";
        EXPECT_EQ(carrier.Get<Hook>().carried.get(), children[0].first);
        EXPECT_EQ(children[0].second->Owner, "Multi0");
    }
}

TEST(CarrierDeliveredSpawnTest, TheChainIsDeliverLeaveDisposeAndASecondSpawnWaitsForRepeat) {
    auto config = std::make_shared<CarrierDeliveredSpawnConfig>();
    config->CarrierKind = "carrier";
    config->DeliveryValue = 2;
    SpawnWorld t(config);
    SimEntity& spawner = t.Spawner();
    t.w.World().Tick();
    ASSERT_EQ(t.Carriers().size(), 1u);
    SimEntity& carrier = *t.Carriers()[0];
    std::vector<std::string> chain;
    // Follows the queued actions from the current one to the end without running them, so the
    // whole plan is checked right after the carrier has entered.
    for (auto a = carrier.CurrentAction(); a != nullptr; a = a->NextAction()) chain.push_back(a->Type().Name());
    EXPECT_EQ(chain, (std::vector<std::string>{"TargetAction", "MoveWithinRangeAction", "DisposeEntityAction"}));
    // RepeatSpawn is left at its default, so this second step must do nothing. The derived spawner
    // is reached through its base type.
    spawner.Get<OneShotSpawner>().Spawn(spawner);
    EXPECT_EQ(t.Carriers().size(), 1u) << "the carrier is made at once, so none was";
}

TEST(CarrierDeliveredSpawnTest, ACarrierThatCannotCarryDeliversNothingAndTheTickGoesOn) {
    auto config = std::make_shared<CarrierDeliveredSpawnConfig>();
    config->CarrierKind = "glider";
    SpawnWorld t(config);
    EXPECT_NO_THROW(t.Spawner());
    EXPECT_NO_THROW(t.w.World().Tick());
    // The useless carrier must not stay behind among the world's entities.
    for (const auto& [id, e] : t.w.World().EntitiesById()) EXPECT_NE(e->DescriptorName(), "glider");
    // Passes when no child was made and also when one was made and then disposed; what it rules
    // out is a child left alive without a carrier.
    for (const auto& [entity, given] : t.Children()) EXPECT_TRUE(entity->Disposed());
}

} // namespace OneShotSpawnerTests
} // namespace Veltor::Common
