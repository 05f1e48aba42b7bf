// The five checks of how a descriptor's configurations fit together, over
// small rule sets of the rules library's own configurations.

#include "Veltor.Game/Map/MapMetadata.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountConfig.h"
#include "Veltor.Mods.Common/Loaders/MapSpriteSequencesConfig.h"
#include "Veltor.Mods.Common/Production/PriceConfig.h"
#include "Veltor.Mods.Common/Production/Prerequisites/OptionPrerequisiteSourceConfig.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteSourceConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/ComponentListCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/DuplicateConfigNameCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/ProductionChoiceCompanionCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/RequiredNamesCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/SystemDescriptorPlacementCheck.h"

#include "TestSupport/Worlds/LintCheckFixtures.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace DescriptorComponentChecksTests {

using ::Veltor::Testing::LintLines;
using ::Veltor::Testing::LintRules;

// Sets the mount's own name, the value that the duplicate name check compares.
std::shared_ptr<ComponentConfig> Mount(std::string name) {
    auto mount = std::make_shared<RotatingMountConfig>();
    mount->MountName = std::move(name);
    return mount;
}

std::shared_ptr<ComponentConfig> Price(int32_t cost) {
    auto price = std::make_shared<PriceConfig>();
    price->Cost = cost;
    return price;
}

// Without arguments the result has no prerequisites, which is enough for the price check; the
// required names test passes its names here.
std::shared_ptr<ComponentConfig> Producible(std::vector<std::string> prerequisites = {}) {
    auto producible = std::make_shared<ProducibleConfig>();
    producible->Prerequisites = std::move(prerequisites);
    return producible;
}

// With no name the source provides the name of the descriptor it sits on: a nameless source on
// "hq" satisfies the prerequisite "!~hq".
std::shared_ptr<ComponentConfig> Provides(std::optional<std::string> name) {
    auto source = std::make_shared<PrerequisiteSourceConfig>();
    source->Name = std::move(name);
    return source;
}

