/*
 * Checks the percentages that scale game values, and the placement areas that share their way of
 * being switched by a flag. Some tests ask a config or a provider directly; others build parts on
 * a config, hand them to a unit in a running world and read them back from that unit. A modifier
 * that does not apply answers 100, which leaves a product unchanged, while a disabled placement
 * source answers an empty list. Where a condition is used, it is set and its default evaluated
 * before the part is made. The linked modifier also reports its unit to a part of the owning
 * participant, and has to follow a change of owner.
 */
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Common/Modifiers/PercentModifier.h"
#include "Veltor.Mods.Common/Modifiers/PercentProviders.h"
#include "Veltor.Mods.Common/Placement/PlacementAreaSource.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace PercentModifierTests {

// Both configs say 0 percent, so the condition is the sole difference between them. Nobody grants
// the boosted flag, so the second modifier is disabled and answers 100 in place of its 0.
TEST(PercentModifierTests, ADisabledModifierAnswersExactlyOneHundred) {
    Testing::RulesWorld rules;
    rules.Start();
    PercentModifierConfig zero;
    zero.Percent = 0;
    PercentModifierConfig conditional;
    conditional.Percent = 0;
    conditional.Condition = std::make_shared<FlagExpression>("boosted");
    // Works out whether the condition holds with no flag granted; DefaultPercent then answers 100
    // for this config without asking a unit.
    conditional.EvaluateDefaultCondition();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<PercentModifier>(&zero));
    parts.push_back(std::make_unique<PercentModifier>(&conditional));
    SimEntity* unit = rules.Unit(rules.viewer, Int3Position(2048, 2048, 0), std::move(parts));

    std::vector<int32_t> percents;
    // The answers come in the order in which the parts were added, which the expected list relies
    // on.
    for (const PercentModifierSource& m : unit->All<PercentModifierSource>()) percents.push_back(m.Percent());
    EXPECT_EQ(percents, (std::vector<int32_t>{0, 100}));
    EXPECT_EQ(conditional.DefaultPercent(), 100);
    EXPECT_EQ(zero.DefaultPercent(), 0);
    // The percentages multiply: 0 percent of 250 is 0, and the disabled modifier's 100 does not
    // bring it back.
    EXPECT_EQ(ApplyPercentModifiers(250, percents), 0);
    EXPECT_EQ(ApplyPercentModifiers(250, std::vector<int32_t>{100}), 250);
}

// Both filters have to pass for the 150 to apply; otherwise the answer is the neutral 100. An
// empty kind list lets any kind through. For the requirement it is enough that veteran is among
// the subjects, so the extra rookie does no harm.
TEST(PercentModifierTests, KindFilterAppliesToListedKindsAndRequiredSubjects) {
    KindFilteredPercentModifierConfig config;
    config.Percent = 150;
    EXPECT_EQ(config.PercentFor({}, "armor"), 150); // no kinds: every kind
    config.Kinds = {"infantry"};
    EXPECT_EQ(config.PercentFor({}, "armor"), 100);
    EXPECT_EQ(config.PercentFor({}, "infantry"), 150);
    config.Requirement = {"veteran"};
    EXPECT_EQ(config.PercentFor({"rookie"}, "infantry"), 100);
    EXPECT_EQ(config.PercentFor({"rookie", "veteran"}, "infantry"), 150);
}

