/*
 * Follows a rally command from the question whether a target is accepted to the state it leaves on
 * a structure. Tests build a small world, place structures in it, take targeters from a component
 * and put targets to them through AskRule, then check the answer, the cursor and what the targeter
 * remembers. The force flag travels furthest: from targeter to issued command, and from there into
 * both components that resolve it. Which structures count as selected is shared state in the
 * Picked part on the world entity, filled by Yard.
 */
#include "Veltor.Mods.Common/Production/GatheringPointTargeter.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/MarkedEntitySet.h"
#include "Veltor.Mods.Common/Production/ExclusiveProducerMark.h"
#include "Veltor.Mods.Common/Production/ExclusiveProducerMarkConfig.h"
#include "Veltor.Mods.Common/Production/GatheringPoint.h"
#include "Veltor.Mods.Common/Production/GatheringPointConfig.h"

#include "../Helpers/RulesWorld.h"
#include "../Orders/AskRule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace StructureTargeterTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// The selection of these tests: a plain list the test fills, offered through the MarkedEntitySet
// interface. It holds raw pointers and keeps no entity alive.
class Picked final : public Object, public MarkedEntitySet {
public:
    std::vector<SimEntity*> Members() const override { return members; }
    bool Contains(const SimEntity& e) const override {
        // Compares addresses, so two entities with equal parts still count as different.
        return std::find(members.begin(), members.end(), &e) != members.end();
    }
    static const TypeInfo& StaticType() {
        // A function-local static: Describe runs once, at the first call, and later calls return
        // the same description.
        static const TypeInfo& info = TypeInfo::Describe<Picked>("TargeterTestPicked").Interface<MarkedEntitySet>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<SimEntity*> members;
};

// Barracks (a gathering point of force kind "infantry") at the cells given.
struct YardWorld {
    // The Picked factory is added before Start, because Yard later looks for that part on the
    // world entity.
    YardWorld() {
        config = std::make_shared<GatheringPointConfig>();
        config->ForceKind = "infantry";
        config->Cursor = "rally";
        w.worldParts.push_back([] { return std::make_unique<Picked>(); });
        w.Start();
    }
    // Places a yard at the centre of a cell. A cell is 1024 units wide and 512 reaches its middle,
    // so cell (2, 2) becomes (2560, 2560, 0).
    SimEntity* Yard(int32_t x, int32_t y, bool selected) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<GatheringPoint>(config.get()));
        parts.push_back(std::make_unique<ExclusiveProducerMark>(&mark));
        SimEntity* yard = w.Unit(w.viewer, Int3Position(x * 1024 + 512, y * 1024 + 512, 0), std::move(parts));
        // An unselected yard still stands in the world, so a test can put one closer to the target
        // than the selected ones.
        if (selected) w.World().WorldEntity()->Get<Picked>().members.push_back(yard);
        return yard;
    }
    // Uses the same conversion as Yard: At(5, 5) is the point (5632, 5632, 0), which resolves back
    // to cell (5, 5).
    CommandTarget At(int32_t x, int32_t y) {
        return CommandTarget::Position(Int3Position(x * 1024 + 512, y * 1024 + 512, 0));
    }

    RulesWorld w;
    std::shared_ptr<GatheringPointConfig> config;
    ExclusiveProducerMarkConfig mark;
};

TEST(GatheringPointTargeterTest, TakesOnlyCellsOnTheMap) {
    YardWorld t;
    SimEntity* yard = t.Yard(2, 2, true);
    auto targeters = yard->Get<GatheringPoint>().CommandTargeters();
    ASSERT_EQ(targeters.size(), 1u);
    CommandTargetRule& targeter = *targeters[0];
    EXPECT_EQ(targeter.CommandName(), GatheringPoint::SetCommand);
    // A marker value: a refused target must leave the caller's cursor as it was.
    std::string cursor = "none";
    // The yard stands on the map, yet it is refused, because the target is an entity and not a
    // position.
    EXPECT_FALSE(Testing::AskRule(targeter, *yard, CommandTarget::Entity(yard->shared_from_this()), 0, cursor));
    EXPECT_FALSE(Testing::AskRule(targeter, *yard, t.At(40, 40), 0, cursor));
    EXPECT_EQ(cursor, "none");
    // The modifiers are read during the ask, and the targeter keeps the queue state for IsQueued
    // below.
    EXPECT_TRUE(Testing::AskRule(targeter, *yard, t.At(4, 4), CommandTargetRule::QueueModifier, cursor));
    EXPECT_EQ(cursor, "rally");
    EXPECT_TRUE(targeter.IsQueued());
    // The input modes reach the set command through the entity's command
    // issuers.
    std::vector<std::string> offered;
    for (CommandIssuer& issuer : yard->All<CommandIssuer>())
        for (const std::shared_ptr<CommandTargetRule>& rule : issuer.GetTargetRules(*yard))
            offered.push_back(rule->CommandName());
    EXPECT_NE(std::find(offered.begin(), offered.end(), GatheringPoint::SetCommand), offered.end());
    EXPECT_FALSE(static_cast<GatheringPointTargeter&>(targeter).IsForced());
}

