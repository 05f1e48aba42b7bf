/*
 * Checks a component that holds at most one named variant at a time and grants the flag mapped to
 * it. Apply and Revoke change the held value and its flag token, CanApply answers whether a value
 * may be taken now, and a config option lets an editor preview store the choice in an entity's
 * initial values. Holder builds a world with one entity carrying the component.
 */
#include "Veltor.Mods.Common/Flags/VariantFlagComponent.h"

#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Flags/VariantFlagComponentConfig.h"
#include "Veltor.Mods.Common/Flags/VariantFlagValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace VariantFlagComponentTests {

// "a" and "b" grant flags "flag-a" and "flag-b"; "b" is allowed only while
// "open" is set when conditioned.
std::shared_ptr<VariantFlagComponentConfig> Config(bool conditionedB) {
    // Only "b" can get a condition; "a" has no entry in Conditions in either form.
    auto config = std::make_shared<VariantFlagComponentConfig>();
    config->Flags.Add("a", "flag-a");
    config->Flags.Add("b", "flag-b");
    if (conditionedB) config->Conditions.Add("b", std::make_shared<FlagExpression>("open"));
    return config;
}

struct Holder {
    // The component pointer is kept before the part is moved away, because the entity owns the
    // part from then on.
    explicit Holder(const VariantFlagComponentConfig& config, std::optional<std::string> initial = std::nullopt) {
        auto part = std::make_unique<VariantFlagComponent>(config, std::move(initial));
        component = part.get();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::move(part));
        entity = world->CreateEntityInWorld("unit", std::move(parts));
    }
    // A flag without an entry in FlagLevels makes Find return null, which counts as level 0.
    int32_t Level(const std::string& flag) const {
        const int32_t* level = entity->FlagLevels().Find(flag);
        return level != nullptr ? *level : 0;
    }
    std::unique_ptr<SimulationWorld> world = std::make_unique<SimulationWorld>();
    std::shared_ptr<SimEntity> entity;
    VariantFlagComponent* component = nullptr;
};

// Without a condition, "b" can be taken only while nothing is held. With one, the condition
// decides, even while "a" is held. A name missing from Flags is refused either way.
TEST(VariantFlagComponentTest, CanApplyFollowsTheCurrentValueAndTheConditions) {
    auto plain = Config(false);
    Holder h(*plain);
    EXPECT_FALSE(h.component->CanApply("unknown"));
    EXPECT_TRUE(h.component->CanApply("b"));
    ASSERT_TRUE(h.component->Apply(*h.entity, "a"));
    EXPECT_FALSE(h.component->CanApply("b"));
    EXPECT_FALSE(h.component->CanApply("unknown"));

    auto conditioned = Config(true);
    Holder c(*conditioned);
    ASSERT_TRUE(c.component->Apply(*c.entity, "a"));
    // The entity reported its flags without "open".
    EXPECT_FALSE(c.component->CanApply("b"));
    // No tick runs between the grant and the check, so the component must learn of the flag change
    // at once. The same holds for the revocation below.
    const int32_t open = c.entity->GrantFlag("open");
    EXPECT_TRUE(c.component->CanApply("b"));
    c.entity->RevokeFlag(open);
    EXPECT_FALSE(c.component->CanApply("b"));
}

TEST(VariantFlagComponentTest, ApplySwapsTheHeldFlagAndRevokeOnlyDropsTheCurrentValue) {
    auto config = Config(false);
    Holder h(*config);
    // A refused value leaves the component without a token, so nothing has to be undone.
    EXPECT_FALSE(h.component->Apply(*h.entity, "unknown"));
    EXPECT_EQ(h.component->Token(), NoFlagToken);

    ASSERT_TRUE(h.component->Apply(*h.entity, "a"));
    const int32_t first = h.component->Token();
    // Applying the held value again is not skipped: the old token is revoked and a new one
    // granted. The level stays at 1 because the two grants do not add up.
    ASSERT_TRUE(h.component->Apply(*h.entity, "a"));
    EXPECT_FALSE(h.entity->HasFlagToken(first));
    EXPECT_TRUE(h.entity->HasFlagToken(h.component->Token()));
    EXPECT_EQ(h.Level("flag-a"), 1);

    // Succeeds although CanApply refuses "b" while "a" is held, so Apply does not enforce that
    // rule itself. Callers that need it must ask CanApply first.
    ASSERT_TRUE(h.component->Apply(*h.entity, "b"));
    EXPECT_EQ(h.Level("flag-a"), 0);
    EXPECT_EQ(h.Level("flag-b"), 1);

    // Naming a value that is not the current one changes nothing, so a late revoke of "a" cannot
    // take away "b".
    h.component->Revoke(*h.entity, "a");
    EXPECT_EQ(h.component->CurrentValue(), std::optional<std::string>("b"));
    EXPECT_EQ(h.Level("flag-b"), 1);
    h.component->Revoke(*h.entity, "b");
    EXPECT_EQ(h.component->CurrentValue(), std::nullopt);
    EXPECT_EQ(h.component->Token(), NoFlagToken);
    EXPECT_EQ(h.Level("flag-b"), 0);
}

TEST(VariantFlagComponentTest, TheInitialValueIsAppliedAtCreationUnlessEmpty) {
    auto config = Config(false);
    // No call to Apply follows; the value given to the constructor takes effect while the entity
    // is created.
    Holder given(*config, "b");
    EXPECT_EQ(given.component->CurrentValue(), std::optional<std::string>("b"));
    EXPECT_EQ(given.Level("flag-b"), 1);
    Holder empty(*config, "");
    EXPECT_EQ(empty.component->CurrentValue(), std::nullopt);
    EXPECT_EQ(empty.component->Token(), NoFlagToken);
}

TEST(VariantFlagComponentTest, TheEditorOptionReadsAndWritesTheVariantValue) {
    auto config = Config(false);
    // A config with flags alone offers no option; one appears after the instance name and labels
    // are set.
    EXPECT_TRUE(config->EditorOptions().empty());

    config->InstanceName = "turret";
    config->Labels.Add("a", "Cannon");
    config->NoneLabel = "Bare";
    std::vector<EditorTextDropDownOption> options = config->EditorOptions();
    ASSERT_EQ(options.size(), 1u);
    const EditorTextDropDownOption& option = options[0];
    EXPECT_EQ(option.DisplayOrder, 5);
    const OrderedMap<std::string, std::string> choices = option.Choices();
    // One choice comes from the label for "a" and one from NoneLabel. "b" has a flag but no label
    // and is not listed.
    ASSERT_EQ(choices.Count(), 2u);
    EXPECT_EQ(*choices.Find("a"), "Cannon");
    EXPECT_EQ(*choices.Find(""), "Bare");

    EntityInitValues preview("unit");
    EXPECT_EQ(option.CurrentChoice(preview), "");
    option.ChoiceChanged(preview, std::string("a"));
    // The second choice replaces the first. The preview ends with one VariantFlagValue, not one
    // per change.
    option.ChoiceChanged(preview, std::string("b"));
    EXPECT_EQ(option.CurrentChoice(preview), "b");
    EXPECT_EQ(preview.Values().All<VariantFlagValue>().size(), 1u);
    EXPECT_EQ(preview.Values().All<VariantFlagValue>()[0]->InstanceName, "turret");
    option.ChoiceChanged(preview, std::string());
    EXPECT_TRUE(preview.Values().All<VariantFlagValue>().empty());
    EXPECT_EQ(option.CurrentChoice(preview), "");
}

} // namespace VariantFlagComponentTests
} // namespace Veltor::Common
