/*
 * Checks an ability that sends carriers to drop crates on a cell, from the rules it loads with to
 * the end of a run. DropScene sets up the config, starts the world and adds a caster; Send then
 * returns the carriers and crates of one flight. These enter play only at a later tick, so tests
 * tick before looking for them in the world. Arrivals and departures are raised by hand as range
 * events, which lets the notices be tested without flying the route. The last test needs no world
 * and only loads small rule tables.
 */
#include "Veltor.Mods.Common/Abilities/CargoDropAbility.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Abilities/FlyoverFormation.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

#include "FlyoverWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace CargoDropAbilityTests {

using Testing::FlyoverWorld;

const PackedCell TargetCell(7, 8);

struct DropScene {
    // The config is filled in before Start, and the caster is added after it. The marker is
    // switched on in each scene because its presence shows whether a run is still awaiting its
    // first arrival.
    DropScene(int32_t carriers, int32_t crates, bool withSpotter = false) {
        f.drop->UnitCount = carriers;
        f.drop->CargoTypes.assign(static_cast<std::size_t>(crates), "crate");
        if (withSpotter) f.drop->SpotterType = "spotter";
        f.drop->ShowMarker = true;
        f.Start();
        caster = &f.Caster("drop-caster");
    }
    Int3Position Target() { return f.World().Map()->CellCentre(TargetCell); }
    // A fixed heading by default keeps the formation predictable, so a test can compute the same
    // plan and compare.
    CargoDropAbility::Flight Send(std::optional<TurnAngle> heading = TurnAngle::Zero) {
        return f.DropOf(*caster).SendCarriers(*caster, Target(), heading);
    }
    static EventSourceComponent& DropOff(SimEntity& c) { return c.Get<EventSourceComponent>(); }
    // Raises the carrier's own range event, as if it had reached its drop cell; the carrier does
    // not move.
    static void Arrive(SimEntity& c) { DropOff(c).EnteredRange().Raise(c); }
    static void Leave(SimEntity& c) { DropOff(c).LeftRange().Raise(c); }
    // Takes the notices away as it reads them, so each call gives only those since the last one.
    std::vector<std::string> Notices() { return f.t.TakeNotices(); }

    FlyoverWorld f;
    SimEntity* caster = nullptr;
};

