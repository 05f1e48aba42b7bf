/*
 * Checks the text block at the end of a replay file: its exact bytes, reading it back, what counts
 * as damaged, and renaming the file through it. The block is a start marker -1, version 1, the
 * text size, the text, the text size plus 4, and an end marker -2. The helpers build such bytes,
 * whole or broken, and put them in memory streams or temporary files. TryReadFromFile answers bad
 * content with an empty result, while FromStream throws for it.
 */
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Veltor {
namespace ReplayInfoBlockTests {

std::vector<uint8_t> BlockBytes(const ReplayInfoBlock& block) {
    MemoryStream stream;
    block.Write(stream);
    return stream.ToVector();
}

// Uses a stream helper to write four bytes per value, so expected blocks and broken ones can be
// spelled as plain numbers.
std::vector<uint8_t> Ints(std::initializer_list<int32_t> values) {
    MemoryStream stream;
    for (int32_t v : values) WriteInt32(stream, v);
    return stream.ToVector();
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a test reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A replay file: some frame bytes, then the block.
std::vector<uint8_t> ReplayFile(const std::string& text) {
    // 37 filler bytes put the block at an offset that is not a multiple of four, and it can be
    // found only from the end of the file.
    std::vector<uint8_t> bytes(37, 0x5A);
    std::vector<uint8_t> block = BlockBytes(ReplayInfoBlock(text));
    bytes.insert(bytes.end(), block.begin(), block.end());
    return bytes;
}

TEST(ReplayInfoBlock, EmptyTextIsTheTwentyByteBlock) {
    EXPECT_EQ(BlockBytes(ReplayInfoBlock("")), Ints({-1, 1, 0, 4, -2}));
    std::vector<uint8_t> bytes = BlockBytes(ReplayInfoBlock("Map: Lake\n"));
    // Twenty fixed bytes plus ten of text. The trailer's 14 is those ten plus the four bytes of
    // the size field.
    EXPECT_EQ(bytes.size(), 30u);
    std::vector<uint8_t> trailer(bytes.end() - 8, bytes.end());
    EXPECT_EQ(trailer, Ints({14, -2}));
}

TEST(ReplayInfoBlock, ReadsBackFromTheEndOfAFile) {
    Testing::TempDirectory temp;
    std::string text = "Map: Lake\nPlayers:\n\tA: Red\n\tB: Blue\n";
    WriteFile(temp / "game.vreplay", ReplayFile(text));
    std::optional<ReplayInfoBlock> block = ReplayInfoBlock::TryReadFromFile(temp / "game.vreplay");
    ASSERT_TRUE(block);
    EXPECT_EQ(block->InfoText(), text);
    EXPECT_EQ(block->FilePath(), temp / "game.vreplay");
    // Map and Players are the two top entries; the indented lines become children of Players.
    ASSERT_EQ(block->Info().size(), 2u);
    EXPECT_EQ(block->Info()[1].Node().Children().size(), 2u);
    EXPECT_EQ(BlockBytes(*block), BlockBytes(ReplayInfoBlock(text)));

    // A file that is nothing but the smallest block, with no frame bytes before it, still reads.
    WriteFile(temp / "empty", Ints({-1, 1, 0, 4, -2}));
    block = ReplayInfoBlock::TryReadFromFile(temp / "empty");
    ASSERT_TRUE(block);
    EXPECT_EQ(block->InfoText(), "");
    EXPECT_TRUE(block->Info().empty());

    // Entries are written as data-tree text.
    ReplayInfoBlock fromEntries(std::vector<TextEntry>{TextEntry("Map", "Lake", SharedText())});
    EXPECT_EQ(fromEntries.InfoText(), "Map: Lake\n");
}

TEST(ReplayInfoBlock, TextLimit) {
    Testing::TempDirectory temp;
    Testing::CapturedLog log;
    std::string largest(ReplayInfoBlock::MaxInfoBytes, 'x');
    WriteFile(temp / "max", ReplayFile(largest));
    std::optional<ReplayInfoBlock> block = ReplayInfoBlock::TryReadFromFile(temp / "max");
    ASSERT_TRUE(block);
    EXPECT_EQ(block->InfoText().size(), 102400u);
    EXPECT_TRUE(log.Take().empty());

    // One byte above the limit gives no block and a single log line, where the largest allowed
    // text passed silently.
    WriteFile(temp / "over", ReplayFile(largest + "x"));
    EXPECT_FALSE(ReplayInfoBlock::TryReadFromFile(temp / "over"));
    std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("replay: ", 0), 0u) << lines[0];
}

TEST(ReplayInfoBlock, FilesWithoutABlockGiveNone) {
    Testing::TempDirectory temp;
    Testing::CapturedLog log;
    // Dropping one byte leaves the end marker intact, so only the length, one below the smallest
    // block, rules this file out.
    std::vector<uint8_t> nineteen = Ints({-1, 1, 0, 4, -2});
    nineteen.erase(nineteen.begin());
    std::vector<uint8_t> unknownVersion = Ints({-1, 2, 0, 4, -2});
    std::vector<uint8_t> noEndMarker = Ints({-1, 1, 0, 4, -3});
    // The trailer points back 400 bytes in a file of 20, to before its beginning.
    std::vector<uint8_t> sizeBeforeStart = Ints({-1, 1, 0, 400, -2});
    std::vector<uint8_t> badStart = Ints({7, 1, 0, 4, -2});
    struct Case {
        const char* name;
        const std::vector<uint8_t>* bytes;
        bool logged;
    };
    // A file that is too short or lacks the end marker is taken as simply having no block, and
    // nothing is logged. Once the end marker is there, any damage behind it is logged once.
    for (Case c : {Case{"nineteen", &nineteen, false}, Case{"noEnd", &noEndMarker, false},
                   Case{"version", &unknownVersion, true}, Case{"size", &sizeBeforeStart, true},
                   Case{"start", &badStart, true}}) {
        WriteFile(temp / c.name, *c.bytes);
        EXPECT_FALSE(ReplayInfoBlock::TryReadFromFile(temp / c.name)) << c.name;
        EXPECT_EQ(log.Take().size(), c.logged ? 1u : 0u) << c.name;
    }
    // A file that cannot be opened is logged too, but does not throw.
    EXPECT_FALSE(ReplayInfoBlock::TryReadFromFile(temp / "missing"));
    EXPECT_EQ(log.Take().size(), 1u);
}

TEST(ReplayInfoBlock, FromStreamRaisesForWhatTheFileReaderSkips) {
    MemoryStream version(Ints({-1, 7, 0}), false);
    try {
        ReplayInfoBlock::FromStream(version, std::nullopt);
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find('7'), std::string::npos);
    }
    MemoryStream start(Ints({0, 1, 0}), false);
    EXPECT_THROW(ReplayInfoBlock::FromStream(start, std::nullopt), InvalidOperationError);
    // The stream ends after the version, where the text size should follow.
    MemoryStream cut(Ints({-1, 1}), false);
    EXPECT_THROW(ReplayInfoBlock::FromStream(cut, std::nullopt), EndOfStreamError);
    // A negative text size is refused like one above the limit.
    for (int32_t size : {-1, -65536, INT32_MIN}) {
        MemoryStream negative(Ints({-1, 1, size, 0}), false);
        try {
            ReplayInfoBlock::FromStream(negative, std::nullopt);
            FAIL() << size;
        } catch (const InvalidOperationError& e) {
            // Finding the size in the message shows that the size itself was refused, not a read
            // that failed later.
            EXPECT_NE(std::string(e.what()).find(std::to_string(size)), std::string::npos) << e.what();
        }
    }
    // Deeper than the data-tree text allows: no information object.
    EXPECT_THROW(ReplayInfoBlock("a\n\t\tb\n"), ContentError);
}

TEST(ReplayInfoBlock, RenameTakesOnlyASingleFileNameAndNeverReplaces) {
    Testing::TempDirectory temp;
    std::filesystem::create_directories(temp / "sub");
    WriteFile(temp / "game.vreplay", ReplayFile("Map: Lake\n"));
    WriteFile(temp / "taken.vreplay", {1, 2, 3});
    ReplayInfoBlock block = *ReplayInfoBlock::TryReadFromFile(temp / "game.vreplay");

    // Besides paths, this covers a backslash, a control character and an e followed by a combining
    // accent. A refused name must leave the block's path as it was.
    for (const char* name : {"", ".", "..", "sub/x", "../x", "/tmp/x", "a\\b", "tab\tname", "cafe\xCC\x81"}) {
        EXPECT_THROW(block.RenameFile(name), ArgumentError) << name;
        EXPECT_EQ(block.FilePath(), temp / "game.vreplay");
    }
    // 250 characters would fit the usual limit of 255, but ".vreplay" adds eight and makes 258.
    EXPECT_THROW(block.RenameFile(std::string(250, 'n')), ArgumentError) << "too long with the extension";

    try {
        block.RenameFile("taken");
        FAIL();
    } catch (const CodedIoError& e) {
        EXPECT_EQ(e.Code(), static_cast<int32_t>(IoFailureCode::AlreadyExists));
    }
    EXPECT_EQ(block.FilePath(), temp / "game.vreplay");
    // The file already holding the name keeps its three bytes.
    EXPECT_EQ(Testing::ReadFileText(temp / "taken.vreplay"), std::string("\1\2\3"));

    // The caller gives the bare name; RenameFile adds the extension, keeps the directory and
    // updates the block's path.
    block.RenameFile("Final at the lake");
    EXPECT_EQ(block.FilePath(), temp / "Final at the lake.vreplay");
    EXPECT_FALSE(std::filesystem::exists(temp / "game.vreplay"));
    EXPECT_TRUE(ReplayInfoBlock::TryReadFromFile(*block.FilePath()));

    // The name is fine here; the block was built from text and has no file to rename.
    EXPECT_THROW(ReplayInfoBlock("").RenameFile("x"), InvalidOperationError);
}

} // namespace ReplayInfoBlockTests
} // namespace Veltor
