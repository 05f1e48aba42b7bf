/*
 * Checks who may drive over an entity, and what a warning or the crush itself does to it. The
 * entity tests place a victim carrying a CrushableComponent and crushers owned by other
 * participants, then call the component directly with a set of crush classes, so nothing has to
 * drive. Results are read back from the victim's Disposed state, its current action and the draw
 * count of the world's shared random generator.
 */
#include "Veltor.Mods.Common/Combat/Crushing/CrushableComponent.h"
#include "Veltor.Mods.Common/Combat/Crushing/CrushableComponentConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/MoveAsideAction.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"

#include "../../Movement/GroundWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace CrushableComponentTests {

using namespace Testing;

std::vector<std::unique_ptr<Object>> Crushable(const CrushableComponentConfig& config) {
    std::vector<std::unique_ptr<Object>> parts;
    // A vector of unique_ptr cannot be filled from a braced list, since the list's elements are
    // const and cannot be moved out; hence push_back.
    parts.push_back(std::make_unique<CrushableComponent>(config));
    return parts;
}

TEST(CrushableComponentConfig, LoadsItsFieldsAndDefaultsToAClassOfItsOwn) {
    CrushableComponentConfig defaults;
    EXPECT_EQ(defaults.CrushKinds, CrushClassSet{CrushableComponentConfig::DefaultCrushClass});
    EXPECT_EQ(defaults.WarnChancePercent, 75);
    EXPECT_FALSE(defaults.CrushableByAllies);
    EXPECT_FALSE(defaults.CrushedSound.has_value());

    CrushableComponentConfig config;
    // 20, true and squish each differ from the defaults checked above, so a key that was not
    // applied would fail here.
    for (const TextEntry& entry : ParseTextString("Crushable:\n\tCrushedSound: squish\n\tCrushKinds: infantry\n"
                                                  "\tWarnChancePercent: 20\n\tCrushableByAllies: true\n",
                                                  "test", true))
        TypedObjectLoader::LoadFieldsFromTextNode(config, entry.Node());
    EXPECT_EQ(config.CrushedSound, "squish");
    EXPECT_EQ(config.CrushKinds, CrushClassSet{"infantry"});
    EXPECT_EQ(config.WarnChancePercent, 20);
    EXPECT_TRUE(config.CrushableByAllies);
}

TEST(CrushableComponent, AWarningRollStepsAsideAtOrBelowTheChance) {
    struct Case {
        int32_t Roll, Percent;
        bool StepsAside;
    };
    // Equality counts as stepping aside: 75 against 75 does, 76 against 75 does not. A chance of 0
    // therefore still lets a roll of 0 through, and a chance above 99 is accepted.
    const Case cases[] = {{0, 0, true},    {1, 0, false},  {75, 75, true},
                          {76, 75, false}, {99, 99, true}, {99, 150, true}};
    for (const Case& c : cases)
        EXPECT_EQ(CrushableComponent::RollStepsAside(c.Roll, c.Percent), c.StepsAside) << c.Roll << " " << c.Percent;
}

// The victim belongs to the viewer; the ally and the enemy drive.
TEST(CrushableComponent, AlliesCrushOnlyWhenAllowedAndTheMaskFollows) {
    for (bool byAllies : {false, true}) {
        GroundWorld w;
        // Sets bits 0 to 2, one per participant used here. The mask of 4 expected below is 7
        // without bits 0 and 1, the victim's owner and its ally.
        w.World().IncludeInAllParticipantsMask(7);
        CrushableComponentConfig config;
        config.CrushKinds = CrushClassSet{"infantry"};
        config.CrushableByAllies = byAllies;
        SimEntity* victim = w.Unit(w.viewer, PackedCell(2, 2), Crushable(config));
        SimEntity* ally = w.Unit(w.ally, PackedCell(3, 2));
        SimEntity* enemy = w.Unit(w.enemy, PackedCell(4, 2));
        auto& crushable = victim->Get<CrushableComponent>();
        // One shared class is enough: wheel meets the victim's kinds in infantry, while other
        // shares nothing with them.
        const CrushClassSet wheel{"infantry", "wall"}, other{"wall"};

        EXPECT_TRUE(crushable.CanBeCrushedBy(*victim, *enemy, wheel));
        EXPECT_FALSE(crushable.CanBeCrushedBy(*victim, *enemy, other));
        EXPECT_EQ(crushable.CanBeCrushedBy(*victim, *ally, wheel), byAllies);
        // The victim as its own crusher has the same owner, so it is judged like an ally.
        EXPECT_EQ(crushable.CanBeCrushedBy(*victim, *victim, wheel), byAllies);
        EXPECT_EQ(crushable.CrushableMask(*victim, wheel), byAllies ? 7u : 4u);
        EXPECT_EQ(crushable.CrushableMask(*victim, other), 0u);

        // The ally goes first. When allies may crush, the enemy's call then meets a victim already
        // disposed of; otherwise that second call has to do the killing.
        crushable.OnCrush(*victim, *ally, wheel);
        EXPECT_EQ(victim->Disposed(), byAllies);
        crushable.OnCrush(*victim, *enemy, wheel);
        EXPECT_TRUE(victim->Disposed());
    }
}

