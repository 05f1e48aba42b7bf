/*
 * Checks how the missing-fields error picks its header from the number of names, and which entries
 * it writes when it is serialised.
 */
#include "Veltor.Game/DataTree/MissingRequiredFieldsError.h"

#include "Veltor.Game/DataTree/TextEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor {
namespace MissingFieldsHeaderTests {

TEST(MissingFieldsHeaderTests, OneMissingNameTakesTheSingleNameHeader) {
    MissingRequiredFieldsError one({"Speed"}, "Unit", "Unit field");
    EXPECT_EQ(one.Header(), "Unit field");
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(std::string(one.what()).rfind("Unit field", 0), 0u);
    MissingRequiredFieldsError two({"Speed", "Range"}, "Unit", "Unit field");
    EXPECT_EQ(two.Header(), "Unit");
    // An empty single-name header counts as none, and the general one is used even for one name.
    MissingRequiredFieldsError noSingle({"Speed"}, "Unit", "");
    EXPECT_EQ(noSingle.Header(), "Unit");
}

TEST(MissingFieldsHeaderTests, WritesTheBaseDataThenTheNamesAndTheHeader) {
    MissingRequiredFieldsError error({"Speed", "Range"}, "Unit");
    std::vector<TextEntry> record;
    error.WriteSerializationData(&record);
    ASSERT_EQ(record.size(), 4u);
    std::vector<std::string> keys, values;
    for (const TextEntry& e : record) {
        keys.emplace_back(e.Key().View());
        values.emplace_back(e.Node().Value().View());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"ClassName", "Message", "FieldNames", "Header"}));
    EXPECT_EQ(values[1], error.what());
    // The names go into one value, joined in the order given.
    EXPECT_EQ(values[2], "Speed, Range");
    EXPECT_EQ(values[3], "Unit");
    // A null target raises instead of being skipped.
    EXPECT_THROW(error.WriteSerializationData(nullptr), NullReferenceError);
}

} // namespace MissingFieldsHeaderTests
} // namespace Veltor
