// Entity descriptors read from rules text: keys to configuration classes,
// instance names, field loading, the errors a rules author sees, and the
// ordering markers.

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/MissingRequiredFieldsError.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Worlds/RuleTestConfigs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace EntityDescriptorLoadingTests {

using RuleTests::ArmourConfig;
using RuleTests::HealthConfig;
using RuleTests::ShieldConfig;

class EntityDescriptorLoadingTest : public ::testing::Test {
protected:
    EntityDescriptorLoadingTest() {
        RuleTests::RegisterRuleTestConfigs(registry_);
        manifest_ = std::make_unique<ContentManifest>(
            "p", Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"}}),
            "manifest.yaml");
        creator_ = std::make_unique<ObjectCreator>(*manifest_, registry_);
        // The handler is set on the class and not on creator_, so one left behind by another test
        // would still be in force. It is cleared here and again in the destructor, which also runs
        // when a test stops early.
        ObjectCreator::SetMissingTypeHandler(nullptr);
    }
    ~EntityDescriptorLoadingTest() override { ObjectCreator::SetMissingTypeHandler(nullptr); }

    // The descriptor of the first top-level entry of the text.
    std::shared_ptr<EntityDescriptor> Load(std::string_view text) {
        // Kept in a member so that the parsed nodes outlive this call; a second Load replaces
        // them. The text needs at least one top-level entry, since front is taken without a check.
        // The name passed on is the fixed "tank", whatever key the text uses.
        entries_ = ParseTextString(text, "rules/units.yaml", true);
        return EntityDescriptor::FromNode(*creator_, "tank", entries_.front().Node());
    }

    // creator_ is built from the manifest and the registry, so it is declared after both and
    // destroyed before them.
    TypeRegistry registry_;
    std::unique_ptr<ContentManifest> manifest_;
    std::unique_ptr<ObjectCreator> creator_;
    std::vector<TextEntry> entries_;
};

// A key is split at @: the first part plus "Config" names the class, the second is the instance
// name and a third is dropped. Armour@rear@ignored becomes an ArmourConfig called "rear"; without
// @ the instance name is empty.
TEST_F(EntityDescriptorLoadingTest, KeysNameTheClassAndTheInstance) {
    auto tank = Load("Tank:\n"
                     "    Health:\n"
                     "        HP: 300\n"
                     "    Armour@front:\n"
                     "        Thickness: 4\n"
                     "    Armour@rear@ignored:\n");
    EXPECT_EQ(tank->Name(), "tank");
    EXPECT_EQ(tank->GetConfig<HealthConfig>().HP, 300);
    EXPECT_EQ(tank->GetConfig<HealthConfig>().InstanceName, "");
    const std::vector<ArmourConfig*>& armour = tank->ConfigsOfType<ArmourConfig>();
    ASSERT_EQ(armour.size(), 2u);
    EXPECT_EQ(armour[0]->InstanceName, "front");
    EXPECT_EQ(armour[0]->Thickness, 4);
    EXPECT_EQ(armour[1]->InstanceName, "rear");
    EXPECT_THROW(tank->GetConfig<ArmourConfig>(), InvalidOperationError); // two of them
    // The default covers none found, not several. ComponentConfig is the base of the three loaded
    // configurations, so this throws, while the ShieldConfig lookup gives null.
    EXPECT_THROW(tank->GetConfigOrDefault<ComponentConfig>(), InvalidOperationError);
    EXPECT_EQ(tank->GetConfigOrDefault<ShieldConfig>(), nullptr);
    EXPECT_FALSE(tank->HasConfig<ShieldConfig>());
}

TEST_F(EntityDescriptorLoadingTest, RulesAuthorsGetErrorsNamingTheDescriptorKeyAndPlace) {
    struct Case {
        std::string_view text;
        std::vector<std::string_view> mentions;
    };
    const Case cases[] = {
        // A component written with a value.
        {"Tank:\n    Health: 300\n", {"'tank'", "'Health'", "'300'", "rules/units.yaml:2"}},
        // An unknown class.
        {"Tank:\n    Wings:\n", {"'tank'", "WingsConfig", "rules/units.yaml:2"}},
        // A field's bad value: the field's own line, not its component's.
        {"Tank:\n    Health:\n        HP: lots\n", {"'tank'", "'HP'", "'lots'", "rules/units.yaml:3)"}},
    };
    // ADD_FAILURE records the failure and goes on, so a case that throws nothing does not hide the
    // ones after it.
    for (const Case& c : cases) {
        try {
            Load(c.text);
            ADD_FAILURE() << c.text;
        } catch (const ContentError& e) {
            for (std::string_view part : c.mentions)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    }
    // A missing required field keeps its kind and the field list.
    try {
        Load("Tank:\n    Health:\n");
        ADD_FAILURE();
    } catch (const MissingRequiredFieldsError& e) {
        EXPECT_EQ(e.Keys(), std::vector<std::string>{"HP"});
        std::string message = e.what();
        EXPECT_NE(message.find("'tank'"), std::string::npos) << message;
        EXPECT_NE(message.find("'Health'"), std::string::npos) << message;
    }
}

TEST_F(EntityDescriptorLoadingTest, AnUnknownClassTakenByTheMissingTypeHandlerAddsNothing) {
    std::vector<std::string> told;
    // The lambda holds told by reference, so it is taken off before the test returns; the
    // fixture's destructor runs when told is already gone.
    ObjectCreator::SetMissingTypeHandler([&](std::string_view name) { told.emplace_back(name); });
    auto tank = Load("Tank:\n    Wings:\n    Health:\n        HP: 1\n");
    EXPECT_EQ(told, std::vector<std::string>{"WingsConfig"});
    // Loading goes on past the unknown key: Wings is left out, and Health, written after it, is
    // still read.
    EXPECT_EQ(tank->Configs().Count(), 1u);
    ObjectCreator::SetMissingTypeHandler(nullptr);
}

TEST_F(EntityDescriptorLoadingTest, MarkersOrderTheConfigurations) {
    // The shield needs a health and comes after every armour.
    auto tank = Load("Tank:\n"
                     "    Shield:\n"
                     "    Armour:\n"
                     "    Health:\n"
                     "        HP: 1\n");
    // The armour is a matter of order and not a need, so it is not listed.
    EXPECT_EQ(EntityDescriptor::RequiredTypes(tank->GetConfig<ShieldConfig>()),
              std::vector<const TypeInfo*>{&HealthConfig::StaticType()});
    std::vector<std::string> order;
    for (const ComponentConfig* c : tank->OrderedComponentConfigs()) order.push_back(c->Type().Name());
    // Armour and Health go in the order written; the shield, though first in the text, waits for
    // both.
    EXPECT_EQ(order, (std::vector<std::string>{"ArmourConfig", "HealthConfig", "ShieldConfig"}));

    // Without a health the shield waits for ever.
    auto lonely = Load("Tank:\n    Shield:\n    Armour:\n");
    // Loading succeeded; the missing need shows up when the order is asked for.
    EXPECT_THROW(lonely->OrderedComponentConfigs(), ContentError);
}

} // namespace EntityDescriptorLoadingTests
} // namespace Veltor
