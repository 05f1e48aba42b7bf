/*
 * Tests which target lines WorldBoundAction and CellDestinationAction show, and where they send a
 * unit. Link supplies the accepted cells, the held record and a line colour, and Free treats each
 * cell as unreserved, so reservations do not get in the way. The action reads Link afresh, so a
 * test can change the held record between calls and see the lines change. Lines come from a
 * generator, and one test checks that a child's generator is destroyed together with the outer
 * one. An entity without a ground mover makes both actions throw, though at different moments.
 */
#include "Veltor.Mods.Common/Movement/Actions/WorldBoundAction.h"

#include "Veltor.Mods.Common/Movement/Actions/WorldBoundLinkHolder.h"
#include "Veltor.Mods.Common/Movement/Ground/CellDestinationAction.h"

#include "../GroundWorld.h"
#include "../TargetLines.h"

#include <gtest/gtest.h>

#include <set>

namespace Veltor::Common {
namespace WorldBoundActionTests {

using Testing::GroundWorld;
using Testing::LinesOf;

class Colour final : public LinkLineSettings {
public:
    explicit Colour(uint32_t argb) : colour(argb) {}
    ArgbColor LinkTargetLineColour() const override { return colour; }
    ArgbColor colour;
};

// Accepts the cells of the set (every cell when empty); holds a record
// (and the position of its entity) when given one.
class Link final : public WorldBoundLinkHolder {
public:
    bool AcceptsCell(PackedCell cell) const override { return accepted.empty() || accepted.contains(cell.Bits()); }
    std::optional<Int3Position> HeldPosition() const override {
        // A missing record and a record whose entity is null both give no position, so there is
        // nothing to search around.
        if (!held || held->Entity == nullptr) return std::nullopt;
        return held->Entity->CenterPosition();
    }
    const LinkLineSettings& LinkSettings() const override { return settings; }
    std::optional<HeldLinkRecord> HeldRecord() const override { return held; }
    WorldBoundSettings BoundSettings() const override { return {}; }
    std::set<int32_t> accepted;
    std::optional<HeldLinkRecord> held;
    Colour settings{0xFF0000FF};
};

class Free final : public CellReservations {
public:
    bool IsFreeFor(PackedCell, const SimEntity&) const override { return true; }
};

// Shows one line, and marks when its sequence is destroyed.
class Shown final : public EntityAction, public TargetLineSource {
public:
    explicit Shown(CommandTarget target, bool* disposed = nullptr) : target_(std::move(target)), disposed_(disposed) {}
    Generator<TargetLineNode> TargetLineNodes(const SimEntity&) const override {
        // Lives in the coroutine frame, so its destructor runs when the body finishes and also
        // when the generator is destroyed while waiting at a co_yield. It exists only once the
        // body has been started.
        struct Mark {
            bool* flag;
            ~Mark() {
                if (flag != nullptr) *flag = true;
            }
        } mark{disposed_};
        TargetLineNode first{target_, ArgbColor(0xFF00FF00), nullptr};
        co_yield first;
        TargetLineNode second{target_, ArgbColor(0xFF00FF01), nullptr};
        co_yield second;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Shown>("WorldBoundTestShown").Base<EntityAction>().Interface<TargetLineSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity&) override { return false; }

private:
    CommandTarget target_;
    bool* disposed_;
};

TEST(WorldBoundAction, LinesShowTheChildThenTheDestinationOrTheHeldEntity) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
    SimEntity* beacon = w.Unit(w.viewer, PackedCell(5, 5));
    Link link;
    Free free;
    // The action is not queued on the unit here; its lines are read without a tick, so the state
    // changes only where the test changes it.
    auto action = std::make_shared<WorldBoundAction>(*unit, link, free, WorldBoundSettings{3, 3, 0}, false);

    // Nothing held, no destination, no child: nothing.
    EXPECT_TRUE(LinesOf(action, *unit).empty());
    // A record without its entity shows nothing either.
    Colour recordColour(0xFFAA0000);
    link.held = HeldLinkRecord{nullptr, &recordColour};
    EXPECT_TRUE(LinesOf(action, *unit).empty());

    // The held entity, in the colour of the record's settings.
    link.held = HeldLinkRecord{beacon->shared_from_this(), &recordColour};
    std::vector<TargetLineNode> lines = LinesOf(action, *unit);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Target.RawKind(), TargetKind::Entity);
    EXPECT_EQ(lines[0].Target.CenterPosition(), beacon->CenterPosition());
    EXPECT_EQ(lines[0].Colour, recordColour.colour);

    // A running child comes first; a finished one is skipped.
    const CommandTarget childTarget = CommandTarget::Cell(w.Map(), PackedCell(1, 6), 0);
    // Points at cell (6, 1), which must not turn up in the lines. It has to be marked Done by hand
    // because nothing is ticked.
    auto done = std::make_shared<Shown>(CommandTarget::Cell(w.Map(), PackedCell(6, 1), 0));
    done->SetState(EntityActionState::Done);
    action->QueueChild(done);
    action->QueueChild(std::make_shared<Shown>(childTarget));
    lines = LinesOf(action, *unit);
    // Two lines from the running child and then the action's own line to the held entity, 2 + 1 =
    // 3.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Target.CenterPosition(), childTarget.CenterPosition());
    EXPECT_EQ(lines[1].Colour, ArgbColor(0xFF00FF01));
    EXPECT_EQ(lines[2].Target.RawKind(), TargetKind::Entity);

