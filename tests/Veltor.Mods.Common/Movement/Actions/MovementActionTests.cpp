#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/LinearMoveAction.h"

#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace {

class MovementActionTest : public ::testing::Test {
protected:
    SimulationWorld world_;
    std::shared_ptr<SimEntity> entity_ = world_.CreateEntityInWorld("unit");
};

TEST_F(MovementActionTest, LinearMovesVisitEveryStep) {
    struct Case {
        int32_t length;
        int32_t heldTicks;
        std::vector<int32_t> positions;
    };
    const Case cases[] = {
        {3, 0, {0, 1024, 2048}},
        {1, 0, {2048}},
        {0, 0, {2048}},
        {3, 5, {0, 1024, 2048}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> seen;
        int32_t held = c.heldTicks, ticks = 0;
        auto action = std::make_shared<LinearMoveAction>(
            [&](SimEntity&, Int3Position p) { seen.push_back(p.X); }, Int3Position(0, 0, 0),
            Int3Position(2048, 0, 0), c.length, [&](SimEntity&) { return held-- > 0; });
        entity_->QueueAction(false, action);
        action->Cancel(*entity_, true); // not interruptible: the slide still completes
        while (entity_->CurrentAction() == action && ticks < 20) {
            entity_->Tick();
            ++ticks;
        }
        EXPECT_EQ(seen, c.positions) << c.length;
        EXPECT_EQ(ticks, static_cast<int32_t>(c.positions.size()) + c.heldTicks) << c.length;
    }
}

TEST_F(MovementActionTest, DisposeRemovesTheEntityAndDropsWhatFollows) {
    auto dispose = std::make_shared<DisposeEntityAction>();
    auto after = std::make_shared<LinearMoveAction>([](SimEntity&, Int3Position) { ADD_FAILURE(); },
                                                    Int3Position(), Int3Position(), 1);
    entity_->QueueAction(false, dispose);
    entity_->QueueAction(true, after);
    entity_->Tick();
    EXPECT_FALSE(entity_->InWorld());
    EXPECT_EQ(after->TicksDone(), 0);

    auto other = world_.CreateEntityInWorld("unit");
    auto cancelled = std::make_shared<DisposeEntityAction>();
    other->QueueAction(false, cancelled);
    other->CancelCurrentAction();
    other->Tick();
    EXPECT_TRUE(other->InWorld());
}

} // namespace
} // namespace Veltor::Common
