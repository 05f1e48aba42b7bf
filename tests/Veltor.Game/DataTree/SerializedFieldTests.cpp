/*
 * Tests how per-field options shape the loading of a described type. Each kind of option sets a
 * fixed group of flags, plus a key or loader name where it has one. BuildFieldTable turns a type's
 * description into rows that hold the key to read, the options and, where the field needs it, a
 * loader. Row supplies a field for each case that matters there.
 */
#include "Veltor.Game/DataTree/SerializedField.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace SerializedFieldTests {

TEST(FieldOptions, VariantsSetTheirFlags) {
    struct Case {
        const char* name;
        FieldOptions::Ptr options;
        bool serialize, fromNodeValue, dictionary, required, thirdFlag;
    };
    // Some options set more than their name says: the dictionary one also sets FromNodeValue, and
    // CustomLoader's second argument marks the field as required.
    const Case cases[] = {
        {"default", FieldOptions::Default(), true, false, false, false, false},
        {"general", FieldOptions::General(false, true, true), false, false, false, true, true},
        {"not serialised", FieldOptions::NotSerialized(), false, false, false, false, false},
        {"required", FieldOptions::RequiredField(), true, false, false, true, false},
        {"third flag", FieldOptions::ThirdFlagField(), true, false, false, false, true},
        {"custom loader", FieldOptions::CustomLoader("L", true), true, false, false, true, false},
        {"from node value", FieldOptions::FromNodeValueField(), true, true, false, false, false},
        {"dictionary", FieldOptions::DictionaryFromChildrenField(), true, true, true, false, false},
        {"key named", FieldOptions::KeyNamed("K"), true, false, false, false, false},
    };
    for (const Case& c : cases) {
        const FieldOptions& o = *c.options;
        EXPECT_EQ(o.Serialize, c.serialize) << c.name;
        EXPECT_EQ(o.FromNodeValue, c.fromNodeValue) << c.name;
        EXPECT_EQ(o.DictionaryFromChildren, c.dictionary) << c.name;
        EXPECT_EQ(o.Required, c.required) << c.name;
        EXPECT_EQ(o.ThirdFlag, c.thirdFlag) << c.name;
    }
    EXPECT_EQ(FieldOptions::CustomLoader("L")->LoaderName, "L");
    EXPECT_EQ(FieldOptions::KeyNamed("K")->KeyName, "K");
    EXPECT_EQ(FieldOptions::RequiredField("Key")->KeyName, "Key");
    EXPECT_EQ(FieldOptions::Default(), FieldOptions::Default()); // one shared instance
}

struct Row {
    int32_t Plain = 0;
    int32_t Renamed = 0;
    int32_t EmptyKey = 0;
    int32_t Skipped = 0;
    std::string Own;
    int32_t Loaded = 0;
    // Ignores the node, so a 7 in the field can only mean that this loader ran.
    static int32_t LoadSeven(const TextNode&) { return 7; }
    static const TypeInfo& StaticType() {
        // The function-local static builds the description once, on the first call, and later
        // calls return the same one.
        static const TypeInfo& info = TypeInfo::Describe<Row>("Row")
                                          .Field("Plain", &Row::Plain)
                                          .Field("Renamed", &Row::Renamed, FieldOptions::KeyNamed("Alias"))
                                          .Field("EmptyKey", &Row::EmptyKey, FieldOptions::RequiredField(""))
                                          .Field("Skipped", &Row::Skipped, FieldOptions::NotSerialized())
                                          .Field("Own", &Row::Own, FieldOptions::FromNodeValueField("OwnKey"))
                                          .Field("Loaded", &Row::Loaded, FieldOptions::CustomLoader("LoadSeven"))
                                          .Loader("LoadSeven", &Row::LoadSeven);
        return info;
    }
};

TEST(SerializedField, BuildFieldTableKeysAndLoadersFollowTheOptions) {
    std::vector<SerializedField> table = BuildFieldTable(Row::StaticType());
    // Row describes six fields, but Skipped gets no row. Own is therefore at 3 and Loaded at 4,
    // which the indexes below rely on.
    ASSERT_EQ(table.size(), 5u);
    std::vector<std::string> keys;
    for (const SerializedField& row : table) keys.push_back(row.KeyName);
    // A given key name replaces the field's name, as "Alias" does; an empty one falls back to it,
    // so EmptyKey keeps its own.
    EXPECT_EQ(keys, (std::vector<std::string>{"Plain", "Alias", "EmptyKey", "OwnKey", "Loaded"}));
    EXPECT_EQ(table[0].Options, FieldOptions::Default());
    EXPECT_FALSE(table[0].Loader);
    // An assertion that ends the test, because the loaders are called below.
    ASSERT_TRUE(table[3].Loader);
    ASSERT_TRUE(table[4].Loader);

    Row row;
    TextNode node = ParseTextString("R: own text\n", "test", true).at(0).Node();
    // A loader writes to the address of the field, not of the whole row, so index and member have
    // to match. The node's key "R" matches no field: the loader works on the node it is handed.
    table[3].Loader(node, &row.Own);
    table[4].Loader(node, &row.Loaded);
    EXPECT_EQ(row.Own, "own text");
    EXPECT_EQ(row.Loaded, 7);

    EXPECT_EQ(FindCustomLoader(*FieldOptions::Default(), Row::StaticType()), nullptr);
    EXPECT_EQ(FindCustomLoader(*FieldOptions::CustomLoader(""), Row::StaticType()), nullptr);
    // Having no loader name, or an empty one, gives null, but a name the type does not register
    // raises, so a misspelt loader is not taken for none.
    EXPECT_THROW(FindCustomLoader(*FieldOptions::CustomLoader("LoadSix"), Row::StaticType()), InvalidOperationError);
}

} // namespace SerializedFieldTests
} // namespace Veltor
