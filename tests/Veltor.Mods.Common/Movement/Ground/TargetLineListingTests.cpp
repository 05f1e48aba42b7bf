/*
 * Checks which target lines the movement actions list, and when the listing looks at the action.
 * The first test builds actions without queuing them and compares their lines with and without a
 * colour. The second queues one action and changes what the unit can see between asking for the
 * lines and stepping through them. Lines come from a generator, which does its work as it is
 * stepped and can be run through once.
 */
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Ground/FollowTargetAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveIntoTargetAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundTargetAction.h"

#include "../GroundWorld.h"
#include "../TargetLines.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace TargetLineListingTests {

using Testing::GroundWorld;

std::vector<TargetLineNode> Lines(const std::shared_ptr<EntityAction>& action, const SimEntity& entity) {
    return Testing::LinesOf(action, entity);
}

TEST(TargetLineListing, AnActionWithoutColourListsItsTargetsButNoLine) {
    const ArgbColor colour(0xFF112233);
    for (const bool coloured : {false, true}) {
        SCOPED_TRACE(coloured);
        GroundWorld w;
        SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
        SimEntity* other = w.Unit(w.ally, PackedCell(5, 5));
        // No colour means a missing value, not a transparent or default colour; the actions take
        // it as an optional.
        const std::optional<ArgbColor> line = coloured ? std::optional<ArgbColor>(colour) : std::nullopt;
        const CommandTarget entity = CommandTarget::Entity(other->shared_from_this());
        const CommandTarget place = CommandTarget::Position(w.Map().CellCentre(PackedCell(3, 2)));
        struct Case {
            const char* what;
            std::shared_ptr<EntityAction> action;
            CommandTarget lineTarget;
        };
        // The third member is the target the line should point at. A default CommandTarget, whose
        // kind is None, marks an action that lists no line even in the coloured round.
        const Case cases[] = {
            {"move", std::make_shared<GroundMoveAction>(*unit, PackedCell(4, 4), line),
             CommandTarget::Cell(w.Map(), PackedCell(4, 4), 0)},
            {"approach", std::make_shared<GroundTargetAction>(*unit, entity, std::nullopt, line), entity},
            {"follow",
             std::make_shared<FollowTargetAction>(*unit, entity, WorldLength(0), WorldLength(2048), std::nullopt, line),
             entity},
            {"move into", std::make_shared<GroundMoveIntoTargetAction>(*unit, place, WorldLength(0), line), place},
            {"no lines of its own", std::make_shared<WaitTicksAction>(5, true), CommandTarget()},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const std::vector<TargetLineNode> lines = Lines(c.action, *unit);
            // Two reasons for an empty listing meet here: the round without colour, and the wait
            // action in either round.
            if (!coloured || c.lineTarget.Kind() == TargetKind::None) {
                EXPECT_TRUE(lines.empty());
                continue;
            }
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].Colour, colour);
            // Kind and centre are compared together, since an entity and a bare position can share
            // the same centre.
            EXPECT_EQ(lines[0].Target.Kind(), c.lineTarget.Kind());
            EXPECT_EQ(lines[0].Target.CenterPosition(), c.lineTarget.CenterPosition());
        }
        // Targets do not depend on the colour.
        EXPECT_EQ(cases[0].action->Targets().size(), 1u);
        // Index 3 is the move into a place. Like the move at index 0 it must report its target in
        // both rounds, so a row added in front of these shifts what is checked.
        EXPECT_EQ(cases[3].action->Targets().size(), 1u);
    }
}

TEST(TargetLineListing, AListingReadsTheActionWhenSteppedAndRunsOnce) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(1, 1));
    SimEntity* target = w.Unit(w.enemy, PackedCell(5, 5));
    auto approach = std::make_shared<GroundTargetAction>(*unit, CommandTarget::Entity(target->shared_from_this()),
                                                         std::nullopt, ArgbColor(0xFF00FF00));
    unit->QueueAction(false, approach);
    // One tick lets the action start while its target is still in sight.
    w.Tick();
    // Made while the target is seen, stepped once it hid: the line goes to
    // where it was last seen.
    Generator<TargetLineNode> lines = approach->TargetLineNodes(*unit);
    // Hidden after the generator was made but before its first step. If the listing had read the
    // action when it was asked for, the line below would still point at the entity.
    target->Get<Testing::Sight>().hidden = true;
    w.Tick();
    std::vector<TargetLineNode> seen;
    for (const TargetLineNode& line : lines) seen.push_back(line);
    ASSERT_EQ(seen.size(), 1u);
    // The raw kind shows that the line has let go of the entity and points at the ground, here the
    // slot centre of (5, 5).
    EXPECT_EQ(seen[0].Target.RawKind(), TargetKind::Terrain);
    EXPECT_EQ(seen[0].Target.CenterPosition(), w.Map().SlotCentre(PackedCell(5, 5), 0));
    // One pass per sequence; each query is a fresh one.
    EXPECT_THROW(lines.begin(), NotSupportedError);
    EXPECT_EQ(Lines(approach, *unit).size(), 1u);
}

} // namespace TargetLineListingTests
} // namespace Veltor::Common
