/*
 * Checks the small callables the rules are built from and the target rules a component offers. The
 * filters and the distance are called directly on tables of cases. The two frame end tasks are
 * handed to a world, which is looked at before a tick, when nothing may have happened yet, and
 * again after it. TextsOf and RulesOf copy what the world and the component expose into vectors,
 * so that count, order and identity can be compared. Callables that take pointers are also given
 * null and must throw.
 */
#include "Veltor.Mods.Tesk/Rules/CreateOwnedEntity.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetRule.h"
#include "Veltor.Mods.Tesk/Rules/ExcludeHeldEntity.h"
#include "Veltor.Mods.Tesk/Rules/NotSetFilter.h"
#include "Veltor.Mods.Tesk/Rules/RelationshipInMask.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/SquaredCellDistance.h"
#include "Veltor.Mods.Tesk/Effects/TextEffectTask.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

#include "Relocation/RelocationWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace RuleCallbacksTests {

using Testing::RelocationWorld;

// An entity is kept when it is not the held one and the shared test refuses it. The first case
// shows that the two conditions are separate: the shared test refuses the held entity, which would
// keep any other, and it is still dropped. With nothing held, the shared test decides alone.
TEST(ExcludeHeldEntityTest, KeepsOnlyEntitiesTheSharedTestRefusesAndNeverTheHeldOne) {
    RelocationWorld m;
    SimEntity& held = m.w.Make("transport", m.w.viewer, PackedCell(2, 2));
    SimEntity& other = m.w.Make("infantry", m.w.viewer, PackedCell(3, 3));
    struct Case {
        const char* Name;
        const SimEntity* Held;
        const SimEntity* Entity;
        bool SharedAccepts;
        bool Kept;
    };
    const Case cases[] = {
        {"the held entity", &held, &held, false, false},
        {"the held entity the shared test accepts", &held, &held, true, false},
        {"another entity", &held, &other, false, true},
        {"another entity the shared test accepts", &held, &other, true, false},
        {"nothing held", nullptr, &held, false, true},
    };
    for (const Case& c : cases) {
        const ExcludeHeldEntity filter(c.Held, [&](const SimEntity&) { return c.SharedAccepts; });
        EXPECT_EQ(filter(c.Entity), c.Kept) << c.Name;
    }
    // This shared test does not look at its argument, so the error for a null entity has to come
    // from the filter itself. A missing test is refused earlier, when the filter is built.
    const ExcludeHeldEntity filter(&held, [](const SimEntity&) { return false; });
    EXPECT_THROW(filter(nullptr), NullReferenceError);
    EXPECT_THROW(ExcludeHeldEntity(&held, nullptr), ArgumentNullError);
}

// A named function, because NotSetFilter takes its test as a template argument and is then built
// without any arguments. Comparing with 0 matters for negative input: -5 % 2 is -1 in C++, so a
// comparison with 1 would sort -5 wrongly.
bool IsEven(int32_t value) { return value % 2 == 0; }

TEST(NotSetFilterTest, KeepsWhatTheTestRefuses) {
    const NotSetFilter<IsEven> odd;
    std::vector<int32_t> kept;
    for (int32_t value : {0, 1, 2, 3, -5}) {
        if (odd(value)) kept.push_back(value);
    }
    EXPECT_EQ(kept, (std::vector<int32_t>{1, 3, -5}));
}

// The result stays squared, so nine cells in a line give 81. The direction does not matter: from
// 5,5 to 2,9 the step is -3 and 4, and 9 + 16 is 25.
TEST(SquaredCellDistanceTest, IsTheSquaredLengthOfTheStepFromTheCapturedCell) {
    struct Case {
        PackedCell From;
        PackedCell To;
        int32_t Expected;
    };
    const Case cases[] = {
        {PackedCell(4, 7), PackedCell(4, 7), 0},
        {PackedCell(0, 0), PackedCell(3, 4), 25},
        {PackedCell(5, 5), PackedCell(2, 9), 25},
        {PackedCell(10, 3), PackedCell(1, 3), 81},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SquaredCellDistance(c.From)(c.To), c.Expected) << c.From.X() << "," << c.From.Y();
    }
}

// The pointers are borrowed from the world's effects and hold only as long as those effects do, so
// callers fetch a new list after a tick. The world's order is kept, which lets a caller take the
// last entry as the newest text.
std::vector<const Common::FloatingTextEffect*> TextsOf(const SimulationWorld& world) {
    std::vector<const Common::FloatingTextEffect*> texts;
    for (const auto& effect : world.Effects())
        if (const auto* text = dynamic_cast<const Common::FloatingTextEffect*>(effect.get())) texts.push_back(text);
    return texts;
}

