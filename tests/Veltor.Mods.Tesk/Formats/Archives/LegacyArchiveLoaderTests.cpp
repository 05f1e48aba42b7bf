/*
 * Checks how archives are recognised, turned into packages and opened inside one another. A probe
 * looks at the stream and puts its position back; TryParsePackage takes the stream over only if it
 * accepts it, and the package closes it when disposed. The nested cases go through a file system
 * holding one loader, building archives in memory from the inside out and then opening them from
 * the outside in. Each opened package is disposed by the test.
 */
#include "Veltor.Mods.Tesk/Formats/Archives/LegacyArchiveLoader.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndex.h"
#include "Veltor.Mods.Common/LegacyFormats/NestedLegacyPackages.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/CloseCountingStream.h"
#include "TestSupport/Files/LegacyArchiveWriter.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace LegacyArchiveLoaderTests {

using Veltor::Testing::CapturedLog;
using Veltor::Testing::LegacyArchiveLayout;
using Veltor::Testing::LegacyBytes;
using Veltor::Testing::WriteLegacyArchive;
using Bytes = std::vector<uint8_t>;

// Uses the byte range, so zero bytes inside an archive survive the trip into a string.
std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

std::string ReadAll(std::unique_ptr<Stream> stream) { return Text(ReadAllBytes(std::move(stream))); }

// An archive whose only file is `inner` (under "inner.arc"), `depth` times over.
Bytes Nested(Bytes inner, int depth) {
    // Each turn wraps the result of the last one, and a depth of 0 gives the bytes back unchanged.
    // The loader in FileSystem is given no known names, so "inner.arc" can be opened only because
    // the archive itself lists it.
    for (int i = 0; i < depth; ++i)
        inner = WriteLegacyArchive(LegacyArchiveLayout::Old, {{"inner.arc", inner}}, 1, true);
    return inner;
}

// The files are mounted as one in-memory package, with the archive loader as the sole loader.
// Anything it declines is therefore no package at all.
std::unique_ptr<ContentFileSystem> FileSystem(std::map<std::string, std::string> files) {
    std::vector<std::unique_ptr<PackageLoader>> loaders;
    loaders.push_back(std::make_unique<LegacyArchiveLoader>());
    auto fileSystem = std::make_unique<ContentFileSystem>("test", nullptr, std::move(loaders));
    fileSystem->Mount(Veltor::Testing::Package("files", std::move(files)));
    return fileSystem;
}

// The enciphered header with room for its key block but not its first block.
Bytes KeyBlockCutShort() {
    Bytes bytes = {0, 0, 2, 0};
    // The total is 91 bytes: 4 of header, 80 of key block and 7 left over, too few for the first
    // block.
    bytes.resize(4 + 80 + 7, 0x5A);
    return bytes;
}

TEST(LegacyArchiveLoader, TheProbeWantsAHeaderThatFitsTheStream) {
    const Bytes old = WriteLegacyArchive(LegacyArchiveLayout::Old, {{"a", LegacyBytes("abc")}});
    Bytes pastTheEnd = old;
    // One byte less leaves the three bytes of "a" reaching one past the end, although the header
    // is whole.
    pastTheEnd.pop_back();
    Bytes zip = {'P', 'K', 3, 4, 20, 0, 0, 0, 8, 0, 0x21, 0x5A, 0x8F, 0x52};
    // Padding to 64 bytes gives the zip case plenty of data, so it is not refused merely for being
    // tiny.
    zip.resize(64, 0x41);
    struct Case {
        const char* what;
        Bytes bytes;
        bool archive;
    };
    for (const Case& c :
         {Case{"old", old, true},
          Case{"plain", WriteLegacyArchive(LegacyArchiveLayout::NewPlain, {{"a", LegacyBytes("x")}}), true},
          Case{"enciphered", WriteLegacyArchive(LegacyArchiveLayout::NewEnciphered, {}), true},
          Case{"an entry past the end", pastTheEnd, false}, Case{"a zip header", zip, false},
          Case{"one byte", {1}, false}, Case{"a key block cut short", KeyBlockCutShort(), false}}) {
        SCOPED_TRACE(c.what);
        MemoryStream stream(c.bytes, false);
        EXPECT_EQ(LegacyArchiveLoader::LooksLikeArchive(stream), c.archive);
        // The position is back at 0 after a refusal as well as after a match, so the caller can
        // hand the same stream on.
        EXPECT_EQ(stream.Position(), 0);
    }
    MemoryStream shifted(old, false);
    // The bytes are a valid archive, but the probe does not rewind to find it: it refuses the
    // stream and leaves the position at 1.
    shifted.SetPosition(1);
    EXPECT_FALSE(LegacyArchiveLoader::LooksLikeArchive(shifted)) << "an archive starts at position 0";
    EXPECT_EQ(shifted.Position(), 1);
}

