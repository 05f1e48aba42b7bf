/*
 * Builds legacy container files byte by byte in memory and checks that their readers list, serve
 * and refuse the right contents. Tagged, FloatMagic and Chain each lay out one format; damage
 * comes from the error fields of FloatMagicLayout, from odd offsets or from editing the finished
 * bytes. The bytes go into a MemoryStream, or into a CloseCountingStream where a test must see the
 * stream being closed. That stream's counter is shared and is taken before the stream is moved
 * into a reader, so it can still be read after a failed open has destroyed the stream. The last
 * test runs the probes over all three formats.
 */
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/LegacyFormats/NestedLegacyPackages.h"
#include "Veltor.Mods.Tesk/Formats/Containers/ContainerProbes.h"
#include "Veltor.Mods.Tesk/Formats/Containers/FloatMagicContainer.h"
#include "Veltor.Mods.Tesk/Formats/Archives/LegacyArchiveLoader.h"
#include "Veltor.Mods.Tesk/Formats/Containers/MapObjectDictionaryHolder.h"
#include "Veltor.Mods.Tesk/Formats/Containers/TaggedIndexContainer.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/CloseCountingStream.h"
#include "TestSupport/Files/LegacyArchiveWriter.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace LegacyContainerTests {

using Veltor::Testing::CloseCountingStream;
using Veltor::Testing::LegacyBytes;
using Veltor::Testing::PutLegacyUInt16;
using Veltor::Testing::PutLegacyUInt32;
using Bytes = std::vector<uint8_t>;

struct File {
    std::string name;
    std::string bytes;
};

