/*
 * Checks the configurations of three tag components: their defaults, the fields they load from
 * rules text, and the names that one component passes on from its configuration. No world or
 * entity is needed.
 */
#include "Veltor.Mods.Common/Markers/ConditionalTagComponent.h"
#include "Veltor.Mods.Common/Markers/PlainTagComponent.h"
#include "Veltor.Mods.Common/Markers/SoundTagComponent.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"

#include "../Movement/MovementFixtures.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace TagComponentTests {

TEST(TagComponents, LoadTheirNamesAndKeepTheirDefaults) {
    SoundTagComponentConfig sound;
    PlainTagComponentConfig plain;
    ConditionalTagComponentConfig conditional;
    EXPECT_EQ(sound.Count, 4);
    EXPECT_EQ(plain.Count, 4);
    EXPECT_TRUE(sound.Names.empty() && sound.Sounds.empty());

    // Names go into a sorted set, so "wet, cold" comes back as cold, wet. Count is not in the text
    // and keeps its default of 4.
    TypedObjectLoader::LoadFieldsFromTextNode(sound, Testing::ParseNode({"Names: wet, cold", "Sounds: splash.wav"}));
    EXPECT_EQ(sound.Names, (std::set<std::string>{"cold", "wet"}));
    EXPECT_EQ(sound.Sounds, std::vector<std::string>{"splash.wav"});
    EXPECT_EQ(sound.Count, 4);
    TypedObjectLoader::LoadFieldsFromTextNode(plain, Testing::ParseNode({"Names: a", "Count: 9"}));
    EXPECT_EQ(plain.Count, 9);
    TypedObjectLoader::LoadFieldsFromTextNode(conditional, Testing::ParseNode({"Names: b"}));
    // Built straight from the configuration, which is declared earlier in this scope and so
    // outlives the component.
    ConditionalTagComponent component(conditional);
    EXPECT_EQ(component.Names(), std::set<std::string>{"b"});
}

} // namespace TagComponentTests
} // namespace Veltor::Common
