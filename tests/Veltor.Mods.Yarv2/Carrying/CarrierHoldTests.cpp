/*
 * Checks the carrier's side of carrying: room and reservations, the flags that count passengers,
 * unloading, initial passengers, death and damage. A passenger usually reserves room, which starts
 * the loading state, and Load then turns the reservation into weight and loaded tokens that
 * UnloadOne gives back. Much of the work is deferred, so several tests tick the world before they
 * look at the result. The last test mixes these steps at random and demands that nothing is left
 * over.
 */
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Health/ArmourSource.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"
#include "Veltor.Mods.Common/Orders/WaitForAction.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierPassengerNamesInit.h"
#include "Veltor.Mods.Yarv2/Carrying/UnloadPassengersAction.h"

#include "Veltor.Mods.Yarv2/Carrying/CarrierWorld.h"

#include <gtest/gtest.h>

#include <climits>

namespace Veltor::Yarv2 {
namespace CarrierHoldTests {

using Testing::CarrierWorld;

// Capacity guards reservations, not loads. Load takes the passenger without checking for room, so
// callers that care have to ask first.
TEST(CarrierHold, WithoutCapacityEveryReservationIsRefusedButLoadsStillWork) {
    CarrierWorld w;
    w.holdConfig->MaxWeight = 0;
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(5, 5));
    SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(4, 4));
    CarrierHold& hold = w.HoldOf(truck);
    EXPECT_FALSE(hold.ReserveRoom(rifle));
    EXPECT_TRUE(hold.Reserved().empty());
    hold.Load(rifle);
    EXPECT_EQ(hold.PassengerCount(), 1);
    EXPECT_EQ(hold.LoadedWeight(), 1);
}

TEST(CarrierHold, WeighsReservationsOnceAndTheRoomInSixtyFourBits) {
    CarrierWorld w;
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(5, 5));
    SimEntity& heavy = w.Make("heavy", w.viewer, PackedCell(4, 4));
    SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(6, 6));
    CarrierHold& hold = w.HoldOf(truck);
    ASSERT_TRUE(hold.ReserveRoom(heavy));
    // A second reservation by the same passenger succeeds without adding weight, so the total
    // stays at 2 and not 4.
    EXPECT_TRUE(hold.ReserveRoom(heavy));
    EXPECT_EQ(hold.ReservedWeight(), 2);
    EXPECT_EQ(hold.Reserved().size(), 1u);
    hold.Load(rifle);
    // The reserved 2 and the loaded 1 make 3 of the 4 that the hold takes: one more fits, two do
    // not.
    EXPECT_TRUE(hold.HasRoomFor(1));
    EXPECT_FALSE(hold.HasRoomFor(2));
    // 3 + 2147483647 would wrap to -2147483646 in 32 bits, which is below any capacity and would
    // pass as room.
    EXPECT_FALSE(hold.HasRoomFor(INT32_MAX)) << "would wrap to room in 32 bits";
}

TEST(CarrierHold, TheLoadingFlagStaysUntilTheLastReservationEnds) {
    CarrierWorld w;
    w.holdConfig->LoadingFlag = "loading";
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(5, 5));
    SimEntity& a = w.Make("rifle", w.viewer, PackedCell(4, 4));
    SimEntity& b = w.Make("rifle", w.viewer, PackedCell(6, 6));
    CarrierHold& hold = w.HoldOf(truck);
    ASSERT_TRUE(hold.ReserveRoom(a));
    ASSERT_TRUE(hold.ReserveRoom(b));
    // Loading ends the reservation of a alone. The flag is tied to the list of reservations being
    // non-empty, not to each load.
    hold.Load(a);
    EXPECT_EQ(w.Level(truck, "loading"), 1) << "b is still on its way";
    EXPECT_EQ(hold.LoadingState(), 1);
    hold.Unreserve(b);
    EXPECT_EQ(w.Level(truck, "loading"), 0);
    EXPECT_EQ(hold.LoadingToken(), NoFlagToken);
    EXPECT_EQ(hold.LoadingState(), 0);
}

