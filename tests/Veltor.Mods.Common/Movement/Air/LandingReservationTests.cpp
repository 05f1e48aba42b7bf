/*
 * Checks how flyers claim, share, lose and release a landing pad, both through AirMover and
 * through the handle that Claim returns. PadWorld puts a pad and two flyers on the same cell, so a
 * flyer that is let go starts out standing on the pad. A claim ties the pad's record of its holder
 * to the mover's reservation, and the tests look at both sides after a release, a displacement, an
 * invalid holder or a removal from the world. The handle tests call Claim themselves and so own
 * the handle that a mover would otherwise keep.
 */
#include "Veltor.Mods.Common/Movement/Air/LandingReservation.h"

#include "Veltor.Game/Support/Logging/LogSink.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"
#include "Veltor.Mods.Common/Movement/Air/GatheringPathSource.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

#include "AirTestWorld.h"
#include "../TargetLines.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace LandingReservationTests {

using Testing::AirTestWorld;
using Testing::MoverOf;

// Targetable while Targetable is true.
class TestTargetable final : public Object, public TargetTypeSource {
public:
    // Public so that a test can make a holder invalid in the middle of a reservation; both queries
    // below follow it.
    bool Targetable = true;
    TargetTypeSet TargetTypes() const override { return {}; }
    bool IsTargetableBy(const SimEntity&, const ParticipantObject*) const override { return Targetable; }
    bool TargetingAllowed() const override { return Targetable; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TestTargetable>("AirTestTargetable").Interface<TargetTypeSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class CapturedLog final : public LogSink {
public:
    void Write(std::string_view channel, std::string_view line) override {
        // The sink may be called from more than one thread, so the lock covers the append to the
        // vector.
        std::lock_guard lock(mutex_);
        // The views only borrow their text, so a copy is stored. The channel is put in front,
        // which lets a test search channel and message as one string.
        lines.push_back(std::string(channel) + ": " + std::string(line));
    }
    std::vector<std::string> lines;

private:
    std::mutex mutex_;
};

// Stands at a fixed place.
class TestPlace final : public Object, public PositionSource {
public:
    // Cell and centre are given separately and not checked against each other; the caller has to
    // pass a matching pair.
    TestPlace(PackedCell cell, Int3Position centre) : cell_(cell), centre_(centre) {}
    PackedCell Location() const override { return cell_; }
    Int3Position CenterPosition() const override { return centre_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestPlace>("AirTestPlace").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    PackedCell cell_;
    Int3Position centre_;
};

// A gathering point with a fixed path.
class TestGatheringPath final : public Object, public GatheringPathSource {
public:
    // The path may be empty, which is a different case from a pad that has no gathering point at
    // all.
    explicit TestGatheringPath(std::vector<PackedCell> cells) : cells_(std::move(cells)) {}
    std::vector<PackedCell> GatheringPath() const override { return cells_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TestGatheringPath>("AirTestGatheringPath").Interface<GatheringPathSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<PackedCell> cells_;
};

// The pad and both flyers are at cell (2, 2) on the ground. The pad is created and indexed before
// the flyers, and the pointers to all three stay valid for as long as the entities belong to the
// world.
struct PadWorld : AirTestWorld {
    // Its configurations must outlive the world's components.
    ~PadWorld() { ReleaseWorld(); }
    // A path gives the pad a gathering point.
    explicit PadWorld(std::optional<std::vector<PackedCell>> path = std::nullopt) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<TestPlace>(PackedCell(2, 2), Above(PackedCell(2, 2), 0)));
        // Tests the optional, not the list: an empty path still adds the component.
        if (path) parts.push_back(std::make_unique<TestGatheringPath>(*path));
        parts.push_back(std::make_unique<LandingReservation>());
        pad = &Add("pad", std::move(parts));
        // A structure files itself in the index; the stand-in place does not.
        world->AddToIndexes(*pad, nullptr);
        a = &Flyer();
        b = &Flyer();
    }
    SimEntity& Flyer() {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<TestTargetable>());
        return AddFlyer(config, Above(PackedCell(2, 2), 0), TurnAngle(0), std::move(parts));
    }
    // The constructor gives each pad a LandingReservation, so the lookup can be dereferenced.
    LandingReservation& Pad() { return *pad->GetOrDefault<LandingReservation>(); }
    AirMoverConfig config;
    SimEntity* pad;
    SimEntity* a;
    SimEntity* b;
};

TEST(LandingReservation, AHolderThatMayYieldIsDisplacedByTheNextClaim) {
    PadWorld w;
    AirMover& a = MoverOf(*w.a);
    AirMover& b = MoverOf(*w.b);
    a.MakeReservation(*w.pad);
    EXPECT_EQ(a.ReservedHost(), w.pad);
    EXPECT_TRUE(LandingReservation::IsHeld(*w.pad));
    // A pad that is held remains free for its own holder; only the other flyer is turned away.
    EXPECT_TRUE(LandingReservation::IsFreeFor(*w.pad, *w.a));
    EXPECT_FALSE(LandingReservation::IsFreeFor(*w.pad, *w.b));

    // The holder keeps its reservation for now, but the pad no longer counts as held and any other
    // flyer may claim it.
    a.MarkReservationYieldable();
    EXPECT_FALSE(LandingReservation::IsHeld(*w.pad));
    EXPECT_TRUE(LandingReservation::IsFreeFor(*w.pad, *w.b));

    b.MakeReservation(*w.pad);
    // The new claim clears the old holder's side too: reservation, host and the flag that it may
    // yield. Otherwise the flag would carry over to its next reservation.
    EXPECT_FALSE(a.HasReservation());
    EXPECT_EQ(a.ReservedHost(), nullptr);
    EXPECT_FALSE(a.MayYieldReservation());
    EXPECT_EQ(w.Pad().Holder(), w.b);
    EXPECT_EQ(w.Pad().HolderMover(), &b);

    b.ReleaseReservation();
    EXPECT_EQ(w.Pad().Holder(), nullptr);
    EXPECT_FALSE(LandingReservation::IsHeld(*w.pad));
    // Releasing without a reservation leaves the flag as it was.
    b.SetMayYieldReservation(true);
    b.ReleaseReservation();
    EXPECT_TRUE(b.MayYieldReservation());
}

TEST(LandingReservation, AHolderLetGoOnThePadTakesOff) {
    PadWorld w;
    AirMover& a = MoverOf(*w.a);
    a.MakeReservation(*w.pad);
    // The reaction to losing the pad depends on this: only a flyer that has the pad below it is
    // sent away.
    ASSERT_EQ(a.EntityBelow(), w.pad);
    a.MarkReservationYieldable();
    // This claim displaces the first flyer, and the displacement itself queues the climb; no
    // entity has been ticked.
    MoverOf(*w.b).MakeReservation(*w.pad);
    ASSERT_NE(w.a->CurrentAction(), nullptr);
    EXPECT_TRUE(IsOfType<ClimbToCruiseAction>(w.a->CurrentAction().get()));
    // In the air there is nothing to leave.
    AirMover& b = MoverOf(*w.b);
    // At a height of 500 the pad is no longer below the flyer, so the release ends its reservation
    // without giving it an action.
    b.SetPosition(*w.b, w.Above(PackedCell(2, 2), 500));
    EXPECT_EQ(b.EntityBelow(), nullptr);
    w.Pad().Release(*w.pad);
    EXPECT_EQ(w.b->CurrentAction(), nullptr);
    EXPECT_FALSE(b.HasReservation());
}

TEST(LandingReservation, AHolderLetGoOnThePadLeavesAlongTheGatheringPath) {
    const std::vector<PackedCell> path{PackedCell(4, 2), PackedCell(6, 3), PackedCell(8, 8)};
    // The second case has a gathering point whose path is empty, and it has to behave like a pad
    // without one.
    for (const auto& cells : {path, std::vector<PackedCell>{}}) {
        SCOPED_TRACE(cells.size());
        PadWorld w(cells);
        MoverOf(*w.a).MakeReservation(*w.pad);
        w.Pad().Release(*w.pad);
        EXPECT_FALSE(MoverOf(*w.a).HasReservation());
        std::vector<std::string> kinds;
        // Follows the queue from action to action, so the names come out in the order in which the
        // actions will run.
        for (EntityAction* a = w.a->CurrentAction().get(); a != nullptr; a = a->NextAction().get())
            kinds.emplace_back(a->Type().Name());
        if (cells.empty()) {
            EXPECT_EQ(kinds, std::vector<std::string>{"ClimbToCruiseAction"});
            continue;
        }
        // One order for each cell of the path, and no separate climb in front of them.
        EXPECT_EQ(kinds, std::vector<std::string>(3, "ScanAndAttackAction"));
        // Each one, when it starts, flies to its cell of the path.
        std::vector<std::shared_ptr<EntityAction>> orders;
        for (EntityAction* a = w.a->CurrentAction().get(); a != nullptr; a = a->NextAction().get())
            orders.push_back(a->shared_from_this());
        // Before any of them starts each already shows the line to its cell.
        for (std::size_t i = 0; i < orders.size(); ++i) {
            const std::vector<TargetLineNode> lines = Testing::LinesOf(orders[i], *w.a);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(w.world->Map()->CellOfPosition(lines[0].Target.CenterPosition()), cells[i]);
            EXPECT_EQ(lines[0].Colour, LandingReservation::GatheringLineColour);
        }
        std::vector<PackedCell> targets;
        for (const auto& order : orders) {
            // Ticks only when the order has not started. Finishing the previous one may already
            // have started this one in the same tick.
            if (order->State() == EntityActionState::Queued) w.a->Tick();
            auto* move = dynamic_cast<MoveWithinRangeAction*>(order->ChildAction().get());
            ASSERT_NE(move, nullptr);
            // Close enough one cell short of it.
            EXPECT_EQ(move->CloseEnoughRange, 1024);
            targets.push_back(w.world->Map()->CellOfPosition(move->Target().CenterPosition()));
            // Cancelled instead of flown to its end, since only the target matters here. The
            // cancel takes some ticks to complete, so the loop below waits for up to ten before
            // the next order is examined.
            order->Cancel(*w.a, true);
            for (int i = 0; i < 10 && order->State() != EntityActionState::Done; ++i) w.a->Tick();
            ASSERT_EQ(order->State(), EntityActionState::Done);
        }
        EXPECT_EQ(targets, path);
    }
}

TEST(LandingReservation, AHostWithoutAPadLeavesTheFlyerWithoutReservation) {
    PadWorld w;
    AirMover& a = MoverOf(*w.a);
    a.MakeReservation(*w.pad);
    // The second host is a flyer and has no pad. The earlier reservation is given up all the same,
    // so the first pad ends without a holder.
    a.MakeReservation(*w.b);
    EXPECT_FALSE(a.HasReservation());
    EXPECT_EQ(w.Pad().Holder(), nullptr);
    // A host without a pad counts as free for everyone and is never held.
    EXPECT_TRUE(LandingReservation::IsFreeFor(*w.b, *w.a));
    EXPECT_FALSE(LandingReservation::IsHeld(*w.b));
}

TEST(LandingReservation, AnInvalidHolderIsDroppedOnThePadsNextTick) {
    PadWorld w;
    AirMover& a = MoverOf(*w.a);
    a.MakeReservation(*w.pad);
    // A tick with a valid holder changes nothing. This makes sure that the drop below comes from
    // the flag and not from ticking alone.
    w.Pad().Tick(*w.pad);
    EXPECT_TRUE(a.HasReservation());
    w.a->GetOrDefault<TestTargetable>()->Targetable = false;
    // The pad looks at its holder when it ticks, so the reservation lasts until this call and not
    // just until the flag changes.
    w.Pad().Tick(*w.pad);
    EXPECT_FALSE(a.HasReservation());
    EXPECT_EQ(w.Pad().Holder(), nullptr);
}

TEST(LandingReservation, LeavingTheWorldEndsTheReservation) {
    {
        PadWorld w;
        MoverOf(*w.a).MakeReservation(*w.pad);
        // Removing the holder frees the pad without a tick of the pad.
        w.world->RemoveEntity(*w.a);
        EXPECT_EQ(w.Pad().Holder(), nullptr);
    }
    {
        PadWorld w;
        MoverOf(*w.a).MakeReservation(*w.pad);
        // In the other direction, removing the pad clears the reservation of the flyer, which
        // stays in the world.
        w.world->RemoveEntity(*w.pad);
        EXPECT_FALSE(MoverOf(*w.a).HasReservation());
    }
}

TEST(LandingReservationHandle, DisposeIsIdempotentAndOnlyFreesItsOwnHolder) {
    PadWorld w;
    LandingReservationHandle first = w.Pad().Claim(*w.pad, *w.a, MoverOf(*w.a));
    // Moving transfers the claim: the source becomes inactive and disposing or destroying it later
    // has no effect on the pad.
    LandingReservationHandle moved = std::move(first);
    EXPECT_FALSE(first.Active());
    EXPECT_TRUE(moved.Active());
    // Overwritten by a claim over a holder that may not yield.
    LandingReservationHandle second = w.Pad().Claim(*w.pad, *w.b, MoverOf(*w.b));
    // This handle belongs to the first flyer, but the pad now has the second as its holder, so
    // disposing of it must leave the pad alone.
    moved.Dispose();
    EXPECT_EQ(w.Pad().Holder(), w.b);
    second.Dispose();
    // The second call finds the handle inactive and does nothing.
    second.Dispose();
    EXPECT_EQ(w.Pad().Holder(), nullptr);
    EXPECT_FALSE(second.Active());
}

TEST(LandingReservationHandle, ADroppedHandleFreesThePadAndLogsAnError) {
    auto log = std::make_shared<CapturedLog>();
    // Installing a sink returns the one before it, which is put back at the end so that later
    // tests do not write into this log.
    std::shared_ptr<LogSink> previous = InstallLogSink(log);
    {
        PadWorld w;
        { LandingReservationHandle handle = w.Pad().Claim(*w.pad, *w.a, MoverOf(*w.a)); }
        EXPECT_EQ(w.Pad().Holder(), nullptr);
        // The handle above went out of scope without Dispose. Its destructor frees the pad all the
        // same, but reports it in exactly one line that names both the pad and the flyer.
        ASSERT_EQ(log->lines.size(), 1u);
        EXPECT_NE(log->lines[0].find(w.pad->ToString()), std::string::npos);
        EXPECT_NE(log->lines[0].find(w.a->ToString()), std::string::npos);
        EXPECT_NE(log->lines[0].find("Error"), std::string::npos);
        // A handle that outlives its pad finds nothing to free.
        LandingReservationHandle late = w.Pad().Claim(*w.pad, *w.a, MoverOf(*w.a));
        late.Dispose();
        // An explicit Dispose is the regular way to end a claim and adds no line, so the count
        // stays at one.
        EXPECT_EQ(log->lines.size(), 1u);
    }
    InstallLogSink(previous);
}

} // namespace LandingReservationTests
} // namespace Veltor::Common