// Needs a configuration that no descriptor here has.
class NeedyConfig final : public ComponentConfig {
public:
    // The requirement has to be met within the same descriptor: "fine" has a price, but that does
    // not help "needy".
    std::vector<const TypeInfo*> RequiredTypes() const override { return {&PriceConfig::StaticType()}; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<NeedyConfig>("NeedyConfig").Base<ComponentConfig>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Its provided names cannot be listed.
class BrokenProviderConfig final : public ComponentConfig, public NameProviderConfig {
public:
    // Throws on every call, so a check that asks this provider has to turn the exception into a
    // reported error.
    std::vector<std::string> ProvidedNames(const EntityDescriptor&) const override {
        throw InvalidOperationError("the names are lost");
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<BrokenProviderConfig>("BrokenProviderConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<NameProviderConfig>()
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// "tank" has the name 'a' three times and gets one error, and its single 'b' gets none. "jeep"
// passes because 'a' and 'A' differ in case. Names are compared within one descriptor, so 'a' in
// both "tank" and "jeep" is no conflict.
TEST(DescriptorComponentChecks, ASharedNameIsReportedOncePerDescriptorUnderBothKinds) {
    auto rules = LintRules({{"tank", {Mount("a"), Mount("a"), Mount("b"), Mount("a")}},
                            {"jeep", {Mount("a"), Mount("A")}},
                            {"truck", {Mount("b"), Mount("b")}}});
    LintLines asRules;
    DuplicateConfigNameCheck::Check(asRules.OnError, *rules);
    ASSERT_EQ(asRules.Errors.size(), 2u);
    EXPECT_NE(asRules.Errors[0].find("tank"), std::string::npos);
    EXPECT_NE(asRules.Errors[0].find("'a'"), std::string::npos);
    EXPECT_NE(asRules.Errors[1].find("truck"), std::string::npos);
    // The map kind gives the same lines.
    LintLines asMap;
    // Run is reached through the map rule's base, with the output of the direct call as the
    // reference.
    DuplicateConfigNameCheck check;
    static_cast<MapLintRule&>(check).Run(asMap.OnError, asMap.OnWarning, "map", MapMetadata(), *rules);
    EXPECT_EQ(asMap.Errors, asRules.Errors);
}

// One qualifying price is enough: "jeep" passes through its 100 despite the -1 beside it. "truck"
// has a price, but -5 does not qualify. "rock" has the same price and is not producible, so it is
// not examined.
TEST(DescriptorComponentChecks, AProducibleNeedsAQualifyingPrice) {
    LintLines lines;
    // The rule set is a temporary that lasts until the end of this statement, long enough for the
    // call. Tests that check the same rules twice keep them in a variable.
    ProductionChoiceCompanionCheck::Check(lines.OnError, *LintRules({{"tank", {Producible()}},
                                                                     {"jeep", {Producible(), Price(-1), Price(100)}},
                                                                     {"truck", {Producible(), Price(-5)}},
                                                                     {"rock", {Price(-5)}}}));
    ASSERT_EQ(lines.Errors.size(), 2u);
    EXPECT_EQ(lines.Errors[0].rfind("tank ", 0), 0u) << lines.Errors[0];
    EXPECT_EQ(lines.Errors[1].rfind("truck ", 0), 0u) << lines.Errors[1];
}

// "WORLD" in capitals still counts as the world descriptor. On "player" the sequences are
// misplaced while the account is allowed, and on "tank" the account is misplaced, which gives two
// errors.
TEST(DescriptorComponentChecks, SystemComponentsSitOnlyOnTheirKinds) {
    LintLines lines;
    SystemDescriptorPlacementCheck::Check(
        lines.OnError, lines.OnWarning,
        *LintRules(
            {{"WORLD", {std::make_shared<MapSpriteSequencesConfig>()}},
             {"player", {std::make_shared<MapSpriteSequencesConfig>(), std::make_shared<ResourceAccountConfig>()}},
             {"tank", {std::make_shared<ResourceAccountConfig>()}}}));
    ASSERT_EQ(lines.Errors.size(), 2u);
    // The space after the name matters: the component must be reported without its Config ending,
    // as "MapSpriteSequencesConfig" would not match.
    EXPECT_NE(lines.Errors[0].find("MapSpriteSequences "), std::string::npos) << lines.Errors[0];
    EXPECT_NE(lines.Errors[0].find("World or EditorWorld"), std::string::npos) << lines.Errors[0];
    EXPECT_NE(lines.Errors[0].find("player"), std::string::npos) << lines.Errors[0];
    EXPECT_NE(lines.Errors[1].find("ResourceAccount "), std::string::npos) << lines.Errors[1];
    EXPECT_NE(lines.Errors[1].find("tank"), std::string::npos) << lines.Errors[1];
    EXPECT_TRUE(lines.Warnings.empty());
}

// The two results go to different callbacks: having no components is a warning, while a
// requirement that cannot be met is an error. "fine" causes neither.
TEST(DescriptorComponentChecks, AnEmptyDescriptorWarnsAndAnUnorderableOneFails) {
    LintLines lines;
    ComponentListCheck::Check(
        lines.OnError, lines.OnWarning,
        *LintRules({{"empty", {}}, {"needy", {std::make_shared<NeedyConfig>()}}, {"fine", {Price(1)}}}));
    ASSERT_EQ(lines.Warnings.size(), 1u);
    EXPECT_NE(lines.Warnings[0].find("empty"), std::string::npos);
    ASSERT_EQ(lines.Errors.size(), 1u);
    EXPECT_NE(lines.Errors[0].find("needy"), std::string::npos) << lines.Errors[0];
}

// Leading "!" and "~" are not part of the compared name. "~disabled" and "~disabled-never" pass
// although nothing here provides them. "Research" fails because only "research" is provided and
// case counts, and "dock" has no provider at all.
TEST(DescriptorComponentChecks, RequiredNamesMustBeProvidedExactly) {
    LintLines lines;
    RequiredNamesCheck::Check(
        lines.OnError,
        *LintRules({{"hq", {Provides(std::nullopt)}},
                    {"lab", {Provides("research")}},
                    {"tank", {Producible({"!~hq", "research", "~disabled", "~disabled-never", "Research", "dock"})}}}));
    ASSERT_EQ(lines.Errors.size(), 2u);
    // Errors follow the order of the prerequisite list, "Research" before "dock".
    EXPECT_NE(lines.Errors[0].find("'Research'"), std::string::npos) << lines.Errors[0];
    EXPECT_NE(lines.Errors[1].find("'dock'"), std::string::npos) << lines.Errors[1];

    // A provider that fails is reported with the descriptor being checked,
    // whose other names are then left.
    LintLines broken;
    // "tank" needs two names that nobody provides, yet gives one error, since the exception
    // replaces the separate reports. "odd" holds the failing provider but is not named for it, and
    // "jeep", which asks just for "~disabled", reports nothing.
    RequiredNamesCheck::Check(broken.OnError, *LintRules({{"odd", {std::make_shared<BrokenProviderConfig>()}},
                                                          {"tank", {Producible({"hq", "dock"})}},
                                                          {"jeep", {Producible({"~disabled"})}}}));
    ASSERT_EQ(broken.Errors.size(), 1u);
    EXPECT_NE(broken.Errors[0].find("the names are lost"), std::string::npos) << broken.Errors[0];
    EXPECT_NE(broken.Errors[0].find("tank"), std::string::npos) << broken.Errors[0];
}

} // namespace DescriptorComponentChecksTests
} // namespace Veltor::Common
