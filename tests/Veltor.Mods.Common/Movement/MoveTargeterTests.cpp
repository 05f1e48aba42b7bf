/*
 * Checks the command targeters that decide whether a clicked target is accepted, which cursor it
 * shows and whether the order is queued. Ask runs one targeter against one target and gathers
 * those three answers, and the tests compare them for the ground mover, for a relocating component
 * and for a simple cell command. TargeterWorld supplies the map, one rock cell and a fake
 * selection. The last test follows a click through the selection mode to the command the mover
 * issues.
 */
#include "Veltor.Mods.Common/Movement/CellCommandTargeter.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveTargeter.h"
#include "Veltor.Mods.Common/Movement/TerrainCellCommandSource.h"
#include "Veltor.Mods.Common/Movement/TerrainCellTargeter.h"
#include "Veltor.Mods.Common/Orders/CommandKindRestriction.h"
#include "Veltor.Mods.Common/World/SelectionCommandInputMode.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"

#include "../World/SelectionFakes.h"
#include "GroundWorld.h"
#include "../Orders/AskRule.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Veltor::Common {
namespace MoveTargeterTests {

using Testing::GroundWorld;
using Selected = Testing::FakeSelection;

// Denies one kind of command while it is there.
class Deny : public Object, public CommandKindRestriction {
public:
    // The string is owned because the kind is compared later, when the caller's text may be gone.
    explicit Deny(std::string kind) : kind_(std::move(kind)) {}
    bool AllowsCommandKind(std::string_view kind) const override { return kind != kind_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Deny>("MoveTargeterTestDeny").Interface<CommandKindRestriction>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string kind_;
};

// The fake selection is passed as a factory for the world entity, which is why Selection can
// dereference its lookup without a check. Cell (4, 4) is rock and has a cursor of its own, so a
// cursor chosen by terrain differs from the ordinary move cursor.
struct TargeterWorld : GroundWorld {
    TargeterWorld() : GroundWorld(false, false, {[] { return std::make_unique<Selected>(); }}) {
        moverConfig.TerrainCursors.Add("Rock", "move-rock");
        SetRock(PackedCell(4, 4));
    }
    Selected& Selection() { return *World().WorldEntity()->GetOrDefault<Selected>(); }
    CommandTarget CellTarget(PackedCell cell) { return CommandTarget::Cell(Map(), cell, 0); }
    const std::vector<std::string> names = {"Clear", "Rock"};
};

// The three answers a targeter gives. They vary independently: a target can be accepted with the
// blocked cursor, or refused with the queued state already set.
struct Outcome {
    bool accepted;
    std::string cursor;
    bool queued;
};

Outcome Ask(CommandTargetRule& targeter, const SimEntity& self, const CommandTarget& target, int32_t modifiers) {
    // The starting text is a marker. If it comes back, the targeter turned the target down without
    // touching the cursor.
    std::string cursor = "unchanged";
    const bool accepted = Testing::AskRule(targeter, self, target, modifiers, cursor);
    // The queued state is kept in the targeter and set while it is asked, so it is read after the
    // call.
    return {accepted, cursor, targeter.IsQueued()};
}

TEST(MoveTargeter, AcceptsTerrainWithTheCursorOfTheCell) {
    TargeterWorld w;
    SimEntity* unit = w.Unit(w.ally, PackedCell(2, 2));
    GroundMover& mover = GroundWorld::MoverOf(unit);
    // Terrain cursors are keyed by terrain name, so the mover needs the table of names. It is
    // given a pointer, and the table lives in the test world.
    mover.SetTerrainTypeNames(&w.names);
    const std::string move = w.moverConfig.Cursor, blocked = w.moverConfig.BlockedCursor;
    struct Case {
        const char* what;
        CommandTarget target;
        int32_t modifiers;
        Outcome expected;
    };
    // Modifier 2 queues and 4 forces. A position off the map is still accepted, with the blocked
    // cursor, and still queued; an entity is refused even when forced, leaving the cursor as it
    // was.
    const Case cases[] = {
        {"clear cell", w.CellTarget(PackedCell(3, 3)), 0, {true, move, false}},
        {"queued", w.CellTarget(PackedCell(3, 3)), 2, {true, move, true}},
        {"forced makes no difference", w.CellTarget(PackedCell(3, 3)), 4, {true, move, false}},
        {"terrain cursor", w.CellTarget(PackedCell(4, 4)), 0, {true, "move-rock", false}},
        {"off the map", CommandTarget::Position(Int3Position(-5000, 100, 0)), 2, {true, blocked, true}},
        {"an entity", CommandTarget::Entity(unit->shared_from_this()), 4, {false, "unchanged", false}},
    };
    for (const Case& c : cases) {
        // A new targeter for each row keeps the queued state of one row from leaking into the
        // next.
        GroundMoveTargeter targeter(unit, mover);
        EXPECT_EQ(targeter.Priority(), 4);
        const Outcome got = Ask(targeter, *unit, c.target, c.modifiers);
        EXPECT_EQ(got.accepted, c.expected.accepted) << c.what;
        EXPECT_EQ(got.cursor, c.expected.cursor) << c.what;
        EXPECT_EQ(got.queued, c.expected.queued) << c.what;
    }
}

TEST(MoveTargeter, ImpassablePausedAndUnexploredCellsShowTheBlockedCursor) {
    for (const bool mayTargetUnexplored : {false, true}) {
        TargeterWorld w;
        // The option decides only the first answer, while the cell is unexplored. Once everything
        // is explored, both rounds expect the same results.
        w.config.MayTargetUnexplored = mayTargetUnexplored;
        // The viewer has explored nothing yet.
        SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
        GroundMover& mover = GroundWorld::MoverOf(unit);
        GroundMoveTargeter targeter(unit, mover);
        const std::string expected = mayTargetUnexplored ? w.moverConfig.Cursor : w.moverConfig.BlockedCursor;
        EXPECT_EQ(Ask(targeter, *unit, w.CellTarget(PackedCell(3, 3)), 0).cursor, expected);

        w.visibility->ExploreAll();
        // Exploring only marks cells as changed; the viewer's visibility has to be resolved before
        // the targeter is asked again.
        w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());
        EXPECT_EQ(Ask(targeter, *unit, w.CellTarget(PackedCell(3, 3)), 0).cursor, w.moverConfig.Cursor);
        // Outside the playable area.
        EXPECT_EQ(Ask(targeter, *unit, w.CellTarget(PackedCell(0, 3)), 0).cursor, w.moverConfig.BlockedCursor);
        mover.SetPaused(true);
        // A paused mover still accepts the order and merely shows the blocked cursor, so
        // acceptance and cursor have to be checked apart.
        const Outcome paused = Ask(targeter, *unit, w.CellTarget(PackedCell(3, 3)), 0);
        EXPECT_TRUE(paused.accepted);
        EXPECT_EQ(paused.cursor, w.moverConfig.BlockedCursor);
    }
}

TEST(MoveTargeter, ForcedOrdersAndRestrictionsAndTheListing) {
    TargeterWorld w;
    std::vector<std::unique_ptr<Object>> deny;
    deny.push_back(std::make_unique<Deny>(std::string(GroundMover::MoveCommand)));
    SimEntity* denied = w.Unit(w.ally, PackedCell(2, 2), std::move(deny));
    SimEntity* free = w.Unit(w.ally, PackedCell(3, 2));
    const CommandTarget cell = w.CellTarget(PackedCell(3, 3));

    // A restriction does not shorten the list. The targeter is still offered, refuses when asked
    // and reports itself as blocked, which sets it apart from the disabled mover at the end, whose
    // list is empty.
    std::vector<std::shared_ptr<CommandTargetRule>> listed = GroundWorld::MoverOf(denied).CommandTargeters();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_FALSE(Ask(*listed[0], *denied, cell, 0).accepted);
    EXPECT_TRUE(static_cast<GroundMoveTargeter&>(*listed[0]).Blocked());

    listed = GroundWorld::MoverOf(free).CommandTargeters();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(Ask(*listed[0], *free, cell, 0).accepted);
    EXPECT_TRUE(GroundWorld::MoverOf(free).IssueCommand(*free, *listed[0], cell, false).has_value());
    // A targeter of another mover issues nothing here.
    EXPECT_FALSE(GroundWorld::MoverOf(denied).IssueCommand(*denied, *listed[0], cell, false).has_value());

    GroundWorld::MoverOf(free).SetDisabled(true);
    EXPECT_TRUE(GroundWorld::MoverOf(free).CommandTargeters().empty());
}

TEST(MoveTargeter, TheEntityTargetTestLetsForeignEntitiesAndSelectedOwnOnesThrough) {
    TargeterWorld w;
    SimEntity* unit = w.Unit(w.ally, PackedCell(2, 2));
    SimEntity* own = w.Unit(w.ally, PackedCell(3, 2));
    SimEntity* foreign = w.Unit(w.enemy, PackedCell(4, 2));
    auto test = [&](const CommandTarget& target, int32_t modifiers) {
        // Both targeters have their own copy of this test, so each call compares the two before
        // returning the shared answer.
        const bool ground = GroundMoveTargeter::EntityTargetTest(*unit, target, modifiers);
        EXPECT_EQ(TerrainCellTargeter::EntityTargetTest(*unit, target, modifiers), ground);
        return ground;
    };
    const CommandTarget terrain = w.CellTarget(PackedCell(3, 3));
    // Queueing alone does not let a terrain target through, but forcing does. An own entity passes
    // only when it is forced or selected, while a foreign one passes with no modifier.
    EXPECT_FALSE(test(terrain, 2));
    EXPECT_TRUE(test(terrain, 4));
    EXPECT_TRUE(test(CommandTarget::Entity(foreign->shared_from_this()), 0));
    EXPECT_FALSE(test(CommandTarget::Entity(own->shared_from_this()), 0));
    EXPECT_TRUE(test(CommandTarget::Entity(own->shared_from_this()), 4));
    // Nothing but the selection changes between this answer and the refusal above for the same
    // entity and modifiers.
    w.Selection().members.push_back(own);
    EXPECT_TRUE(test(CommandTarget::Entity(own->shared_from_this()), 0));
}

// An empty type of its own, so that IsRelocationAction can tell it from other actions by its
// dynamic type.
class Relocation : public EntityAction {};

// A relocating component as its targeter sees it.
class Relocator : public TerrainCellCommandSource {
public:
    explicit Relocator(TerrainMovementRules& rules) : rules_(rules) {}
    bool IsSourceDisabled() const override { return disabled; }
    std::string_view TerrainCommandName() const override { return "Relocate"; }
    bool ForceModifierRequired() const override { return forced; }
    const std::string& MoveCursor() const override { return move; }
    const std::string& BlockedCursor() const override { return blocked; }
    const std::string* TerrainCursor(PackedCell cell) const override {
        // Null means the cell has no special cursor, and the targeter falls back to MoveCursor.
        // The pointer refers to a member, so it lives as long as the source.
        return cell == PackedCell(4, 4) ? &rock : nullptr;
    }
    TerrainMovementRules& CellRules() const override { return rules_; }
    bool IsRelocationAction(const EntityAction& action) const override {
        return dynamic_cast<const Relocation*>(&action) != nullptr;
    }
    std::vector<const TwoConditionComponent*> GatingComponents() const override { return gates; }

