/*
 * Sends a unit from cell (1, 3) to a target at (5, 3) with a LargeTargetAction and checks how the
 * entry ends. A Gate sits on both entities: the target's answers whether entry is allowed and
 * records the values handed over, the unit's counts the entries made. The completion mode then
 * decides whether the unit stays in the world, is destroyed or is only taken out of it. Shutting
 * the target's Gate before the start or during the approach must leave no entry behind.
 */
#include "Veltor.Mods.Common/Commands/LargeTargetAction.h"
#include "Veltor.Mods.Common/Effects/FlashEntityEffect.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Movement/Actions/EntryInterfaces.h"

#include "../GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace EntryActionTests {

using Testing::GroundWorld;

class Gate : public Object, public EntryAcceptor, public EntryMadeListener {
public:
    bool AcceptsEntry(const SimEntity&, const SimEntity&) const override { return open; }
    void Entered(SimEntity&, SimEntity&, const std::array<int32_t, 3>& v) override { entered.push_back(v); }
    // Needs made to be set. EntryWorld sets it on the unit's gate only, so the target's gate must
    // not get this call.
    void EntryMade(SimEntity&) override { ++*made; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Gate>("EntryTestGate").Interface<EntryAcceptor>().Interface<EntryMadeListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool open = true;
    std::vector<std::array<int32_t, 3>> entered;
    // Outside the entity, which may be gone when it is read.
    int32_t* made = nullptr;
};

struct EntryWorld : GroundWorld {
    EntryWorld() {
        health.HitPoints = 100;
        std::vector<std::unique_ptr<Object>> targetParts;
        targetParts.push_back(std::make_unique<Gate>());
        target = Unit(ally, PackedCell(5, 3), std::move(targetParts));
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Gate>());
        // The counter belongs to EntryWorld, so it can still be read after mode 1 or 2 has taken
        // the unit out of the world.
        static_cast<Gate&>(*parts.back()).made = &made;
        parts.push_back(std::make_unique<Health>(&health, nullptr));
        unit = Unit(viewer, PackedCell(1, 3), std::move(parts));
    }
    std::shared_ptr<LargeTargetAction> Enter(int32_t mode) {
        auto action = std::make_shared<LargeTargetAction>(*unit, CommandTarget::Entity(target->shared_from_this()),
                                                          nullptr, 0, std::array<int32_t, 3>{3, 4, 5}, 0, mode, 0);
        unit->QueueAction(false, action);
        return action;
    }
    HealthConfig health;
    int32_t made = 0;
    SimEntity* target = nullptr;
    SimEntity* unit = nullptr;
};

int32_t FlashesOn(const SimulationWorld& world, const SimEntity& entity) {
    int32_t count = 0;
    for (const auto& effect : world.Effects())
        if (const auto* flash = dynamic_cast<const FlashEntityEffect*>(effect.get());
            flash && &flash->Entity() == &entity)
            ++count;
    return count;
}

TEST(LargeTargetAction, EntersAtTheFrameEndAndEndsByItsCompletionMode) {
    struct Case {
        int32_t mode;
        bool inWorld, killed;
    };
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}}) {
        SCOPED_TRACE(c.mode);
        EntryWorld w;
        auto action = w.Enter(c.mode);
        // The limit of 200 ticks turns an action that does not end into a failed assertion instead
        // of a hang.
        for (int32_t tick = 0; tick < 200 && action->State() != EntityActionState::Done; ++tick) w.Tick();
        ASSERT_EQ(action->State(), EntityActionState::Done);
        EXPECT_EQ(w.target->Get<Gate>().entered, (std::vector<std::array<int32_t, 3>>{{3, 4, 5}}));
        EXPECT_EQ(w.made, 1);
        EXPECT_EQ(FlashesOn(w.World(), *w.target), 1);
        EXPECT_EQ(w.unit->InWorld(), c.inWorld);
        EXPECT_EQ(w.unit->Destroyed(), c.killed);
    }
}

TEST(LargeTargetAction, ARefusingTargetCancelsAtOnceOrStopsTheEntry) {
    EntryWorld w;
    w.target->Get<Gate>().open = false;
    auto refused = w.Enter(2);
    // One tick is enough: the refusal ends the action before the unit has left its start cell.
    w.Tick();
    EXPECT_EQ(refused->State(), EntityActionState::Done);
    EXPECT_EQ(w.unit->Location(), PackedCell(1, 3));

    // Open at the start, shut by the frame end of the arrival.
    w.target->Get<Gate>().open = true;
    auto late = w.Enter(2);
    for (int32_t tick = 0; tick < 200 && late->State() != EntityActionState::Done; ++tick) {
        // Queued before the tick, so it runs before an entry queued in it.
        w.World().AddFrameEndTask([&w](SimulationWorld&) {
            // The unit comes from X 1 towards X 5, so from X 4 on the gate is shut before the
            // entry's own frame-end task runs.
            if (w.unit->Location().X() >= 4) w.target->Get<Gate>().open = false;
        });
        w.Tick();
    }
    ASSERT_EQ(late->State(), EntityActionState::Done);
    EXPECT_TRUE(w.target->Get<Gate>().entered.empty());
    // Mode 2 would have taken the unit out of the world, so its presence shows that the entry
    // stopped before completion.
    EXPECT_TRUE(w.unit->InWorld());

    // The constructor itself rejects {1, 0, 0}, so nothing is queued here; Enter passes {3, 4, 5},
    // which it takes.
    EXPECT_THROW(LargeTargetAction(*w.unit, CommandTarget::Entity(w.target->shared_from_this()), nullptr, 0,
                                   std::array<int32_t, 3>{1, 0, 0}, 0, 0, 0),
                 ArgumentOutOfRangeError);
}

} // namespace EntryActionTests
} // namespace Veltor::Common
