/*
 * Checks how ServerMessageText::Build turns a key and a list of arguments into indented text and
 * how ReadArguments gets them back from the parsed node. The list is flat and alternates names
 * with values. Numbers come back as floating point, and a text that the format cannot hold comes
 * back quoted and escaped. A list that cannot be sent throws when it is built, while a received
 * number that does not read is logged and taken as zero.
 */
#include "Veltor.Game/Network/Messages/ServerMessageText.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Network/Messages/ServerMessagePayload.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace ServerMessageTextTests {

// The message text as the node the receiver reads.
TextNode MessageNode(const std::string& text) { return TextNode(SharedText(), ParseTextString(text, "message", true)); }

TEST(ServerMessageText, BuildsAndReadsArguments) {
    std::vector<MessageArgument> arguments = {"player", "Ann", "count", int32_t{3}, "ratio", 0.25};
    std::string text = ServerMessageText::Build("joined", arguments);
    TextNode node = MessageNode(text);

    ServerMessagePayload payload(node);
    EXPECT_EQ(payload.Protocol, ServerMessageText::FormatVersion);
    EXPECT_EQ(payload.Key, "joined");

    std::vector<MessageArgument> read = ServerMessageText::ReadArguments(node);
    // The count went in as the integer 3 and comes back as 3.0, because every number is read as a
    // double.
    std::vector<MessageArgument> expected = {"player", "Ann", "count", 3.0, "ratio", 0.25};
    EXPECT_EQ(read, expected);

    // Without arguments only the version and the key are written.
    std::vector<TextEntry> bare = ParseTextString(ServerMessageText::Build("left"), "message", true);
    ASSERT_EQ(bare.size(), 2u);
    EXPECT_EQ(bare[0].Key(), ServerMessageText::ProtocolWord);
    EXPECT_EQ(bare[0].Node().Value(), "1");
    EXPECT_EQ(bare[1].Key(), ServerMessageText::MessageKeyWord);
    EXPECT_EQ(bare[1].Node().Value(), "left");
    EXPECT_TRUE(ServerMessageText::ReadArguments(MessageNode(ServerMessageText::Build("left"))).empty());
}

TEST(ServerMessageText, TextsTheFormatCannotHoldGoQuotedAndEscaped) {
    // A peer's text echoed in an answer may hold anything.
    const struct {
        // The second column is what the receiver gets. Reading does not undo the quotes and
        // escapes, so a line break arrives as a backslash and an "n" between quotes. The wide
        // blank at the end is only quoted and not escaped.
        const char* text;
        const char* carried;
    } cases[] = {
        {"plain # text", "plain # text"},
        {"two\nlines", "\"two\\nlines\""},
        {"\vvertical", "\"\\x0Bvertical\""},
        {"wide\u3000", "\"wide\u3000\""},
    };
    for (const auto& c : cases) {
        const std::vector<MessageArgument> arguments = {"command", c.text};
        const std::vector<MessageArgument> read =
            ServerMessageText::ReadArguments(MessageNode(ServerMessageText::Build("unknown", arguments)));
        const std::vector<MessageArgument> expected = {"command", c.carried};
        EXPECT_EQ(read, expected) << c.text;
    }
}

TEST(ServerMessageText, RefusesBadArguments) {
    // The name "b" has no value behind it, so reading its partner would go past the end of the
    // list.
    std::vector<MessageArgument> odd = {"a", "1", "b"};
    EXPECT_THROW(ServerMessageText::Build("k", odd), IndexOutOfRangeError);
    std::vector<MessageArgument> emptyName = {"", "1"};
    EXPECT_THROW(ServerMessageText::Build("k", emptyName), ArgumentError);
    std::vector<MessageArgument> numberName = {int32_t{1}, "1"};
    EXPECT_THROW(ServerMessageText::Build("k", numberName), ArgumentError);
    // A default argument holds nothing. Here it stands at index 3, and the error text must name
    // that place so that the sender can find it.
    std::vector<MessageArgument> missing = {"a", "1", "b", MessageArgument()};
    try {
        ServerMessageText::Build("k", missing);
        ADD_FAILURE() << "a missing value was accepted";
    } catch (const ArgumentNullError& e) {
        EXPECT_NE(std::string(e.what()).find('3'), std::string::npos) << e.what();
    }
}

TEST(ServerMessageText, ReadsABadNumberAsZeroWithALogLine) {
    // The capture has to exist before the arguments are read, or the log line would not be caught.
    Testing::CapturedLog log;
    // Written by hand because Build would not produce such a number. The key "anything" plays no
    // part; the name, the value and the kind below it decide.
    std::string text =
        "Protocol: 1\nKey: k\nArguments\n\tanything\n\t\tName: n\n\t\tValue: lots\n\t\tKind: Primitive\n";
    std::vector<MessageArgument> read = ServerMessageText::ReadArguments(MessageNode(text));
    ASSERT_EQ(read.size(), 2u);
    // The bad value does not remove its argument, so names and values still alternate for the
    // caller.
    EXPECT_EQ(read[0], MessageArgument("n"));
    EXPECT_EQ(read[1], MessageArgument(0.0));
    std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("lots"), std::string::npos) << lines[0];
}

} // namespace ServerMessageTextTests
} // namespace Veltor
