/*
 * Pins down how MigrationNodeOps matches, renames, finds, edits and moves the entries of an
 * editable text tree, and how it formats messages. Entries come either from Keyed, which gives a
 * bare key, or from Parsed, which reads a small indented text; KeysOf then turns a child list into
 * strings to compare. Two key marks run through the tests: a leading '-' for a removal and an '@'
 * that starts a suffix. Several tests edit one tree step by step, so child indexes in later lines
 * depend on the edits before them.
 */
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MigrationNodeOpsTests {

using Ops = MigrationNodeOps;

MutableTextEntry Keyed(std::string key) {
    return MutableTextEntry(SharedText(std::move(key)), SharedText(), SharedText());
}

// The first entry of the text, editable.
MutableTextEntry Parsed(std::string_view text) {
    // front() needs an entry to return, so the text must hold at least one top-level entry.
    return MutableTextEntry::FromEntry(ParseTextString(text, SharedText("test.yaml"), true).front());
}

// Copies the keys in list order, so the result stays valid when the entries are edited or removed.
std::vector<std::string> KeysOf(const std::vector<MutableTextEntry>& entries) {
    std::vector<std::string> keys;
    for (const MutableTextEntry& entry : entries) keys.emplace_back(entry.Key.View());
    return keys;
}

// Each row is asked both ways with the same flags. Contains looks for the text anywhere in the
// key, so "names" contains "name" without being equal to it.
TEST(MigrationNodeOps, KeyTestsUnderstandSuffixesAndRemovalMarks) {
    struct Case {
        const char* key;
        const char* asked;
        bool ignoreSuffix;
        bool matchRemovals;
        bool equals;
        bool contains;
    };
    // With both flags on, "-name@2" loses its mark and its suffix and equals "name". Without
    // matchRemovals a marked key fails even the contains test.
    const Case cases[] = {
        {"name", "name", false, false, true, true},
        {"name@3", "name", true, false, true, true},
        {"name@3", "name", false, false, false, true},
        // A key whose only '@' is its first character has no text before a
        // suffix to match.
        {"@name", "", true, false, false, true},
        {"@name", "name", true, false, false, true},
        {"-name", "name", false, true, true, true},
        {"-name", "name", false, false, false, false},
        {"-name@2", "name", true, true, true, true},
        {"names", "name", true, true, false, true},
        {"nam@e", "name", true, true, false, false},
        {"ünïcode@x", "ünïcode", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.asked);
        const MutableTextEntry entry = Keyed(c.key);
        EXPECT_EQ(Ops::KeyEquals(entry, c.asked, c.ignoreSuffix, c.matchRemovals), c.equals);
        EXPECT_EQ(Ops::KeyContains(entry, c.asked, c.ignoreSuffix, c.matchRemovals), c.contains);
    }
    // An entry with no key differs from one with an empty key: it matches nothing, not even "",
    // and asking for its removal mark throws, while Keyed("") just has no mark.
    const MutableTextEntry keyless;
    EXPECT_FALSE(Ops::KeyEquals(keyless, "", true, true));
    EXPECT_FALSE(Ops::KeyContains(keyless, "", true, true));
    EXPECT_THROW(Ops::HasRemovalMark(keyless), NullReferenceError);
    EXPECT_FALSE(Ops::HasRemovalMark(Keyed("")));
    EXPECT_TRUE(Ops::HasRemovalMark(Keyed("-x")));
}

TEST(MigrationNodeOps, ReplaceKeyKeepsTheSuffixAndTheMarkWhenAsked) {
    struct Case {
        const char* key;
        bool keepSuffix;
        bool keepMark;
        const char* result;
    };
    // The suffix starts at the '@', even at the front of the key: "@only" becomes "new@only".
    // Keeping a suffix or mark the old key lacks adds nothing, so "old" becomes plain "new".
    const Case cases[] = {
        {"old@3", true, false, "new@3"},  {"old@3", false, false, "new"},     {"-old@3", true, true, "-new@3"},
        {"-old@3", true, false, "new@3"}, {"@only", true, false, "new@only"}, {"old", true, true, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        MutableTextEntry entry = Keyed(c.key);
        Ops::ReplaceKey(entry, "new", c.keepSuffix, c.keepMark);
        EXPECT_EQ(entry.Key, c.result);
    }
    MutableTextEntry keyless;
    EXPECT_THROW(Ops::ReplaceKey(keyless, "new", true, true), NullReferenceError);

    // The suffixed child and the marked child both count as "A", and each keeps its own suffix or
    // mark under the new key.
    MutableTextEntry parent = Parsed("P:\n\tA@1: x\n\t-A: y\n\tB: z\n");
    Ops::ReplaceChildKeys(parent, "A", "C", true, true);
    EXPECT_EQ(KeysOf(parent.Node.Children), (std::vector<std::string>{"C@1", "-C", "B"}));
}

TEST(MigrationNodeOps, LookupsFilterTheLiveChildList) {
    MutableTextEntry parent = Parsed("P:\n\tA: 1\n\tB: 2\n\tA@x: 3\n\t-A: 4\n\tAB: 5\n");
    std::vector<std::string> values;
    // Suffixes are ignored but removals are not matched, so A and A@x are found and -A is passed
    // over.
    for (MutableTextEntry* child : Ops::ChildrenWithKey(parent, "A", true, false))
        values.emplace_back(child->Node.Value.View());
    EXPECT_EQ(values, (std::vector<std::string>{"1", "3"}));
    values.clear();
    // Here the removal counts too, and AB is found because its key contains the letter.
    for (MutableTextEntry* child : Ops::ChildrenWithKeyContaining(parent, "A", false, true))
        values.emplace_back(child->Node.Value.View());
    EXPECT_EQ(values, (std::vector<std::string>{"1", "3", "4", "5"}));

    // The later of two, suffixes always ignored.
    ASSERT_NE(Ops::LastChildWithKey(parent, "A", false), nullptr);
    EXPECT_EQ(Ops::LastChildWithKey(parent, "A", false)->Node.Value, "3");
    // With removals matched, -A is the last hit, as it stands after A@x.
    EXPECT_EQ(Ops::LastChildWithKey(parent, "A", true)->Node.Value, "4");
    EXPECT_EQ(Ops::LastChildWithKey(parent, "Z", true), nullptr);

    // Editing the children found is fine; adding to the list being looked
    // through is refused at the next step.
    for (MutableTextEntry* child : Ops::ChildrenWithKey(parent, "A", true, true)) Ops::AppendValueChild(*child, "n", 7);
    // The loop above changed the children's own lists, not the parent's, so the walk ran to its
    // end.
    EXPECT_EQ(parent.Node.Children[0].Node.Children.size(), 1u);
    EXPECT_THROW(
        {
            for (MutableTextEntry* child : Ops::ChildrenWithKey(parent, "A", true, true)) {
                // The child is not needed; the cast keeps the compiler from warning about an
                // unused variable.
                static_cast<void>(child);
                // The append itself succeeds. The error comes when the loop moves on and finds the
                // parent's list changed.
                Ops::AppendChild(parent, Keyed("added"));
            }
        },
        InvalidOperationError);
    // B is the sole match, yet deleting it still throws: the walk has to step once more to learn
    // that no match is left.
    EXPECT_THROW(
        {
            for (MutableTextEntry* child : Ops::ChildrenWithKey(parent, "B", true, true))
                Ops::DeleteChild(parent, child);
        },
        InvalidOperationError);
}

TEST(MigrationNodeOps, EditsAddRemoveAndMoveChildren) {
    MutableTextEntry parent = Parsed("P: old\n\tA: 1\n\tB: 2\n\tA@2: 3\n\tC:\n");
    // A key that is not there gives a count of 0 and leaves the list as it was.
    EXPECT_EQ(Ops::DeleteChildrenByKey(parent, "Z", true, true), 0);
    EXPECT_EQ(parent.Node.Children.size(), 4u);
    // Ignoring suffixes, the call removes both A and A@2.
    EXPECT_EQ(Ops::DeleteChildrenByKey(parent, "A", true, false), 2);
    EXPECT_EQ(KeysOf(parent.Node.Children), (std::vector<std::string>{"B", "C"}));

    Ops::SetValueText(parent, SharedText("new"));
    EXPECT_EQ(parent.Node.Value, "new");
    // The list is B, C at this point, so Flag lands at index 2 and Count at index 3.
    Ops::AppendValueChild(parent, "Flag", true);
    Ops::AppendValueChild(parent, "Count", int32_t{-4});
    EXPECT_EQ(parent.Node.Children[2].Node.Value, "True");
    EXPECT_EQ(parent.Node.Children[3].Node.Value, "-4");
    EXPECT_EQ(Ops::ValueAs<int32_t>(parent.Node.Children[3]), -4);
    // The flag was stored as the text "True", which does not read as a number.
    EXPECT_THROW(Ops::ValueAs<int32_t>(parent.Node.Children[2]), Error);

    // An equal copy is not the child.
    const MutableTextEntry copy = parent.Node.Children[0];
    EXPECT_FALSE(Ops::DeleteChild(parent, &copy));
    // The child is known by its address. Removing B moves the others down one place, so C is now
    // at index 0.
    EXPECT_TRUE(Ops::DeleteChild(parent, &parent.Node.Children[0]));
    EXPECT_EQ(KeysOf(parent.Node.Children), (std::vector<std::string>{"C", "Flag", "Count"}));

    // Into a later sibling, which shifts when the child leaves.
    MutableTextEntry& moved =
        Ops::TransferChildWithKey(&parent.Node.Children[1], parent, parent.Node.Children[2], "Moved", true, true);
    // Flag went into Count under its new key. Count was at index 2 and is at index 1 once Flag has
    // left, and the returned reference leads to the entry in its new place.
    EXPECT_EQ(moved.Key, "Moved");
    EXPECT_EQ(KeysOf(parent.Node.Children), (std::vector<std::string>{"C", "Count"}));
    EXPECT_EQ(KeysOf(parent.Node.Children[1].Node.Children), std::vector<std::string>{"Moved"});
    // Out to another entry.
    MutableTextEntry other = Keyed("O");
    Ops::TransferChild(&parent.Node.Children[0], parent, other);
    EXPECT_EQ(KeysOf(other.Node.Children), std::vector<std::string>{"C"});
    // The entry to move must be a child of the given parent, and other is not.
    EXPECT_THROW(Ops::TransferChild(&other, parent, other), ArgumentError);
}

// A level adds four spaces, then comes the bullet with a space on each side. Further lines of one
// message start under its text: at level 1 that is 4 + 3 = 7 spaces. Messages are joined by line
// breaks, with none at the end.
TEST(MigrationNodeOps, MessagesAreBulletedAndIndented) {
    struct Case {
        std::vector<std::string> texts;
        int32_t level;
        std::string result;
    };
    const Case cases[] = {
        {{}, 0, ""},
        {{"one"}, 0, " - one"},
        {{"one", "two"}, 1, "     - one\n     - two"},
        {{"first\nsecond"}, 1, "     - first\n       second"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ops::FormatMigrationMessages(c.texts, c.level, "-"), c.result);
    // The level is checked even when there are no messages to format.
    EXPECT_THROW(Ops::FormatMigrationMessages({}, -1, "-"), ArgumentOutOfRangeError);
}

} // namespace MigrationNodeOpsTests
} // namespace Veltor::Common
