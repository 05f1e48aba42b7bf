/*
 * Tests lending an entity to another owner for a number of ticks, after which it goes back and its
 * actions are cancelled. Each test builds a fresh world whose entity belongs to the viewer and is
 * busy with an endless action, starts a loan to the enemy, and then advances the world tick by
 * tick. Owner, progress and action state are read around the last tick, so an error of one tick in
 * the count shows up.
 */
#include "Veltor.Mods.Common/Ownership/OwnerLoanComponent.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Common {
namespace OwnerLoanComponentTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// Returning false keeps the action unfinished, so it stays Active until something cancels it. That
// makes its state a marker for whether the loan's end touched the entity's actions.
class Errand final : public EntityAction {
protected:
    bool Tick(SimEntity&) override { return false; }
};

// A "lent" kind; each entity is made for the viewer, busy with an errand.
struct LoanWorld : RulesWorld {
    LoanWorld() {
        AddDescriptor("lent",
                      {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(2048, 2048, 0)); }),
                       std::make_shared<OwnerLoanComponentConfig>()});
        Start();
        TypeIndexedSet inits;
        // The owner is given at creation, so the component has the viewer as return owner before
        // any loan.
        inits.Add(std::make_shared<OwnerInit>(*viewer));
        auto made = World().CreateEntityInWorld("lent", inits);
        kept.push_back(made);
        entity = made.get();
        loan = &entity->Get<OwnerLoanComponent>();
        errand = std::make_shared<Errand>();
        entity->QueueAction(false, errand);
    }
    void Tick(int32_t count) {
        for (int32_t i = 0; i < count; ++i) World().Tick();
    }
    SimEntity* entity = nullptr;
    OwnerLoanComponent* loan = nullptr;
    std::shared_ptr<Errand> errand;
};

TEST(OwnerLoanComponent, ALoanEndsWithTheEntityBackAndItsActionsCancelled) {
    LoanWorld w;
    EXPECT_EQ(w.loan->ReturnOwner(), w.viewer);
    EXPECT_EQ(w.loan->ProgressFraction(), 0.0f);
    w.loan->Start(*w.entity, w.enemy, 100);
    EXPECT_EQ(w.entity->Owner(), w.enemy);
    EXPECT_EQ(w.loan->ProgressFraction(), 1.0f);
    EXPECT_EQ(w.loan->ProgressColour(), ArgbColor(0xFFFFA500u));
    EXPECT_FALSE(w.loan->ProgressFlag());

    w.Tick(50);
    // 50 of 100 ticks remain, and the fraction counts down from 1.
    EXPECT_EQ(w.loan->ProgressFraction(), 0.5f);
    w.Tick(49);
    // 50 + 49 = 99 ticks have passed, so one is left and nothing may have changed yet.
    EXPECT_EQ(w.entity->Owner(), w.enemy);
    EXPECT_EQ(w.errand->State(), EntityActionState::Active);
    w.Tick(1);
    EXPECT_EQ(w.entity->Owner(), w.viewer);
    EXPECT_TRUE(w.entity->InWorld());
    // Checked as "not Active" so that an action still winding down its cancellation passes as well
    // as a finished one.
    EXPECT_NE(w.errand->State(), EntityActionState::Active);
    EXPECT_EQ(w.loan->ProgressFraction(), 0.0f);
    EXPECT_EQ(w.loan->ReturnOwner(), w.viewer);

    w.Tick(300); // the idle count keeps falling and never ends another loan
    EXPECT_EQ(w.entity->Owner(), w.viewer);
}

TEST(OwnerLoanComponent, ALoanOfNoTicksNeverReturns) {
    // Zero and a negative count both mean a loan without an end, and its progress reads 0 although
    // the enemy holds the entity.
    for (int32_t ticks : {0, -3}) {
        SCOPED_TRACE(ticks);
        LoanWorld w;
        w.loan->Start(*w.entity, w.enemy, ticks);
        EXPECT_EQ(w.entity->Owner(), w.enemy);
        EXPECT_EQ(w.loan->ProgressFraction(), 0.0f);
        w.Tick(200);
        EXPECT_EQ(w.entity->Owner(), w.enemy);
        EXPECT_EQ(w.errand->State(), EntityActionState::Active);
    }
}

TEST(OwnerLoanComponent, AnOwnerChangeFromElsewhereDecidesWhereTheEntityGoesBack) {
    LoanWorld w;
    w.loan->Start(*w.entity, w.enemy, 10);
    w.Tick(3);
    w.entity->ChangeOwner(w.ally); // a capture
    EXPECT_EQ(w.loan->ReturnOwner(), w.ally);
    // 3 + 6 = 9 ticks, one short of the ten lent, when the second loan starts.
    w.Tick(6);
    EXPECT_EQ(w.entity->Owner(), w.ally);
    w.loan->Start(*w.entity, w.enemy, 4); // a new loan keeps the owner to go back to
    w.Tick(4);
    EXPECT_EQ(w.entity->Owner(), w.ally);
}

TEST(OwnerLoanComponent, TicksOutsideTheWorldDoNotCount) {
    LoanWorld w;
    w.loan->Start(*w.entity, w.enemy, 5);
    w.World().RemoveEntity(*w.entity);
    // The component is ticked directly because the entity has left the world; the count must stay
    // at 5 all the same.
    for (int32_t i = 0; i < 10; ++i) w.loan->Tick(*w.entity);
    EXPECT_EQ(w.loan->Remaining(), 5);
    EXPECT_EQ(w.entity->Owner(), w.enemy);
    w.World().AddEntity(*w.entity);
    // The full five ticks are still needed after the return to the world.
    w.Tick(5);
    EXPECT_EQ(w.entity->Owner(), w.viewer);
}

} // namespace OwnerLoanComponentTests
} // namespace Veltor::Common
