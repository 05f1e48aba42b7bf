/*
 * Tests reading zip archives that lie inside other zip archives. The file system takes a stream by
 * reference: on success the package takes it over and the caller's pointer becomes null, while a
 * declined stream stays with the caller. Opened packages then open their own entries as further
 * packages, and each level draws on the entry budget and the depth limit of the same context. The
 * rest covers what is refused with an error, what is merely declined with false, and which loaders
 * are asked at all.
 */
#include "Veltor.Game/Content/Zip/NestedZipLoader.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Content/Zip/ZipArchivePackage.h"
#include "Veltor.Game/Content/Zip/ZipPackageLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include "TestSupport/Files/CloseCountingStream.h"
#include "TestSupport/Files/RawZipWriter.h"
#include "TestSupport/Files/ZipReadTestContext.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace NestedZipLoaderTests {

using Testing::RawZipEntry;
using Testing::WriteRawZip;

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string Text(std::unique_ptr<Stream> stream) { return AsText(ReadAllBytes(std::move(stream))); }

// outer.zip holds middle.zip, which holds inner.zip, which holds deep.txt.
std::vector<uint8_t> ThreeLevels() {
    // Built from the inside out, because each archive's bytes become the content of an entry in
    // the next. The outer archive has two entries and the others one each.
    std::vector<uint8_t> inner = WriteRawZip({RawZipEntry::Make("deep.txt", "deep")});
    std::vector<uint8_t> middle = WriteRawZip({RawZipEntry::Make("inner.zip", AsText(inner))});
    return WriteRawZip({RawZipEntry::Make("middle.zip", AsText(middle)), RawZipEntry::Make("note.txt", "note")});
}

TEST(NestedZipLoader, OpensNestedArchivesLevelByLevelUnderTheBudget) {
    ContentFileSystem fileSystem("test", nullptr, {});
    // Depth 3 and 4 entries are exactly what the three archives need.
    PackageReadContext context = Testing::ZipReadContext(Testing::RoomyZipLimits(), 3, 4, 1 << 20);
    auto outerStream = std::make_unique<Testing::CloseCountingStream>(ThreeLevels());
    // The counter is fetched before the stream is moved away; it is shared, so it can still be
    // read after the stream is gone.
    std::shared_ptr<std::atomic<int>> closes = outerStream->Counter;
    // The calls below take a reference to unique_ptr<Stream>, and a pointer to the derived type
    // would not bind to it.
    std::unique_ptr<Stream> stream = std::move(outerStream);

    std::shared_ptr<ContentPackage> outer;
    ASSERT_TRUE(fileSystem.TryParseNestedPackage(stream, "outer.zip", context, outer));
    EXPECT_EQ(stream, nullptr); // the package has it now
    EXPECT_EQ(outer->Name(), ZipArchivePackage::PackageName);
    // The entry is stored as "note.txt", so names are found regardless of case here.
    EXPECT_EQ(Text(outer->GetStream("NOTE.txt")), "note");

    std::shared_ptr<ContentPackage> middle = outer->OpenPackage("middle.zip", &fileSystem);
    ASSERT_TRUE(middle);
    std::shared_ptr<ContentPackage> inner = middle->OpenPackage("inner.zip", &fileSystem);
    ASSERT_TRUE(inner);
    EXPECT_EQ(Text(inner->GetStream("deep.txt")), "deep");
    EXPECT_EQ(context.RemainingEntries(), 0); // 2 + 1 + 1

    // A text entry is no package; a missing one neither.
    EXPECT_EQ(outer->OpenPackage("note.txt", &fileSystem), nullptr);
    EXPECT_EQ(outer->OpenPackage("none.zip", &fileSystem), nullptr);
    ContentFileSystem other("other", nullptr, {});
    // The package was parsed with another file system, and it opens entries only for that one; a
    // null pointer is refused too.
    EXPECT_THROW(outer->OpenPackage("middle.zip", &other), InvalidOperationError);
    EXPECT_THROW(outer->OpenPackage("middle.zip", nullptr), InvalidOperationError);

    // The outer stream closes with the last package that reads it.
    outer->Dispose();
    middle->Dispose();
    inner->Dispose();
    // Three packages depended on this stream, yet it is closed once and not once per package.
    EXPECT_EQ(*closes, 1);
}

TEST(NestedZipLoader, NestingBeyondTheBudgetIsRefused) {
    ContentFileSystem fileSystem("test", nullptr, {});
    // The limit of 2 covers the outer and the middle archive, so the inner one would be the third
    // level. Code 1 below is the refusal for depth, not for an exhausted budget.
    PackageReadContext context = Testing::ZipReadContext(Testing::RoomyZipLimits(), 2);
    std::unique_ptr<Stream> stream = std::make_unique<MemoryStream>(ThreeLevels(), false);
    std::shared_ptr<ContentPackage> outer;
    ASSERT_TRUE(fileSystem.TryParseNestedPackage(stream, "outer.zip", context, outer));
    std::shared_ptr<ContentPackage> middle = outer->OpenPackage("middle.zip", &fileSystem);
    try {
        middle->OpenPackage("inner.zip", &fileSystem);
        FAIL() << "opened a third level";
    } catch (const PackageIoError& error) {
        EXPECT_EQ(error.Code(), 1);
    }
}

