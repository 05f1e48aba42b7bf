/*
 * Drives the components that let a unit take move, enter and board orders although it has to
 * transform first. Each test builds a fresh world, hands command records straight to a component,
 * and then reads the actions chained behind the unit's current one. A FakeProvider on the unit
 * plays the part that starts the transformation; its enabled and busy switches decide whether one
 * can start, and its created counter tells how many were made. The configs are shared with the
 * tests, which alter them after the world has started, so the components have to read them at the
 * time of each call.
 */
#include "Veltor.Mods.Common/Commands/Transforms/TransformMoveTargeter.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformToBoard.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformToCommand.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformToMove.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Mods.Common/Commands/Transforms/CommandTargetAction.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Transport/Cargo/BoardingInterfaces.h"

#include "../../Helpers/RulesWorld.h"
#include "../CommandFakes.h"
#include "../../Orders/AskRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace TransformCommandTests {

using Testing::FakeProvider;
using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// Has no behaviour of its own. Registering BoardingHost lets an entity be found as a host by
// interface, and this part is all that sets a pad apart from a hut.
class Seats final : public Object, public BoardingHost {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Seats>("TransformTestSeats").Interface<BoardingHost>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Rider final : public Object, public Boarder {
public:
    // Agrees to every host, so when boarding is refused in these tests the cause is the target or
    // the force rule, not the rider.
    bool CanBoard(const SimEntity&, const BoardingHost&, int32_t, bool) const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Rider>("TransformTestRider").Interface<Boarder>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A unit of the viewer at (3, 3) that packs up before it moves; "pad" is a
// kind it may enter.
struct TransformWorld {
    TransformWorld() {
        // The same shared pointers go into the descriptor below, so a test that sets a field
        // through move or board changes the rule the running component sees.
        move = std::make_shared<TransformToMoveConfig>();
        move->EnterKinds = {"pad"};
        board = std::make_shared<TransformToBoardConfig>();
        w.AddDescriptor("walker",
                        {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(3584, 3584, 0)); }),
                         std::make_shared<MadeBy>([] { return std::make_unique<FakeProvider>(); }),
                         std::make_shared<MadeBy>([] { return std::make_unique<Rider>(); }), move, board});
        w.AddDescriptor("pad", {std::make_shared<MadeBy>([] { return std::make_unique<Seats>(); })});
        w.AddDescriptor("hut", {});
        w.Start();
        unit = w.Described("walker", w.viewer);
    }
    // Needs unit to be set already, so it can be called only once the constructor is done. The
    // name is copied into a string because a view does not convert by itself.
    CommandRecord Order(std::string_view name, CommandTarget target, bool queued) {
        return CommandRecord::CreateWithTarget(std::string(name), unit->shared_from_this(), std::move(target), queued);
    }
    CommandTarget Cell(int32_t x, int32_t y) { return CommandTarget::Cell(*w.World().Map(), PackedCell(x, y), 0); }
    CommandTarget Entity(SimEntity* e) { return CommandTarget::Entity(e->shared_from_this()); }
    // Skips the targeters and any order queue: the component has to judge the order by itself.
    void Give(const CommandRecord& order) { unit->Get<TransformToMove>().ReceiveCommand(*unit, order); }
    // The orders waiting behind the running transformation.
    std::vector<std::string> Waiting() {
        std::vector<std::string> names;
        // The running transformation is not listed, and links of another type are passed over. The
        // result is empty both for an idle unit and for one with nothing behind its current
        // action.
        auto current = unit->CurrentAction();
        if (current == nullptr) return names;
        for (auto a = current->NextAction(); a != nullptr; a = a->NextAction())
            if (auto* waiting = TypeCast<CommandTargetAction>(a.get())) names.push_back(waiting->CommandName());
        return names;
    }

    RulesWorld w;
    std::shared_ptr<TransformToMoveConfig> move;
    std::shared_ptr<TransformToBoardConfig> board;
    SimEntity* unit = nullptr;
};

