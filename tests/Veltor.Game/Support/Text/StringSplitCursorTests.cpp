/*
 * A cursor walks the pieces of a UTF-8 text between separators, each given as one UTF-16 unit.
 * MoveNext moves two views, Current and Remaining, through the caller's text without copying it,
 * so the text must outlive the cursor. SplitBy offers the same walk to a range-based for loop.
 */
#include "Veltor.Game/Support/Text/StringSplitCursor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
namespace StringSplitCursorTests {

std::vector<std::string> Pieces(std::string_view text, char16_t separator) {
    std::vector<std::string> pieces;
    for (std::string_view piece : StringSplitCursor::SplitBy(text, separator)) pieces.emplace_back(piece);
    return pieces;
}

TEST(StringSplitCursorTest, PiecesBetweenSeparators) {
    struct Case {
        std::string_view text;
        std::vector<std::string> pieces;
    };
    // A separator closes a piece, so a trailing one adds nothing: "a," gives one piece and ","
    // gives one empty piece. Leading and doubled separators do produce empty pieces, and empty
    // text gives none.
    const Case cases[] = {
        {"a,b", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {",a", {"", "a"}}, {"a,", {"a"}},
        {",", {""}},         {",,", {"", ""}},         {"", {}},          {"abc", {"abc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Pieces(c.text, u','), c.pieces) << c.text;
}

TEST(StringSplitCursorTest, StepsNarrowViewsIntoTheText) {
    const std::string text = "one\ntwo";
    StringSplitCursor cursor(text, u'\n');
    EXPECT_TRUE(cursor.Current().empty());
    ASSERT_TRUE(cursor.MoveNext());
    EXPECT_EQ(cursor.Current(), "one");
    EXPECT_EQ(cursor.Current().data(), text.data());
    EXPECT_EQ(cursor.Remaining(), "two");
    // The offset 4 is the three letters of "one" plus the separator, which belongs to neither
    // view.
    EXPECT_EQ(cursor.Remaining().data(), text.data() + 4);

    // The enumerator is a copy: walking it leaves the cursor alone.
    StringSplitCursor copy = cursor.GetEnumerator();
    // The copy goes on from where the cursor stood, so its first piece is "two" and not "one".
    ASSERT_TRUE(copy.MoveNext());
    EXPECT_EQ(copy.Current(), "two");
    EXPECT_EQ(cursor.Current(), "one");

    ASSERT_TRUE(cursor.MoveNext());
    EXPECT_EQ(cursor.Current(), "two");
    EXPECT_FALSE(cursor.MoveNext());
    // A failed MoveNext leaves the last piece in Current.
    EXPECT_EQ(cursor.Current(), "two");
}

TEST(StringSplitCursorTest, NonAsciiSeparatorsSplitOnWholeCodePoints) {
    // U+00B7 is C2 B7 in UTF-8; U+2022 is E2 80 A2. A byte of either alone
    // inside another code point must not split.
    EXPECT_EQ(Pieces("a\u00B7b\u00B7", u'\u00B7'), (std::vector<std::string>{"a", "b"}));
    // The euro sign is E2 82 AC and shares its first byte with the bullet, so the whole byte
    // sequence must match.
    EXPECT_EQ(Pieces("\u2022x\u20AC\u2022", u'\u2022'), (std::vector<std::string>{"", "x\u20AC"}));
    EXPECT_EQ(Pieces("\xC2\xB8", u'\u00B7'), (std::vector<std::string>{"\xC2\xB8"}));
    // A lone surrogate has no UTF-8 form, so it matches nothing and the text stays in one piece.
    EXPECT_EQ(Pieces("a,b", u'\xD800'), (std::vector<std::string>{"a,b"}));
}

} // namespace StringSplitCursorTests
} // namespace Veltor
