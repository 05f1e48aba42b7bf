/*
 * Checks how an archive's index is read, how its entries get names, and how files are streamed
 * from it. Archives are written in memory in the old, new plain or new enciphered layout, then
 * opened over a stream that counts its closes. Entries store only a hash, so names come from the
 * caller and from a name list inside the archive, and the hash type that matches more entries is
 * used. The archive and its open files share one stream, which closes once when the last of them
 * is done, or at once if opening fails. The last tests cover the hash and the key scheme by
 * themselves.
 */
#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndex.h"

#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/LegacyFormats/ArchiveNameHash.h"
#include "Veltor.Mods.Common/LegacyFormats/BlockCipher.h"
#include "Veltor.Mods.Common/LegacyFormats/NameListFile.h"
#include "Veltor.Mods.Common/LegacyFormats/NestedLegacyPackages.h"
#include "Veltor.Mods.Common/LegacyFormats/StandInArchiveKeyScheme.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/CloseCountingStream.h"
#include "TestSupport/Files/LegacyArchiveWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace Veltor::Common {
namespace ArchiveIndexTests {

using Veltor::Testing::CapturedLog;
using Veltor::Testing::CloseCountingStream;
using Veltor::Testing::LegacyArchiveFile;
using Veltor::Testing::LegacyArchiveLayout;
using Veltor::Testing::LegacyBytes;
using Veltor::Testing::WriteLegacyArchive;
using Veltor::Testing::WriteLegacyArchiveEntries;
using Bytes = std::vector<uint8_t>;

// Counts what the stand-in scheme deciphers.
class CountingScheme final : public ArchiveKeyScheme {
public:
    // Counts calls, not blocks, and forwards the words unchanged. The counter is a reference into
    // the scheme, so the scheme must outlive its ciphers.
    class Cipher final : public BlockCipher {
    public:
        Cipher(std::unique_ptr<BlockCipher> inner, std::atomic<int>& calls) : inner_(std::move(inner)), calls_(calls) {}
        std::vector<uint32_t> DecipherBlocks(std::span<const uint32_t> words) const override {
            ++calls_;
            return inner_->DecipherBlocks(words);
        }

    private:
        std::unique_ptr<BlockCipher> inner_;
        std::atomic<int>& calls_;
    };

    Key DeriveArchiveKey(BigNumberWorkspace& workspace, const KeyBlock& block) const override {
        return StandInArchiveKeyScheme::Instance().DeriveArchiveKey(workspace, block);
    }
    std::unique_ptr<BlockCipher> CreateCipher(const Key& key) const override {
        return std::make_unique<Cipher>(StandInArchiveKeyScheme::Instance().CreateCipher(key), calls);
    }