// The first order starts the transformation and waits behind it, the queued one joins the chain,
// and the unqueued one clears the chain first: two waiting orders become one.
TEST(TransformToMoveTest, OrdersWaitBehindOneTransformationAndAnUnqueuedOneReplacesThoseWaiting) {
    TransformWorld t;
    t.Give(t.Order(CommandNames::Move, t.Cell(5, 5), false));
    t.Give(t.Order(CommandNames::Move, t.Cell(6, 5), true));
    EXPECT_EQ(t.Waiting(), (std::vector<std::string>{"Move", "Move"}));
    EXPECT_EQ(t.unit->Get<FakeProvider>().created, 1) << "the running transformation is reused";
    t.Give(t.Order(CommandNames::Move, t.Cell(6, 6), false));
    EXPECT_EQ(t.Waiting(), std::vector<std::string>{"Move"});
    // The name "Move" would be the same for an old order, so the target cell is what shows that
    // the (6, 6) order is the one left.
    auto* waiting = TypeCast<CommandTargetAction>(t.unit->CurrentAction()->NextAction().get());
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->Target().Cell(), PackedCell(6, 6));
    // Opaque green: alpha FF, red 00, green 80, blue 00.
    EXPECT_EQ(waiting->LineColor(), ArgbColor(0xFF008000u));
}

// Acceptance is judged by whether an order waits behind the current action afterwards. Each row
// gets its own world, so no row sees the chain or the entities of another.
TEST(TransformToMoveTest, OrdersThatDoNotFitAreIgnored) {
    struct Case {
        const char* what;
        bool moveIntoUnexplored;
        bool providerEnabled;
        int order; // 0 move to an unexplored cell, 1 enter a pad, 2 enter a hut, 3 enter an enemy pad
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"move anywhere", true, true, 0, true},
        {"move into the unexplored", false, true, 0, false},
        {"no transformation can start", true, false, 0, false},
        {"enter a listed kind", true, true, 1, true},
        {"enter an unlisted kind", true, true, 2, false},
        {"enter a hostile entity", true, true, 3, false},
    };
    for (const Case& c : cases) {
        TransformWorld t;
        t.move->MoveIntoUnexplored = c.moveIntoUnexplored;
        t.unit->Get<FakeProvider>().enabled = c.providerEnabled;
        // Only the chosen branch of the conditional runs, so a case creates just the one target
        // entity it needs.
        CommandRecord order = c.order == 0   ? t.Order(CommandNames::Move, t.Cell(5, 5), false)
                              : c.order == 1 ? t.Order("Enter", t.Entity(t.w.Described("pad", t.w.viewer)), false)
                              : c.order == 2 ? t.Order("Enter", t.Entity(t.w.Described("hut", t.w.viewer)), false)
                                             : t.Order("Enter", t.Entity(t.w.Described("pad", t.w.enemy)), false);
        t.Give(order);
        EXPECT_EQ(!t.Waiting().empty(), c.accepted) << c.what;
        if (c.order == 0) {
            // The voice follows the rule for unexplored cells and not the provider. In the third
            // row the provider is disabled, so nothing waits, yet a voice is still given.
            EXPECT_EQ(t.unit->Get<TransformToMove>().VoiceFor(*t.unit, order).has_value(), c.moveIntoUnexplored)
                << c.what;
        }
    }
}

