/*
 * Follows a single charge timer through its life: counting down, announcing, pausing, resetting,
 * choosing the source that acts and refusing commands it cannot carry out. Time moves only through
 * Tick, and results are read from the timer itself and from two logs, one of notices to the
 * participant and one of what the casters hear. Taking a log empties it, so each check covers what
 * happened since the previous take.
 */
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"

#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Mods.Common/UI/Aiming/AbilityAiming.h"
#include "Veltor.Mods.Common/UI/Aiming/ChargeTargetInputMode.h"

#include "ChargeWorld.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ChargeTimerTests {

using Testing::ChargeWorld;
using Log = std::vector<std::string>;

// The configured 250 ticks become 25000 and a tick takes 100 off, so 249 ticks leave 100, which is
// one tick. The timer becomes active with its first tick, not on creation.
TEST(ChargeTimerTest, ChargesInHundredthsOfATickAndIsReadyOnce) {
    ChargeWorld t;
    t.Start();
    t.Caster();
    ChargeTimer* timer = t.Timer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Remaining(), 25000);
    EXPECT_FALSE(timer->Active());
    t.Tick(249);
    EXPECT_EQ(timer->Remaining(), 100);
    EXPECT_EQ(timer->RemainingTicks(), 1);
    EXPECT_FALSE(timer->IsReady());
    EXPECT_EQ(t.TakeNotices(), Log{"Multi0 hears charging"});
    t.Tick();
    EXPECT_EQ(timer->Remaining(), 0);
    EXPECT_TRUE(timer->IsReady());
    // Ticks past the end must neither lower the charge further nor repeat the ready notice, which
    // the single log entries below confirm.
    t.Tick(10);
    EXPECT_EQ(timer->Remaining(), 0) << "never below empty";
    EXPECT_EQ(t.TakeNotices(), Log{"Multi0 hears ready"});
    EXPECT_EQ(t.TakeHeard(), Log{std::to_string(t.w.kept.back()->ID()) + " ready"});
}

TEST(ChargeTimerTest, BeginningReadyAndFastChargeShortenTheCharge) {
    struct Case {
        const char* Name;
        bool BeginsReady;
        bool DebugEnabled;
        bool FastCharge;
        int32_t AfterFirstTick;
        // Counts from creation and includes the first tick.
        int TicksToReady;
    };
    // Fast charge works only together with the debug commands. It then runs as if the charge were
    // 25 ticks: 2500 less the first tick's 100 gives 2400.
    const Case cases[] = {
        {"begins ready", true, false, false, 0, 1},
        {"fast charge", false, true, true, 2400, 25},
        {"fast charge without the debug commands", false, false, true, 24900, 250},
        {"debug commands alone", false, true, false, 24900, 250},
    };
    for (const Case& c : cases) {
        ChargeWorld t;
        t.ability->BeginsReady = c.BeginsReady;
        t.Start();
        // The debug pointer is filled in by Start, so the switches cannot be set earlier; they are
        // set before the caster exists and so hold from the timer's first tick.
        t.debug->SetEnabled(c.DebugEnabled);
        t.debug->SetFastCharge(c.FastCharge);
        t.Caster();
        ChargeTimer& timer = *t.Timer();
        t.Tick();
        EXPECT_EQ(timer.Remaining(), c.AfterFirstTick) << c.Name;
        if (c.TicksToReady > 1) {
            // One tick has already passed, so this stops one short of ready: for 25 it runs 23
            // more, 24 in all, and the next tick completes the charge. A case of 1 skips the block
            // because it is ready already.
            t.Tick(c.TicksToReady - 2);
            EXPECT_FALSE(timer.IsReady()) << c.Name;
            t.Tick();
        }
        EXPECT_TRUE(timer.IsReady()) << c.Name;
        // A timer that begins ready still announces the start of its charge before its readiness.
        EXPECT_EQ(t.TakeNotices(), (Log{"Multi0 hears charging", "Multi0 hears ready"})) << c.Name;
    }
}

