/*
 * Checks a jump order that waits until its cell is free. An order stores the target at once; a
 * tick then tries the cell and either starts a countdown, if it is blocked, or clears the target
 * and queues a jump and a walk to the exact point. The jump itself happens on the tick after that,
 * so the tests tick once for the try and once more for the new location. JumpWorld supplies the
 * truck, the orders and the points aimed at, and a blocker keeps an order pending where a test
 * needs it.
 */
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"
#include "Veltor.Mods.Yarv2/Relocation/JumpToCellAction.h"
#include "Veltor.Mods.Yarv2/Relocation/PendingCellMove.h"
#include "Veltor.Mods.Yarv2/Relocation/PendingCellMoveConfig.h"

#include "Veltor.Mods.Yarv2/Carrying/CarrierWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Yarv2 {
namespace PendingCellMoveTests {

using Testing::CarrierWorld;

// A truck that jumps ("truck" of the carrier world with the pending move)
// and blockers to stand in its way.
struct JumpWorld {
    JumpWorld() : w({config}) {}

    SimEntity& Jumper(PackedCell cell = PackedCell(3, 3)) { return w.Make("truck", w.viewer, cell); }
    static PendingCellMove& MoveOf(SimEntity& e) { return e.Get<PendingCellMove>(); }
    // Aims at the cell's centre, shifted along X by dx. The point stays in the cell for dx from
    // -512 to 511: cell 9 with dx 100 gives 9 x 1024 + 512 + 100 = 9828, still below 10240.
    static CommandTarget PointIn(PackedCell cell, int32_t dx = 0) {
        return CommandTarget::Position(Int3Position(cell.X() * 1024 + 512 + dx, cell.Y() * 1024 + 512, 0));
    }
    // The command goes straight to the entity and is not queued, so its effect on the target can
    // be checked without a tick.
    void Order(SimEntity& e, const CommandTarget& target) {
        e.DeliverCommand(CommandRecord::CreateWithTarget(std::string(PendingCellMoveConfig::JumpCommand),
                                                         e.shared_from_this(), target, false));
    }

    // Declared before w, whose constructor takes this pointer; in the other order it would be read
    // before it is set.
    std::shared_ptr<PendingCellMoveConfig> config = std::make_shared<PendingCellMoveConfig>();
    CarrierWorld w;
};

TEST(PendingCellMove, ANewTargetInTheSameCellKeepsTheCountdownAndAnotherCellTriesAtOnce) {
    JumpWorld j;
    SimEntity& truck = j.Jumper();
    j.w.Make("blocker", j.w.ally, PackedCell(9, 9));
    PendingCellMove& move = JumpWorld::MoveOf(truck);
    j.Order(truck, JumpWorld::PointIn(PackedCell(9, 9)));
    ASSERT_EQ(move.Cell(), PackedCell(9, 9));
    j.w.Tick(4); // the first try, blocked, then three ticks of the wait
    // The blocked try sets the countdown to 10 and three more ticks bring it to 7.
    EXPECT_EQ(move.Countdown(), 7);

    // This point lies 100 off the centre but in the same cell, so repeated orders cannot be used
    // to skip the wait.
    j.Order(truck, JumpWorld::PointIn(PackedCell(9, 9), 100));
    EXPECT_EQ(move.Countdown(), 7) << "the same cell";
    j.Order(truck, JumpWorld::PointIn(PackedCell(10, 9)));
    EXPECT_EQ(move.Countdown(), 0) << "another cell";
    j.w.Tick();
    EXPECT_FALSE(move.Cell().has_value()) << "the free cell is jumped to on the next tick";
    j.w.Tick();
    EXPECT_EQ(truck.Location(), PackedCell(10, 9));
}

TEST(PendingCellMove, ABlockedCellIsTriedAgainEveryRetryTicksPlusOne) {
    JumpWorld j;
    SimEntity& truck = j.Jumper();
    SimEntity& blocker = j.w.Make("blocker", j.w.ally, PackedCell(9, 9));
    PendingCellMove& move = JumpWorld::MoveOf(truck);
    j.Order(truck, JumpWorld::PointIn(PackedCell(9, 9)));
    j.w.Tick(); // tried and blocked
    ASSERT_TRUE(move.Cell().has_value());
    // The cell is free from here on, yet that goes unnoticed until the countdown has run out.
    j.w.World().RemoveEntity(blocker);
    // Ten ticks take the countdown from 10 to 0. The try comes on the tick that finds it at 0, so
    // two tries are eleven ticks apart.
    j.w.Tick(10);
    EXPECT_TRUE(move.Cell().has_value()) << "the wait of RetryTicks is not over";
    EXPECT_EQ(move.Countdown(), 0);
    j.w.Tick();
    EXPECT_FALSE(move.Cell().has_value()) << "tried again on the eleventh tick";
    j.w.Tick();
    EXPECT_EQ(truck.Location(), PackedCell(9, 9));
}

TEST(PendingCellMove, TheJumpMovesBumpsTheGenerationAndWalksOnToTheTarget) {
    JumpWorld j; // no sequences and no sounds
    SimEntity& truck = j.Jumper();
    // Has to be taken before the jump: the target belongs to the generation the truck had then,
    // and the jump raises that by one.
    const CommandTarget aimedAt = CommandTarget::Entity(truck.shared_from_this());
    const int32_t generation = truck.Generation();
    j.Order(truck, JumpWorld::PointIn(PackedCell(8, 4), 200));
    j.w.Tick(); // the try queues the jump and the walk
    // The action is looked at between the try that queues it and the tick that runs it; after the
    // next tick this pointer may no longer be valid.
    const auto* jump = dynamic_cast<JumpToCellAction*>(truck.CurrentAction().get());
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->Cell(), PackedCell(8, 4));
    j.w.Tick();
    EXPECT_EQ(truck.Location(), PackedCell(8, 4));
    EXPECT_EQ(truck.Generation(), generation + 1);
    EXPECT_EQ(aimedAt.Kind(), TargetKind::None) << "a target taken before the jump is stale";
    // The jump lands in cell (8, 4), and the queued walk then covers the rest of the way to (8904,
    // 4608), which is 200 off the centre.
    j.w.Tick(4);
    EXPECT_EQ(truck.CenterPosition(), JumpWorld::PointIn(PackedCell(8, 4), 200).CenterPosition())
        << "the walk up to the target inside the cell";
}