// The order of the list matters here: the enter targeter comes first with priority 5, the move
// targeter second with 4.
TEST(TransformToMoveTest, TheMoveTargeterTakesCellsAndShowsWhenTheMoveIsBlocked) {
    TransformWorld t;
    auto targeters = t.unit->Get<TransformToMove>().CommandTargeters();
    ASSERT_EQ(targeters.size(), 2u);
    EXPECT_EQ(targeters[0]->CommandName(), "Enter");
    EXPECT_EQ(targeters[0]->Priority(), 5);
    CommandTargetRule& moveTargeter = *targeters[1];
    EXPECT_EQ(moveTargeter.Priority(), 4);
    // A marker that no targeter sets, so the check after the refused entity shows that a refusal
    // leaves the cursor alone.
    std::string cursor = "none";
    EXPECT_FALSE(Testing::AskRule(moveTargeter, *t.unit, t.Entity(t.w.Described("hut", t.w.viewer)), 0, cursor));
    EXPECT_EQ(cursor, "none");
    EXPECT_TRUE(Testing::AskRule(moveTargeter, *t.unit, t.Cell(5, 5), CommandTargetRule::QueueModifier, cursor));
    EXPECT_EQ(cursor, "move");
    // The targeter remembers the queue modifier of the last question asked: true after this one,
    // false again after the next, which passes no modifier.
    EXPECT_TRUE(moveTargeter.IsQueued());
    t.unit->Get<FakeProvider>().enabled = false;
    // A provider that cannot start does not make the targeter refuse the cell; only the cursor
    // changes.
    EXPECT_TRUE(Testing::AskRule(moveTargeter, *t.unit, t.Cell(5, 5), 0, cursor));
    EXPECT_EQ(cursor, "move-blocked");
    EXPECT_FALSE(moveTargeter.IsQueued());
    // The provider is still disabled from above, so the two answers below depend on the force
    // modifier alone.
    t.move->RequiresForceModifier = true;
    EXPECT_FALSE(Testing::AskRule(moveTargeter, *t.unit, t.Cell(5, 5), 0, cursor));
    EXPECT_TRUE(Testing::AskRule(moveTargeter, *t.unit, t.Cell(5, 5), CommandTargetRule::ForceAltModifier, cursor));
}

TEST(TransformToBoardTest, BoardsATransportThatTakesItWithTheForceRuleApplied) {
    TransformWorld t;
    SimEntity* pad = t.w.Described("pad", t.w.viewer);
    SimEntity* hut = t.w.Described("hut", t.w.viewer);
    TransformToBoard& board = t.unit->Get<TransformToBoard>();
    EXPECT_TRUE(board.CanTarget(*pad, 0));
    EXPECT_FALSE(board.CanTarget(*hut, 0)) << "nothing there to board";
    t.board->RequiresForceModifier = true;
    EXPECT_FALSE(board.CanTarget(*pad, 0));
    EXPECT_TRUE(board.CanTarget(*pad, CommandTargetRule::ForceAltModifier));
    // The force rule is still on, so the plain board order is dropped, while the forced one with
    // the same target is taken.
    board.ReceiveCommand(*t.unit, t.Order(CommandNames::Board, t.Entity(pad), false));
    EXPECT_TRUE(t.Waiting().empty());
    board.ReceiveCommand(*t.unit, t.Order(TransformToBoardConfig::ForcedBoardCommand, t.Entity(pad), false));
    EXPECT_EQ(t.Waiting(), std::vector<std::string>{"ForceEnterTransport"});
    auto targeters = board.CommandTargeters();
    ASSERT_EQ(targeters.size(), 1u);
    // Above the 5 and 4 of the enter and move targeters, so boarding ranks first when several of
    // them accept a target.
    EXPECT_EQ(targeters[0]->Priority(), 6);
}

// CanTargetWith looks at the modifiers and CanStart at the provider. The force rule stays on while
// CanStart is true, which shows that the two do not influence each other.
TEST(TransformToCommandTest, TheForceRuleAndTheStartTest) {
    auto config = std::make_shared<TransformToCommandConfig>();
    RulesWorld w;
    w.AddDescriptor("unit", {std::make_shared<MadeBy>([] { return std::make_unique<FakeProvider>(); }), config});
    w.Start();
    SimEntity* unit = w.Described("unit", w.viewer);
    TransformToCommand& component = unit->Get<TransformToCommand>();
    EXPECT_TRUE(component.CanTargetWith(0));
    config->RequiresForceModifier = true;
    EXPECT_FALSE(component.CanTargetWith(0));
    EXPECT_TRUE(component.CanTargetWith(CommandTargetRule::ForceAltModifier));
    EXPECT_TRUE(component.CanStart());
    unit->Get<FakeProvider>().busy = true;
    EXPECT_FALSE(component.CanStart());
}

} // namespace TransformCommandTests
} // namespace Veltor::Common
