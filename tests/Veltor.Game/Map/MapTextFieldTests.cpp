/*
 * Checks the table that binds keys of a map's text to members of GridMap, in both directions.
 * Loading takes a root node, looks up the binding's key and writes the member; saving reads the
 * member and appends an entry to a list. The tests address bindings by their position in the
 * table, so the first test, which pins the order of the keys, is what gives the indexes in the
 * others their meaning. Required and optional bindings differ both when a key is absent and when a
 * member is empty.
 */
#include "Veltor.Game/Map/MapTextField.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include "TestSupport/Worlds/MapFixtures.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace MapTextFieldTests {

// Wraps the parsed top-level entries in a node without value text, so that a binding finds its key
// among the node's children.
TextNode Root(std::string_view text) { return TextNode(SharedText(), ParseTextString(text, "test", true)); }

TEST(MapTextField, TheTableBindsTwentyKeysInLoadOrder) {
    std::span<const MapTextField> table = MapTextField::Table();
    // Stops the test on a wrong size, because the checks below index the table up to 19.
    ASSERT_EQ(table.size(), 20u);
    std::vector<std::string> keys;
    for (const MapTextField& field : table) keys.push_back(field.Key());
    EXPECT_EQ(keys, (std::vector<std::string>{"HeaderText",    "Title",    "SecondaryText", "TileSetId", "Tags",
                                              "FormatVersion", "Bounds",   "HeaderNumber",  "Size",      "KeepPreview",
                                              "Players",       "Entities", "Section1",      "Section2",  "Section3",
                                              "Section4",      "Section5", "Section6",      "Section7",  "Section8"}));
    // Index 9, KeepPreview, is let through here because it is the one optional binding among the
    // first twelve; its default text is checked below.
    for (std::size_t i = 0; i < 12; ++i) EXPECT_TRUE(table[i].Required() || i == 9) << keys[i];
    for (std::size_t i = 12; i < 20; ++i) EXPECT_FALSE(table[i].Required());
    EXPECT_EQ(table[9].DefaultText(), "False");
    EXPECT_EQ(table[4].Kind(), MapTextField::ValueKind);
    EXPECT_EQ(table[10].Kind(), MapTextField::EntryListKind);
    EXPECT_EQ(table[10].MemberName(), "FirstEntryList");
    EXPECT_EQ(table[15].Kind(), MapTextField::NodeKind);
    EXPECT_EQ(table[15].MemberName(), "SectionNode4");
    // Size is reached through a property and has no field behind the binding, so code using a
    // binding has to allow for a null Field().
    EXPECT_EQ(table[8].Field(), nullptr);
    ASSERT_NE(table[8].Property(), nullptr);
    EXPECT_EQ(table[8].Property()->Name(), "Size");
    EXPECT_THROW(MapTextField("Nothing", std::nullopt, false, std::nullopt), ArgumentError);
}

TEST(MapTextField, LoadsEachKindOfMember) {
    Testing::TestMapContent content;
    auto map = GridMap::CreateBlank(content, content.tileSet, 4, 4);
    TextNode root = Root("Title: Hills\nTags: A, B\nSize: 7,9\nBounds: 1,2,3,4\n"
                         "Players:\n    One: x\nSection2: value\n    Child: y\n");
    std::span<const MapTextField> table = MapTextField::Table();
    // Loads chosen bindings instead of the whole table: the text has no TileSetId, for example,
    // and a required key that is absent throws.
    for (std::size_t i : {1u, 4u, 6u, 8u, 10u, 13u}) table[i].LoadInto(*map, root);
    EXPECT_EQ(map->Title, "Hills");
    EXPECT_EQ(map->Tags, (std::vector<std::string>{"A", "B"}));
    // The blank map was made 4 by 4, so 7,9 can only have come from the text.
    EXPECT_EQ(map->Size(), Int2Pair(7, 9));
    EXPECT_EQ(map->Bounds(), IntRect(1, 2, 3, 4));
    ASSERT_EQ(map->FirstEntryList.Entries().size(), 1u);
    EXPECT_EQ(map->FirstEntryList.Entries()[0].Key(), "One");
    ASSERT_TRUE(map->SectionNode2.has_value());
    EXPECT_EQ(map->SectionNode2->Value(), "value");
    EXPECT_EQ(map->SectionNode2->Children().size(), 1u);

    // An optional key that is absent leaves the member alone; a required one fails.
    map->KeepPreview = true;
    // The root has no KeepPreview. Had the default text "False" been applied, the true set above
    // would be lost.
    table[9].LoadInto(*map, root);
    EXPECT_TRUE(map->KeepPreview);
    try {
        table[3].LoadInto(*map, root);
        FAIL() << "no error";
    } catch (const ContentError& error) {
        // The message has to name the missing key in quotes, so that whoever edits the map can
        // find it.
        EXPECT_NE(std::string(error.what()).find("'TileSetId'"), std::string::npos);
    }
    EXPECT_THROW(table[5].LoadInto(*map, Root("FormatVersion: twelve\n")), Error);
}