TEST(PendingCellMove, StopAndAChangeOfOwnerForgetTheTarget) {
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stop" : "owner change");
        JumpWorld j;
        SimEntity& truck = j.Jumper();
        j.w.Make("blocker", j.w.ally, PackedCell(9, 9));
        j.Order(truck, JumpWorld::PointIn(PackedCell(9, 9)));
        // One blocked try and two ticks of waiting leave the countdown at 8, so the 0 expected
        // below shows a reset and not a wait that ran out.
        j.w.Tick(3);
        if (stop)
            truck.DeliverCommand(CommandRecord::CreateBasic("Stop", truck.shared_from_this(), false));
        else
            truck.ChangeOwner(j.w.ally);
        EXPECT_FALSE(JumpWorld::MoveOf(truck).Cell().has_value());
        EXPECT_EQ(JumpWorld::MoveOf(truck).Countdown(), 0);
        EXPECT_EQ(JumpWorld::MoveOf(truck).Target().Kind(), TargetKind::None);
    }
}

TEST(PendingCellMove, ThePlayersJumpRuleTakesTerrainInsideTheMapAndItsCommandSetsTheTarget) {
    JumpWorld j;
    SimEntity& truck = j.Jumper();
    PendingCellMove& move = JumpWorld::MoveOf(truck);
    std::vector<std::shared_ptr<Common::CommandTargetRule>> rules;
    // The pointers are copied so that the rule stays alive after the range returned by
    // GetTargetRules is gone.
    for (std::shared_ptr<Common::CommandTargetRule> rule : move.GetTargetRules(truck)) rules.push_back(rule);
    ASSERT_EQ(rules.size(), 1u);
    Common::CommandTargetRule& rule = *rules[0];
    struct Case {
        const char* name;
        CommandTarget target;
        bool accepted;
    };
    // The truck stands inside the map and is still refused, so being on the map is not enough: the
    // target must be a point and not an entity.
    const Case cases[] = {
        {"a point in the map", JumpWorld::PointIn(PackedCell(9, 9)), true},
        {"outside the map", CommandTarget::Position(Int3Position(-5000, 512, 0)), false},
        {"an entity", CommandTarget::Entity(truck.shared_from_this()), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are fresh for each case, so nothing left in them by one call reaches the
        // next. The queue modifier is what an accepting rule has to report through IsQueued.
        int32_t modifiers = Common::CommandTargetRule::QueueModifier;
        std::string pointer;
        EXPECT_EQ(rule.CanTarget(truck, c.target, modifiers, pointer), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(rule.IsQueued());
        }
    }
    const std::optional<CommandRecord> command =
        move.IssueCommand(truck, rule, JumpWorld::PointIn(PackedCell(9, 9)), false);
    ASSERT_TRUE(command.has_value());
    // Delivering the issued command closes the circle from the player's click to the pending cell.
    truck.DeliverCommand(*command);
    EXPECT_EQ(move.Cell(), PackedCell(9, 9));
}

TEST(PendingCellMoveSyncHash, DesyncIsDetected) {
    JumpWorld first, second;
    SimEntity& a = first.Jumper();
    SimEntity& b = second.Jumper();
    // With blockers in both worlds the order stays pending and the truck stays put, so the hashes
    // can differ only through what the pending move itself keeps.
    first.w.Make("blocker", first.w.ally, PackedCell(9, 9));
    second.w.Make("blocker", second.w.ally, PackedCell(9, 9));
    first.w.Tick();
    second.w.Tick();
    ASSERT_EQ(first.w.World().SyncHash(), second.w.World().SyncHash());
    (void)a;
    // Given in the second world alone, after the hashes were found equal.
    second.Order(b, JumpWorld::PointIn(PackedCell(9, 9)));
    first.w.Tick();
    second.w.Tick();
    EXPECT_NE(first.w.World().SyncHash(), second.w.World().SyncHash()) << "the hash misses the pending cell";
}

} // namespace PendingCellMoveTests
} // namespace Veltor::Yarv2
