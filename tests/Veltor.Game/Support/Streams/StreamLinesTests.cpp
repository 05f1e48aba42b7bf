/*
 * Checks a splitter that cuts a stream at line feeds and hands out each line as a view into a
 * pooled character buffer. It is driven either by MoveNext and Current or by a range loop, reads
 * nothing until the first step, and cannot be reset. Disposing gives the buffer back to the shared
 * pool and ends the iteration. The same texts run with several chunk sizes, since the lines must
 * not depend on where reads happen to end.
 */
#include "Veltor.Game/Support/Streams/StreamLines.h"

#include "Veltor.Game/Support/Streams/CharBufferPool.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/TextLines.h"

#include "TestSupport/Files/TrickleStream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace Veltor {
namespace StreamLinesTests {

using Testing::TrickleStream;

// Each text is copied into its own string inside the loop, so the result does not depend on the
// buffer once the splitter moves on or is gone.
std::vector<std::string> LinesOf(const std::string& text, std::size_t chunk) {
    TrickleStream s(std::vector<uint8_t>(text.begin(), text.end()), chunk);
    std::vector<std::string> lines;
    for (const LineView& line : StreamLines(s)) lines.emplace_back(line.Text());
    return lines;
}

TEST(StreamLines, SplitsAtLineFeeds) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A carriage return is dropped only right before a line feed: "a\rb\r\n" keeps the first and
    // loses the second. ReadTextLines would make two lines of that text.
    const Case cases[] = {
        {"a\r\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"\n", {""}},
        {"", {}},
        {"a\r", {"a\r"}}, // a lone carriage return is an ordinary character
        {"a\rb\r\n", {"a\rb"}},
        {"\r\n\r\n", {"", ""}},
        {"a\n\n", {"a", ""}},
        {"\xEF\xBB\xBFx\n", {"x"}},   // a byte-order mark is dropped
        {"\xEF\xBBx", {"\xEF\xBBx"}}, // the start of one is not
        {"\xEF\xBB\xBF", {}},
    };
    for (const Case& c : cases)
        for (std::size_t chunk : {1, 2, 4096}) EXPECT_EQ(LinesOf(c.text, chunk), c.lines) << c.text << " / " << chunk;
}

TEST(StreamLines, ALongLineGrowsTheBuffer) {
    std::string line(1000, 'q');
    MemoryStream s(std::vector<uint8_t>(line.begin(), line.end()));
    StreamLines lines(s);
    ASSERT_TRUE(lines.MoveNext());
    EXPECT_EQ(lines.Current().Text(), line);
    EXPECT_EQ(lines.Current().Start, 0);
    EXPECT_EQ(lines.Current().Buffer.size(), 1024u); // 128, then 256, 512 and 1024
    EXPECT_FALSE(lines.MoveNext());
    EXPECT_TRUE(lines.Ended());
}

TEST(StreamLines, AgreesWithASimpleSplitOnMixedLengths) {
    // A fixed seed repeats the same text on each run. Lengths go up to 399, so many lines outgrow
    // the first 128 characters of buffer, and the letters a to z bring in no stray terminators.
    std::mt19937 random(7);
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; i < 200; ++i) {
        std::string line(random() % 400, 'a');
        for (char& ch : line) ch = static_cast<char>('a' + random() % 26);
        if (random() % 5 == 0) line += '\r'; // dropped, since a line feed follows
        expected.push_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
        text += line + '\n';
    }
    for (std::size_t chunk : {1, 37, 1000, 1 << 16}) EXPECT_EQ(LinesOf(text, chunk), expected) << chunk;
}

TEST(StreamLines, ReadsNothingBeforeTheFirstStep) {
    TrickleStream s({'a', '\n', 'b'});
    StreamLines lines(s);
    EXPECT_EQ(s.Reads(), 0);
    ASSERT_TRUE(lines.MoveNext());
    EXPECT_EQ(lines.Current().Text(), "a");
    EXPECT_FALSE(lines.CurrentIsUnterminated());
    ASSERT_TRUE(lines.MoveNext());
    EXPECT_EQ(lines.Current().Text(), "b");
    // The last line has no line feed, and this flag is how a caller can tell it from the
    // terminated line before it.
    EXPECT_TRUE(lines.CurrentIsUnterminated());
}

TEST(StreamLines, DisposingEarlyReturnsTheBuffer) {
    MemoryStream s(std::vector<uint8_t>{'a', '\n', 'b', '\n'});
    // Kept only to compare addresses; after Dispose the storage belongs to the pool and must not
    // be read through this pointer.
    const char* buffer = nullptr;
    {
        StreamLines lines(s);
        ASSERT_TRUE(lines.MoveNext());
        buffer = lines.Current().Buffer.data();
        lines.Dispose();
        EXPECT_TRUE(lines.Ended());
        EXPECT_FALSE(lines.MoveNext());
        lines.Dispose(); // harmless twice
    }
    // The pool hands the same buffer out again.
    std::vector<char> again = CharBufferPool::Shared().Rent(128);
    // Moving a vector keeps its storage, so equal addresses mean the disposed splitter's buffer
    // came back. The request is for 128 because that is the size a splitter starts with.
    EXPECT_EQ(again.data(), buffer);
    CharBufferPool::Shared().Return(std::move(again));
}

TEST(StreamLines, CannotBeReset) {
    MemoryStream s(std::vector<uint8_t>{'a'});
    StreamLines lines(s);
    EXPECT_THROW(lines.Reset(), NotSupportedError);
    StreamLineStrings strings(s);
    EXPECT_THROW(strings.Reset(), NotSupportedError);
}

} // namespace StreamLinesTests
} // namespace Veltor