TEST(PercentModifierTests, DerivedPercentages) {
    struct Case {
        int32_t X;
        int32_t Inverse;
        int32_t Complement;
        int32_t Offset;
    };
    // The inverse is 10000 / (100 - X), the complement 100 - X and the offset 100 + X. For 50 that
    // gives 10000 / 50 = 200, then 50 and 150. Past 100 the divisor turns negative, so 101 gives
    // 10000 / -1 = -10000.
    const Case cases[] = {{50, 200, 50, 150}, {101, -10000, -1, 201}, {0, 100, 100, 100}, {-100, 50, 200, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(InversePercentProvider(c.X).Percent(), c.Inverse) << c.X;
        EXPECT_EQ(ComplementPercentProvider(c.X).Percent(), c.Complement) << c.X;
        EXPECT_EQ(OffsetPercentProvider::Percent(c.X), c.Offset) << c.X;
    }
    const int32_t whole = 100;
    // At exactly 100 the divisor is 100 - 100 = 0. CheckSetting refuses that value as a content
    // error, so it can be caught before anything divides by it.
    EXPECT_THROW(InversePercentProvider(whole).Percent(), DivideByZeroError);
    EXPECT_THROW(InversePercentProvider::CheckSetting(100, "Reduction"), ContentError);
    EXPECT_NO_THROW(InversePercentProvider::CheckSetting(99, "Reduction"));
}

TEST(PlacementAreaSourceTests, ADisabledSourceProvidesNoKinds) {
    Testing::RulesWorld rules;
    rules.Start();
    PlacementAreaSourceConfig config;
    config.AreaKinds = {"base", "outpost"};
    config.Condition = std::make_shared<FlagExpression>("deployed");
    config.EvaluateDefaultCondition();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<PlacementAreaSource>(&config));
    SimEntity* unit = rules.Unit(rules.viewer, Int3Position(2048, 2048, 0), std::move(parts));
    const PlacementAreaSource& source = unit->Get<PlacementAreaSource>();
    EXPECT_TRUE(source.AreaKinds().empty());
    // The token is what RevokeFlag needs later to take back this grant.
    int32_t token = unit->GrantFlag("deployed");
    EXPECT_EQ(source.AreaKinds(), config.AreaKinds);
    // The source returns the config's own list by reference, not a copy, so a change to the config
    // would show through it.
    EXPECT_EQ(&source.AreaKinds(), &config.AreaKinds);
    unit->RevokeFlag(token);
    EXPECT_TRUE(source.AreaKinds().empty());
}

} // namespace PercentModifierTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace PercentModifierTests {

// Counts the entities reported to it.
class RecordedLink final : public Object, public ModifierLinkTarget {
public:
    // The entity's address is kept, so the test can check who was reported as well as how often.
    void Update(SimEntity& entity) override { updates.push_back(&entity); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<RecordedLink>("RecordedLink").Interface<ModifierLinkTarget>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<SimEntity*> updates;
};

// The descriptor is added before the world starts, and the link is given to the ally before the
// unit is created, so the modifier finds it when the unit enters the world.
TEST(LinkedPercentModifierTests, TheOwnersLinkHearsOfTheEntityAndFollowsOwnerChanges) {
    Testing::RulesWorld rules;
    auto config = std::make_shared<LinkedPercentModifierConfig>();
    config->Percent = 80;
    rules.AddDescriptor("linked", {config});
    rules.Start();
    auto made = std::make_unique<RecordedLink>();
    // Ownership moves to the participant's entity below, so the address is taken first.
    RecordedLink* link = made.get();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::move(made));
    rules.ally->BuildParticipantEntity(std::move(parts));

    TypeIndexedSet inits;
    inits.Add(std::make_shared<OwnerInit>(*rules.ally));
    auto unit = rules.World().CreateEntityInWorld("linked", inits);
    LinkedPercentModifier& modifier = unit->Get<LinkedPercentModifier>();
    EXPECT_EQ(modifier.Percent(), 80);
    EXPECT_EQ(modifier.Link(), link);
    EXPECT_EQ(link->updates, std::vector<SimEntity*>{unit.get()});

    unit->ChangeOwner(rules.viewer); // leaves the old owner's link, joins none
    // The second report comes from leaving the ally's link.
    EXPECT_EQ(link->updates.size(), 2u);
    EXPECT_EQ(modifier.Link(), nullptr);
    rules.World().RemoveEntity(*unit);
    // The modifier holds no link by now, so removing the unit adds no third report.
    EXPECT_EQ(link->updates.size(), 2u);
}

} // namespace PercentModifierTests
} // namespace Veltor::Common