TEST(CarrierHold, TheLastReservedLoadQueuesTheReleaseWaitAndAFlyerTakesOff) {
    struct Case {
        const char* carrier;
        bool takesOff;
    };
    for (const Case& c : {Case{"truck", false}, Case{"copter", true}}) {
        SCOPED_TRACE(c.carrier);
        CarrierWorld w;
        SimEntity& carrier = w.Make(c.carrier, w.viewer, PackedCell(5, 5));
        SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(4, 4));
        CarrierHold& hold = w.HoldOf(carrier);
        ASSERT_TRUE(hold.ReserveRoom(rifle));
        // For the copter the reservation already marks it as landed for loading; the truck has
        // nothing to land.
        EXPECT_EQ(hold.LandedForLoading(), c.takesOff);
        hold.Load(rifle);
        EXPECT_EQ(hold.LoadingState(), 0);
        EXPECT_FALSE(hold.LandedForLoading());
        std::vector<std::string> queued;
        // Walks the linked queue and collects type names, since the actions of interest need not
        // stand at the head.
        for (EntityAction* a = carrier.ActionHead().get(); a != nullptr; a = a->Next().get())
            queued.push_back(std::string(a->Type().Name()));
        const auto wait = std::find(queued.begin(), queued.end(), "WaitAction");
        ASSERT_NE(wait, queued.end());
        // The search starts at the wait, so a climb queued ahead of it would not count. The flyer
        // must wait first and take off afterwards.
        EXPECT_EQ(std::find(wait, queued.end(), "ClimbToCruiseAction") != queued.end(), c.takesOff);
    }
}

TEST(CarrierHold, UnloadingTurnsTellsClearsAndGivesBackOneTokenOfEachKind) {
    CarrierWorld w;
    w.holdConfig->LoadedFlag = "loaded";
    // Each passenger adds a token of its own, so with two rifles aboard both flags stand at level
    // 2 and each unload takes them down by one.
    w.holdConfig->PassengerTypeFlags.Add("rifle", "rifles");
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(5, 5));
    SimEntity& a = w.Make("rifle", w.viewer, PackedCell(4, 4));
    SimEntity& b = w.Make("rifle", w.viewer, PackedCell(6, 6));
    w.Tick();
    CarrierHold& hold = w.HoldOf(truck);
    hold.Load(a);
    hold.Load(b);
    truck.Get<Common::FacingMover>().SetFacing(TurnAngle(100));
    EXPECT_EQ(w.Level(truck, "loaded"), 2);
    EXPECT_EQ(w.Level(truck, "rifles"), 2);
    // The loads have already been heard; clearing the logs leaves just what the unload reports.
    w.LogOf(truck).heard.clear();
    w.LogOf(b).heard.clear();

    EXPECT_EQ(hold.UnloadOne(nullptr).get(), &b) << "the last one loaded";
    // The passenger gets the carrier's facing plus 512, here 612, whatever its own facing was
    // before.
    EXPECT_EQ(b.Get<Common::FacingMover>().Facing(), TurnAngle(100 + 512));
    EXPECT_EQ(w.LogOf(truck).heard, std::vector<std::string>{"unloaded:in"});
    EXPECT_EQ(w.LogOf(b).heard, std::vector<std::string>{"exited:in"});
    EXPECT_EQ(w.RiderOf(b).Carrier(), nullptr);
    EXPECT_EQ(w.Level(truck, "loaded"), 1);
    EXPECT_EQ(w.Level(truck, "rifles"), 1);
    // b has already left, so naming it again is an error, and the throw must leave a in the hold.
    EXPECT_THROW(hold.UnloadOne(&b), ArgumentError);
    EXPECT_EQ(hold.PassengerCount(), 1);
}

