/*
 * Checks the spawn roll of ChanceSpawnComponent on its own, then builds worlds in which a hut
 * carries the component and a "spawn" descriptor is ready to be created. The world tests set the
 * chance to 100, so the result depends on the switches, the placement test and the map position
 * instead of on luck. Both of them tick the world once before they look for the spawned entity.
 */
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Spawners/ChanceSpawnComponent.h"

#include "../Helpers/RulesWorld.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Common {
namespace ChanceSpawnComponentTests {

using namespace Testing;

// The spawned kind: stands where the test says it may.
class Placement final : public MadeBy, public MoverConfig {
public:
    // Keeps the address of the caller's flag instead of a copy, so the flag must stay alive for as
    // long as placement can be queried. The Spot is made at a fixed position whatever the creation
    // values say, which is enough for a test that only counts spawns.
    explicit Placement(const bool* allowed)
        : MadeBy([] { return std::make_unique<Spot>(Int3Position(2560, 2560, 0)); }), allowed_(allowed) {}
    // The cell and the other arguments are ignored, so the flag alone decides whether placement
    // succeeds.
    bool CanEnterCell(const SimulationWorld&, PackedCell, uint8_t, const SimEntity*, int32_t) const override {
        return *allowed_;
    }
    bool UsesSlots() const override { return false; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Placement>("ChanceSpawnTestPlacement").Base<MadeBy>().Interface<MoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const bool* allowed_;
};

TEST(ChanceSpawnComponent, ARollBelowTheChanceSpawns) {
    struct Case {
        int32_t Roll, Chance;
        bool Spawns;
    };
    // The comparison is strict: a roll of 49 passes a chance of 50 but 50 does not. A chance of 0
    // therefore fails even the lowest roll, 0, and a chance of 100 passes 99.
    const Case cases[] = {{49, 50, true}, {50, 50, false}, {0, 0, false}, {99, 100, true}};
    for (const Case& c : cases) EXPECT_EQ(ChanceSpawnComponent::RollSpawns(c.Roll, c.Chance), c.Spawns) << c.Roll;
}

TEST(ChanceSpawnComponent, SpawnsOnlyWhereTheSwitchesAndThePlacementAllow) {
    struct Case {
        const char* Name;
        bool Grounded, Allowed, Skip, OnMap;
        int32_t Spawned;
    };
    // Each refusing case turns off one thing and leaves the rest permissive, so a wrong count
    // points to its cause. The skipped case keeps Allowed false on purpose: it spawns only if the
    // placement test is really bypassed.
    const Case cases[] = {
        {"grounded, free", true, true, false, true, 1},   {"switches off", false, true, false, true, 0},
        {"placement fails", true, false, false, true, 0}, {"test skipped", true, false, true, true, 1},
        {"off the map", true, true, false, false, 0},
    };
    for (const Case& c : cases) {
        RulesWorld w;
        bool allowed = c.Allowed;
        auto config = std::make_shared<ChanceSpawnComponentConfig>();
        config->ChancePercent = 100;
        config->SpawnWhenGrounded = c.Grounded;
        config->SkipPlacementTest = c.Skip;
        config->EvaluateDefaultCondition();
        w.AddDescriptor("spawn", {std::make_shared<Placement>(&allowed)});
        w.Start();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ChanceSpawnComponent>(*config));
        SimEntity* hut =
            w.Unit(w.ally, c.OnMap ? Int3Position(2560, 2560, 0) : Int3Position(40960, 40960, 0), std::move(parts));
        hut->Get<ChanceSpawnComponent>().OnTrigger(*hut);
        w.World().Tick();
        int32_t spawned = 0;
        // The hut is in the same entity list, so spawns are told apart by descriptor name; each
        // must also have taken over the hut's owner.
        for (const auto& [id, e] : w.World().EntitiesById())
            if (e->DescriptorName() == "spawn") {
                ++spawned;
                EXPECT_EQ(e->Owner(), w.ally) << c.Name;
            }
        EXPECT_EQ(spawned, c.Spawned) << c.Name;
    }
}

// The spawned kind: stands at the centre its creation values give.
class PlacedAtInit final : public ComponentConfig, public MoverConfig {
public:
    // Falls back to the origin when no centre was supplied, so a spawner that forgets to pass one
    // shows up as a wrong position in the test below.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        const CenterPositionInit* at = context.Inits().GetOrDefault<CenterPositionInit>();
        return std::make_unique<Spot>(at != nullptr ? at->Value() : Int3Position(0, 0, 0));
    }
    bool CanEnterCell(const SimulationWorld&, PackedCell, uint8_t, const SimEntity*, int32_t) const override {
        return true;
    }
    bool UsesSlots() const override { return false; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PlacedAtInit>("ChanceSpawnTestPlacedAtInit")
                                          .Base<ComponentConfig>()
                                          .Interface<MoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(ChanceSpawnComponent, AGroundedSpawnStartsAtTheEntitysCentre) {
    RulesWorld w;
    auto config = std::make_shared<ChanceSpawnComponentConfig>();
    config->ChancePercent = 100;
    config->SpawnWhenGrounded = true;
    config->EvaluateDefaultCondition();
    w.AddDescriptor("spawn", {std::make_shared<PlacedAtInit>()});
    w.Start();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<ChanceSpawnComponent>(*config));
    // Deliberately not a cell centre: the point lies in cell (2, 2), whose centre is (2560, 2560),
    // so a spawn snapped to the centre would fail the comparison.
    const Int3Position at(2600, 2700, 0);
    SimEntity* hut = w.Unit(w.ally, at, std::move(parts));
    std::shared_ptr<SimEntity> spawned;
    // Calling Spawn directly lets the test keep the entity it returns. The task captures locals by
    // reference, which works because the Tick below runs it while they are still in scope.
    hut->World().AddFrameEndTask([&](SimulationWorld&) {
        spawned = hut->Get<ChanceSpawnComponent>().Spawn({hut->shared_from_this(), at, false});
    });
    w.World().Tick();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->CenterPosition(), at);
    EXPECT_EQ(spawned->Location(), hut->Location());
}

} // namespace ChanceSpawnComponentTests
} // namespace Veltor::Common