    // It is mutable because CreateCipher is const and still hands each cipher a reference it can
    // increment.
    mutable std::atomic<int> calls{0};
};

// The counter is shared with the stream, so it can still be read after the archive has closed and
// destroyed that stream.
struct Opened {
    std::shared_ptr<ArchiveIndex> archive;
    std::shared_ptr<std::atomic<int>> closes;
};

// The counter is copied out before the stream is moved into the archive. With the default empty
// name list, entries can only be named by a list within the archive.
Opened Open(const Bytes& bytes, std::vector<std::string> names = {},
            const ArchiveKeyScheme& scheme = StandInArchiveKeyScheme::Instance()) {
    auto stream = std::make_unique<CloseCountingStream>(bytes);
    auto closes = stream->Counter;
    return {ArchiveIndex::Read(std::move(stream), "test.arc", names, TopLevelLegacyReadContext(), scheme), closes};
}

// Takes the stream over, so a file opened just for this call is released before it returns.
std::string ReadAll(std::unique_ptr<Stream> stream) {
    const std::vector<uint8_t> bytes = ReadAllBytes(std::move(stream));
    return {bytes.begin(), bytes.end()};
}

std::vector<LegacyArchiveFile> TwoFiles() {
    return {{"a.txt", LegacyBytes("alpha")}, {"b.txt", LegacyBytes("bravo!")}};
}

// Each index entry takes 12 bytes. The old layout has 6 bytes before them, so two files give 6 +
// 24 = 30, and the new plain one has 4 more, giving 34. The enciphered one has 4 header bytes, an
// 80-byte key block and whole 8-byte blocks: (12 * 1 + 13) / 8 = 3 blocks end at 108, and with no
// files one block ends at 92.
TEST(ArchiveIndex, EachLayoutPlacesTheDataAfterItsIndex) {
    struct Case {
        LegacyArchiveLayout layout;
        int files;
        int64_t dataStart;
    };
    for (const Case& c :
         {Case{LegacyArchiveLayout::Old, 2, 30}, Case{LegacyArchiveLayout::NewPlain, 2, 34},
          Case{LegacyArchiveLayout::NewEnciphered, 1, 108}, Case{LegacyArchiveLayout::NewEnciphered, 0, 92}}) {
        std::vector<LegacyArchiveFile> files = TwoFiles();
        files.resize(static_cast<std::size_t>(c.files));
        CapturedLog log;
        // Both names are passed even when fewer files are written. A name that matches no entry
        // must not show up in the contents.
        Opened opened = Open(WriteLegacyArchive(c.layout, files), {"a.txt", "b.txt"});
        SCOPED_TRACE(c.dataStart);
        EXPECT_EQ(opened.archive->DataStart(), c.dataStart);
        ASSERT_EQ(opened.archive->Contents().size(), files.size());
        for (const LegacyArchiveFile& file : files) {
            EXPECT_TRUE(opened.archive->Contains(file.Name));
            EXPECT_EQ(ReadAll(opened.archive->GetStream(file.Name)), std::string(file.Bytes.begin(), file.Bytes.end()));
        }
        // An unknown name gives null, so callers can probe for a file without catching an error.
        EXPECT_EQ(opened.archive->GetStream("missing"), nullptr);
        if (c.files > 0) {
            // Entries are stored relative to the data start, and this index adds it. The first
            // file therefore moves from 0 to the data start, while its ID and length stay as
            // stored.
            const ArchiveIndex::NameIndex absolute = opened.archive->AbsoluteIndex();
            const ArchiveIndexEntry& first = absolute.Get(std::string("a.txt"));
            EXPECT_EQ(first.Offset, static_cast<uint32_t>(c.dataStart)) << "entry offset 0 opens at the data start";
            EXPECT_EQ(first.Id, ArchiveNameHash("a.txt", 1));
            EXPECT_EQ(first.Length, 5u);
        }
        opened.archive->Dispose();
        EXPECT_EQ(opened.closes->load(), 1);
    }
}

TEST(ArchiveIndex, AShortEncipheredIndexFailsBeforeItIsDeciphered) {
    const Bytes whole =
        WriteLegacyArchive(LegacyArchiveLayout::NewEnciphered, {{"a", LegacyBytes("1")}, {"b", LegacyBytes("2")}});
    // 4 header bytes, the 80-byte key block, then (12 * 2 + 13) / 8 = 4 blocks.
    struct Case {
        std::size_t keep;
        int decipherCalls;
        std::string message;
    };
    // The first block must be deciphered to learn how many entries follow. With 88 bytes there are
    // only 4 after the key block, too few for that block, so nothing is deciphered. With 100 bytes
    // the first block can be read, but the 32 bytes of the full index cannot, so the count stops
    // at one.
    for (const Case& c : {Case{88, 0, "needs 8 bytes at 84, but the archive has 88 bytes"},
                          Case{100, 1, "needs 32 bytes at 84, but the archive has 100 bytes"}}) {
        CountingScheme scheme;
        auto stream = std::make_unique<CloseCountingStream>(Bytes(whole.begin(), whole.begin() + c.keep));
        auto closes = stream->Counter;
        try {
            ArchiveIndex::Read(std::move(stream), "cut.arc", {}, TopLevelLegacyReadContext(), scheme);
            ADD_FAILURE() << "a cut index opened";
        } catch (const EndOfStreamError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(scheme.calls.load(), c.decipherCalls);
        // The archive had taken ownership of the stream, so it must close it on failure too, and
        // not twice.
        EXPECT_EQ(closes->load(), 1);
    }
}

// Truncation in any of the places tried here is reported as the end of the stream, while an
// archive that can be read in full but contradicts itself is a content error. Both kinds must
// release the stream.
TEST(ArchiveIndex, EveryFailedOpenClosesTheStreamOnce) {
    const Bytes old = WriteLegacyArchive(LegacyArchiveLayout::Old, TwoFiles());
    const Bytes plain = WriteLegacyArchive(LegacyArchiveLayout::NewPlain, TwoFiles());
    const uint32_t id = ArchiveNameHash("x", 1);
    struct Case {
        const char* what;
        Bytes bytes;
        bool content;
    };
    // The cuts fall inside a field, not between two. Twenty bytes of the old archive hold its
    // 6-byte header, one entry of 12 and 2 bytes of the second. Thirty bytes of the new plain one
    // hold 10 and 12, then 8 of the second entry. The cut key block has 2 of its 80 bytes.
    for (const Case& c : {
             Case{"empty", {}, false},
             Case{"a cut count", {0x01}, false},
             Case{"cut flags", {0x00, 0x00, 0x02}, false},
             Case{"a cut entry", Bytes(old.begin(), old.begin() + 20), false},
             Case{"a cut new entry", Bytes(plain.begin(), plain.begin() + 30), false},
             Case{"a cut key block", {0x00, 0x00, 0x02, 0x00, 0x01, 0x02}, false},
             Case{"two entries with one id",
                  WriteLegacyArchiveEntries(LegacyArchiveLayout::Old, {{id, 0, 1}, {id, 1, 1}}, LegacyBytes("xy")),
                  true},
         }) {
        SCOPED_TRACE(c.what);
        auto stream = std::make_unique<CloseCountingStream>(c.bytes);
        auto closes = stream->Counter;
        const std::vector<std::string> names = {"x"};
        // The lambda moves the stream away, so it can run once per row, and only one of the two
        // branches below calls it.
        auto open = [&] {
            ArchiveIndex::Read(std::move(stream), "bad.arc", names, TopLevelLegacyReadContext(),
                               StandInArchiveKeyScheme::Instance());
        };
        if (c.content)
            EXPECT_THROW(open(), ContentError);
        else
            EXPECT_THROW(open(), EndOfStreamError);
        EXPECT_EQ(closes->load(), 1);
    }
}

TEST(ArchiveIndex, EntriesSharingAnIdAreOneErrorListingThem) {
    // The entry with ID 7 sits between the two that clash, so the message has to gather them by ID
    // instead of listing neighbours. Three entries place the data at 10 + 3 * 12 = 46.
    const uint32_t id = ArchiveNameHash("x", 1);
    const Bytes bytes = WriteLegacyArchiveEntries(LegacyArchiveLayout::NewPlain, {{id, 0, 1}, {7, 1, 1}, {id, 2, 3}},
                                                  LegacyBytes("abcde"));
    try {
        Open(bytes);
        ADD_FAILURE() << "opened";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("test.arc (new layout, enciphered: false, data from 46)"), std::string::npos) << message;
        EXPECT_NE(message.find("(offset 0, length 1) (offset 2, length 3)"), std::string::npos) << message;
    }
}

TEST(ArchiveIndex, TheHashTypeThatNamesMoreEntriesWins) {
    // "both" hashes to one entry under each type; "one" only under type 1.
    const std::vector<ArchiveIndexEntry> entries = {
        {ArchiveNameHash("both", 0), 0, 1}, {ArchiveNameHash("both", 1), 1, 1}, {ArchiveNameHash("one", 1), 2, 1}};
    // Each entry is one byte long and its content is the digit of its own offset, so the text read
    // back tells which entry the name reached.
    const Bytes bytes = WriteLegacyArchiveEntries(LegacyArchiveLayout::Old, entries, LegacyBytes("012"));
    CapturedLog log;
    {
        // With "both" alone, each hash type names one entry.
        Opened tie = Open(bytes, {"both"});
        ASSERT_EQ(tie.archive->Index().Count(), 1u);
        EXPECT_EQ(ReadAll(tie.archive->GetStream("both")), "0") << "a tie goes to type 0";
    }
    {
        // Adding "one" gives type 1 two matches against one for type 0. The choice is made for the
        // whole archive, so "both" now leads to a different entry than before.
        Opened more = Open(bytes, {"both", "one"});
        ASSERT_EQ(more.archive->Contents(), (std::vector<std::string>{"both", "one"}));
        EXPECT_EQ(ReadAll(more.archive->GetStream("both")), "1");
        EXPECT_EQ(ReadAll(more.archive->GetStream("one")), "2");
    }
}

TEST(ArchiveIndex, UnnamedEntriesAreOnlyCountedInTheLog) {
    CapturedLog log;
    // No names are supplied and there is no name list. The archive still opens, and the entries it
    // cannot name are reported in one line instead of failing.
    Opened opened = Open(WriteLegacyArchive(LegacyArchiveLayout::Old, TwoFiles()));
    EXPECT_TRUE(opened.archive->Index().Empty());
    EXPECT_TRUE(opened.archive->Contents().empty());
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"content: The archive test.arc has 2 files that no known name hashes to."}));
}

