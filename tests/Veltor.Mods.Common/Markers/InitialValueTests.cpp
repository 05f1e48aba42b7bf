/*
 * Checks how a configured integer reaches a component. The configuration can hand out its value as
 * an init holder, and the component takes its value from the inits given at creation, falling back
 * to the configured one. Instance names decide which init a component accepts.
 */
#include "Veltor.Mods.Common/Data/IntegerInit.h"
#include "Veltor.Mods.Common/Markers/InitialValue.h"
#include "Veltor.Mods.Common/Markers/InitialValueConfig.h"

#include "Veltor.Game/DataTree/TypedObjectLoader.h"

#include "../Helpers/RulesWorld.h"
#include "../Movement/MovementFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {
namespace InitialValueTests {

TEST(InitialValue, TheConfigurationHandsOutAFreshHolderOfItsValueEachTime) {
    InitialValueConfig config;
    config.InstanceName = "charges";
    TypedObjectLoader::LoadFieldsFromTextNode(config, Testing::ParseNode({"Value: 7"}));
    EXPECT_EQ(config.Value, 7);

    std::vector<std::shared_ptr<const EntityInit>> inits;
    // Asking twice shows that each call makes one new holder: two rounds must give two different
    // pointers with equal contents.
    for (int round = 0; round < 2; ++round)
        for (const std::shared_ptr<const EntityInit>& init : config.InitialValues()) inits.push_back(init);
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_NE(inits[0], inits[1]);
    for (const auto& init : inits) {
        // The list is typed as the base init, so the cast also proves that the holder is an
        // integer one.
        auto holder = std::dynamic_pointer_cast<const IntegerInit>(init);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->Value(), 7);
        EXPECT_EQ(holder->InstanceName, "charges");
    }
}

TEST(InitialValue, TheComponentKeepsTheValueMeantForItElseTheConfiguredOne) {
    Testing::RulesWorld w;
    auto named = std::make_shared<InitialValueConfig>();
    named->InstanceName = "charges";
    named->Value = 7;
    w.AddDescriptor("well", {named});
    w.Start();

    struct Case {
        const char* name;
        std::vector<std::shared_ptr<IntegerInit>> inits;
        int32_t expected;
    };
    // The component is named "charges" and configured with 7. An init named "charges" gives 3 and
    // an unnamed one gives 5, but one named "other" is passed over and leaves 7.
    const std::vector<Case> cases = {
        {"none: the configured value", {}, 7},
        {"its own instance", {std::make_shared<IntegerInit>("charges", 3)}, 3},
        {"an unnamed one serves a named component", {std::make_shared<IntegerInit>(5)}, 5},
        {"another instance's is not taken", {std::make_shared<IntegerInit>("other", 1)}, 7},
    };
    for (const Case& c : cases) {
        TypeIndexedSet values;
        for (const auto& init : c.inits) values.Add(init);
        // Inits are handed over at creation, so each case needs an entity of its own; the
        // configuration stays shared and is compared by address below.
        auto well = w.World().CreateEntity(false, "well", values);
        EXPECT_EQ(well->Get<InitialValue>().Value(), c.expected) << c.name;
        EXPECT_EQ(&well->Get<InitialValue>().Config(), named.get()) << c.name;
    }
}

} // namespace InitialValueTests
} // namespace Veltor::Common