TEST(GatheringPointTargeterTest, TheForceGoesToTheSelectedYardOfTheKindNearestTheCell) {
    struct Case {
        const char* what;
        int32_t modifiers;
        bool forceKind;
        bool nearForced, farForced;
    };
    const std::vector<Case> cases = {
        {"force modifier", GatheringPointTargeter::ForceKindModifier, true, true, false},
        {"no modifier", 0, true, false, false},
        {"no force kind", GatheringPointTargeter::ForceKindModifier, false, false, false},
    };
    for (const Case& c : cases) {
        YardWorld t;
        // Cleared before the yards are placed, so no part is ever built with the kind set.
        if (!c.forceKind) t.config->ForceKind.reset();
        // Seen from cell (5, 5), this yard is 1 and 2 cells away (squared distance 5) and the far
        // one 4 and 4 (squared 32).
        SimEntity* nearYard = t.Yard(4, 3, true);
        SimEntity* farYard = t.Yard(1, 1, true);
        t.Yard(5, 5, false); // nearest, but not selected
        std::string cursor;
        for (auto [yard, expected] : {std::pair{nearYard, c.nearForced}, std::pair{farYard, c.farForced}}) {
            // A new targeter for each yard, so the force found for one cannot carry over to the
            // next.
            GatheringPointTargeter targeter(*t.config);
            // The cell is accepted in every case; the modifier, the kind and the distance change
            // only IsForced.
            EXPECT_TRUE(Testing::AskRule(targeter, *yard, t.At(5, 5), c.modifiers, cursor)) << c.what;
            EXPECT_EQ(targeter.IsForced(), expected) << c.what;
        }
    }
}

TEST(GatheringPointTargeterTest, ItsForceReachesTheCommandAndMarksThatYardAlone) {
    YardWorld t;
    SimEntity* nearYard = t.Yard(4, 3, true);
    SimEntity* farYard = t.Yard(1, 1, true);
    // The near yard goes first, so the far yard's unforced command is resolved while the near mark
    // is already set, and must leave it alone.
    for (SimEntity* yard : {nearYard, farYard}) {
        auto targeters = yard->Get<GatheringPoint>().CommandTargeters();
        ASSERT_EQ(targeters.size(), 1u);
        std::string cursor;
        ASSERT_TRUE(
            Testing::AskRule(*targeters[0], *yard, t.At(5, 5), GatheringPointTargeter::ForceKindModifier, cursor));
        // The targeter carries the force from the ask to the issue, so AskRule has to run before
        // IssueCommand.
        const CommandRecord set =
            *yard->Get<GatheringPoint>().IssueCommand(*yard, *targeters[0], t.At(5, 5), targeters[0]->IsQueued());
        EXPECT_EQ(GatheringPoint::IsForcedCommand(set), yard == nearYard);
        // Both components resolve the same command: one turns its force into the mark, the other
        // stores its cell as the path.
        yard->Get<ExclusiveProducerMark>().ResolveCommand(*yard, set);
        yard->Get<GatheringPoint>().ResolveCommand(*yard, set);
        // The path is the single target cell for both yards, forced or not.
        EXPECT_EQ(yard->Get<GatheringPoint>().Path(), (std::vector<PackedCell>{PackedCell(5, 5)}));
    }
    EXPECT_TRUE(ExclusiveProducerMark::IsMarked(*nearYard));
    EXPECT_FALSE(ExclusiveProducerMark::IsMarked(*farYard));
    // A targeter of another command makes no set command.
    auto toggles = nearYard->Get<ExclusiveProducerMark>().CommandTargeters();
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_FALSE(nearYard->Get<GatheringPoint>().IssueCommand(*nearYard, *toggles[0], t.At(5, 5), false).has_value());
}

TEST(ExclusiveProducerMarkTest, OffersTheToggleTargeterOnlyWhileEnabled) {
    for (bool enabled : {true, false}) {
        ExclusiveProducerMarkConfig config;
        // Without a condition the mark is enabled. Nothing in this world grants the flag "on", so
        // this round has it disabled.
        if (!enabled) config.Condition = std::make_shared<FlagExpression>("on");
        RulesWorld w;
        w.Start();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ExclusiveProducerMark>(&config));
        SimEntity* structure = w.Unit(w.viewer, Int3Position(2048, 2048, 0), std::move(parts));
        auto targeters = structure->Get<ExclusiveProducerMark>().CommandTargeters();
        ASSERT_EQ(targeters.size(), enabled ? 1u : 0u);
        if (!enabled) continue;
        std::string cursor;
        EXPECT_EQ(targeters[0]->CommandName(), ExclusiveProducerMark::ToggleCommand);
        // The toggle needs no place on the map: an empty target is accepted.
        EXPECT_TRUE(Testing::AskRule(*targeters[0], *structure, CommandTarget::None, 0, cursor));
    }
}

} // namespace StructureTargeterTests
} // namespace Veltor::Common