// The entity belongs to the viewer, so the enemy's colour in the first case can come only from the
// colour source passed in. That constructor is given no lifetime and the text gets 30 ticks;
// InOwnColour takes the lifetime as its last argument.
TEST(TextEffectTaskTest, AddsTheAmountAtTheEntityCentreInTheSourceColourAtTheFrameEnd) {
    RelocationWorld m;
    SimEntity& entity = m.w.Make("transport", m.w.viewer, PackedCell(2, 2));
    struct Case {
        const char* Name;
        TextEffectTask Task;
        std::string Text;
        ArgbColor Colour;
        int32_t Lifetime;
    };
    const Case cases[] = {
        {"another colour source", TextEffectTask(entity.shared_from_this(), m.w.enemy, -45), "-45", m.w.enemy->Colour(),
         30},
        {"the own colour and lifetime", TextEffectTask::InOwnColour(entity.shared_from_this(), 1200, 12), "1200",
         m.w.viewer->Colour(), 12},
    };
    for (const Case& c : cases) {
        // Counted anew for each case, because the first text has 30 ticks to live and is still
        // there when the second case adds its own.
        const size_t before = TextsOf(m.w.World()).size();
        m.w.World().AddFrameEndTask(c.Task);
        EXPECT_EQ(TextsOf(m.w.World()).size(), before) << c.Name;
        m.w.Tick();
        const std::vector<const Common::FloatingTextEffect*> texts = TextsOf(m.w.World());
        ASSERT_EQ(texts.size(), before + 1) << c.Name;
        const Common::FloatingTextEffect& text = *texts.back();
        EXPECT_EQ(text.Text(), c.Text) << c.Name;
        EXPECT_EQ(text.Colour(), c.Colour) << c.Name;
        EXPECT_EQ(text.Position(), entity.CenterPosition()) << c.Name;
        // The full lifetime is still left after the tick that added the text, so an effect does
        // not lose a tick in the frame it appears in.
        EXPECT_EQ(text.TicksLeft(), c.Lifetime) << c.Name;
    }
    // Null is refused while the task is being built, not at the frame end, when the caller can no
    // longer be told.
    EXPECT_THROW(TextEffectTask(nullptr, m.w.enemy, 1), NullReferenceError);
    EXPECT_THROW(TextEffectTask(entity.shared_from_this(), nullptr, 1), NullReferenceError);
    EXPECT_THROW(TextEffectTask::InOwnColour(nullptr, 1, 30), NullReferenceError);
}

// The mask holds one bit for each relation: 1 for enemy, 2 for neutral, 4 for ally. The viewer
// counts as its own ally, so a mask of 3 refuses it, as 3 & 4 is 0.
TEST(RelationshipInMaskTest, KeepsParticipantsWhoseRelationToTheShownOneIsInTheMask) {
    RelocationWorld m;
    SimEntity& entity = m.w.Make("transport", m.w.viewer, PackedCell(2, 2));
    m.w.World().SetViewingParticipant(m.w.viewer);
    struct Case {
        const char* Name;
        int32_t Mask;
        const ParticipantObject* Participant;
        bool Kept;
    };
    const Case cases[] = {
        {"enemy in an enemy mask", 1, m.w.enemy, true},
        {"enemy in an ally mask", 4, m.w.enemy, false},
        {"the viewer in an ally mask", 4, m.w.viewer, true},
        {"the viewer in an enemy and neutral mask", 3, m.w.viewer, false},
        {"anyone in a full mask", 7, m.w.enemy, true},
        {"no one in an empty mask", 0, m.w.viewer, false},
    };
    for (const Case& c : cases) EXPECT_EQ(RelationshipInMask(c.Mask, entity)(c.Participant), c.Kept) << c.Name;
    // A full mask does not let null through: the participant is needed before the mask can be
    // applied.
    EXPECT_THROW(RelationshipInMask(7, entity)(nullptr), NullReferenceError);
}

TEST(CreateOwnedEntityTest, CreatesTheDescriptorForTheEntityOwnerAtTheFrameEnd) {
    RelocationWorld m;
    SimEntity& entity = m.w.Make("transport", m.w.enemy, PackedCell(2, 2));
    // Relies on ids being handed out in sequence. Creating another entity between this line and
    // the tick would make the lookups below find the wrong one.
    const uint32_t next = entity.ID() + 1;
    m.w.World().AddFrameEndTask(CreateOwnedEntity("infantry", entity.shared_from_this()));
    EXPECT_EQ(m.w.World().GetEntityById(next), nullptr);
    m.w.Tick();
    SimEntity* made = m.w.World().GetEntityById(next);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->DescriptorName(), "infantry");
    EXPECT_EQ(made->Owner(), m.w.enemy);
    EXPECT_TRUE(made->InWorld());
    EXPECT_THROW(CreateOwnedEntity("infantry", nullptr), NullReferenceError);
}

// The shared pointers keep the rules alive after the walk, and each call walks the component again
// from the start.
std::vector<std::shared_ptr<Common::CommandTargetRule>> RulesOf(const EntityCellTargetComponent& component) {
    std::vector<std::shared_ptr<Common::CommandTargetRule>> rules;
    for (std::shared_ptr<Common::CommandTargetRule> rule : component.CommandTargetRules()) rules.push_back(rule);
    return rules;
}

