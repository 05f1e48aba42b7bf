/*
 * Checks that components made up of little more than their configuration load from rules text and
 * appear on the right entities. The first test fills configuration objects straight from parsed
 * text and needs no world. The second hands shared configurations to two descriptors, starts the
 * world, and then looks up the components on one entity of each kind.
 */
#include "Veltor.Mods.Common/Markers/NamedValueMarker.h"
#include "Veltor.Mods.Common/Markers/NamesAndValues.h"
#include "Veltor.Mods.Common/Markers/SecondNamedValueMarker.h"
#include "Veltor.Mods.Common/Markers/SwitchableNames.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"

#include "../Helpers/RulesWorld.h"
#include "../Movement/MovementFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace Veltor::Common {
namespace ConfigurationOnlyPairsTests {

using Testing::RulesWorld;

TEST(ConfigurationOnlyPairs, DefaultsAndRulesFillTheConfigurations) {
    NamesAndValuesConfig a;
    EXPECT_TRUE(a.Names.empty());
    EXPECT_EQ(a.FirstValue, 20);
    EXPECT_EQ(a.SecondValue, 10);
    EXPECT_EQ(a.ThirdValue, 24);
    // Only the fields that the text gives are written: ThirdValue goes from 24 to 3, while
    // FirstValue stays at 20.
    TypedObjectLoader::LoadFieldsFromTextNode(a, Testing::ParseNode({"Names: dock, pad", "ThirdValue: 3"}));
    EXPECT_EQ(a.Names, (std::set<std::string>{"dock", "pad"}));
    EXPECT_EQ(a.FirstValue, 20);
    EXPECT_EQ(a.ThirdValue, 3);

    SwitchableNamesConfig b;
    EXPECT_TRUE(b.Names.empty());
    TypedObjectLoader::LoadFieldsFromTextNode(b, Testing::ParseNode({"Names: reef"}));
    EXPECT_EQ(b.Names, std::set<std::string>{"reef"});

    NamedValueMarkerConfig markerA;
    TypedObjectLoader::LoadFieldsFromTextNode(markerA, Testing::ParseNode({"Value: beacon", "Names: x, y"}));
    EXPECT_EQ(markerA.Value, "beacon");
    EXPECT_EQ(markerA.Names, (std::set<std::string>{"x", "y"}));
    // The first value has no default: the rules must give it.
    SecondNamedValueMarkerConfig markerB;
    EXPECT_ANY_THROW(TypedObjectLoader::LoadFieldsFromTextNode(markerB, Testing::ParseNode({"Names: x"})));
}

TEST(ConfigurationOnlyPairs, EachConfigurationMakesItsComponent) {
    RulesWorld w;
    auto a = std::make_shared<NamesAndValuesConfig>();
    auto b = std::make_shared<SwitchableNamesConfig>();
    auto off = std::make_shared<SwitchableNamesConfig>();
    off->Condition = std::make_shared<FlagExpression>("never");
    // Works out the starting state from Condition, so the expression has to be assigned first. The
    // component on "hut" is then expected to start disabled.
    off->EvaluateDefaultCondition();
    auto markerA = std::make_shared<NamedValueMarkerConfig>();
    auto markerB = std::make_shared<SecondNamedValueMarkerConfig>();
    w.AddDescriptor("post", {a, b, markerA});
    w.AddDescriptor("hut", {off, markerB});
    w.Start();

    SimEntity* post = w.Described("post", w.viewer);
    // Addresses are compared, not contents: the component must refer to the very object given to
    // the descriptor, not to an equal copy.
    EXPECT_EQ(&post->Get<NamesAndValues>().Config(), a.get());
    EXPECT_EQ(&post->Get<SwitchableNames>().Config(), b.get());
    EXPECT_FALSE(post->Get<SwitchableNames>().IsDisabled());
    EXPECT_NE(post->GetOrDefault<NamedValueMarker>(), nullptr);
    // The lookup gives null for a marker the descriptor does not list, so the two marker types
    // must not answer for each other.
    EXPECT_EQ(post->GetOrDefault<SecondNamedValueMarker>(), nullptr);

    SimEntity* hut = w.Described("hut", w.viewer);
    EXPECT_TRUE(hut->Get<SwitchableNames>().IsDisabled());
    EXPECT_NE(hut->GetOrDefault<SecondNamedValueMarker>(), nullptr);
    EXPECT_EQ(hut->GetOrDefault<NamedValueMarker>(), nullptr);
}

} // namespace ConfigurationOnlyPairsTests
} // namespace Veltor::Common