TEST(ArchiveIndex, NamesWhoseHashesCollideBothNameTheEntry) {
    // Type 0 shifts by five bits for each further character, so 97 * 32 + 98 and 98 * 32 + 66 both
    // come to 3202.
    ASSERT_EQ(ArchiveNameHash("ab", 0), ArchiveNameHash("bB", 0));
    const Bytes bytes = WriteLegacyArchive(LegacyArchiveLayout::Old, {{"ab", LegacyBytes("shared")}}, 0);
    Opened opened = Open(bytes, {"ab", "bB", "ab"});
    // The repeated "ab" is listed once, while the two different names both stay, though they lead
    // to the same entry.
    EXPECT_EQ(opened.archive->Contents(), (std::vector<std::string>{"ab", "bB"}));
    EXPECT_EQ(ReadAll(opened.archive->GetStream("bB")), "shared");
}

TEST(ArchiveIndex, TheNameListIsFoundUnderEitherHash) {
    for (int32_t type : {0, 1}) {
        SCOPED_TRACE(type);
        CapturedLog log;
        // The final argument adds a name list, and the type decides the hash under which it and
        // the files are stored. The reader is not told the type.
        const Bytes bytes = WriteLegacyArchive(LegacyArchiveLayout::NewEnciphered, TwoFiles(), type, true);
        Opened opened = Open(bytes, {"b.txt", "unknown"});
        // "b.txt" is known to the caller and is in the list as well, but appears once. "unknown"
        // matches no entry and is left out.
        EXPECT_EQ(opened.archive->Contents(), (std::vector<std::string>{"b.txt", "a.txt"}))
            << "known names first, then the list's";
        EXPECT_EQ(ReadAll(opened.archive->GetStream("a.txt")), "alpha");
        EXPECT_EQ(log.Lines().size(), 1u) << "the list itself has no name";
    }
}