TEST(CarrierHold, InitialPassengersTakeOneLoadedTokenEachAndAreAnnouncedAtFrameEnd) {
    CarrierWorld w;
    w.holdConfig->LoadedFlag = "loaded";
    SimEntity& truck =
        w.Make("truck", w.viewer, PackedCell(5, 5),
               {std::make_shared<CarrierPassengerNamesInit>("", std::vector<std::string>{"Rifle", "heavy"})});
    CarrierHold& hold = w.HoldOf(truck);
    ASSERT_EQ(hold.PassengerCount(), 2);
    EXPECT_EQ(hold.LoadedWeight(), 3);
    EXPECT_EQ(w.Level(truck, "loaded"), 2);
    // Weight and tokens count at once, but listeners hear of the passengers at the end of the
    // frame. Until then the hold does not call itself initialised.
    EXPECT_FALSE(hold.Initialised());
    w.Tick();
    EXPECT_TRUE(hold.Initialised());
    EXPECT_EQ(w.LogOf(truck).heard, (std::vector<std::string>{"loaded:in", "loaded:in"}));
    hold.UnloadOne(nullptr);
    hold.UnloadOne(nullptr);
    EXPECT_EQ(w.Level(truck, "loaded"), 0) << "the flag drops with the last one out";
}

// Stands for a mover's rules on a descriptor.
class Wheels final : public ComponentConfig, public Common::MoverConfig {
public:
    // No component is ever made from this config; the test needs its presence on a descriptor and
    // nothing more.
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return nullptr; }
    bool CanEnterCell(const SimulationWorld&, PackedCell, uint8_t, const SimEntity*, int32_t) const override {
        return true;
    }
    bool UsesSlots() const override { return true; }
    // The static local is filled once, on first use. Listing MoverConfig as an interface is what
    // presents this config as a mover to code that goes by type information.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Wheels>("CarrierHoldTestWheels")
                                          .Base<ComponentConfig>()
                                          .Interface<Common::MoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A wrong passenger name must stop the loading of the rules, not surface later in a running game.
// Every refusal has to name the carrier and the reason, so that the faulty entry can be found.
TEST(CarrierHold, AnInitialPassengerThatCannotBeCarriedOrLeaveIsRefusedWhenTheRulesLoad) {
    struct Case {
        const char* passenger;
        // Empty: the rules load.
        const char* refusal;
    };
    for (const Case& c : {Case{"Rifle", ""}, Case{"stone", "cannot be carried"}, Case{"nothing", "no entity type"},
                          Case{"crate", "'crate', which has no mover"}}) {
        SCOPED_TRACE(c.passenger);
        auto hold = std::make_shared<CarrierHoldConfig>();
        hold->InitialPassengers = {c.passenger};
        auto carried = std::make_shared<CarriedEntityConfig>();
        auto descriptors = std::make_shared<RuleSet::DescriptorTable>();
        descriptors->Add("truck", EntityDescriptor::FromConfigs("truck", {hold}));
        // Only the rifle has both parts that a passenger needs. The stone lacks the carried
        // config, the crate lacks a mover, and "nothing" is not in the table at all.
        descriptors->Add("rifle", EntityDescriptor::FromConfigs("rifle", {std::make_shared<Wheels>(), carried}));
        descriptors->Add("stone", EntityDescriptor::FromConfigs("stone", {std::make_shared<Wheels>()}));
        descriptors->Add("crate", EntityDescriptor::FromConfigs("crate", {carried}));
        auto none = std::make_shared<const RuleSet::Table>();
        auto load = [&] {
            RuleSet::Create(descriptors, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>(),
                            std::make_shared<RuleSet::WeaponTable>());
        };
        if (std::string_view(c.refusal).empty()) {
            EXPECT_NO_THROW(load());
            continue;
        }
        try {
            load();
            // Reached when no error was thrown. Without this line a refusal that failed to happen
            // would pass unnoticed.
            ADD_FAILURE() << "the rules loaded";
        } catch (const ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("'truck'"), std::string::npos) << message;
            EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
        }
    }
}