TEST(CrushableComponent, ADisabledEntityIsNeitherWarnedNorKilled) {
    GroundWorld w;
    w.World().IncludeInAllParticipantsMask(7);
    CrushableComponentConfig config;
    config.Condition = std::make_shared<FlagExpression>("never");
    config.EvaluateDefaultCondition();
    // The highest chance in play, so that a missing step aside cannot be put down to an unlucky
    // roll.
    config.WarnChancePercent = 100;
    SimEntity* victim = w.Unit(w.viewer, PackedCell(2, 2), Crushable(config));
    SimEntity* enemy = w.Unit(w.enemy, PackedCell(4, 2));
    auto& crushable = victim->Get<CrushableComponent>();
    const CrushClassSet classes = config.CrushKinds;
    ASSERT_TRUE(crushable.IsDisabled());
    EXPECT_FALSE(crushable.CanBeCrushedBy(*victim, *enemy, classes));
    EXPECT_EQ(crushable.CrushableMask(*victim, classes), 0u);
    // The generator is shared, so a needless draw would shift the values that later users get. A
    // disabled component has to return before it rolls.
    const int32_t draws = w.World().SharedRandom().TotalCount();
    crushable.OnCrushWarning(*victim, *enemy, classes);
    crushable.OnCrush(*victim, *enemy, classes);
    EXPECT_EQ(w.World().SharedRandom().TotalCount(), draws);
    EXPECT_EQ(dynamic_cast<MoveAsideAction*>(victim->CurrentAction().get()), nullptr);
    EXPECT_FALSE(victim->Disposed());
}

TEST(CrushableComponent, AWarnedGroundEntityStepsAsideByChanceAndOthersNever) {
    struct Case {
        int32_t Percent;
        bool GroundMover;
        bool StepsAside;
        int32_t Draws;
    };
    // A chance below 0 never steps aside, 99 always does; no ground mover
    // means no draw at all.
    const Case cases[] = {{-1, true, false, 1}, {99, true, true, 1}, {99, false, false, 0}};
    for (const Case& c : cases) {
        GroundWorld w;
        CrushableComponentConfig config;
        config.WarnChancePercent = c.Percent;
        // The qualified call goes past GroundWorld's own Unit and yields an entity without a
        // ground mover. It takes a position instead of a cell: 2560 is 2 * 1024 + 512, the middle
        // of cell 2.
        SimEntity* victim = c.GroundMover
                                ? w.Unit(w.viewer, PackedCell(2, 2), Crushable(config))
                                : w.RulesWorld::Unit(w.viewer, Int3Position(2560, 2560, 0), Crushable(config));
        SimEntity* enemy = w.Unit(w.enemy, PackedCell(4, 2));
        // Counted after both units exist, so draws made while building them do not matter.
        const int32_t draws = w.World().SharedRandom().TotalCount();
        victim->Get<CrushableComponent>().OnCrushWarning(*victim, *enemy, config.CrushKinds);
        // The cast of a null pointer gives null, so a victim with no current action counts as not
        // stepping aside.
        auto* aside = dynamic_cast<MoveAsideAction*>(victim->CurrentAction().get());
        EXPECT_EQ(aside != nullptr, c.StepsAside) << c.Percent;
        if (aside != nullptr) {
            EXPECT_EQ(aside->Subject().get(), enemy);
        }
        EXPECT_EQ(w.World().SharedRandom().TotalCount() - draws, c.Draws) << c.Percent;
    }
}

} // namespace CrushableComponentTests
} // namespace Veltor::Common