TEST(LegacyArchiveLoader, LeavesOtherStreamsToTheCaller) {
    LegacyArchiveLoader loader;
    std::unique_ptr<Stream> stream = std::make_unique<MemoryStream>(Bytes{'n', 'o', 'p', 'e', '!', '!', '!'}, false);
    std::shared_ptr<ContentPackage> package;
    // The stream is passed by reference so that a refusal leaves it with the caller, still open at
    // the start for another loader to try.
    EXPECT_FALSE(loader.TryParsePackage(stream, "text", nullptr, package));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Position(), 0);
    EXPECT_EQ(package, nullptr);
}

TEST(LegacyArchiveLoader, OpensArchivesWithTheirKnownAndListedNames) {
    CapturedLog log;
    // The archive holds two files but the loader knows one name. The other file has no name to go
    // by, so Contents leaves it out.
    LegacyArchiveLoader loader({"known.txt"});
    const Bytes bytes = WriteLegacyArchive(LegacyArchiveLayout::NewEnciphered,
                                           {{"known.txt", LegacyBytes("k")}, {"other.txt", LegacyBytes("o")}}, 1);
    auto counting = std::make_unique<Veltor::Testing::CloseCountingStream>(bytes);
    // The counter is copied out first because the stream object itself moves into the package and
    // may be gone when the count is read.
    auto closes = counting->Counter;
    std::unique_ptr<Stream> stream = std::move(counting);
    std::shared_ptr<ContentPackage> package;
    ASSERT_TRUE(loader.TryParsePackage(stream, "game.arc", nullptr, package));
    // A null pointer shows that ownership went to the package; the caller must not expect to read
    // from the stream again.
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(package->Name(), "game.arc");
    EXPECT_EQ(package->Contents(), (std::vector<std::string>{"known.txt"}));
    EXPECT_EQ(ReadAll(package->GetStream("known.txt")), "k");
    package->Dispose();
    // Exactly one close: the stream is neither leaked nor closed twice.
    EXPECT_EQ(closes->load(), 1);
}

TEST(LegacyArchiveLoader, ArchivesInsideArchivesOpenThroughTheFileSystem) {
    CapturedLog log;
    // A depth of 2 around the plain archive makes three in all: outer.arc, the inner.arc in it,
    // and the inner.arc in that one, which holds deep.txt.
    std::unique_ptr<ContentFileSystem> files = FileSystem(
        {{"outer.arc",
          Text(Nested(WriteLegacyArchive(LegacyArchiveLayout::NewPlain, {{"deep.txt", LegacyBytes("deep")}}, 1, true),
                      2))}});
    ContentFileSystem& fileSystem = *files;
    std::shared_ptr<ContentPackage> outer = fileSystem.OpenPackage("outer.arc");
    ASSERT_NE(outer, nullptr);
    std::shared_ptr<ContentPackage> middle = outer->OpenPackage("inner.arc", &fileSystem);
    ASSERT_NE(middle, nullptr);
    std::shared_ptr<ContentPackage> innermost = middle->OpenPackage("inner.arc", &fileSystem);
    ASSERT_NE(innermost, nullptr);
    EXPECT_EQ(ReadAll(innermost->GetStream("deep.txt")), "deep");
    // A file that exists but is no archive gives null, as a missing name does; neither one throws.
    EXPECT_EQ(innermost->OpenPackage("deep.txt", &fileSystem), nullptr) << "a file that is no package";
    EXPECT_EQ(outer->OpenPackage("missing", &fileSystem), nullptr);
    for (const auto& package : {innermost, middle, outer}) package->Dispose();
}

TEST(LegacyArchiveLoader, NestingIsBoundedByTheReadContext) {
    CapturedLog log;
    // One archive more than may be open. With a limit of 4 this would build five: four wrappings
    // around the innermost.
    const int levels = Common::MaxLegacyNesting + 1;
    std::unique_ptr<ContentFileSystem> files = FileSystem(
        {{"outer.arc",
          Text(Nested(WriteLegacyArchive(LegacyArchiveLayout::Old, {{"x", LegacyBytes("y")}}), levels - 1))}});
    ContentFileSystem& fileSystem = *files;
    std::shared_ptr<ContentPackage> package = fileSystem.OpenPackage("outer.arc");
    std::vector<std::shared_ptr<ContentPackage>> opened = {package};
    // The outermost archive already counts as one, so the loop starts at 1 and ends with exactly
    // the permitted number open.
    for (int level = 1; level < Common::MaxLegacyNesting; ++level) {
        package = package->OpenPackage("inner.arc", &fileSystem);
        ASSERT_NE(package, nullptr) << level;
        opened.push_back(package);
    }
    // Passing the limit throws, which sets it apart from the null that a file that is no package
    // gives.
    EXPECT_THROW(package->OpenPackage("inner.arc", &fileSystem), PackageIoError);
    // Here the outermost goes first, the reverse of the order in the test before.
    for (const auto& p : opened) p->Dispose();
}

} // namespace LegacyArchiveLoaderTests
} // namespace Veltor::Tesk
