/*
 * Follows a passenger from the enter order into a carrier's hold, and through cases where it must
 * stay out. Board sends a command through CarriedEntity; the tests then tick the world and compare
 * the action's stage, the hold's reservations and load, and the passenger's own record, which have
 * to agree. The frame-end load is called directly, so that one of the two entities can be gone
 * just before it.
 */
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Yarv2/Carrying/BoardCarrierAction.h"

#include "Veltor.Mods.Yarv2/Carrying/CarrierWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Yarv2 {
namespace BoardCarrierActionTests {

using Testing::CarrierWorld;

// Returns the head of the rider's queue, or null when the order was ignored or another kind of
// action stands there. The shared pointer keeps the action readable after the rider has finished
// with it.
std::shared_ptr<BoardCarrierAction> Board(SimEntity& rider, SimEntity& carrier) {
    const CommandRecord command =
        CommandRecord::CreateWithTarget(std::string(CarriedEntity::EnterCommand), rider.shared_from_this(),
                                        CommandTarget::Entity(carrier.shared_from_this()), false);
    rider.Get<CarriedEntity>().OnCommand(rider, command);
    return std::dynamic_pointer_cast<BoardCarrierAction>(rider.ActionHead());
}

TEST(BoardCarrierAction, ShowsOneGreenTargetLineOnlyWithAColour) {
    CarrierWorld w;
    SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(4, 4));
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
    const CommandTarget target = CommandTarget::Entity(truck.shared_from_this());
    // Without a colour the action must yield no node at all, so the nodes are counted before any
    // colour is looked at.
    BoardCarrierAction plain(rifle, target, std::nullopt);
    int lines = 0;
    for ([[maybe_unused]] const Common::TargetLineNode& line : plain.TargetLineNodes(rifle)) ++lines;
    EXPECT_EQ(lines, 0);
    std::shared_ptr<BoardCarrierAction> ordered = Board(rifle, truck);
    ASSERT_NE(ordered, nullptr);
    std::vector<uint32_t> colours;
    for (const Common::TargetLineNode& line : ordered->TargetLineNodes(rifle)) colours.push_back(line.Colour.ToArgb());
    EXPECT_EQ(colours, std::vector<uint32_t>{0xFF008000u});
}

TEST(BoardCarrierAction, APassengerNextToAGroundCarrierGetsIn) {
    CarrierWorld w;
    w.holdConfig->LoadingFlag = "loading";
    SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(5, 6));
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
    w.Tick();
    ASSERT_NE(Board(rifle, truck), nullptr);
    // Boarding takes a number of ticks. The bound makes a passenger that never gets in fail the
    // checks below instead of hanging the test.
    for (int i = 0; i < 100 && rifle.InWorld(); ++i) w.Tick();
    EXPECT_FALSE(rifle.InWorld());
    EXPECT_TRUE(w.HoldOf(truck).Carries(rifle));
    // The load uses up the reservation, and the loading flag falls with the last one.
    EXPECT_TRUE(w.HoldOf(truck).Reserved().empty());
    EXPECT_EQ(w.Level(truck, "loading"), 0);
    EXPECT_EQ(w.RiderOf(rifle).Carrier().get(), &truck);
}

TEST(BoardCarrierAction, NextToAFlyingCarrierNotYetDownItWaitsWithItsReservation) {
    CarrierWorld w;
    SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(5, 6));
    SimEntity& copter = w.Make("copter", w.viewer, PackedCell(6, 6));
    std::shared_ptr<BoardCarrierAction> action = Board(rifle, copter);
    ASSERT_NE(action, nullptr);
    w.Tick();
    // One tick on, the passenger is adjacent but still in Approach. It has to keep its
    // reservation, since the carrier is coming down for that load.
    EXPECT_EQ(action->CurrentStage(), BoardCarrierAction::Approach);
    EXPECT_TRUE(w.HoldOf(copter).HasReservation(rifle));
    EXPECT_TRUE(w.HoldOf(copter).LandedForLoading());
}

TEST(BoardCarrierAction, ACarrierFilledMeanwhileIsNotBoardedAndTheRoomGoesBack) {
    CarrierWorld w;
    SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(5, 6));
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
    SimEntity& heavy = w.Make("heavy", w.viewer, PackedCell(9, 9));
    SimEntity& other = w.Make("heavy", w.viewer, PackedCell(10, 10));
    w.Tick();
    std::shared_ptr<BoardCarrierAction> action = Board(rifle, truck);
    ASSERT_NE(action, nullptr);
    for (int i = 0; i < 20 && action->CurrentStage() != BoardCarrierAction::Entering; ++i) w.Tick();
    ASSERT_EQ(action->CurrentStage(), BoardCarrierAction::Entering);
    // The reservation lapses and two others fill the hold.
    CarrierHold& hold = w.HoldOf(truck);
    // This clears the hold's side alone, and Load does not ask for room. Two heavies of weight 2
    // use up the 4 that the hold takes, so the rifle's 1 no longer fits when it tries to enter.
    hold.Unreserve(rifle);
    hold.Load(heavy);
    hold.Load(other);
    for (int i = 0; i < 200 && action->State() != EntityActionState::Done; ++i) w.Tick();
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_TRUE(rifle.InWorld());
    EXPECT_FALSE(hold.Carries(rifle));
    // The passenger must drop its own record too, or it would go on pointing at a hold that has no
    // place for it.
    EXPECT_EQ(w.RiderOf(rifle).ReservedHold(), nullptr);
    EXPECT_NE(rifle.Location(), truck.Location());
}

TEST(BoardCarrierAction, TheFrameEndLoadWantsBothAliveAndInTheWorld) {
    struct Case {
        const char* name;
        bool removeCarrier;
        bool removePassenger;
    };
    for (const Case& c : {Case{"carrier gone", true, false}, Case{"passenger gone", false, true}}) {
        SCOPED_TRACE(c.name);
        CarrierWorld w;
        SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(5, 6));
        SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
        w.Tick();
        BoardCarrierAction action(rifle, CommandTarget::Entity(truck.shared_from_this()), std::nullopt);
        // Room is reserved first, so that a refusal below cannot come from a full hold.
        ASSERT_TRUE(action.TryReserve(rifle, truck));
        if (c.removeCarrier) w.World().RemoveEntity(truck);
        if (c.removePassenger) w.World().RemoveEntity(rifle);
        BoardCarrierAction::BoardAtFrameEnd(w.World(), rifle, truck, action);
        EXPECT_FALSE(w.HoldOf(truck).Carries(rifle));
    }
}

} // namespace BoardCarrierActionTests
} // namespace Veltor::Yarv2