// Three interruptions with different effects: a pause holds the charge and does not block, while
// disabling or losing a prerequisite blocks and puts the charge back to full.
TEST(ChargeTimerTest, DisablingResetsPausingHoldsAndLostPrerequisitesReset) {
    ChargeWorld t;
    t.ability->Condition = std::make_shared<FlagExpression>("!off");
    t.ability->SecondFlagExpression = std::make_shared<FlagExpression>("hold");
    t.ability->Prerequisites = {"radar"};
    t.Start();
    SimEntity& radar = t.Make("radar", t.w.viewer);
    SimEntity& caster = t.Caster();
    ChargeTimer& timer = *t.Timer();
    t.Tick(100);
    ASSERT_EQ(timer.Remaining(), 15000);

    // Granting returns a token, and revoking needs that same token.
    const int32_t hold = caster.GrantFlag("hold");
    t.Tick(10);
    EXPECT_EQ(timer.Remaining(), 15000) << "paused: held";
    EXPECT_FALSE(timer.Active());
    EXPECT_FALSE(timer.IsBlocked());
    caster.RevokeFlag(hold);
    t.Tick(10);
    EXPECT_EQ(timer.Remaining(), 14000);

    const int32_t off = caster.GrantFlag("off");
    // The reset after disabling is checked after a tick, unlike the loss of a prerequisite below,
    // which shows at once.
    t.Tick();
    EXPECT_EQ(timer.Remaining(), 25000) << "disabled: reset";
    EXPECT_TRUE(timer.IsBlocked());
    EXPECT_FALSE(timer.Active());
    caster.RevokeFlag(off);
    t.Tick(50);
    EXPECT_EQ(timer.Remaining(), 20000);

    // The radar is the one source of the prerequisite. Its removal resets the timer from 20000 to
    // 25000 with no tick between.
    t.World().RemoveEntity(radar);
    EXPECT_FALSE(timer.Available());
    EXPECT_EQ(timer.Remaining(), 25000) << "prerequisites lost: reset";
    t.Tick(10);
    EXPECT_EQ(timer.Remaining(), 25000);
    EXPECT_TRUE(timer.IsBlocked());
    // Both switches are needed to lift the block. No tick runs before the debug commands go off
    // again, so the charge stays at 25000.
    t.debug->SetEnabled(true);
    t.debug->SetIgnorePrerequisites(true);
    EXPECT_FALSE(timer.IsBlocked()) << "the debug switch ignores them";
    t.debug->SetEnabled(false);
    t.Make("radar", t.w.viewer);
    EXPECT_TRUE(timer.Available());
    EXPECT_EQ(timer.Remaining(), 25000) << "regaining them gives nothing back";
    t.Tick(10);
    EXPECT_EQ(timer.Remaining(), 24000);
    // Only the first charge was announced: a reset is no new start.
    EXPECT_EQ(t.TakeNotices(), Log{"Multi0 hears charging"});
}

// An emptied charge is not enough to be ready: a timer that was ready stops being so by the tick
// after the participant's outcome is set.
TEST(ChargeTimerTest, ALostParticipantsTimersAllBlockAndStop) {
    ChargeWorld t;
    t.ability->BeginsReady = true;
    t.Start();
    t.Caster();
    t.Tick();
    ChargeTimer& timer = *t.Timer();
    ASSERT_TRUE(timer.IsReady());
    t.w.viewer->SetOutcome(2);
    t.Tick();
    EXPECT_TRUE(timer.IsBlocked());
    EXPECT_FALSE(timer.Active());
    EXPECT_FALSE(timer.IsReady());
}

