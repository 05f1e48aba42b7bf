/*
 * Checks a component that holds a set of text tags for one entity. The tags come from an init
 * value passed when the entity is created, built either in code or from rules text, and can be
 * changed later through calls that report whether anything changed.
 */
#include "Veltor.Mods.Common/Data/TagsInitValue.h"
#include "Veltor.Mods.Common/Markers/EntityTagsComponent.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EntityTagsComponentTests {

// Started in its constructor, so a test can make tagged entities at once.
struct TagWorld : Testing::RulesWorld {
    TagWorld() {
        AddDescriptor("tagged", {std::make_shared<EntityTagsComponentConfig>()});
        Start();
    }
    EntityTagsComponent& Made(const TypeIndexedSet& inits) {
        auto e = World().CreateEntityInWorld("tagged", inits);
        // The caller gets only a reference to the component, so a share of the entity is kept
        // beyond this call.
        kept.push_back(e);
        return e->Get<EntityTagsComponent>();
    }
};

TEST(EntityTagsComponent, StartsWithTheTagsItIsGiven) {
    TagWorld w;
    TypeIndexedSet none;
    EXPECT_EQ(w.Made(none).Count(), 0);

    TypeIndexedSet inits;
    // Three texts make two tags, because the repeated "ferry" counts once.
    inits.Add(std::make_shared<TagsInitValue>(std::vector<std::string>{"ferry", "night", "ferry"}));
    EntityTagsComponent& tags = w.Made(inits);
    EXPECT_EQ(tags.Count(), 2);
    EXPECT_TRUE(tags.HasTag("ferry"));
    EXPECT_TRUE(tags.HasTag("night"));
    EXPECT_FALSE(tags.HasTag("Ferry")); // exact comparison

    // From rules text, as a map places it.
    auto loaded =
        std::shared_ptr<TagsInitValue>(static_cast<TagsInitValue*>(TagsInitValue::StaticType().Create().release()));
    // The text is split at the comma and the blank after it is dropped, so the tag is found as
    // "crane".
    loaded->Initialize(TextNode("dock, crane"));
    TypeIndexedSet fromText;
    fromText.Add(loaded);
    EXPECT_TRUE(w.Made(fromText).HasTag("crane"));
}

TEST(EntityTagsComponent, AddsAndRemovesEachTagOnce) {
    TagWorld w;
    TypeIndexedSet none;
    EntityTagsComponent& tags = w.Made(none);
    EXPECT_TRUE(tags.AddTag("cargo"));
    // A repeated add returns false and leaves the count at 1; removing a tag that is not there
    // behaves the same way.
    EXPECT_FALSE(tags.AddTag("cargo"));
    EXPECT_EQ(tags.Count(), 1);
    EXPECT_FALSE(tags.RemoveTag("passengers"));
    EXPECT_EQ(tags.Count(), 1);
    EXPECT_TRUE(tags.RemoveTag("cargo"));
    EXPECT_FALSE(tags.RemoveTag("cargo"));
    EXPECT_FALSE(tags.HasTag("cargo"));
}

} // namespace EntityTagsComponentTests
} // namespace Veltor::Common
