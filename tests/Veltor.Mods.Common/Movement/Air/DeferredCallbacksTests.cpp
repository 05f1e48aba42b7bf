/*
 * Covers two small helpers that act on a flyer or its actions from outside the normal order flow.
 * CancelUninterruptible is compared with a plain Cancel on the same kind of wait, and
 * DeferredSetPosition is built first and run later to show when the move takes effect.
 */
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Air/DeferredSetPosition.h"
#include "Veltor.Mods.Common/Movement/CancelUninterruptible.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"

#include "Veltor.Game/Support/Errors.h"

#include "AirTestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Common {
namespace DeferredCallbacksTests {

using namespace Testing;
// The rules' wait, not the combat test world's of Testing, whichever
// sources share the unity batch.
using ::Veltor::Common::WaitAction;

TEST(CancelUninterruptible, CancelsAnActionThatRefusesInterruption) {
    AirTestWorld w;
    AirMoverConfig config;
    SimEntity& e = w.AddFlyer(config, w.Above(PackedCell(4, 4), 0));
    // A queued action has nothing to wind up and goes straight to Done; an active one passes
    // through Canceling. The plain cancel leaves both states untouched.
    for (bool started : {false, true}) {
        Common::WaitAction plain(10, false);
        if (started) plain.SetState(EntityActionState::Active);
        plain.Cancel(e, false);
        EXPECT_EQ(plain.State(), started ? EntityActionState::Active : EntityActionState::Queued);

        Common::WaitAction forced(10, false);
        if (started) forced.SetState(EntityActionState::Active);
        CancelUninterruptible(e, forced);
        EXPECT_TRUE(forced.IsInterruptible());
        EXPECT_EQ(forced.State(), started ? EntityActionState::Canceling : EntityActionState::Done);
    }
}

TEST(DeferredSetPosition, PlacesTheFlyerOnlyWhenRun) {
    AirTestWorld w;
    AirMoverConfig config;
    SimEntity& e = w.AddFlyer(config, w.Above(PackedCell(4, 4), 0));
    const Int3Position start = e.CenterPosition();
    // 2560 and 3584 are the centres of columns 2 and 3 (2 * 1024 + 512 and 3 * 1024 + 512), hence
    // cell (2, 3) below.
    const DeferredSetPosition later{AirMover::Of(e), e.shared_from_this(), 2560, 3584, 700};
    EXPECT_EQ(e.CenterPosition(), start);
    later();
    EXPECT_EQ(e.CenterPosition(), Int3Position(2560, 3584, 700));
    EXPECT_EQ(e.Location(), PackedCell(2, 3));
    // The outer parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_THROW((DeferredSetPosition{nullptr, e.shared_from_this(), 0, 0, 0})(), NullReferenceError);
}

} // namespace DeferredCallbacksTests
} // namespace Veltor::Common