// The entries a binding appends, as "key=value/children" texts.
std::vector<std::string> Saved(const MapTextField& binding, const GridMap& map) {
    // A binding that leaves its member out appends nothing, and the result is then an empty list.
    // A dash marks a node without value text, which keeps "Players=-/0" apart from
    // "HeaderText=/0", where the text exists but is empty.
    std::vector<TextEntry> entries;
    binding.SaveFrom(map, entries);
    std::vector<std::string> texts;
    for (const TextEntry& entry : entries)
        texts.push_back(fmt::format("{}={}/{}", entry.Key().View(),
                                    entry.Node().Value() ? entry.Node().Value().View() : "-",
                                    entry.Node().Children().size()));
    return texts;
}

TEST(MapTextField, SavesEachKindOfMemberAndLeavesOutEmptyOptionalOnes) {
    Testing::TestMapContent content;
    auto map = GridMap::CreateBlank(content, content.tileSet, 6, 5);
    map->Tags = {"A", "B"};
    map->HeaderText.clear();
    map->SetBounds({1, 1}, {4, 3});
    std::span<const MapTextField> table = MapTextField::Table();
    using Texts = std::vector<std::string>;
    EXPECT_EQ(Saved(table[4], *map), Texts{"Tags=A, B/0"});
    EXPECT_EQ(Saved(table[6], *map), Texts{"Bounds=1,1,4,3/0"});
    EXPECT_EQ(Saved(table[8], *map), Texts{"Size=6,5/0"});
    // Required: written even when empty.
    EXPECT_EQ(Saved(table[0], *map), Texts{"HeaderText=/0"});
    EXPECT_EQ(Saved(table[10], *map), Texts{"Players=-/0"});

    // An optional value equal to its default text is left out.
    EXPECT_EQ(Saved(table[9], *map), Texts{});
    map->KeepPreview = true;
    EXPECT_EQ(Saved(table[9], *map), Texts{"KeepPreview=True/0"});

    // Optional nodes: absent, or without value text and children, are left out.
    map->SectionNode2.reset();
    EXPECT_EQ(Saved(table[13], *map), Texts{});
    map->SectionNode2 = TextNode();
    EXPECT_EQ(Saved(table[13], *map), Texts{});
    map->SectionNode2 = TextNode(SharedText(), ParseTextString("Child: x\n", "test", true));
    // Children alone are enough to have the node written, and so is value text alone, as the next
    // case shows.
    EXPECT_EQ(Saved(table[13], *map), Texts{"Section2=-/1"});
    map->SectionNode2 = TextNode(SharedText("value"));
    EXPECT_EQ(Saved(table[13], *map), Texts{"Section2=value/0"});

    // An optional entry list is left out when empty.
    const MapTextField optionalList("Entities", std::string("EntityEntries"), false, std::nullopt);
    EXPECT_EQ(Saved(optionalList, *map), Texts{});
    map->EntityEntries = TextEntryList(Root("Tank: one\nTruck: two\n").ChildArray());
    EXPECT_EQ(Saved(optionalList, *map), Texts{"Entities=-/2"});
}

} // namespace MapTextFieldTests
} // namespace Veltor
