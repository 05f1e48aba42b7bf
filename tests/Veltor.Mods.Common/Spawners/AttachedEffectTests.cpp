/*
 * Ticks a world that holds an AttachedEffect, which brings an outside entity into the world once
 * its delay has run out and then fills the entity's action chain. The fixture registers two entity
 * kinds, a bare one and one with a BandMover. The mover answers with Marked actions that carry the
 * target position, so a test can read the route back from the chain. Effects are handed to the
 * world through the fixture and do their work only when the world ticks.
 */
#include "Veltor.Mods.Common/Spawners/AttachedEffect.h"

#include "Veltor.Mods.Common/Movement/EntityMover.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Support/Errors.h"

#include "../Effects/ShownEffectWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace AttachedEffectTests {

// Recognised in two ways: the final action by its address, and the mover's actions by the position
// in To.
class Marked final : public EntityAction {
public:
    explicit Marked(Int3Position to = {}) : To(to) {}
    Int3Position To;
};

// A mover that answers range moves with a marked action to the target.
class BandMover final : public Object, public EntityMover {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<BandMover>("AttachTestMover").Interface<EntityMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity&, const CommandTarget& target, WorldLength minRange,
                                                  WorldLength maxRange, std::optional<Int3Position>,
                                                  std::optional<ArgbColor> colour) override {
        // These checks run inside the mover, so a test that queues moves also verifies the range
        // and colour arguments the effect passes.
        EXPECT_EQ(minRange, WorldLength::Zero);
        EXPECT_EQ(maxRange, WorldLength(2048));
        EXPECT_FALSE(colour.has_value());
        return std::make_shared<Marked>(target.CenterPosition());
    }
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity&, const CommandTarget&, std::optional<Int3Position>,
                                               std::optional<ArgbColor>) override {
        // Only MoveWithinRange gives back an action; a route built through the other two calls
        // would leave the path test without its positions.
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity&, const CommandTarget&) override { return nullptr; }
};

class AttachedEffectTest : public ::testing::Test {
protected:
    AttachedEffectTest()
        : shown([](Veltor::Testing::DescriptorTable& rules) {
              rules.Add("still", {});
              rules.Add("mobile", {Veltor::Testing::Makes<BandMover>()});
          }) {}

    // The chain's actions in order.
    static std::vector<const EntityAction*> Chain(const SimEntity& entity) {
        std::vector<const EntityAction*> result;
        // The pointers are borrowed from the entity's own chain, so read the result before another
        // tick can change it.
        for (const EntityAction* a = entity.ActionHead().get(); a != nullptr; a = a->NextAction().get())
            result.push_back(a);
        return result;
    }

    Veltor::Testing::ShownEffectWorld shown;
};

TEST_F(AttachedEffectTest, EntersTheWorldAfterItsDelayAndQueuesTheFinalActionWithoutAMover) {
    std::shared_ptr<SimEntity> entity = shown.World().CreateEntity(false, "still", TypeIndexedSet{});
    auto final = std::make_shared<Marked>();
    AttachedEffect* attached =
        shown.Add(std::make_unique<AttachedEffect>(entity, 2, std::vector<PackedCell>{PackedCell(3, 3, 0)}, final));
    // A delay of 2 keeps the entity out during ticks 1 and 2, and it enters in tick 3; a delay of
    // 0 would enter in tick 1.
    for (int32_t tick = 1; tick <= 2; ++tick) {
        shown.World().Tick();
        EXPECT_FALSE(entity->InWorld()) << "tick " << tick;
    }
    shown.World().Tick();
    EXPECT_TRUE(entity->InWorld());
    EXPECT_EQ(Chain(*entity), std::vector<const EntityAction*>{final.get()}) << "no moves without a mover";
    // The effect is used up once it has added the entity, so it is gone after that same tick.
    EXPECT_FALSE(shown.InWorld(attached));
}

TEST_F(AttachedEffectTest, QueuesAMoveToEachCellInOrderThenTheFinalAction) {
    std::shared_ptr<SimEntity> entity = shown.World().CreateEntity(false, "mobile", TypeIndexedSet{});
    const std::vector<PackedCell> path{PackedCell(3, 3, 0), PackedCell(5, 4, 0)};
    auto final = std::make_shared<Marked>();
    shown.Add(std::make_unique<AttachedEffect>(entity, 0, path, final));
    shown.World().Tick();
    std::vector<const EntityAction*> chain = Chain(*entity);
    // This has to stop the test on failure, because the lines below index the chain up to element
    // 2.
    ASSERT_EQ(chain.size(), 3u);
    // The cast holds because the first two actions come from BandMover, which creates nothing but
    // Marked actions.
    EXPECT_EQ(static_cast<const Marked*>(chain[0])->To, shown.World().Map()->CellCentre(path[0]));
    EXPECT_EQ(static_cast<const Marked*>(chain[1])->To, shown.World().Map()->CellCentre(path[1]));
    EXPECT_EQ(chain[2], final.get());
}

TEST_F(AttachedEffectTest, TheShortFormEntersAtOnceAndANullEntityIsRefused) {
    std::shared_ptr<SimEntity> entity = shown.World().CreateEntity(false, "still", TypeIndexedSet{});
    // Without a delay, path or final action, a single tick is enough both to add the entity and to
    // retire the effect.
    shown.Add(std::make_unique<AttachedEffect>(entity));
    shown.World().Tick();
    EXPECT_TRUE(entity->InWorld());
    EXPECT_TRUE(shown.World().Effects().empty());
    EXPECT_THROW(AttachedEffect(nullptr), ArgumentNullError);
}

} // namespace AttachedEffectTests
} // namespace Veltor::Common