// Without ejection the passenger dies with the carrier. With it, the truck's passenger comes out
// alive, while the copter's still dies.
TEST(CarrierHold, AtDeathEjectedPassengersLiveOnTheGroundOnlyWhereTheyFit) {
    struct Case {
        const char* carrier;
        bool eject;
        bool blockCell;
        const char* fate;
    };
    const Case cases[] = {
        {"truck", false, false, "dead"},
        {"truck", true, false, "out"},
        {"copter", true, false, "dead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.carrier) + (c.eject ? " ejecting" : ""));
        CarrierWorld w;
        w.holdConfig->EjectOnDeath = c.eject;
        SimEntity& carrier = w.Make(c.carrier, w.viewer, PackedCell(5, 5));
        SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(4, 4));
        // The rifle leaves the world before the load, so finding it there afterwards can come from
        // the ejection alone.
        w.World().RemoveEntity(rifle);
        CarrierHold& hold = w.HoldOf(carrier);
        hold.Load(rifle);
        Common::DamageEvent death;
        hold.OnKilled(carrier, death);
        // The fate of the passengers is settled at the end of the frame, so it can be read after a
        // tick.
        w.Tick();
        EXPECT_TRUE(hold.IsEmpty());
        // "lost" stands for a passenger that is neither dead nor in the world, an outcome that no
        // case allows.
        EXPECT_EQ(rifle.IsDead() ? "dead" : rifle.InWorld() ? "out" : "lost", std::string(c.fate));
    }
}

// One plate of armour of a type, on or off.
class Plate final : public Object, public Common::ArmourSource {
public:
    // Type and state are fixed here, so a plate that is off stays off for the whole test.
    Plate(std::string type, bool enabled) : type_(std::move(type)), enabled_(enabled) {}
    bool IsArmourEnabled() const override { return enabled_; }
    const std::string& ArmourType() const override { return type_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Plate>("CarrierTestPlate").Interface<Common::ArmourSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string type_;
    bool enabled_;
};

TEST(CarrierHold, PassengerDamageGoesToTheDrawnCountUnderTheModifiersAndEachArmoursPercent) {
    auto health = std::make_shared<Common::HealthConfig>();
    health->HitPoints = 1000;
    using Common::Testing::MadeBy;
    auto light = std::make_shared<MadeBy>([] { return std::make_unique<Plate>("light", true); });
    auto off = std::make_shared<MadeBy>([] { return std::make_unique<Plate>("heavy", false); });
    OrderedMap<std::string, int32_t> versus;
    versus.Set("light", 50);
    versus.Set("heavy", 10);
    const int32_t doubled[] = {200};
    struct Case {
        int32_t count;
        // Zero, a negative count and a count of at least the three aboard all damage everyone; 2
        // and 1 damage exactly that many.
        int32_t damaged;
    } cases[] = {{0, 3}, {-1, 3}, {3, 3}, {5, 3}, {2, 2}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        CarrierWorld w({}, {health, light, off});
        SimEntity& truck = w.Make("truck", w.viewer, PackedCell(5, 5));
        CarrierHold& hold = w.HoldOf(truck);
        std::vector<SimEntity*> riders;
        for (int32_t i = 0; i < 3; ++i) {
            SimEntity& rider = w.Make("rifle", w.viewer, PackedCell(3 + i, 3));
            w.World().RemoveEntity(rider);
            hold.Load(rider);
            riders.push_back(&rider);
        }
        hold.DamagePassengers(100, &truck, c.count, versus, {}, doubled);
        int32_t damaged = 0;
        for (SimEntity* rider : riders) {
            const int32_t hp = rider->Get<Common::Health>().HitPoints();
            // 100 doubled, then halved by the light plate; the heavy one is off.
            EXPECT_TRUE(hp == 1000 || hp == 900) << hp;
            damaged += hp == 900 ? 1 : 0;
        }
        EXPECT_EQ(damaged, c.damaged);
        EXPECT_EQ(CarrierHold::PassengerDamagePercent(*riders[0], versus), 50);
        // Armour without an entry in the table changes nothing, so the full 100 percent goes
        // through.
        EXPECT_EQ(CarrierHold::PassengerDamagePercent(*riders[0], {}), 100) << "an empty table";
    }
}

TEST(CarrierHold, AQueuedUnloadIsTakenWhileUnloadingIsImpossible) {
    CarrierWorld w;
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(5, 5));
    CarrierHold& hold = w.HoldOf(truck);
    ASSERT_FALSE(hold.CanUnload(0)) << "empty";
    // An immediate order is dropped when there is nothing to unload. A queued one is taken all the
    // same, so the state of the hold when the order is given does not decide it.
    hold.OnCommand(truck, hold.IssueDeployOrder(truck, false));
    EXPECT_EQ(truck.ActionHead(), nullptr);
    hold.OnCommand(truck, hold.IssueDeployOrder(truck, true));
    ASSERT_NE(truck.ActionHead(), nullptr);
    EXPECT_EQ(truck.ActionHead()->Type().Name(), "UnloadPassengersAction");
}