// Writes the most significant byte first, so 0x12345678 becomes 12 34 56 78. The tagged index
// needs this order for its count, offsets and sizes.
void PutBigEndian(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Names carry no length here; the zero byte is what ends them, so a name that itself holds a zero
// cannot be stored.
void PutName(Bytes& out, std::string_view name) {
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
}

std::string ReadAll(std::unique_ptr<Stream> stream) {
    const Bytes bytes = ReadAllBytes(std::move(stream));
    return {bytes.begin(), bytes.end()};
}

// Lays out a 16-byte header, then one index entry per file, then the file bytes back to back in
// the same order. The header is the tag, a zero word, the big-endian count and another zero word.
Bytes Tagged(const std::vector<File>& files) {
    Bytes out(ContainerProbes::Tag.begin(), ContainerProbes::Tag.end());
    PutLegacyUInt32(out, 0);
    PutBigEndian(out, static_cast<uint32_t>(files.size()));
    PutLegacyUInt32(out, 0);
    std::size_t indexSize = out.size();
    // An entry is 4 bytes of offset, 4 of size, the name and its closing zero, hence 9 plus the
    // name's length. The whole index has to be measured before the first entry is written, because
    // offsets count from the start of the file and the data begins after the index.
    for (const File& f : files) indexSize += 9 + f.name.size();
    uint32_t offset = static_cast<uint32_t>(indexSize);
    for (const File& f : files) {
        PutBigEndian(out, offset);
        PutBigEndian(out, static_cast<uint32_t>(f.bytes.size()));
        PutName(out, f.name);
        offset += static_cast<uint32_t>(f.bytes.size());
    }
    for (const File& f : files) out.insert(out.end(), f.bytes.begin(), f.bytes.end());
    return out;
}

// Describes a float magic file to build. With the defaults the header agrees with the contents; a
// test changes one field to get one particular kind of damage.
struct FloatMagicLayout {
    std::vector<std::string> names;
    std::vector<std::pair<uint16_t, std::string>> entries; // name index, bytes
    // Added to the table size stored in the header, while the table itself keeps its real length,
    // so 1 makes the header claim one byte too many.
    int32_t tableSizeError = 0;
    // Added to the stored end of the index; the entry offsets still use the true end. A negative
    // value works too, since the unsigned sum wraps: 77 with -1 is stored as 76.
    int32_t indexEndError = 0;
    uint32_t second = FloatMagicContainer::SecondWord;
};

// Writes six header words, the name table, the entries of 20 bytes each and then the data. Entries
// point to names by index, so their order may differ from the table's, and an index is written
// unchecked so that tests can point past the names.
Bytes FloatMagic(const FloatMagicLayout& layout) {
    Bytes table;
    for (const std::string& name : layout.names) {
        PutLegacyUInt16(table, static_cast<uint32_t>(name.size()));
        table.insert(table.end(), name.begin(), name.end());
    }
    // The 24 is the six header words. For the names alpha and beta with two entries, the table
    // takes 2 + 5 + 2 + 4 = 13 bytes, so the index ends, and the data starts, at 24 + 13 + 40 =
    // 77.
    const uint32_t indexEnd = static_cast<uint32_t>(24 + table.size() + 20 * layout.entries.size());
    Bytes out;
    PutLegacyUInt32(out, FloatMagicContainer::FirstWord);
    PutLegacyUInt32(out, layout.second);
    PutLegacyUInt32(out, indexEnd + layout.indexEndError);
    PutLegacyUInt32(out, static_cast<uint32_t>(layout.names.size()));
    PutLegacyUInt32(out, static_cast<uint32_t>(layout.entries.size()));
    PutLegacyUInt32(out, static_cast<uint32_t>(table.size() + layout.tableSizeError));
    out.insert(out.end(), table.begin(), table.end());
    uint32_t offset = indexEnd;
    for (const auto& [nameIndex, bytes] : layout.entries) {
        // Ten bytes of filler come first in each entry; with the size, the offset and the 16-bit
        // name index they make up the 20 bytes counted above.
        out.insert(out.end(), 10, 0xEE);
        PutLegacyUInt32(out, static_cast<uint32_t>(bytes.size()));
        PutLegacyUInt32(out, offset);
        PutLegacyUInt16(out, nameIndex);
        offset += static_cast<uint32_t>(bytes.size());
    }
    for (const auto& [nameIndex, bytes] : layout.entries) out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

std::shared_ptr<FloatMagicContainer> ReadFloatMagic(const Bytes& bytes,
                                                    std::shared_ptr<std::atomic<int>>* closes = nullptr) {
    auto stream = std::make_unique<CloseCountingStream>(bytes);
    // Handed out before Read runs: the stream is moved away on the next line, and if Read throws,
    // the caller still needs the counter to see that the stream was closed.
    if (closes) *closes = stream->Counter;
    return FloatMagicContainer::Read(std::move(stream), "float.bin", Common::TopLevelLegacyReadContext());
}

TEST(TaggedIndexContainer, ReadsItsBigEndianIndex) {
    const Bytes bytes = Tagged({{"one", "first"}, {"two", "second!"}});
    // The count 00 00 00 01 ... is big-endian.
    ASSERT_EQ(Bytes(bytes.begin() + 8, bytes.begin() + 12), (Bytes{0, 0, 0, 2}));
    auto container = TaggedIndexContainer::Read(std::make_unique<MemoryStream>(bytes, false), "tagged.bin");
    EXPECT_EQ(container->Name(), "tagged.bin");
    EXPECT_EQ(container->Contents(), (std::vector<std::string>{"one", "two"}));
    // The header takes 16 bytes and the two entries 9 + 3 = 12 each, so the data starts at 40; the
    // five bytes of "first" put "two" at 45.
    EXPECT_EQ(container->Index().Get(std::string("two")).Offset, 16u + 12 + 12 + 5);
    EXPECT_EQ(ReadAll(container->GetStream("two")), "second!");
    EXPECT_TRUE(container->Contains("one"));
    // An unknown name throws here, while the other two containers answer it with a null stream.
    EXPECT_THROW(container->GetStream("three"), KeyNotFoundError);
    EXPECT_EQ(container->OpenPackage("one", nullptr), nullptr);

    // Read in the wrong byte order, a count of 00 00 00 01 would be 16777216 entries, so a single
    // entry is enough to show a mix-up.
    auto single = TaggedIndexContainer::Read(std::make_unique<MemoryStream>(Tagged({{"x", "y"}}), false), "one");
    EXPECT_EQ(single->Index().Count(), 1u) << "count bytes 00 00 00 01 are one entry";
}

TEST(TaggedIndexContainer, ABadIndexClosesTheStream) {
    Bytes huge = Tagged({});
    huge[8] = 0xFF; // a count of about four thousand million, with no entries behind it
    Bytes longName = Tagged({{std::string(300, 'n'), "x"}});
    Bytes cut = Tagged({{"one", "1"}});
    // Keeps the 16 header bytes and the first entry's offset, so the index breaks off before that
    // entry's size.
    cut.resize(20);
    // Whichever way the index is bad, Read already owns the stream when it throws, so the close
    // must have happened exactly once by then.
    for (const Bytes& bytes : {cut, huge, longName}) {
        auto stream = std::make_unique<CloseCountingStream>(bytes);
        auto closes = stream->Counter;
        EXPECT_THROW(TaggedIndexContainer::Read(std::move(stream), "bad"), Error);
        EXPECT_EQ(closes->load(), 1);
    }
}

TEST(FloatMagicContainer, ReadsItsNameTableAndEntries) {
    FloatMagicLayout layout;
    layout.names = {"alpha", "beta"};
    layout.entries = {{1, "BBB"}, {0, "AA"}};
    auto container = ReadFloatMagic(FloatMagic(layout));
    // The listing follows the entries, not the name table, in which alpha comes first.
    EXPECT_EQ(container->Contents(), (std::vector<std::string>{"beta", "alpha"}));
    // The bytes of alpha lie second in the data, at 80 behind the three of beta at 77, so this
    // fails if names and entries are paired by position instead of by the stored index.
    EXPECT_EQ(ReadAll(container->GetStream("alpha")), "AA");
    EXPECT_EQ(container->GetStream("gamma"), nullptr);
    EXPECT_EQ(container->OpenPackage("gamma", nullptr), nullptr);
}

// Damages one header field at a time and looks for a piece of text in the error that names that
// field. A reader that threw the same general error for all of them would fail here, even though
// the exception type matched.
TEST(FloatMagicContainer, EachBadIndexHasItsOwnErrorAndClosesTheStream) {
    FloatMagicLayout good;
    good.names = {"a", "b"};
    good.entries = {{0, "1"}, {1, "2"}};
    struct Case {
        const char* what;
        std::function<void(FloatMagicLayout&)> change;
        std::string message;
    };
    std::vector<std::string> messages;
    // Each change is applied to a fresh copy of the good layout, so no damage carries over from
    // one case to the next.
    for (const Case& c : {Case{"wrong words", [](FloatMagicLayout& l) { l.second = 0x3F800000; }, "marker words"},
                          Case{"table size", [](FloatMagicLayout& l) { l.tableSizeError = 1; }, "name table"},
                          Case{"index end", [](FloatMagicLayout& l) { l.indexEndError = -1; }, "does not end"}}) {
        SCOPED_TRACE(c.what);
        FloatMagicLayout layout = good;
        c.change(layout);
        std::shared_ptr<std::atomic<int>> closes;
        try {
            ReadFloatMagic(FloatMagic(layout), &closes);
            ADD_FAILURE() << "opened";
        } catch (const InvalidDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            messages.emplace_back(e.what());
        }
        EXPECT_EQ(closes->load(), 1);
    }
    // A case that wrongly opened adds no message, and the asserts below would then index past the
    // end; this stops the test first.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[0], messages[1]);
    EXPECT_NE(messages[1], messages[2]);

    // With two names the valid indexes are 0 and 1, so 2 is the first bad one. The header is
    // consistent here, and the error is an ArgumentOutOfRangeError rather than the
    // InvalidDataError of the cases above.
    FloatMagicLayout pastTheNames = good;
    pastTheNames.entries[1].first = 2;
    std::shared_ptr<std::atomic<int>> closes;
    EXPECT_THROW(ReadFloatMagic(FloatMagic(pastTheNames), &closes), ArgumentOutOfRangeError)
        << "a name index equal to the name count";
    EXPECT_EQ(closes->load(), 1);
}

// Stores a real archive and a plain text file in a float magic container, opens the container by
// name through a file system and then opens the archive from inside it.
TEST(FloatMagicContainer, OpensPackagesInsideItThroughTheFileSystem) {
    Veltor::Testing::CapturedLog log;
    const Bytes archive = Veltor::Testing::WriteLegacyArchive(Veltor::Testing::LegacyArchiveLayout::Old,
                                                              {{"inside.txt", LegacyBytes("inside")}}, 1, true);
    FloatMagicLayout layout;
    layout.names = {"archive.arc", "plain.txt"};
    layout.entries = {{0, std::string(archive.begin(), archive.end())}, {1, "just text"}};
    const Bytes bytes = FloatMagic(layout);

    std::vector<std::unique_ptr<PackageLoader>> loaders;
    loaders.push_back(std::make_unique<LegacyArchiveLoader>());
    loaders.push_back(std::make_unique<ContainerProbes>());
    ContentFileSystem fileSystem("test", nullptr, std::move(loaders));
    fileSystem.Mount(Veltor::Testing::Package("files", {{"float.bin", std::string(bytes.begin(), bytes.end())}}));
    std::shared_ptr<ContentPackage> container = fileSystem.OpenPackage("float.bin");
    // Shows that the mounted bytes were recognised as this format, and not merely opened as some
    // package.
    ASSERT_NE(dynamic_cast<FloatMagicContainer*>(container.get()), nullptr);
    // The file system is passed along so that the inner file can be matched against its loaders;
    // the tests above pass null and get no package.
    std::shared_ptr<ContentPackage> nested = container->OpenPackage("archive.arc", &fileSystem);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(ReadAll(nested->GetStream("inside.txt")), "inside");
    // A file that exists but matches no loader gives null, not an error.
    EXPECT_EQ(container->OpenPackage("plain.txt", &fileSystem), nullptr);
    nested->Dispose();
    container->Dispose();

    // Opened by itself over a counted stream: a file that is no package
    // gives its window back, so the container's stream closes with it.
    std::shared_ptr<std::atomic<int>> closes;
    std::shared_ptr<FloatMagicContainer> counted = ReadFloatMagic(bytes, &closes);
    EXPECT_EQ(counted->OpenPackage("plain.txt", &fileSystem), nullptr);
    counted->Dispose();
    EXPECT_EQ(closes->load(), 1);
}

// Builds the linked form of index: the offset of the first file, then for each file its name and
// the offset of the next one. A next offset of 0 ends the chain, and a first offset of 0 means no
// files at all.
Bytes Chain(uint32_t first, const std::vector<std::pair<std::string, uint32_t>>& links, std::size_t size) {
    Bytes out;
    PutLegacyUInt32(out, first);
    for (const auto& [name, next] : links) {
        PutName(out, name);
        PutLegacyUInt32(out, next);
    }
    // Each filler byte depends on its own position, so content read from a wrong offset shows up
    // as different letters. Nothing is added when the chain is already as long as the requested
    // size.
    for (std::size_t i = out.size(); i < size; ++i) out.push_back(static_cast<uint8_t>('a' + i % 26));
    return out;
}

// No lengths are stored. A file ends where the next one starts, and the last one ends with the
// stream.
TEST(MapObjectDictionaryHolder, EachFileRunsToTheNextOffset) {
    const Bytes bytes = Chain(16, {{"a", 40}, {"", 0}}, 100);
    MapObjectDictionaryHolder holder(std::make_unique<MemoryStream>(bytes, false), "chain");
    EXPECT_EQ(holder.Contents(), (std::vector<std::string>{"a", ""}));
    // The file "a" runs from 16 to 40, which is 24 bytes, and the file with the empty name from 40
    // to the end at 100, which is 60. An empty name is a valid entry and does not end the chain.
    EXPECT_EQ(holder.Index().Get(std::string("a")).Length, 24u);
    EXPECT_EQ(holder.Index().Get(std::string("")).Length, 60u);
    EXPECT_EQ(ReadAll(holder.GetStream("a")), std::string(bytes.begin() + 16, bytes.begin() + 40));
    EXPECT_EQ(holder.GetStream("b"), nullptr);
    EXPECT_EQ(holder.OpenPackage("a", nullptr), nullptr);

    MapObjectDictionaryHolder empty(std::make_unique<MemoryStream>(Chain(0, {}, 8), false), "empty");
    EXPECT_TRUE(empty.Contents().empty());
}

// The chain gives a from 30 to 40, a second a from 40 to 50 and b from 50 to 60. The second a is
// dropped from the index, but its offset must still be followed, or b would seem to start at 40.
TEST(MapObjectDictionaryHolder, ARepeatedNameKeepsItsFirstFileAndTheChainMovesOn) {
    const Bytes bytes = Chain(30, {{"a", 40}, {"a", 50}, {"b", 0}}, 60);
    MapObjectDictionaryHolder holder(std::make_unique<MemoryStream>(bytes, false), "chain");
    EXPECT_EQ(holder.Contents(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(holder.Index().Get(std::string("a")).Offset, 30u);
    EXPECT_EQ(holder.Index().Get(std::string("a")).Length, 10u);
    EXPECT_EQ(holder.Index().Get(std::string("b")).Offset, 50u) << "b starts at its own offset";
    EXPECT_EQ(holder.Index().Get(std::string("b")).Length, 10u);
}

// In the first chain, a starts at 40 and the next file at 16, which would give a length of -24. In
// the second, the only file starts at 90 in a stream of 60 bytes, so the end of the stream is the
// bound that fails.
TEST(MapObjectDictionaryHolder, AFileEndingBeforeItStartsIsRefused) {
    for (const Bytes& bytes : {Chain(40, {{"a", 16}, {"b", 0}}, 60), Chain(90, {{"a", 0}}, 60)}) {
        auto stream = std::make_unique<CloseCountingStream>(bytes);
        auto closes = stream->Counter;
        try {
            MapObjectDictionaryHolder holder(std::move(stream), "chain");
            ADD_FAILURE() << "opened";
        } catch (const InvalidDataError& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.find("from 40 that ends at 16") != std::string::npos ||
                        message.find("from 90 that ends at 60") != std::string::npos)
                << message;
        }
        EXPECT_EQ(closes->load(), 1);
    }
    // The name has no closing zero, so reading it runs off the end of the stream.
    auto cut = std::make_unique<CloseCountingStream>(Bytes{16, 0, 0, 0, 'a'});
    auto closes = cut->Counter;
    EXPECT_THROW(MapObjectDictionaryHolder(std::move(cut), "cut"), EndOfStreamError);
    EXPECT_EQ(closes->load(), 1);
}

// Runs each probe over each sample: at most one may say yes, and all must leave the stream where
// it was, since the next probe reads the same bytes.
TEST(ContainerProbes, RecogniseTheirContainersAndRestoreThePosition) {
    FloatMagicLayout layout;
    const Bytes floatMagic = FloatMagic(layout), tagged = Tagged({}), chain = Chain(16, {{"a", 0}}, 20);
    struct Case {
        const char* what;
        Bytes bytes;
        bool tagged, floatMagic, chain;
    };
    // Four zero bytes count as a chain without files, while a first offset of 99 in a 20-byte
    // stream rules a chain out. The two-byte sample is shorter than the four-byte tag and must
    // give a plain no instead of an end-of-stream error.
    for (const Case& c :
         {Case{"tagged", tagged, true, false, false}, Case{"float magic", floatMagic, false, true, false},
          Case{"chain", chain, false, false, true}, Case{"empty chain", {0, 0, 0, 0}, false, false, true},
          Case{"short", {'V', 'T'}, false, false, false},
          Case{"chain past the end", Chain(99, {}, 20), false, false, false}}) {
        SCOPED_TRACE(c.what);
        MemoryStream stream(c.bytes, false);
        EXPECT_EQ(ContainerProbes::IsTaggedIndexContainer(stream), c.tagged);
        EXPECT_EQ(ContainerProbes::IsFloatMagicContainer(stream), c.floatMagic);
        EXPECT_EQ(ContainerProbes::IsMapObjectDictionary(stream), c.chain);
        EXPECT_EQ(stream.Position(), 0);
    }

    ContainerProbes probes;
    std::shared_ptr<ContentPackage> package;
    // The chain has to be opened by an explicit call, because zero bytes and small offsets would
    // match too many other files. The refused attempt must leave the stream with the caller and at
    // 0, as the same stream is used for that call.
    std::unique_ptr<Stream> stream = std::make_unique<MemoryStream>(chain, false);
    EXPECT_FALSE(probes.TryParsePackage(stream, "chain", nullptr, package)) << "a chain has no signature";
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Position(), 0);
    package = ContainerProbes::OpenMapObjectDictionary(stream, "chain");
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->Contents(), (std::vector<std::string>{"a"}));

    stream = std::make_unique<MemoryStream>(tagged, false);
    ASSERT_TRUE(probes.TryParsePackage(stream, "tagged", nullptr, package));
    EXPECT_NE(dynamic_cast<TaggedIndexContainer*>(package.get()), nullptr);
}

} // namespace LegacyContainerTests
} // namespace Veltor::Tesk