TEST(CargoDropAbilityTest, TheCargoIsSharedOutInOrderAndEachCarrierIsAimedAtItsDropCell) {
    struct Case {
        int32_t carriers;
        int32_t crates;
        std::vector<int32_t> shares;
    };
    // The share is crates divided by carriers, rounded up, until the crates run out. 5 over 2
    // gives 3 and 2; 4 over 3 gives 2, 2 and 0, not 2, 1 and 1.
    const std::vector<Case> cases = {{2, 5, {3, 2}}, {2, 0, {0, 0}}, {3, 4, {2, 2, 0}}, {1, 2, {2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} carriers, {} crates", c.carriers, c.crates));
        for (bool dropCellFlag : {false, true}) {
            DropScene s(c.carriers, c.crates);
            // Changed after Start and still expected to count below, so the ability must read it
            // when it sends the carriers.
            s.f.drop->DropCellFlag = dropCellFlag;
            const CargoDropAbility::Flight flight = s.Send();
            ASSERT_EQ(flight.Carriers.size(), static_cast<std::size_t>(c.carriers));
            ASSERT_EQ(flight.Cargo.size(), static_cast<std::size_t>(c.crates));
            // Sending only creates the carriers and crates; the carriers join the world in the
            // tick below.
            for (const auto& e : flight.Carriers) EXPECT_FALSE(e->InWorld());
            for (const auto& e : flight.Cargo) {
                EXPECT_FALSE(e->InWorld());
                EXPECT_EQ(e->Owner(), s.f.t.w.viewer);
            }
            s.f.Tick();

            // Built from the same target, heading and offset as the flight, so the drop cells are
            // compared with the formation's own arithmetic instead of fixed coordinates.
            const FlyoverFormation plan =
                FlyoverFormation::Plan(*s.f.World().Map(), s.Target(), TurnAngle::Zero, FlyoverWorld::BomberHeight,
                                       5120, s.f.drop->FormationOffset);
            const std::vector<int32_t> slots = FlyoverFormation::Slots(c.carriers);
            // Runs on across the carriers and is not reset for each. With 5 crates, carrier 0 must
            // hold crates 0 to 2 and carrier 1 crates 3 and 4.
            std::size_t next = 0;
            for (std::size_t j = 0; j < flight.Carriers.size(); ++j) {
                SimEntity& carrier = *flight.Carriers[j];
                ASSERT_TRUE(carrier.InWorld());
                const CargoHold& hold = carrier.Get<CargoHold>();
                ASSERT_EQ(hold.PassengerCount(), c.shares[j]) << j;
                for (int32_t k = 0; k < c.shares[j]; ++k, ++next)
                    EXPECT_EQ(hold.Contents()[static_cast<std::size_t>(k)], flight.Cargo[next])
                        << "carrier " << j << " takes crate " << next;
                const EventSourceComponent& dropOff = DropScene::DropOff(carrier);
                // Each carrier aims at its own slot's cell, the target moved by that slot's
                // offset, and not at the shared target.
                EXPECT_EQ(dropOff.Target().Cell(),
                          s.f.World().Map()->CellOfPosition(plan.RaisedTarget + plan.AimOffset(slots[j])));
                // The two settings are opposites: without DropCellFlag a full cell is skipped.
                EXPECT_EQ(dropOff.SkipWhenCellFull(), !dropCellFlag);
                // Two moves and then disposal: a carrier that finishes its route removes itself.
                EXPECT_EQ(FlyoverWorld::Chain(carrier),
                          (std::vector<std::string>{"MoveWithinRangeAction", "MoveWithinRangeAction",
                                                    "DisposeEntityAction"}));
            }
            for (const auto& crate : flight.Cargo) EXPECT_FALSE(crate->Destroyed());
        }
    }
}

TEST(CargoDropAbilityTest, TheOwnerHearsOfAnArrivalWhenNoOtherCarrierIsAtItsCell) {
    // No crates are needed, since the notices depend on arrivals alone.
    DropScene s(2, 0, true);
    const CargoDropAbility::Flight flight = s.Send();
    s.f.Tick();
    SimEntity& a = *flight.Carriers[0];
    SimEntity& b = *flight.Carriers[1];
    const std::vector<std::string> told = {"Multi0 hears drop-arrived", "Multi0 reads Supplies are here."};

    DropScene::Arrive(a);
    EXPECT_EQ(s.Notices(), told) << "the first arrival";
    // Carrier a has not left yet, so this second arrival must stay silent.
    DropScene::Arrive(b);
    EXPECT_TRUE(s.Notices().empty()) << "another is at its cell";
    DropScene::Leave(a);
    DropScene::Leave(b);
    DropScene::Arrive(b);
    // The notice is not limited to once per run: it comes again when a carrier arrives after all
    // have left. The spotter, in contrast, is made a single time.
    EXPECT_EQ(s.Notices(), told) << "after all had left";
    s.f.Tick();
    EXPECT_EQ(s.f.InWorld("spotter").size(), 1u) << "made once";
    // The marker is gone although both carriers are still in the world, so an arrival is enough to
    // remove it.
    EXPECT_TRUE(s.f.Markers().empty());
}

TEST(CargoDropAbilityTest, TheLastCarrierLeavingTheWorldEndsTheRun) {
    DropScene s(2, 1, true);
    // Taken before Send, because the world may have listeners of its own. The run adds exactly
    // one, however many carriers it has, and must take it away again.
    const std::size_t listeners = s.f.World().EntityRemoved().Count();
    const CargoDropAbility::Flight flight = s.Send();
    s.f.Tick();
    ASSERT_EQ(s.f.Markers().size(), 1u);
    EXPECT_EQ(s.f.World().EntityRemoved().Count(), listeners + 1);

    // Neither carrier has arrived, so only their removal can end the run and clear the marker.
    s.f.World().RemoveEntity(*flight.Carriers[0]);
    s.f.Tick();
    EXPECT_EQ(s.f.Markers().size(), 1u) << "one carrier is still on its way";
    s.f.World().RemoveEntity(*flight.Carriers[1]);
    s.f.Tick();
    EXPECT_TRUE(s.f.Markers().empty());
    EXPECT_EQ(s.f.World().EntityRemoved().Count(), listeners) << "the run stopped listening";
}

TEST(CargoDropAbilityTest, AHeadingFromTheDirectionInputSkipsTheDraw) {
    for (bool chosen : {true, false}) {
        DropScene s(1, 0);
        s.f.drop->ChooseHeading = true;
        // Read after the scene is set up, so draws made during setup do not count.
        const int32_t drawn = s.f.World().SharedRandom().TotalCount();
        // Goes through CarryOut because the heading travels in the command's extra data: 128 is
        // used as a facing, while ~0u leaves the heading to the shared random generator.
        s.f.DropOf(*s.caster).CarryOut(*s.caster, s.f.Command(s.f.drop->CommandName, TargetCell, chosen ? 128 : ~0u),
                                       *s.f.t.manager);
        s.f.Tick();
        // CarryOut is not asked for a flight here, so the carrier is looked up by its type name.
        const std::vector<SimEntity*> carriers = s.f.InWorld("cargo-plane");
        ASSERT_EQ(carriers.size(), 1u);
        if (chosen) {
            EXPECT_EQ(carriers[0]->Get<AirMover>().Facing(), TurnAngle::FromFacing(128));
            EXPECT_EQ(s.f.World().SharedRandom().TotalCount(), drawn);
        } else {
            EXPECT_GT(s.f.World().SharedRandom().TotalCount(), drawn);
        }
    }
}

TEST(CargoDropAbilityTest, TheRulesMustNameADroppingFlyingCarrierKnownCargoAndCountsOfAtLeastOne) {
    struct Case {
        const char* what;
        std::string carrier;
        std::vector<std::string> cargo;
        int32_t units;
        const char* error; // none: loads
    };
    // Each bad case breaks one rule. The truck has a hold but no air mover, and the glider has an
    // air mover but no hold. "piano" follows a valid "crate", so checking only the first entry
    // would miss it.
    const std::vector<Case> cases = {
        {"fine, names lower-cased", "Plane", {"Crate", "crate"}, 2, nullptr},
        {"unknown carrier", "balloon", {}, 1, "'balloon' as its CarrierType, which is no entity type"},
        {"carrier that cannot fly", "truck", {}, 1, "cannot fly"},
        {"carrier that drops nothing", "glider", {}, 1, "drops nothing"},
        {"unknown cargo", "plane", {"crate", "piano"}, 1, "'piano' as its CargoTypes entry"},
        {"no carriers", "plane", {}, 0, "UnitCount 0"},
    };
    for (const Case& c : cases) {
        // A new config for each case, because loading rewrites its names.
        auto config = std::make_shared<CargoDropAbilityConfig>();
        config->CarrierType = c.carrier;
        config->CargoTypes = c.cargo;
        config->UnitCount = c.units;
        auto table = std::make_shared<RuleSet::DescriptorTable>();
        auto hold = std::make_shared<CargoHoldConfig>();
        table->Add("plane", EntityDescriptor::FromConfigs("plane", {std::make_shared<AirMoverConfig>(), hold,
                                                                    std::make_shared<EventSourceComponentConfig>()}));
        table->Add("glider", EntityDescriptor::FromConfigs("glider", {std::make_shared<AirMoverConfig>()}));
        table->Add("truck",
                   EntityDescriptor::FromConfigs("truck", {hold, std::make_shared<EventSourceComponentConfig>()}));
        table->Add("crate", EntityDescriptor::FromConfigs("crate", {}));
        table->Add("airfield", EntityDescriptor::FromConfigs("airfield", {config}));
        const std::optional<std::string> error = Testing::RulesError(table);
        if (c.error == nullptr) {
            EXPECT_EQ(error, std::nullopt) << c.what;
            // Read from the same config object that the table holds: loading turned "Plane" into
            // "plane" in place.
            EXPECT_EQ(config->CarrierType, "plane") << c.what;
            EXPECT_EQ(config->CargoTypes, (std::vector<std::string>{"crate", "crate"})) << c.what;
        } else {
            ASSERT_TRUE(error.has_value()) << c.what;
            EXPECT_NE(error->find(c.error), std::string::npos) << *error;
            // The message must also name the entity that carries the faulty config, so that a
            // rules writer can find it.
            EXPECT_NE(error->find("airfield"), std::string::npos) << *error;
        }
    }
}

} // namespace CargoDropAbilityTests
} // namespace Veltor::Common