// Two casters of the viewer, 5120 apart along x, and which of them carries
// out a command at a cell.
TEST(ChargeTimerTest, TheNearestEnabledUnpausedSourceCarriesOut) {
    struct Case {
        const char* Name;
        PackedCell Target;
        bool PauseNearer;
        int ExpectedCaster;
    };
    // The casters stand at x = 0 and x = 5120. The centre of cell (1, 2) has x = 1536, so it is
    // 1536 from the first and 3584 from the second; that of (5, 2) has x = 5632, 5632 from the
    // first and 512 from the second.
    const Case cases[] = {
        {"the first is nearer", PackedCell(1, 2), false, 0},
        {"the second is nearer", PackedCell(5, 2), false, 1},
        {"equally near: the first", PackedCell(2, 2), false, 0},
        {"a paused source is never chosen", PackedCell(1, 2), true, 1},
    };
    for (const Case& c : cases) {
        ChargeWorld t;
        t.ability->BeginsReady = true;
        t.ability->SecondFlagExpression = std::make_shared<FlagExpression>("hold");
        t.Start();
        // The centre of the cell (2, 2), (2560, 2560), is 2560 from both.
        SimEntity* casters[] = {&t.Caster({0, 2560, 0}), &t.Caster({5120, 2560, 0})};
        if (c.PauseNearer) casters[0]->GrantFlag("hold");
        t.Tick();
        ChargeTimer& timer = *t.Timer();
        // Holds in the paused case too: one unpaused source is enough for the shared timer to be
        // ready.
        ASSERT_TRUE(timer.IsReady()) << c.Name;
        t.TakeHeard();
        // Calls the timer directly, without the manager's lookup by key.
        timer.CarryOut(t.Command(timer.Key(), c.Target));
        EXPECT_EQ(t.TakeHeard(), Log{std::to_string(casters[c.ExpectedCaster]->ID()) + " carried out"}) << c.Name;
        // The whole shared timer starts over, whichever caster acted, and the ready mark is
        // cleared so that the next charge can be announced.
        EXPECT_EQ(timer.Remaining(), 25000) << c.Name;
        EXPECT_FALSE(timer.ReadyNotified());
    }
}

TEST(ChargeTimerTest, CommandsOfATimerThatIsNotReadyOrOffTheMapAreDropped) {
    struct Case {
        const char* Name;
        bool BeginsReady;
        PackedCell Target;
        std::optional<Int3Position> Position; // a position target in place of the cell
    };
    // Apart from the first case the timer is ready, so the target alone can be the reason for the
    // drop. The position has x = 40 * 1024, which falls in column 40, off the map like the cell
    // (40, 2).
    const Case cases[] = {
        {"charging", false, PackedCell(2, 2), {}},
        {"off the map", true, PackedCell(40, 2), {}},
        {"outside the playable bounds", true, PackedCell(0, 2), {}},
        {"at a negative cell", true, PackedCell(-1, 2), {}},
        {"a position off the map", true, {}, Int3Position(40 * 1024, 2048, 0)},
    };
    for (const Case& c : cases) {
        ChargeWorld t;
        t.ability->BeginsReady = c.BeginsReady;
        t.Start();
        t.Caster();
        t.Tick();
        ChargeTimer& timer = *t.Timer();
        // 24900 for the charging case and 0 for the ready ones; a dropped command must neither
        // restart the charge nor use it up.
        const int32_t before = timer.Remaining();
        t.TakeHeard();
        // Built even when a position replaces the cell, because its subject is reused for the
        // second command.
        CommandRecord command = t.Command(timer.Key(), c.Target);
        if (c.Position)
            command = CommandRecord::CreateWithTarget(timer.Key(), command.Subject(),
                                                      CommandTarget::Position(*c.Position), false);
        t.w.viewer->ParticipantEntity()->DeliverCommand(command);
        EXPECT_EQ(t.TakeHeard(), Log{}) << c.Name;
        EXPECT_EQ(timer.Remaining(), before) << c.Name << ": the charge is kept";
    }
}

TEST(ChargeTimerTest, BeginAimingWhileReadyAnnouncesAndInstallsTheMode) {
    ChargeWorld t;
    t.ability->BeginsReady = true;
    t.Start();
    t.Caster();
    ChargeTimer& timer = *t.Timer();
    // The timer begins ready but has not been ticked, so this call has no effect. This world sets
    // no default input mode, so a null InputMode() means nothing was installed.
    UnsyncedRegion::Run(false, &t.World(), [&] { BeginAiming(timer); });
    EXPECT_EQ(t.World().InputMode(), nullptr) << "not ready before its first tick";
    t.Tick();
    // Discards the charging and ready notices, leaving the aiming notice as the only one to find
    // below.
    t.TakeNotices();
    UnsyncedRegion::Run(false, &t.World(), [&] { BeginAiming(timer); });
    const auto* mode = dynamic_cast<const ChargeTargetInputMode*>(t.World().InputMode());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->Key(), timer.Key());
    EXPECT_EQ(mode->Button(), 1);
    // Compares addresses: the mode must refer to the shared configuration itself, not to a copy.
    EXPECT_EQ(&mode->Config(), t.ability.get());
    EXPECT_EQ(t.TakeNotices(), Log{"Multi0 hears aiming"});
}

} // namespace ChargeTimerTests
} // namespace Veltor::Common