    // With a destination the own line goes to its cell in the link's colour.
    action->Search().SetRememberedDestination(PackedCell(4, 1));
    action->SetChildAction(nullptr);
    lines = LinesOf(action, *unit);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Target.RawKind(), TargetKind::Terrain);
    EXPECT_EQ(lines[0].Target.CenterPosition(), w.Map().CellCentre(PackedCell(4, 1)));
    EXPECT_EQ(lines[0].Colour, link.settings.colour);

    // The targets are the entity's own cell, whatever the action holds.
    const std::vector<CommandTarget> targets = action->Targets();
    // The unit still stands at (2, 2), away from both the destination (4, 1) and the beacon (5,
    // 5), so the three cannot be mixed up.
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].CenterPosition(), w.Map().CellCentre(PackedCell(2, 2)));
}

TEST(WorldBoundAction, StoppingEarlyInTheChildsLinesDisposesTheChildsSequence) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
    Link link;
    Free free;
    auto action = std::make_shared<WorldBoundAction>(*unit, link, free, WorldBoundSettings{}, false);
    bool disposed = false;
    action->QueueChild(std::make_shared<Shown>(CommandTarget::Cell(w.Map(), PackedCell(1, 1), 0), &disposed));
    {
        // The inner block ends the generator's life before the final check. Asking for begin runs
        // the child up to its first co_yield, so its Mark exists and is still alive when disposed
        // is read as false.
        Generator<TargetLineNode> lines = TargetLineNodesOf(action, *unit);
        auto it = lines.begin();
        ASSERT_NE(it, lines.end());
        EXPECT_FALSE(disposed);
    }
    EXPECT_TRUE(disposed);
}

TEST(WorldBoundAction, TheEntityGoesToAnAcceptedCellNearTheHeldEntity) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(1, 1));
    SimEntity* beacon = w.Unit(w.viewer, PackedCell(5, 5));
    Link link;
    Free free;
    Colour recordColour(0xFFAA0000);
    link.held = HeldLinkRecord{beacon->shared_from_this(), &recordColour};
    // Only a cell next to the beacon is accepted, not the beacon's own (5, 5), so arrival at (5,
    // 4) shows that the accepted set chose the goal.
    link.accepted = {PackedCell(5, 4).Bits()};
    auto action = std::make_shared<WorldBoundAction>(*unit, link, free, WorldBoundSettings{2, 2, 0}, false);
    unit->QueueAction(false, action);
    for (int32_t i = 0; i < 200 && action->State() != EntityActionState::Done; ++i) w.Tick();
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_EQ(unit->Location(), PackedCell(5, 4));
    EXPECT_EQ(action->Destination(), PackedCell(5, 4));

    // Standing on a goal already, or with nowhere to search: done at once,
    // without a move.
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted);
        // The unit stands on (5, 4) after the walk above. With true that cell is a goal at once
        // and becomes the destination; with false only (6, 6) would do, and without a held record
        // there is no position to search around.
        link.accepted = {accepted ? PackedCell(5, 4).Bits() : PackedCell(6, 6).Bits()};
        link.held.reset();
        auto again = std::make_shared<WorldBoundAction>(*unit, link, free, WorldBoundSettings{2, 2, 0}, false);
        unit->QueueAction(false, again);
        w.Tick();
        EXPECT_EQ(again->State(), EntityActionState::Done);
        EXPECT_EQ(again->HasDestination(), accepted);
        EXPECT_EQ(again->ChildHead(), nullptr);
    }
}

TEST(CellDestinationAction, TheEntityGoesToTheCellAndTheLineAlwaysShowsIt) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(1, 1));
    Colour colour(0xFF123456);
    auto action = std::make_shared<CellDestinationAction>(PackedCell(4, 2), colour);
    // Asked before the action is queued, so the line does not depend on the walk having begun.
    std::vector<TargetLineNode> lines = LinesOf(action, *unit);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Target.RawKind(), TargetKind::Terrain);
    EXPECT_EQ(lines[0].Target.CenterPosition(), w.Map().CellCentre(PackedCell(4, 2)));
    EXPECT_EQ(lines[0].Colour, colour.colour);

    unit->QueueAction(false, action);
    for (int32_t i = 0; i < 200 && action->State() != EntityActionState::Done; ++i) w.Tick();
    EXPECT_EQ(unit->Location(), PackedCell(4, 2));
    // Still one line once it has arrived.
    EXPECT_EQ(LinesOf(action, *unit).size(), 1u);
}

TEST(CellDestinationAction, AnEntityWithoutAGroundMoverIsAnError) {
    GroundWorld w;
    // Made directly and not through Unit, so it has no ground mover.
    std::shared_ptr<SimEntity> rock = w.World().CreateEntity(true, "rock");
    Colour colour(0xFF123456);
    Link link;
    Free free;
    // WorldBoundAction needs the mover in its constructor; CellDestinationAction takes no entity
    // there, so its error comes only with the first tick.
    EXPECT_THROW(WorldBoundAction(*rock, link, free, WorldBoundSettings{}, false), NullReferenceError);
    auto action = std::make_shared<CellDestinationAction>(PackedCell(4, 2), colour);
    rock->QueueAction(false, action);
    EXPECT_THROW(w.Tick(), NullReferenceError);
}

} // namespace WorldBoundActionTests
} // namespace Veltor::Common