TEST(ArchiveIndex, AnOversizedNameListIsRefused) {
    // Each list breaks one limit. This one is just a count above the maximum with no names after
    // it, so it must be refused for its count and not for running out of data.
    Bytes tooMany;
    Veltor::Testing::PutLegacyUInt32(tooMany, NameListFile::MaxNames + 1);
    Bytes tooLong = Veltor::Testing::WriteLegacyNameList({"a"});
    // The list itself is valid with a single name, and padding takes it one byte over the size
    // limit.
    tooLong.resize(NameListFile::MaxBytes + 1);
    for (const Bytes& list : {tooMany, tooLong}) {
        const Bytes bytes =
            WriteLegacyArchive(LegacyArchiveLayout::Old, {{std::string(ArchiveIndex::NameListName), list}}, 1);
        auto stream = std::make_unique<CloseCountingStream>(bytes);
        auto closes = stream->Counter;
        EXPECT_THROW(ArchiveIndex::Read(std::move(stream), "list.arc", {}, TopLevelLegacyReadContext(),
                                        StandInArchiveKeyScheme::Instance()),
                     InvalidDataError);
        // The list is read while the archive is being opened, so refusing it fails the whole open
        // and must release the stream.
        EXPECT_EQ(closes->load(), 1);
    }
}

