/*
 * Exercises the functions that read and write numbers, strings and lines on a stream, checking
 * byte order, the error for each kind of bad data, and where the stream stands afterwards. Memory
 * streams give exact bytes and a visible position. The trickling stream counts reads and consumed
 * bytes, which shows whether a helper keeps asking after a short read and whether it touched the
 * stream before refusing. The whole-stream readers take ownership of their argument, so those
 * tests watch closing through a flag that outlives the stream.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include "TestSupport/Files/TrickleStream.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Veltor {
namespace StreamHelpersTests {

using Testing::TrickleStream;
using Bytes = std::vector<uint8_t>;

// Runs one writer on an empty stream and returns what it stored. The parameter is a plain function
// pointer, so a lambda passed here must not capture.
Bytes Written(void (*write)(MemoryStream&)) {
    MemoryStream s;
    write(s);
    return s.Bytes();
}

TEST(StreamHelpers, FixedWidthValuesAreLittleEndian) {
    {
        MemoryStream s({0x01, 0x02, 0xFF, 0xFF, 0xFF, 0xFF});
        EXPECT_EQ(ReadUInt16(s), 513);
        EXPECT_EQ(ReadInt16(s), -1);
        // Offset 2 holds the bytes just read as -1; read unsigned, they give 65535.
        s.SetPosition(2);
        EXPECT_EQ(ReadUInt16(s), 65535);
    }
    {
        // The fields take 4 + 4 + 4 + 8 + 4 = 24 bytes, so the single-byte read after them meets
        // the end. 1.0f is 0x3F800000 and -1.0 is 0xBFF0000000000000, both stored lowest byte
        // first.
        MemoryStream s({0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F,
                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xBF, 0xFE, 0xFF, 0xFF, 0xFF});
        EXPECT_EQ(ReadUInt32(s), 0x12345678u);
        EXPECT_EQ(ReadInt32(s), -2);
        EXPECT_EQ(ReadFloat32(s), 1.0f);
        EXPECT_EQ(ReadFloat64(s), -1.0);
        EXPECT_EQ(ReadUInt32(s), 0xFFFFFFFEu);
        EXPECT_THROW(ReadUInt8(s), EndOfStreamError);
    }
    EXPECT_EQ(Written([](MemoryStream& s) { WriteInt32(s, -2); }), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Written([](MemoryStream& s) { WriteFloat32(s, 1.0f); }), (Bytes{0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(Written([](MemoryStream& s) { WriteInt64(s, -2); }),
              (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Written([](MemoryStream& s) { WriteUInt64(s, 0x0102030405060708u); }), (Bytes{8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST(StreamHelpers, ReadsLoopUntilTheyHaveEveryByte) {
    TrickleStream s({0x04, 0x03, 0x02, 0x01, 0xAA, 0xBB, 0xCC});
    EXPECT_EQ(ReadInt32(s), 0x01020304);
    EXPECT_EQ(ReadExactBytes(s, 2), (Bytes{0xAA, 0xBB}));
    EXPECT_THROW(ReadUInt32(s), EndOfStreamError); // one byte left, and it stays consumed
    EXPECT_EQ(s.Consumed(), 7u);

    TrickleStream into({1, 2, 3});
    uint8_t array[5] = {};
    // Offset 1 and count 3 fill elements 1 to 3; the zeros at both ends show that nothing else was
    // written.
    ReadExactlyInto(into, array, 1, 3);
    EXPECT_EQ(Bytes(array, array + 5), (Bytes{0, 1, 2, 3, 0}));
    EXPECT_THROW(ReadExactlyInto(into, array, 0, 1), EndOfStreamError);
    // 3 + 3 runs past the five elements. The stream is already at its end, so a range error here
    // means the arguments are checked before any read.
    EXPECT_THROW(ReadExactlyInto(into, array, 3, 3), ArgumentOutOfRangeError);
}

TEST(StreamHelpers, CountsAreCheckedBeforeReading) {
    TrickleStream s({1, 2, 3});
    EXPECT_EQ(ReadExactBytes(s, 0), Bytes{});
    EXPECT_EQ(ReadUtf8String(s, 0), "");
    uint8_t array[1];
    ReadExactlyInto(s, array, 0, 0);
    EXPECT_EQ(s.Reads(), 0);

    // The unary plus turns each lambda into a function pointer, which gives the braced list a
    // single element type to deduce.
    for (auto read : {+[](Stream& st) { ReadExactBytes(st, -1); }, +[](Stream& st) { ReadUtf8String(st, -1); },
                      +[](Stream& st) {
                          uint8_t a[1];
                          ReadExactlyInto(st, a, 0, -1);
                      }}) {
        try {
            read(s);
            ADD_FAILURE() << "a negative count was accepted";
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "count");
        }
    }
    EXPECT_EQ(s.Reads(), 0);

    // A huge count from damaged data fails at the end of the data.
    EXPECT_THROW(ReadExactBytes(s, 2000000000), EndOfStreamError);
    // The three bytes present were consumed before the failure, unlike the negative counts, which
    // left the stream untouched.
    EXPECT_EQ(s.Consumed(), 3u);
}

TEST(StreamHelpers, ZeroTerminatedStrings) {
    MemoryStream s({0x61, 0x62, 0x00, 0x63});
    EXPECT_EQ(ReadZeroTerminatedString(s), "ab");
    EXPECT_EQ(s.Position(), 3);
    EXPECT_EQ(ReadUInt8(s), 0x63);

    MemoryStream unterminated({0x61, 0x62});
    EXPECT_THROW(ReadZeroTerminatedString(unterminated), EndOfStreamError);
}

TEST(StreamHelpers, FixedTextReadsOneCharacterAByte) {
    MemoryStream s({'a', 0xE9, 0xFF, 0x00, 'z', 'q'});
    // Each byte becomes the character with the same code, so 0xE9 and 0xFF take two UTF-8 bytes
    // each and five input bytes give a string of seven. The zero does not end the text; it is
    // added as a std::string because a literal would stop there.
    EXPECT_EQ(ReadFixedText(s, 5), "a\u00E9\u00FF" + std::string(1, '\0') + "z");
    EXPECT_EQ(s.Position(), 5);
    EXPECT_EQ(ReadFixedText(s, 0), "");
    EXPECT_THROW(ReadFixedText(s, -1), ArgumentOutOfRangeError);
    EXPECT_THROW(ReadFixedText(s, 2), EndOfStreamError);
}

TEST(StreamHelpers, NameStringsEndAtAZeroWithinTheirLimit) {
    // The longest accepted name: the terminator does not count towards the limit, and the x behind
    // it shows that reading stops at the zero.
    Bytes longest(MaxNameStringBytes, 'n');
    longest.push_back(0);
    longest.push_back('x');
    MemoryStream fits(longest);
    EXPECT_EQ(ReadNameString(fits), std::string(MaxNameStringBytes, 'n'));
    EXPECT_EQ(fits.Position(), MaxNameStringBytes + 1) << "the zero is consumed";

    MemoryStream latin({0xC4, 'b', 0, 0});
    EXPECT_EQ(ReadNameString(latin), "\u00C4b");
    EXPECT_EQ(ReadNameString(latin), "");

    // One byte too many without a zero is invalid data, while data that runs out below the limit
    // is an end of stream.
    MemoryStream tooLong(Bytes(MaxNameStringBytes + 1, 'n'));
    EXPECT_THROW(ReadNameString(tooLong), InvalidDataError);
    MemoryStream cut({'a', 'b'});
    EXPECT_THROW(ReadNameString(cut), EndOfStreamError);
}

TEST(StreamHelpers, LengthPrefixedStrings) {
    MemoryStream s;
    EXPECT_EQ(WriteLengthPrefixedString(s, ""), 4);
    EXPECT_EQ(s.Bytes(), (Bytes{0, 0, 0, 0}));
    // The result counts the four-byte prefix too, and the prefix counts bytes, not characters: the
    // accented letter takes two, so 4 + 6 = 10.
    EXPECT_EQ(WriteLengthPrefixedString(s, "h\xC3\xA9llo"), 10);

    s.SetPosition(0);
    EXPECT_EQ(ReadLengthPrefixedString(s, 0), "");
    EXPECT_EQ(ReadLengthPrefixedString(s, 6), "h\xC3\xA9llo"); // a count equal to the maximum is accepted

    // Offset 4 is just past the empty string, at the prefix of the second one.
    s.SetPosition(4);
    // Caught by hand so that the message can be searched for both the length found, 6, and the
    // limit, 5.
    try {
        ReadLengthPrefixedString(s, 5);
        ADD_FAILURE() << "a count above the maximum was accepted";
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find('6'), std::string::npos);
        EXPECT_NE(std::string(e.what()).find('5'), std::string::npos);
    }
    EXPECT_EQ(s.Position(), 8); // the prefix stays consumed

    // The prefix reads as -1 and is refused after those four bytes, with the text byte still
    // unread.
    MemoryStream negative({0xFF, 0xFF, 0xFF, 0xFF, 0x61});
    EXPECT_THROW(ReadLengthPrefixedString(negative, 100), ArgumentOutOfRangeError);
    EXPECT_EQ(negative.Position(), 4);

    MemoryStream shortText({0x03, 0, 0, 0, 0x61});
    EXPECT_THROW(ReadLengthPrefixedString(shortText, 100), EndOfStreamError);
}

TEST(StreamHelpers, IllFormedUtf8ReadsAsReplacementCharacters) {
    // 0xFF never occurs in UTF-8, and 0xE2 0x82 is a three-byte character cut short, which yields
    // one replacement, not two. The expected literal is split because a b right after \xBD would
    // be taken as another hex digit.
    MemoryStream s({0x61, 0xFF, 0x62, 0xE2, 0x82});
    EXPECT_EQ(ReadUtf8String(s, 5), "a\xEF\xBF\xBD"
                                    "b\xEF\xBF\xBD");
}

TEST(StreamHelpers, PeekByte) {
    MemoryStream s({7});
    EXPECT_EQ(PeekByte(s), 7);
    EXPECT_EQ(s.Position(), 0);
    EXPECT_EQ(ReadUInt8(s), 7);
    EXPECT_EQ(PeekByte(s), -1);
    EXPECT_EQ(s.Position(), 1);

    TrickleStream unseekable({1});
    // The refusal must come before the read, because a byte taken from a stream that cannot seek
    // could not be put back.
    EXPECT_THROW(PeekByte(unseekable), NotSupportedError);
    EXPECT_EQ(unseekable.Consumed(), 0u);
}

// A memory stream that reports its closing to the test, which no longer
// holds it once ReadAllBytes has taken it.
class WatchedStream : public MemoryStream {
public:
    // The flag is held by reference, so the test's variable must outlive the stream. With
    // failReads set, span reads throw, which shows whether the stream is also closed on the error
    // path.
    WatchedStream(std::vector<uint8_t> bytes, bool& closed, bool failReads = false)
        : MemoryStream(std::move(bytes)), closed_(closed), failReads_(failReads) {}
    using MemoryStream::Read;
    // This override would hide the base's other Read overloads, such as the one with offset and
    // count, without the using declaration above.
    int32_t Read(std::span<uint8_t> buffer) override {
        if (failReads_) throw IoError("the disk went away", 5);
        return MemoryStream::Read(buffer);
    }
    void Close() override {
        closed_ = true;
        MemoryStream::Close();
    }

private:
    bool& closed_;
    bool failReads_;
};

TEST(StreamHelpers, ReadAllBytesTakesTheRestAndClosesTheStream) {
    Bytes all(25);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i);
    bool closed = false;
    auto seekable = std::make_unique<WatchedStream>(all, closed);
    seekable->SetPosition(10);
    // Reading starts at the current position: 10 of the 25 bytes are skipped and 15 returned.
    EXPECT_EQ(ReadAllBytes(std::move(seekable)), Bytes(all.begin() + 10, all.end()));
    EXPECT_TRUE(closed);

    Bytes big(3000);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
    EXPECT_EQ(ReadAllBytes(std::make_unique<TrickleStream>(big, 700)), big);

    // The first part left the flag true; without this reset the last check would pass even if
    // nothing closed the failing stream.
    closed = false;
    EXPECT_THROW(ReadAllBytes(std::make_unique<WatchedStream>(all, closed, true)), IoError);
    EXPECT_TRUE(closed);
}

TEST(StreamHelpers, ReadAllTextDropsAByteOrderMark) {
    // The lone 0xC3 starts a character that never ends, so it becomes a replacement character.
    EXPECT_EQ(ReadAllText(std::make_unique<MemoryStream>(Bytes{0xEF, 0xBB, 0xBF, 'h', 'i', 0xC3})), "hi\xEF\xBF\xBD");
    EXPECT_EQ(ReadAllText(std::make_unique<TrickleStream>(Bytes{'a', '\n', 'b'})), "a\nb");
}

std::vector<std::string> TextLinesOf(const std::string& text, std::size_t chunk) {
    TrickleStream s(Bytes(text.begin(), text.end()), chunk);
    std::vector<std::string> lines;
    for (const std::string& line : ReadTextLines(s)) lines.push_back(line);
    return lines;
}

TEST(StreamHelpers, ReadTextLinesEndsLinesAtEitherTerminator) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A carriage return, a line feed or the pair ends a line, so "x\r\r\n" is x and one empty
    // line: the second return pairs with the feed. A terminator at the very end adds no further
    // line.
    const Case cases[] = {
        {"", {}},           {"a\rb\r\nc\nd", {"a", "b", "c", "d"}},
        {"a\n", {"a"}},     {"a\r", {"a"}},
        {"\r", {""}},       {"x\r\r\n", {"x", ""}},
        {"\n\n", {"", ""}}, {"\xEF\xBB\xBFkey\xFF\n", {"key\xEF\xBF\xBD"}},
    };
    // A chunk of 1 lets reads end inside "\r\n" and inside the byte-order mark, so the splitter
    // must carry its state from read to read.
    for (const Case& c : cases)
        for (std::size_t chunk : {1, 4096}) EXPECT_EQ(TextLinesOf(c.text, chunk), c.lines) << c.text << " / " << chunk;
}

TEST(StreamHelpers, ReadTextLinesIsLazy) {
    TrickleStream s({'a', '\n'});
    TextLines lines = ReadTextLines(s);
    EXPECT_EQ(s.Reads(), 0);
    auto it = lines.begin();
    EXPECT_EQ(*it, "a");
}

} // namespace StreamHelpersTests
} // namespace Veltor
