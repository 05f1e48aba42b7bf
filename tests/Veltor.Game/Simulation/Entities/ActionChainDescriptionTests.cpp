/*
 * Checks the text lines DescribeActionChain sends to its callback for a nested chain of actions.
 * The test builds followers and children on one entity, with a finished action at the front of two
 * levels, and compares the collected lines.
 */
#include "Veltor.Game/Simulation/Entities/ActionChainDescription.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace ActionChainDescriptionTests {

class Waiting : public EntityAction {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Waiting>("Tests.Waiting").Base<EntityAction>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Does not finish by itself, so states change only where the test sets them.
    bool Tick(SimEntity&) override { return false; }
};

TEST(ActionChainDescriptionTests, SkipsFinishedActionsAtEveryLevelAndMarksOnlyTheCurrentOne) {
    SimulationWorld world;
    std::shared_ptr<SimEntity> entity = world.CreateEntityInWorld("unit");
    auto first = std::make_shared<Waiting>();
    auto done = std::make_shared<Waiting>();
    auto child = std::make_shared<Waiting>();
    auto finishedChild = std::make_shared<Waiting>();
    auto grandChild = std::make_shared<Waiting>();
    auto second = std::make_shared<Waiting>();
    done->SetState(EntityActionState::Done);
    finishedChild->SetState(EntityActionState::Done);
    entity->QueueAction(true, done);
    entity->QueueAction(true, first);
    entity->QueueAction(true, second);
    // The finished child heads the list and the live one follows it, so the description has to
    // step past it to reach child and grandChild.
    first->SetChildAction(finishedChild);
    finishedChild->SetNextAction(child);
    child->SetChildAction(grandChild);

    std::vector<std::string> lines;
    DescribeActionChain(child.get(), *entity, [&](std::string_view line) { lines.emplace_back(line); });
    // The lines are first, child, grandChild and second. Each level indents by two spaces, the
    // mark follows the indent, and the type name appears without its "Tests." prefix.
    EXPECT_EQ(lines, (std::vector<std::string>{"Waiting", "  > Waiting", "    Waiting", "Waiting"}));
}

} // namespace ActionChainDescriptionTests
} // namespace Veltor