TEST(ArchiveIndex, EntryLengthsAreCheckedWhenOpened) {
    const std::vector<ArchiveIndexEntry> entries = {
        {ArchiveNameHash("largest", 1), 0, ArchiveIndex::MaxEntryLength},
        {ArchiveNameHash("larger", 1), 0, ArchiveIndex::MaxEntryLength + 1}};
    CapturedLog log;
    // Opening succeeds although both entries claim far more than the 4 data bytes. A bad length
    // affects only the file that has it, and only when that file is asked for.
    Opened opened =
        Open(WriteLegacyArchiveEntries(LegacyArchiveLayout::Old, entries, LegacyBytes("data")), {"largest", "larger"});
    std::unique_ptr<Stream> largest = opened.archive->GetStream("largest");
    // The stream reports the length stated in the index, not what is really there, so a short
    // archive is noticed on reading.
    EXPECT_EQ(largest->Length(), ArchiveIndex::MaxEntryLength);
    EXPECT_THROW(ReadExactBytes(*largest, 5), EndOfStreamError) << "the data ends before the entry";
    // One byte over the limit is refused before a stream is made.
    EXPECT_THROW(opened.archive->GetStream("larger"), InvalidDataError);
}

// Each file stream keeps the archive's stream alive, so the order in which the archive and its
// files are let go does not matter. Disposing the archive only stops new files from being opened.
TEST(ArchiveIndex, FileStreamsShareTheArchiveStream) {
    Opened opened = Open(WriteLegacyArchive(LegacyArchiveLayout::Old, TwoFiles()), {"a.txt", "b.txt"});
    std::unique_ptr<Stream> a = opened.archive->GetStream("a.txt");
    std::unique_ptr<Stream> b = opened.archive->GetStream("b.txt");
    opened.archive->Dispose();
    EXPECT_THROW(opened.archive->GetStream("a.txt"), ObjectDisposedError);
    EXPECT_EQ(ReadAll(std::move(b)), "bravo!") << "open files read on after the archive is disposed";
    // ReadAll has destroyed the second file and the archive is disposed, yet the first file is
    // still open and holds the stream.
    EXPECT_EQ(opened.closes->load(), 0);
    a->Close();
    EXPECT_EQ(opened.closes->load(), 1);
    uint8_t byte = 0;
    EXPECT_THROW(a->Read(std::span(&byte, 1)), ObjectDisposedError);
}

// Both files read through one underlying stream with a single position. Seeking and reading must
// happen as one step, or a thread would receive bytes from the place the other one moved to.
TEST(ArchiveIndex, FileStreamsReadFromTwoThreadsKeepTheirOwnBytes) {
    const Bytes first(4096, 'a'), second(4096, 'b');
    Opened opened = Open(WriteLegacyArchive(LegacyArchiveLayout::Old, {{"a", first}, {"b", second}}), {"a", "b"});
    auto reader = [&](const char* name, uint8_t expected, std::atomic<int>& wrong) {
        for (int round = 0; round < 200; ++round) {
            std::unique_ptr<Stream> s = opened.archive->GetStream(name);
            uint8_t buffer[64];
            int32_t read = 0;
            // A 64-byte buffer splits each 4096-byte file into at least 64 reads, which gives the
            // threads many chances to interleave in each of the 200 rounds.
            while ((read = s->Read(std::span(buffer))) > 0)
                for (int32_t i = 0; i < read; ++i) wrong += buffer[i] != expected;
        }
    };
    std::atomic<int> wrong{0};
    {
        // std::ref is needed because thread arguments are otherwise copied. The inner block joins
        // both threads before the total is checked.
        std::jthread one(reader, "a", uint8_t{'a'}, std::ref(wrong));
        std::jthread two(reader, "b", uint8_t{'b'}, std::ref(wrong));
    }
    EXPECT_EQ(wrong.load(), 0);
}