TEST(NestedZipLoader, RecognisesOnlyArchivesAtTheStartOfTheirStream) {
    PackageReadContext context = Testing::ZipReadContext(Testing::RoomyZipLimits());
    std::shared_ptr<ContentPackage> package;
    auto probe = [&](std::unique_ptr<Stream>& stream) {
        return NestedZipLoader::ProbeNestedZipStream(stream, "name", nullptr, context, package);
    };

    std::vector<uint8_t> zip = WriteRawZip({RawZipEntry::Make("a", "a")});
    std::vector<uint8_t> prefixed = {'x', 'y'};
    prefixed.insert(prefixed.end(), zip.begin(), zip.end());
    std::unique_ptr<Stream> shifted = std::make_unique<MemoryStream>(prefixed, false);
    // The archive itself is intact, but it begins at position 2 instead of the start of its
    // stream; the error text must name that position.
    shifted->SetPosition(2);
    try {
        probe(shifted);
        FAIL() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_NE(std::string(error.what()).find('2'), std::string::npos);
    }
    ASSERT_TRUE(shifted);

    // An empty archive's end record, a short stream and text are declined
    // where they stand.
    for (std::vector<uint8_t> bytes :
         {std::vector<uint8_t>{0x50, 0x4B, 0x05, 0x06, 0, 0, 0, 0}, std::vector<uint8_t>{0x50, 0x4B, 0x03},
          std::vector<uint8_t>{'t', 'e', 'x', 't', '!'}}) {
        // The extra byte moves the start to 1, so a probe that rewound to 0 instead of the old
        // position would be noticed.
        bytes.insert(bytes.begin(), '-');
        std::unique_ptr<Stream> stream = std::make_unique<MemoryStream>(bytes, false);
        stream->SetPosition(1);
        EXPECT_FALSE(probe(stream));
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->Position(), 1);
        EXPECT_EQ(package, nullptr);
    }

    // A refused archive stays with the caller, where it was.
    std::vector<uint8_t> broken = zip;
    // Without its last byte the archive still begins like a zip file, so it is recognised and then
    // refused with an error instead of being declined.
    broken.pop_back();
    std::unique_ptr<Stream> refused = std::make_unique<MemoryStream>(broken, false);
    EXPECT_THROW(probe(refused), PackageIoError);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->CanRead());

    std::unique_ptr<Stream> missing;
    EXPECT_THROW(probe(missing), ArgumentNullError);
    PackageReadContext bare({}, PackageReadGuard::AllowAll(), 2, 10, 1000);
    // The archive is valid, so the refusal below comes from the context, which was built without a
    // policy.
    std::unique_ptr<Stream> stream = std::make_unique<MemoryStream>(zip, false);
    EXPECT_THROW(NestedZipLoader::ProbeNestedZipStream(stream, "n", nullptr, bare, package), InvalidOperationError);
}

TEST(NestedZipLoader, TheFileSystemAsksOnlyLoadersThatReadUnderAContext) {
    // A plain loader that takes everything is never asked for a nested package.
    class TakesAll final : public PackageLoader {
    public:
        bool TryParsePackage(std::unique_ptr<Stream>&, std::string_view, ContentFileSystem*,
                             std::shared_ptr<ContentPackage>&) override {
            // Counts the call and declines without touching the stream, so the file system can go
            // on to another loader.
            ++asked;
            return false;
        }
        int asked = 0;
    };
    std::vector<std::unique_ptr<PackageLoader>> loaders;
    loaders.push_back(std::make_unique<TakesAll>());
    // The raw pointer is fetched before the vector is moved. Moving the vector leaves the loader
    // at its address, so the count can be read for as long as its new owner keeps it.
    auto* takesAll = static_cast<TakesAll*>(loaders.back().get());
    ContentFileSystem fileSystem("test", nullptr, std::move(loaders));

    PackageReadContext context = Testing::ZipReadContext(Testing::RoomyZipLimits());
    std::unique_ptr<Stream> text = std::make_unique<MemoryStream>(std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e'}, false);
    std::shared_ptr<ContentPackage> package;
    EXPECT_FALSE(fileSystem.TryParseNestedPackage(text, "t", context, package));
    EXPECT_EQ(takesAll->asked, 0);
    ASSERT_TRUE(text);

    std::unique_ptr<Stream> none;
    EXPECT_THROW(fileSystem.TryParseNestedPackage(none, "t", context, package), ArgumentNullError);
    PackageReadContext bare({}, PackageReadGuard::AllowAll(), 2, 10, 1000);
    // The stream can be used again, because the declined call above left it with the caller.
    EXPECT_THROW(fileSystem.TryParseNestedPackage(text, "t", bare, package), InvalidOperationError);

    // As a plain loader, the built-in zip loader reads with libzip.
    std::unique_ptr<Stream> zip = std::make_unique<MemoryStream>(WriteRawZip({RawZipEntry::Make("Z", "z")}), false);
    ASSERT_TRUE(fileSystem.TryParsePackage(zip, "z.zip", package));
    EXPECT_EQ(takesAll->asked, 1);
    // The package bears the name passed in, not ZipArchivePackage::PackageName as on the nested
    // path.
    EXPECT_EQ(package->Name(), "z.zip");
    EXPECT_FALSE(package->Contains("z")); // exact names there
}

} // namespace NestedZipLoaderTests
} // namespace Veltor