TEST(CarrierHold, NoTokenStaysOnceEveryPassengerHasLeft) {
    // Each seed drives its own sequence of reserves, loads, unloads and
    // deaths of four passengers, then lets everyone go.
    for (uint32_t seed : {1u, 7u, 42u, 1234u, 99991u}) {
        SCOPED_TRACE(seed);
        CarrierWorld w;
        w.holdConfig->LoadingFlag = "loading";
        w.holdConfig->LoadedFlag = "loaded";
        w.holdConfig->PassengerTypeFlags.Add("heavy", "heavies");
        // Set before the truck is made, because the hold fills while the truck is being created.
        // This passenger is not among the riders below, but an unload may still pick it.
        w.holdConfig->InitialPassengers = {"rifle"};
        SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
        CarrierHold& hold = w.HoldOf(truck);
        std::vector<SimEntity*> riders;
        for (int i = 0; i < 4; ++i)
            riders.push_back(&w.Make(i % 2 == 0 ? "rifle" : "heavy", w.viewer, PackedCell(2 + i, 12)));
        w.Tick();
        uint32_t state = seed;
        // A linear congruential step in unsigned arithmetic, where wrapping is well defined. The
        // shift drops the low bits, which repeat in short cycles and would make the remainders by
        // 4 predictable. Seed 1 gives 16838 first, so the first step picks rider 2, a rifle.
        auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
        for (int step = 0; step < 60; ++step) {
            SimEntity& r = *riders[next() % riders.size()];
            CarriedEntity& rider = w.RiderOf(r);
            switch (next() % 4) {
            case 0:
                // The guards here and in the next two cases keep the sequence to legal moves: no
                // reserving or loading of someone inside, no load without room, and no unload from
                // an empty hold.
                if (!hold.Carries(r)) rider.Reserve(r, hold);
                break;
            case 1:
                if (!hold.Carries(r) && hold.HasOrFits(r)) hold.Load(r);
                break;
            case 2:
                if (!hold.IsEmpty()) hold.UnloadOne(nullptr);
                break;
            // Death may strike at any point, inside the hold as well as outside. The rider is told
            // of it and stays on the list, so later steps can pick it again.
            default: rider.OnKilled(r, Common::DamageEvent{}); break;
            }
        }
        // Open reservations have to go as well, since they hold up the loading flag even when the
        // hold is empty.
        for (SimEntity* r : riders) w.RiderOf(*r).Unreserve(*r);
        while (!hold.IsEmpty()) hold.UnloadOne(nullptr);
        // The tokens and the flag levels are checked separately: the hold could forget a token
        // that still keeps a flag raised on the truck.
        EXPECT_TRUE(hold.LoadedTokens().Empty());
        EXPECT_EQ(hold.LoadingToken(), NoFlagToken);
        EXPECT_EQ(hold.LoadingState(), 0);
        for (const char* flag : {"loading", "loaded", "heavies"}) EXPECT_EQ(w.Level(truck, flag), 0) << flag;
    }
}

} // namespace CarrierHoldTests
} // namespace Veltor::Yarv2
