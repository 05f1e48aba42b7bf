/*
 * Checks how a walker is sent through a passage that has two end cells. The rule decides whether
 * the tunnel can be targeted, the issuer turns the target into a silent record, and delivering
 * that record queues a pair of moves on the walker. The fixture leaves the second cell unset, and
 * tests fill it in later through the configuration the tunnel already uses. A flag named by the
 * restrict condition limits which modifiers the rule accepts.
 */
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Commands/PassageCommandTargeter.h"
#include "Veltor.Mods.Common/Commands/PassageEndpoints.h"
#include "Veltor.Mods.Common/Commands/PassageIssuer.h"

#include "../Movement/GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace PassageIssuerTests {

struct PassageIssuerTest : ::testing::Test {
    PassageIssuerTest() {
        issuer.RestrictCondition = std::make_shared<FlagExpression>("locked");
        passage.FirstCell = CellOffset(0, 1);
        std::vector<std::unique_ptr<Object>> own;
        own.push_back(std::make_unique<PassageIssuer>(issuer));
        walker = w.Unit(w.viewer, PackedCell(1, 2), std::move(own));
        std::vector<std::unique_ptr<Object>> way;
        way.push_back(std::make_unique<PassageEndpoints>(passage));
        tunnel = w.Unit(w.ally, PackedCell(4, 2), std::move(way));
    }
    // Returns the last rule offered, which the helpers below dereference unchecked. That also
    // holds while the walker is locked: the rule is still offered then and refuses in CanTarget.
    std::shared_ptr<CommandTargetRule> Rule() {
        std::shared_ptr<CommandTargetRule> found;
        for (const auto& r : walker->Get<PassageIssuer>().GetTargetRules(*walker)) found = r;
        return found;
    }
    bool Accepts(int32_t modifiers, std::string* pointer = nullptr) {
        std::string shown;
        bool accepted = Rule()->CanTarget(*walker, Aim(), modifiers, shown);
        if (pointer != nullptr) *pointer = shown;
        return accepted;
    }
    CommandTarget Aim() { return CommandTarget::Entity(tunnel->shared_from_this()); }
    // Issues without asking CanTarget first, so callers set the second cell beforehand. A failed
    // ASSERT leaves only this helper and the calling test goes on.
    void Send(bool queued) {
        auto record = walker->Get<PassageIssuer>().IssueCommand(*walker, *Rule(), Aim(), queued);
        ASSERT_TRUE(record.has_value());
        EXPECT_TRUE(record->Silent());
        walker->DeliverCommand(*record);
    }
    // Walks the links from the head and skips actions that are done, so one that is finished but
    // still linked does not inflate the count.
    int ChainLength() {
        int n = 0;
        for (auto a = walker->ActionHead(); a != nullptr; a = a->NextAction())
            n += a->State() != EntityActionState::Done;
        return n;
    }

    Testing::GroundWorld w;
    PassageIssuerConfig issuer;
    PassageEndpointsConfig passage;
    SimEntity* walker = nullptr;
    SimEntity* tunnel = nullptr;
};

TEST_F(PassageIssuerTest, APassageWithoutASecondCellIsRefusedAndQueuesNothing) {
    std::string pointer;
    EXPECT_FALSE(Accepts(0, &pointer));
    EXPECT_EQ(pointer, issuer.BlockedTargetCursor);
    // A hand-made record gets past the rule, so the empty queue shows that the receiving side
    // checks the second cell too.
    walker->DeliverCommand(CommandRecord::CreateWithTarget(std::string(PassageCommandTargeter::Command),
                                                           walker->shared_from_this(), Aim(), false));
    EXPECT_EQ(walker->ActionHead(), nullptr);
}

// An unqueued command leaves its own 2 moves, a queued one adds 2 behind them for 4, and another
// unqueued one drops those 4 and leaves 2. The second move of a pair must be appended even when
// the command is not queued, or it would replace the first.
TEST_F(PassageIssuerTest, APassageCommandQueuesExactlyTwoMovesTheSecondAppended) {
    passage.SecondCell = CellOffset(0, 3);
    std::string pointer;
    EXPECT_TRUE(Accepts(0, &pointer));
    EXPECT_EQ(pointer, issuer.TargetCursor);
    Send(false);
    EXPECT_EQ(ChainLength(), 2);
    Send(true);
    EXPECT_EQ(ChainLength(), 4);
    Send(false);
    EXPECT_EQ(ChainLength(), 2);
}

TEST_F(PassageIssuerTest, WhileTheRestrictConditionHoldsOnlyTheForcedCommandIsTaken) {
    passage.SecondCell = CellOffset(0, 3);
    struct Case {
        bool locked;
        int32_t modifiers;
        bool accepted;
    };
    // The order matters because the flag carries over: the second case grants it, the next two
    // keep it and the last revokes it. While locked, modifier 1 does not help and 4 does.
    const Case cases[] = {{false, 0, true}, {true, 0, false}, {true, 1, false}, {true, 4, true}, {false, 4, true}};
    int32_t token = NoFlagToken;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modifiers);
        if (c.locked && token == NoFlagToken) token = walker->GrantFlag("locked");
        if (!c.locked && token != NoFlagToken) {
            walker->RevokeFlag(token);
            token = NoFlagToken;
        }
        EXPECT_EQ(walker->Get<PassageIssuer>().RestrictConditionMet(), c.locked);
        EXPECT_EQ(Accepts(c.modifiers), c.accepted);
    }
}

} // namespace PassageIssuerTests
} // namespace Veltor::Common
