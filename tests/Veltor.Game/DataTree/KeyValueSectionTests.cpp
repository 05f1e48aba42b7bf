/*
 * Checks that the "Values" section of a parsed text is read in written order, and that a missing
 * section or a repeated key raises ContentError.
 */
#include "Veltor.Game/DataTree/KeyValueSection.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace KeyValueSectionTests {

TextNode Parse(std::string_view text) { return TextNode(SharedText(), ParseTextString(text, "test.yaml", true)); }

TEST(KeyValueSection, ReadsTheSectionInOrder) {
    const auto values = ReadKeyValueSection(Parse("Other: x\nValues:\n\tb: 2\n\ta: one two\n"));
    ASSERT_EQ(values.Count(), 2u);
    // The text puts "b" before "a", so a result sorted by key would fail here.
    EXPECT_EQ(values.begin()->first, "b");
    EXPECT_EQ(values.Get("a"), "one two");
}

TEST(KeyValueSection, AMissingSectionOrARepeatedKeyIsAContentError) {
    EXPECT_THROW(ReadKeyValueSection(Parse("Other: x\n")), ContentError);
    try {
        ReadKeyValueSection(Parse("Values:\n\ta: 1\n\ta: 2\n"));
        FAIL();
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("test.yaml:3"), std::string::npos) << error.what();
    }
}

} // namespace KeyValueSectionTests
} // namespace Veltor