TEST(ArchiveIndex, NestedPackagesNeedAFileSystem) {
    CapturedLog log;
    Opened opened = Open(WriteLegacyArchive(LegacyArchiveLayout::Old, TwoFiles()), {"a.txt"});
    // The lookup comes first: a missing name gives null without the file system being touched, and
    // only an existing file makes the null argument an error.
    EXPECT_EQ(opened.archive->OpenPackage("missing", nullptr), nullptr);
    EXPECT_THROW(opened.archive->OpenPackage("a.txt", nullptr), ArgumentNullError);
}

TEST(ArchiveIndex, TheSeedScriptWritesWhatTheWriterWrites) {
    // scripts/make-legacy-archive-seeds.py repeats the writer and the stand-in
    // cipher for the fuzz seeds.
    Bytes third(40);
    // Bytes 0 to 39 make the content easy to reproduce in the script, and the file is longer than
    // the two text files.
    for (std::size_t i = 0; i < third.size(); ++i) third[i] = static_cast<uint8_t>(i);
    std::vector<LegacyArchiveFile> files = TwoFiles();
    files.push_back({"c.bin", third});
    std::ifstream seed(VELTOR_SOURCE_DIR "/fuzz/corpus/LegacyArchiveIndex/enciphered-name-list", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A seed that
    // cannot be opened gives no bytes and fails the comparison.
    const Bytes written((std::istreambuf_iterator<char>(seed)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, WriteLegacyArchive(LegacyArchiveLayout::NewEnciphered, files, 1, true));
}

// The two types are different functions, and any other type number tried here is an error instead
// of falling back to one of them.
TEST(ArchiveNameHash, TypesAndTheirErrors) {
    EXPECT_EQ(ArchiveNameHash("", 1), 0u);
    EXPECT_EQ(ArchiveNameHash("123456789", 1), 0xCBF43926u) << "the CRC-32 check value";
    EXPECT_EQ(ArchiveNameHash("", 0), 0u);
    // With 'a' as 97 and 'b' as 98 this is 3104 + 98 = 3202.
    EXPECT_EQ(ArchiveNameHash("ab", 0), (uint32_t{'a'} << 5) + 'b');
    EXPECT_NE(ArchiveNameHash("A.TXT", 0), ArchiveNameHash("a.txt", 0)) << "names hash as they are spelled";
    EXPECT_THROW(ArchiveNameHash("a", 2), ArgumentOutOfRangeError);
    EXPECT_THROW(ArchiveNameHash("a", -1), ArgumentOutOfRangeError);
}

TEST(StandInArchiveKeyScheme, DeciphersWhatItsInverseEnciphered) {
    const auto& scheme = StandInArchiveKeyScheme::Instance();
    // Separate workspaces show that the key depends on the block alone and not on what a workspace
    // held before.
    BigNumberWorkspace one, two;
    const ArchiveKeyScheme::Key key = scheme.DeriveArchiveKey(one, Veltor::Testing::TestKeyBlock());
    EXPECT_EQ(scheme.DeriveArchiveKey(two, Veltor::Testing::TestKeyBlock()), key) << "the same block, the same key";
    ArchiveKeyScheme::KeyBlock other = Veltor::Testing::TestKeyBlock();
    // Flipping one bit in the last of the 80 bytes must change the key, which shows that the end
    // of the block is used too.
    other[79] ^= 1;
    EXPECT_NE(scheme.DeriveArchiveKey(two, other), key);

    // Six words make three blocks of two words each, covering small values, a word with all bits
    // set and a block of zeros.
    const std::vector<uint32_t> words = {1, 2, 3, 0xFFFFFFFF, 0, 0};
    const std::vector<uint32_t> enciphered = StandInArchiveKeyScheme::EncipherBlocks(key, words);
    EXPECT_NE(enciphered, words);
    EXPECT_EQ(scheme.CreateCipher(key)->DecipherBlocks(enciphered), words);
    // Three words leave half a block over. That is refused, not padded or cut short.
    EXPECT_THROW(scheme.CreateCipher(key)->DecipherBlocks(std::vector<uint32_t>{1, 2, 3}), ArgumentError);
}

} // namespace ArchiveIndexTests
} // namespace Veltor::Common
