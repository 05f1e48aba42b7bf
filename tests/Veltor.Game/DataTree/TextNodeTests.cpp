/*
 * Exercises the text tree in its two forms: TextNode and TextEntry, whose changing operations hand
 * back a new node and leave the old one as it was, and MutableTextNode and MutableTextEntry, which
 * are edited in place. Most trees come from the indented text parser, with a short source name
 * such as "n" so that a test can look for "n:3" in an error message. Identity (SameAs, ChildArray)
 * is checked apart from equality, because an operation that changes nothing must return the same
 * node and not just an equal one.
 */
#include "Veltor.Game/DataTree/TextNode.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace TextNodeTests {

TextNode ParseNode(const std::string& text) { return TextNode(SharedText(), ParseTextString(text, "n", false)); }

// Gives back the message of a ContentError, or "" when the action does not throw. A missing error
// therefore fails the caller's find check, and an exception of another type passes through and
// fails the test.
std::string ErrorOf(const auto& action) {
    try {
        action();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

TEST(TextNode, FindsEntriesByKey) {
    TextNode node = ParseNode("A: 1\nB: 2\nA: 3\na: 4");
    EXPECT_EQ(node.RequireEntry("B").Node().Value(), "2");
    EXPECT_EQ(node.EntryWithKey("a")->Node().Value(), "4"); // keys are case-sensitive
    EXPECT_EQ(node.EntryWithKey("C"), nullptr);
    std::string duplicate = ErrorOf([&] { node.EntryWithKey("A"); });
    EXPECT_NE(duplicate.find("'A'"), std::string::npos);
    EXPECT_NE(duplicate.find("n:3"), std::string::npos) << duplicate;
    EXPECT_NE(ErrorOf([&] { node.RequireEntry("Missing"); }).find("'Missing'"), std::string::npos);
    // The index functions accept repeated keys and report positions counted from zero, so "A"
    // gives 0 from the front and 2 from the back.
    EXPECT_EQ(TextNode::IndexOfKey(node.Children(), "A"), 0);
    EXPECT_EQ(TextNode::LastIndexOfKey(node.Children(), "A"), 2);
    EXPECT_EQ(TextNode::IndexOfKey(node.Children(), "C"), -1);
}

TEST(TextNode, MakesDictionariesInChildOrder) {
    TextNode node = ParseNode("# comment\nB: 2\nA: 1");
    OrderedMap<std::string, TextNode> byKey = node.ToDictionary();
    ASSERT_EQ(byKey.Count(), 2u); // the comment line has no key
    EXPECT_EQ(byKey.At(0).first, "B");
    EXPECT_EQ(byKey.Get("A").Value(), "1");

    auto values = node.ToDictionary([](const TextNode& n) { return std::string(n.Value().View()); });
    EXPECT_EQ(values.Get("B"), "2");

    auto lower = ParseNode("Ab: 1\nAB: 2");
    std::string error = ErrorOf([&] {
        // Both keys shorten to "A", so the clash exists only after the selector has run. The
        // message still names the key as written, 'AB', and its line, 2.
        lower.ToDictionary([](std::string_view key) { return std::string(1, key[0]); },
                           [](const TextNode& n) { return n.Value(); });
    });
    EXPECT_NE(error.find("'AB'"), std::string::npos) << error;
    EXPECT_NE(error.find("n:2"), std::string::npos) << error;
    EXPECT_NE(ErrorOf([] { ParseNode("A:\nA:").ToDictionary(); }).find("n:2"), std::string::npos);
}

TEST(TextNode, WithOperationsKeepTheNodeWhenNothingChanges) {
    TextNode node = ParseNode("A: 1\nB: 2").WithValue("v");
    EXPECT_TRUE(node.WithValue(std::string("v")).SameAs(node));
    TextNode other = node.WithValue("w");
    EXPECT_EQ(other.Value(), "w");
    // Changing the value keeps the very same child array, so the children are not copied.
    EXPECT_EQ(other.ChildArray(), node.ChildArray());
    // An absent value is not equal to "v", so passing an empty SharedText is a real change.
    EXPECT_NE(node.WithValue(SharedText()).Value(), node.Value());

    EXPECT_TRUE(node.WithChildren(node.ChildArray()).SameAs(node));
    EXPECT_TRUE(node.WithChildren(node.Children()).SameAs(node));
    // Equal entries in a new vector make a new node: SameAs is false while == is true. Passing the
    // node's own children, as above, is recognised as no change.
    TextNode copied = node.WithChildren(std::vector<TextEntry>(node.Children().begin(), node.Children().end()));
    EXPECT_FALSE(copied.SameAs(node));
    EXPECT_EQ(copied, node);

    EXPECT_TRUE(node.AddChildren({}).SameAs(node));
    TextEntry extra("C", "3", SharedText());
    TextNode added = node.AddChildren(std::span(&extra, 1));
    ASSERT_EQ(added.Children().size(), 3u);
    EXPECT_EQ(added.Children()[2].Key(), "C");
    EXPECT_EQ(node.Children().size(), 2u);

    const TextEntry& entry = node.Children()[0];
    EXPECT_TRUE(entry.WithNode(entry.Node()).SameAs(entry));
    TextEntry changed = entry.WithNode(TextNode(SharedText("9")));
    EXPECT_EQ(changed.Location(), entry.Location());
    EXPECT_TRUE(changed.Key().SameInstance(entry.Key()));
    EXPECT_EQ(changed.Node().Value(), "9");
}

TEST(TextNode, NodesWithoutChildrenShareTheEmptyArray) {
    EXPECT_EQ(TextNode(SharedText("x")).ChildArray(), nullptr);
    // An empty vector is treated like no children at all, so ChildArray is null in both cases.
    EXPECT_EQ(TextNode(SharedText("x"), std::vector<TextEntry>()).ChildArray(), nullptr);
    EXPECT_TRUE(TextNode(SharedText("x")).Children().empty());
}

TEST(TextEntry, NamesItsKeyAndLocation) {
    TextEntry entry("Hp", TextNode(SharedText("5")), SharedText(), TextLocation{"rules.yaml", 12});
    EXPECT_EQ(entry.ToString(), "'Hp' at rules.yaml:12");
    EXPECT_EQ(TextEntry("K", "v", "c").Location(), TextLocation{});
    EXPECT_EQ(TextLocation{}.ToString(), ":0");
}

TEST(MutableTextNode, ConvertsBothWaysDeeply) {
    // With discarding off, the comment line becomes an entry of its own, so the top level holds
    // two entries: "A" and the note.
    std::vector<TextEntry> entries = ParseTextString("A: 1 # one\n\tB: 2\n\t\tC:\n# note", "m", false);
    MutableTextNode tree(SharedText(), {});
    for (const TextEntry& e : entries) tree.Children.push_back(MutableTextEntry::FromEntry(e));
    ASSERT_EQ(tree.Children.size(), 2u);
    EXPECT_EQ(tree.Children[0].Location, (TextLocation{"m", 1}));
    EXPECT_EQ(tree.Children[0].Comment, " one");

    MutableTextEntry* b = tree.Children[0].Node.FindEntry("B");
    ASSERT_NE(b, nullptr);
    b->Node.Value = "20";
    // This grows the list inside b, not the list that holds b, so the pointer stays valid.
    b->Node.Children.emplace_back("D", "4", SharedText());
    EXPECT_EQ(tree.FindEntry("Z"), nullptr);

    TextNode back = tree.ToNode();
    const TextNode& newB = back.Children()[0].Node().RequireEntry("B").Node();
    EXPECT_EQ(newB.Value(), "20");
    EXPECT_EQ(newB.Children().size(), 2u);
    EXPECT_EQ(back.Children()[0].Location(), (TextLocation{"m", 1}));
    // The original is unchanged, and converting it back and forth is lossless.
    EXPECT_EQ(entries[0].Node().RequireEntry("B").Node().Value(), "2");
    // Compares the whole entry, so key, value, comment and nested children must all survive the
    // trip.
    EXPECT_EQ(MutableTextEntry::FromEntry(entries[0]).ToEntry(), entries[0]);
    EXPECT_TRUE(MutableTextNode(SharedText("x")).Children.empty());
}

} // namespace TextNodeTests
} // namespace Veltor