    // The fields are public so a test can change the answers between calls; the targeter reads
    // them through the interface each time.
    bool disabled = false, forced = false;
    std::string move = "relocate", blocked = "relocate-blocked", rock = "relocate-rock";
    std::vector<const TwoConditionComponent*> gates;

private:
    TerrainMovementRules& rules_;
};

TEST(TerrainCellTargeter, NeedsARunningGateOrARelocationUnderWay) {
    TargeterWorld w;
    SimEntity* unit = w.Unit(w.ally, PackedCell(2, 2));
    SimEntity* blocker = w.Unit(w.enemy, PackedCell(5, 5));
    (void)blocker;
    // The unit's own mover serves as the gate, being a component with two conditions that the test
    // can switch.
    GroundMover& gate = GroundWorld::MoverOf(unit);
    Relocator source(*w.rules);
    // Every question builds a fresh targeter from the same source, so a changed field or gate
    // shows up in the next answer.
    auto cursorAt = [&](PackedCell cell, int32_t modifiers = 0) {
        TerrainCellTargeter targeter(*unit, source);
        return Ask(targeter, *unit, w.CellTarget(cell), modifiers);
    };
    // No gate runs: blocked, but still accepted.
    EXPECT_EQ(cursorAt(PackedCell(3, 3)).cursor, source.blocked);
    EXPECT_EQ(cursorAt(PackedCell(3, 3)).accepted, true);
    source.gates = {&gate};
    // With the gate running, the cell decides: (3, 3) is open, (4, 4) has its own cursor, (5, 5)
    // is occupied and (0, 3) can't be entered.
    EXPECT_EQ(cursorAt(PackedCell(3, 3)).cursor, source.move);
    EXPECT_EQ(cursorAt(PackedCell(4, 4)).cursor, source.rock);
    EXPECT_EQ(cursorAt(PackedCell(5, 5)).cursor, source.blocked) << "another entity stands there";
    EXPECT_EQ(cursorAt(PackedCell(0, 3)).cursor, source.blocked) << "impassable";
    const Outcome off = [&] {
        TerrainCellTargeter targeter(*unit, source);
        return Ask(targeter, *unit, CommandTarget::Position(Int3Position(-5000, 0, 0)), 2);
    }();
    EXPECT_TRUE(off.accepted);
    EXPECT_EQ(off.cursor, source.blocked);
    EXPECT_TRUE(off.queued);

    // A gate whose second condition is met no longer counts as running, so the cell that was open
    // a moment ago shows the blocked cursor.
    gate.SetSecondConditionMet(true);
    EXPECT_EQ(cursorAt(PackedCell(3, 3)).cursor, source.blocked);
    // The gate is still off here, so the move cursor can come only from the queued action.
    unit->QueueAction(false, std::make_shared<Relocation>());
    EXPECT_EQ(cursorAt(PackedCell(3, 3)).cursor, source.move) << "a relocation under way needs no gate";

    source.forced = true;
    // A required force modifier refuses the target outright, unlike a missing gate, which only
    // changes the cursor.
    EXPECT_FALSE(cursorAt(PackedCell(3, 3)).accepted);
    EXPECT_TRUE(cursorAt(PackedCell(3, 3), 4).accepted);
    source.disabled = true;
    // A disabled source offers no targeter at all, so nothing is left to ask.
    EXPECT_TRUE(TerrainCellTargeter::ListFor(*unit, source).empty());
    source.disabled = false;
    EXPECT_EQ(TerrainCellTargeter::ListFor(*unit, source).size(), 1u);
}

TEST(CellCommandTargeter, TakesCellsOnTheMapWithTheLayModifier) {
    TargeterWorld w;
    SimEntity* unit = w.Unit(w.ally, PackedCell(2, 2));
    struct Case {
        CommandTarget target;
        int32_t modifiers;
        Outcome expected;
    };
    // Modifier 1 is the one this command needs, and 3 is 1 + 2, laid and queued. With 2 alone the
    // cell is refused, yet the cursor and the queued state are already set, so callers must look
    // at the accepted answer first. A target that is no cell on the map is turned away before
    // either is touched.
    const Case cases[] = {
        {w.CellTarget(PackedCell(3, 3)), 1, {true, "lay", false}},
        {w.CellTarget(PackedCell(3, 3)), 3, {true, "lay", true}},
        {w.CellTarget(PackedCell(3, 3)), 2, {false, "lay", true}},
        {CommandTarget::Position(Int3Position(-5000, 0, 0)), 1, {false, "unchanged", false}},
        {CommandTarget::Entity(unit->shared_from_this()), 1, {false, "unchanged", false}},
    };
    for (const Case& c : cases) {
        CellCommandTargeter targeter("LayLine", "lay", w.Map());
        const Outcome got = Ask(targeter, *unit, c.target, c.modifiers);
        EXPECT_EQ(got.accepted, c.expected.accepted) << c.target.ToString();
        EXPECT_EQ(got.cursor, c.expected.cursor) << c.target.ToString();
        EXPECT_EQ(got.queued, c.expected.queued) << c.target.ToString();
        // True even for the refused rows: this answer does not depend on whether the target is
        // accepted.
        EXPECT_TRUE(targeter.TargetOverridesSelection(*unit, c.target, {}, PackedCell(3, 3), c.modifiers));
    }
}

// The mover offers its move to the selection command mode: a click with the
// command button on the ground, or on an entity the move does not take,
// gives the mover's move to the cell, queued with Shift.
TEST(MoveTargeter, TheSelectionModeGivesTheMoverItsMove) {
    TargeterWorld w;
    GameSettings settings;
    w.World().UseGameSettings(settings);
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
    SimEntity* other = w.Unit(w.viewer, PackedCell(5, 5));
    PointerInput input;
    input.Buttons = PointerButtons::Right;
    input.Modifiers = ModifierKeys::Shift;
    const PackedCell cell(3, 3);
    struct Case {
        const char* what;
        CommandTarget target;
    };
    const Case cases[] = {{"the ground", w.CellTarget(cell)},
                          {"another own entity", CommandTarget::Entity(other->shared_from_this())}};
    for (const Case& c : cases) {
        // ProposalFor takes the target by reference and may change it. The copy leaves the const
        // table row alone and shows the change: for the entity row the kind must have become
        // Terrain.
        CommandTarget target = c.target;
        const std::optional<CommandProposal> proposal =
            SelectionCommandInputMode::ProposalFor(*unit, target, cell, input);
        ASSERT_TRUE(proposal.has_value()) << c.what;
        EXPECT_EQ(proposal->Rule->CommandName(), GroundMover::MoveCommand) << c.what;
        // The cast gives the address of the mover's CommandIssuer part, so the comparison is
        // between pointers of the same type and checks identity.
        EXPECT_EQ(proposal->Issuer, static_cast<CommandIssuer*>(&GroundWorld::MoverOf(unit))) << c.what;
        EXPECT_EQ(target.Kind(), TargetKind::Terrain) << c.what;
        const std::optional<CommandRecord> move =
            proposal->Issuer->IssueCommand(*unit, *proposal->Rule, proposal->Target, true);
        ASSERT_TRUE(move.has_value()) << c.what;
        EXPECT_EQ(move->Name(), GroundMover::MoveCommand) << c.what;
        EXPECT_TRUE(move->Queued()) << c.what;
        // The mover's feedback for its own move must be the voice it picks for that same command.
        EXPECT_EQ(GroundWorld::MoverOf(unit).GetCommandFeedback(*unit, *move),
                  GroundWorld::MoverOf(unit).VoiceFor(*unit, *move))
            << c.what;
    }
    // The selection button gives no move.
    input.Buttons = PointerButtons::Left;
    CommandTarget ground = w.CellTarget(cell);
    EXPECT_FALSE(SelectionCommandInputMode::ProposalFor(*unit, ground, cell, input).has_value());
}

} // namespace MoveTargeterTests
} // namespace Veltor::Common