TEST(EntityCellTargetRulesTest, AnEnabledComponentOffersItsRelocationRuleThenItsSelfRule) {
    EntityCellTargetComponentConfig config;
    config.Radius = 3;
    config.EvaluateDefaultCondition();
    // The component is given the config by address, so the config is declared first and destroyed
    // last.
    const EntityCellTargetComponent component(&config);
    const std::vector<std::shared_ptr<Common::CommandTargetRule>> rules = RulesOf(component);
    ASSERT_EQ(rules.size(), 2u);
    const auto* relocation = dynamic_cast<const EntityCellTargetRule*>(rules[0].get());
    ASSERT_NE(relocation, nullptr);
    EXPECT_EQ(relocation->CommandName(), EntityCellTargetComponent::CommandName);
    EXPECT_EQ(relocation->Priority(), 7);
    EXPECT_EQ(relocation->Radius(), 3);
    EXPECT_TRUE(relocation->TargetsEnemies());
    EXPECT_TRUE(relocation->TargetsAllies());
    EXPECT_EQ(rules[1]->CommandName(), EntityCellTargetComponent::OpenPickCommandName);
    EXPECT_EQ(rules[1]->Priority(), 5);
    // A second enumeration starts again with fresh rules.
    const std::vector<std::shared_ptr<Common::CommandTargetRule>> again = RulesOf(component);
    ASSERT_EQ(again.size(), 2u);
    // Both lists are still alive here, so different addresses mean different objects and not
    // reused memory. Rules carry state, such as IsQueued, from one CanTarget call to the next.
    EXPECT_NE(again[0], rules[0]);
}

TEST(EntityCellTargetRulesTest, ADisabledComponentOffersNothing) {
    EntityCellTargetComponentConfig config;
    // Nothing here grants the flag, so the condition fails from the start.
    config.Condition = std::make_shared<const FlagExpression>("never");
    const EntityCellTargetComponent component(&config);
    ASSERT_TRUE(component.IsDisabled());
    EXPECT_TRUE(RulesOf(component).empty());
}

TEST(EntityCellTargetRulesTest, TheRulesAcceptCellsInRangeAndTheEntityItself) {
    RelocationWorld m;
    SimEntity& unit = m.w.Make("transport", m.w.viewer, PackedCell(2, 2));
    SimEntity& other = m.w.Make("infantry", m.w.viewer, PackedCell(3, 3));
    const GridMap& map = *m.w.World().Map();
    struct Case {
        const char* Name;
        int32_t Radius;
        PackedCell Cell;
        bool Accepted;
    };
    // With a radius of 2, the cell 4,2 is two steps away and just fits. The cell 4,3 is 2 and 1
    // away, a squared length of 5 against 4, and is refused although neither step alone exceeds
    // the radius. A radius of 0 means no limit.
    const Case cases[] = {
        {"own cell", 2, PackedCell(2, 2), true},
        {"on the radius", 2, PackedCell(4, 2), true},
        {"beyond the radius", 2, PackedCell(4, 3), false},
        {"anywhere without a radius", 0, PackedCell(7, 7), true},
    };
    for (const Case& c : cases) {
        EntityCellTargetRule rule(c.Radius);
        int32_t modifiers = Common::CommandTargetRule::QueueModifier;
        std::string pointer;
        EXPECT_EQ(rule.CanTarget(unit, CommandTarget::Cell(map, c.Cell, 0), modifiers, pointer), c.Accepted) << c.Name;
        // The pointer and the queued state are filled in even when the cell is refused.
        EXPECT_EQ(pointer, Common::CommandNames::DefaultPointer) << c.Name;
        EXPECT_TRUE(rule.IsQueued()) << c.Name;
    }
    // Without a radius no distance can be the reason for a refusal, so this one is due to the
    // target being an entity and not a cell.
    EntityCellTargetRule rule(0);
    int32_t modifiers = 0;
    std::string pointer;
    EXPECT_FALSE(rule.CanTarget(unit, CommandTarget::Entity(other.shared_from_this()), modifiers, pointer));

    const EntityCellTargetComponent& component = unit.Get<EntityCellTargetComponent>();
    const std::vector<std::shared_ptr<Common::CommandTargetRule>> rules = RulesOf(component);
    ASSERT_EQ(rules.size(), 2u);
    // The second rule is the counterpart: it takes an entity target, but only the entity that is
    // itself being ordered.
    Common::CommandTargetRule& self = *rules[1];
    EXPECT_TRUE(self.CanTarget(unit, CommandTarget::Entity(unit.shared_from_this()), modifiers, pointer));
    EXPECT_EQ(pointer, Common::CommandNames::DefaultPointer);
    EXPECT_FALSE(self.CanTarget(unit, CommandTarget::Entity(other.shared_from_this()), modifiers, pointer));
}

} // namespace RuleCallbacksTests
} // namespace Veltor::Tesk
