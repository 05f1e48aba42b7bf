/*
 * Checks how a hovering carrier puts its passengers out near a target cell: the pace, the range
 * events, a blocked cell and the requirement for a hold. DropWorld loads three riders and records
 * the frame of each range event, while RunAndNoteDrops ticks the world and infers drops from a
 * falling passenger count. Because both use the world's frame number, a test can compare events
 * with drops directly. A target must be set before the ticks in which drops are expected.
 */
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponent.h"

#include "../../Combat/ReactionWorld.h"
#include "CargoWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace DropOffTests {

using Testing::CargoWorld;

// A dropper at (3, 3) carrying three infantry, its events written down by
// the frame they were raised in.
struct DropWorld : CargoWorld {
    DropWorld() {
        dropper = &Make("dropper", viewer, PackedCell(3, 3));
        for (int32_t i = 0; i < 3; ++i) {
            SimEntity& rider = Make("infantry", viewer, PackedCell(1 + i, 6));
            // A rider is taken out of the world before it is loaded; the reference kept by Make()
            // keeps it alive meanwhile.
            World().RemoveEntity(rider);
            HoldOf(*dropper).Load(rider);
            riders.push_back(&rider);
        }
        source = &dropper->Get<EventSourceComponent>();
        source->EnteredRange().Add([this](SimEntity&) { entered.push_back(World().FrameNumber()); });
        source->LeftRange().Add([this](SimEntity&) { left.push_back(World().FrameNumber()); });
    }
    // The frames in which the riders were put out (their order of leaving).
    std::vector<int32_t> RunAndNoteDrops(int32_t ticks) {
        std::vector<int32_t> drops;
        for (int32_t i = 0; i < ticks; ++i) {
            const int32_t before = HoldOf(*dropper).PassengerCount();
            Tick();
            // Compares the count across one tick, so a tick adds at most one frame however many
            // riders left in it.
            if (HoldOf(*dropper).PassengerCount() < before) drops.push_back(World().FrameNumber());
        }
        return drops;
    }
    SimEntity* dropper = nullptr;
    EventSourceComponent* source = nullptr;
    std::vector<SimEntity*> riders;
    std::vector<int32_t> entered, left;
};

TEST(EventSourceComponent, DropsEverySixthTickWhileInRangeAndTellsTheRangeChanges) {
    DropWorld w;
    w.source->SetTargetCell(PackedCell(5, 3), false);
    // With drops six ticks apart, eight ticks have room for two when the first comes on tick one
    // or two; a third would need tick 13 at the earliest.
    const std::vector<int32_t> drops = w.RunAndNoteDrops(8);
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[1] - drops[0], 6);
    ASSERT_EQ(w.entered.size(), 1u);
    EXPECT_EQ(w.entered[0], drops[0]) << "raised on the tick of the check, before its drop";
    // The last rider loaded leaves first, so riders[2] and riders[1] are out and riders[0] is
    // still aboard.
    for (SimEntity* rider : {w.riders[2], w.riders[1]}) {
        EXPECT_TRUE(rider->InWorld());
        EXPECT_EQ(rider->Location(), PackedCell(3, 3));
        EXPECT_EQ(rider->CenterPosition().Z, CargoWorld::DropperHeight) << "starts at the carrier's height";
    }

    // Four cells away on both axes is out of range: one leaving event, no new entry, and the last
    // of the three riders stays in.
    w.source->SetTargetCell(PackedCell(7, 7), false);
    EXPECT_TRUE(w.RunAndNoteDrops(8).empty());
    EXPECT_EQ(w.entered.size(), 1u);
    EXPECT_EQ(w.left.size(), 1u);
    EXPECT_EQ(w.HoldOf(*w.dropper).PassengerCount(), 1);
}

TEST(EventSourceComponent, AFullCellIsSkippedAndTriedEveryTickOrUsedAnywhere) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip);
        DropWorld w;
        // The blocker is a ground mover and fills the cell, which the dropper above it does not,
        // being outside the ground occupancy.
        SimEntity& blocker = w.Make("blocker", w.ally, PackedCell(3, 3));
        w.source->SetTargetCell(PackedCell(3, 3), skip);
        const std::vector<int32_t> drops = w.RunAndNoteDrops(4);
        if (skip) {
            EXPECT_TRUE(drops.empty());
            // The countdown rests at zero while the cell is full, so the drop follows as soon as
            // it is free instead of after another six ticks.
            EXPECT_EQ(w.source->Countdown(), 0);
            w.World().RemoveEntity(blocker);
            EXPECT_EQ(w.RunAndNoteDrops(1).size(), 1u) << "the very next tick";
        } else {
            // Four ticks are shorter than the interval of six, so exactly one drop fits.
            ASSERT_EQ(drops.size(), 1u);
            EXPECT_EQ(w.riders[2]->Location(), PackedCell(3, 3));
        }
    }
}

TEST(EventSourceComponent, WithoutATargetNothingIsInRange) {
    DropWorld w;
    // Ten ticks exceed the drop interval, so a missing drop cannot be put down to waiting.
    EXPECT_TRUE(w.RunAndNoteDrops(10).empty());
    EXPECT_TRUE(w.entered.empty());
    EXPECT_FALSE(w.source->InRange());
}

TEST(EventSourceComponent, HandlersComeAndGoAndTheNotificationIsPassedOn) {
    DropWorld w;
    int32_t told = 0;
    // A wrong entity would add 100, so a total of 1 proves a single call with the dropper itself;
    // the second notification comes after the removal and adds nothing.
    const EventHandlerId id = w.source->Notified().Add([&](SimEntity& e) { told += &e == w.dropper ? 1 : 100; });
    w.source->OnNotified(*w.dropper);
    EXPECT_TRUE(w.source->Notified().Remove(id));
    w.source->OnNotified(*w.dropper);
    EXPECT_EQ(told, 1);
}

TEST(EventSourceComponentConfig, ACarrierWithoutAHoldIsRefusedWithTheRules) {
    // The error comes while the rules are being built, before any entity exists.
    EXPECT_THROW(Testing::RulesWithWeapons({}, {std::make_shared<EventSourceComponentConfig>()}), ContentError);
    EXPECT_NO_THROW(Testing::RulesWithWeapons(
        {}, {std::make_shared<CargoHoldConfig>(), std::make_shared<EventSourceComponentConfig>()}));
}

} // namespace DropOffTests
} // namespace Veltor::Common
