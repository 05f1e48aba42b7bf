/*
 * Exercises zip packages from raw bytes to served contents: a stream or file becomes a ZipPackage,
 * which lists its files, opens them by exact name and opens folders and nested archives as
 * packages in turn. An entry is checked against the limits and its stated size and checksum inside
 * GetStream, so errors surface there and not while reading. The loader sits in front and decides
 * by the leading signature whether a stream is a zip at all, taking the stream over only if it is.
 */
#include "Veltor.Game/Content/Zip/ZipPackage.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Limits/ResourcePolicy.h"
#include "Veltor.Game/Content/Limits/ZipReadLimits.h"
#include "Veltor.Game/Content/Zip/ZipPackageFolder.h"
#include "Veltor.Game/Content/Zip/ZipPackageLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include "TestSupport/Files/RawZipWriter.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Files/TrickleStream.h"
#include "TestSupport/Files/ZipTestArchive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace Veltor {
namespace ZipPackageTests {

using Testing::ZipTestEntry;

std::vector<std::string> Names(auto&& sequence) {
    std::vector<std::string> names;
    for (const std::string& name : sequence) names.push_back(name);
    return names;
}

// Takes over the stream and reads it to its end.
std::string Text(std::unique_ptr<Stream> stream) {
    std::vector<uint8_t> bytes = ReadAllBytes(std::move(stream));
    return std::string(bytes.begin(), bytes.end());
}

// Text that deflate can hardly shrink, so that large entries stay within
// every ratio limit.
std::string Noise(std::size_t size) {
    std::string text(size, '\0');
    uint32_t seed = 7;
    for (char& c : text) {
        // The fixed seed gives the same text on each call, which the limits test relies on when it
        // compares an entry with a second Noise(300000). The arithmetic wraps at 32 bits, and the
        // upper half is used because the low bits of such a generator repeat quickly. From 7 the
        // first step gives 3429651764, whose upper half 52332 leaves 20 modulo 26, the letter u.
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>('a' + (seed >> 16) % 26);
    }
    return text;
}

std::shared_ptr<ZipPackage> PackageOf(const std::vector<ZipTestEntry>& entries) {
    return ZipPackage::Create(std::make_unique<MemoryStream>(Testing::WriteZipArchive(entries), false), "test.zip");
}

std::vector<ZipTestEntry> ListingEntries() {
    // Chosen for the edge cases of prefixes: a/ stands for the folder itself, a/b/y lies two
    // levels down, and ab/z begins with an a without belonging to folder a.
    return {{"a/", "", false, true},
            {"a/x", "ax", true},
            {"a/b/y", "aby", false},
            {"c", "c", false},
            {"ab/z", "abz", true}};
}

TEST(ZipPackage, ListsFileEntriesInStoredOrderAndFoldersTheirDirectFiles) {
    auto package = PackageOf(ListingEntries());
    EXPECT_EQ(package->Name(), "test.zip");
    // The entry a/ is left out because the listing holds files, and ab/z stays behind c because
    // nothing is sorted.
    EXPECT_EQ(Names(package->FileNames()), (std::vector<std::string>{"a/x", "a/b/y", "c", "ab/z"}));
    EXPECT_EQ(package->Contents(), (std::vector<std::string>{"a/x", "a/b/y", "c", "ab/z"}));

    std::shared_ptr<ContentPackage> opened = package->OpenPackage("a", nullptr);
    auto folder = std::dynamic_pointer_cast<ZipPackageFolder>(opened);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->Path(), "a");
    EXPECT_EQ(folder->Name(), "test.zip/a");
    // Only direct files are listed, so a/b/y is missing. ab/z is missing too, since the match
    // includes the slash after the folder's path.
    EXPECT_EQ(Names(folder->ChildNames()), std::vector<std::string>{"x"});
    EXPECT_EQ(folder->Contents(), std::vector<std::string>{"x"});
    EXPECT_EQ(Text(folder->GetStream("x")), "ax");
    // Lookups reach deeper than the listing: b/y is found as a/b/y, while y would have to be a/y,
    // which does not exist.
    EXPECT_TRUE(folder->Contains("b/y"));
    EXPECT_FALSE(folder->Contains("y"));

    // A folder reached through a path of no directory entry lists the same way.
    ZipPackageFolder b(package, "a/b/");
    // The trailing slash is dropped, so both spellings give the same path.
    EXPECT_EQ(b.Path(), "a/b");
    EXPECT_EQ(Names(b.ChildNames()), std::vector<std::string>{"y"});
    EXPECT_EQ(Names(ZipPackageFolder(package, "ab").ChildNames()), std::vector<std::string>{"z"});
}

TEST(ZipPackage, ListingsStartAFreshPassEachTimeAndCannotBeReset) {
    auto package = PackageOf(ListingEntries());
    ZipPackageFileNames names = package->FileNames();
    auto first = names.begin();
    ASSERT_FALSE(first == names.end());
    EXPECT_EQ(*first, "a/x");
    ++first;
    // A second pass while the first is under way starts from the beginning
    // and leaves the first where it was.
    EXPECT_EQ(Names(names), (std::vector<std::string>{"a/x", "a/b/y", "c", "ab/z"}));
    // The full pass in between did not move this iterator. With a position shared between passes
    // it would now stand at the end.
    EXPECT_EQ(*first, "a/b/y");
    EXPECT_THROW(names.Reset(), NotSupportedError);

    // Enumerating on another thread than the creating one gets its own pass.
    ZipPackageFileNames shared = package->FileNames();
    std::vector<std::string> fromThread;
    // The join completes before fromThread is read below, so the two threads never touch it at the
    // same time.
    std::jthread([&] { fromThread = Names(shared); }).join();
    EXPECT_EQ(fromThread.size(), 4u);
    EXPECT_EQ(Names(shared).size(), 4u);

    // The folder is a temporary that is gone after this statement, so the child names must keep
    // what they need on their own.
    ZipFolderChildNames children = ZipPackageFolder(package, "a").ChildNames();
    EXPECT_EQ(Names(children), std::vector<std::string>{"x"});
    EXPECT_EQ(Names(children), std::vector<std::string>{"x"});
    EXPECT_THROW(children.Reset(), NotSupportedError);
}

TEST(ZipPackage, OpensEntriesByExactName) {
    const std::string big = Noise(100000);
    auto package = PackageOf({{"Readme.txt", "stored", false}, {"data/big.bin", big, true}});
    EXPECT_EQ(Text(package->GetStream("Readme.txt")), "stored");
    EXPECT_EQ(Text(package->GetStream("data/big.bin")), big);
    // Case counts here, unlike in the packages of ZipArchiveReader, which fold names.
    EXPECT_EQ(package->GetStream("readme.txt"), nullptr);
    // Twelve bytes with a zero at index 10. A lookup that stopped at the zero would find
    // Readme.txt, so the full length has to be compared.
    EXPECT_EQ(package->GetStream(std::string("Readme.txt\0x", 12)), nullptr);
    EXPECT_TRUE(package->Contains("data/big.bin"));
    // Here data is just the front part of a file's name, and Contains answers for files.
    EXPECT_FALSE(package->Contains("data"));
    EXPECT_EQ(package->OpenPackage("missing", nullptr), nullptr);
    // An existing file can only be opened as a package by the loaders of a file system, so null is
    // refused. For a missing name the answer is null before the file system matters.
    EXPECT_THROW(package->OpenPackage("Readme.txt", nullptr), ArgumentNullError);

    package->Dispose();
    EXPECT_THROW(package->GetStream("Readme.txt"), ObjectDisposedError);
    // After disposal the listing fails with another error type than GetStream, so a caller who
    // handles both must catch both.
    EXPECT_THROW(Names(package->FileNames()), NullReferenceError);

    // A name outside ASCII without the UTF-8 flag (old tools write code page
    // 437) opens by the name the listing gives, its bytes as stored.
    // Control characters make the library take a name for code page 437 too.
    for (const std::string stored : {"caf\x82 men\xa4.txt", "note\x03\x04"}) {
        auto legacy = ZipPackage::Create(
            std::make_unique<MemoryStream>(Testing::WriteRawZip({Testing::RawZipEntry::Make(stored, "soup")}), false),
            "legacy.zip");
        ASSERT_EQ(legacy->Contents(), std::vector<std::string>{stored});
        EXPECT_TRUE(legacy->Contains(stored));
        EXPECT_EQ(Text(legacy->GetStream(stored)), "soup");
    }
}

TEST(ZipPackage, NestedZipFilesOpenThroughTheFileSystemsLoaders) {
    std::vector<uint8_t> inner = Testing::WriteZipArchive({{"deep.txt", "deep", true}});
    auto package =
        PackageOf({{"inner.zip", std::string(inner.begin(), inner.end()), false}, {"plain", "plain text", false}});
    std::vector<std::unique_ptr<PackageLoader>> loaders;
    // This loader is what recognises the inner archive. The entry named plain does not begin with
    // a zip signature, so no loader takes it and the result is null, not an error.
    loaders.push_back(std::make_unique<ZipPackageLoader>());
    ContentFileSystem fileSystem("test", nullptr, std::move(loaders));
    std::shared_ptr<ContentPackage> nested = package->OpenPackage("inner.zip", &fileSystem);
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->Name(), "inner.zip");
    EXPECT_EQ(Text(nested->GetStream("deep.txt")), "deep");
    EXPECT_EQ(package->OpenPackage("plain", &fileSystem), nullptr);
}

TEST(ZipPackage, DamagedArchivesArePackageErrors) {
    const std::string data = Noise(5000);
    std::vector<uint8_t> bytes = Testing::WriteZipArchive({{"a", data, false}, {"b", data, true}});
    std::vector<ZipDirectoryEntry> directory = Testing::ReadZipDirectory(bytes);
    // Corrupt the data of both entries: the library's own checks fail.
    for (const ZipDirectoryEntry& entry : directory)
        bytes[static_cast<std::size_t>(entry.Entry().DataOffset() + entry.Entry().CompressedSize() / 2)] ^= 1;
    // The flipped bits lie in the middle of the entries' data and leave headers and directory
    // intact, so creating the package succeeds. GetStream itself throws, without a read by the
    // caller, because it checks the whole entry before handing out a stream.
    auto package = ZipPackage::Create(std::make_unique<MemoryStream>(bytes, false), "bad.zip");
    for (const char* name : {"a", "b"}) {
        try {
            package->GetStream(name);
            ADD_FAILURE() << name;
        } catch (const PackageIoError& e) {
            EXPECT_EQ(e.Code(), 0);
        }
    }

    try {
        // A hundred equal bytes hold no end record, so creation already fails, and the message has
        // to name the package.
        ZipPackage::Create(std::make_unique<MemoryStream>(std::vector<uint8_t>(100, 7), false), "noise");
        FAIL();
    } catch (const PackageIoError& e) {
        EXPECT_EQ(e.Code(), 0);
        EXPECT_NE(std::string(e.what()).find("noise"), std::string::npos);
    }
    EXPECT_THROW(ZipPackage::Create(nullptr, "x"), ArgumentNullError);
}

TEST(ZipPackage, EntriesMustDeliverExactlyTheirStatedSizeAndChecksum) {
    // Limits that let every claim through to the inflater.
    auto open = [](Testing::RawZipEntry entry) {
        std::vector<uint8_t> bytes = Testing::WriteRawZip({entry});
        return ZipPackage::Create(std::make_unique<MemoryStream>(bytes, false), "claims.zip",
                                  std::make_shared<const ZipReadLimits>(64, 1, 8, int64_t{1} << 40, int64_t{1} << 40,
                                                                        int64_t{1} << 40, 0x7FFFFFFF));
    };
    // The code, and the message, which must give the real reason.
    auto code = [](const std::shared_ptr<ZipPackage>& package, std::string_view reason = "") {
        try {
            package->GetStream("e");
        } catch (const PackageIoError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.find("No error"), std::string::npos) << message;
            // An empty reason is found in every message, so by default the code alone decides.
            EXPECT_NE(message.find(reason), std::string::npos) << message;
            return error.Code();
        }
        // Reached when the entry opened. The value is no real code, so the expectation fails.
        return -1;
    };
    auto claiming = [](std::string data, bool deflate, uint32_t size) {
        Testing::RawZipEntry entry = Testing::RawZipEntry::Make("e", std::move(data), deflate);
        // Both headers state the same size, so they agree with each other and the claim has to be
        // tested against the data.
        entry.Local.UncompressedSize = entry.Central.UncompressedSize = size;
        return entry;
    };
    // A few bytes claiming almost 2 GiB: refused after reading what is
    // there, without taking the claimed memory.
    EXPECT_EQ(code(open(claiming("abc", true, 0x7FFFFF00)), "ends after 3 of the 2147483392 bytes"), 0);
    EXPECT_EQ(code(open(claiming("abcdef", true, 3)), "holds more than the 3 bytes its header states"), 0);
    // For a stored entry the headers contradict themselves, 6 bytes compressed against 3
    // uncompressed, although storing changes no size.
    EXPECT_EQ(code(open(claiming("abcdef", false, 3)), "damaged"), 0);
    Testing::RawZipEntry badCrc = Testing::RawZipEntry::Make("e", "abcdef", true);
    // Runs from right to left: one bit of the central checksum flips, then the local one takes the
    // same value. The data and its size stay right, so just the CRC comparison can refuse the
    // entry.
    badCrc.Local.Crc32 = badCrc.Central.Crc32 ^= 0x10;
    EXPECT_EQ(code(open(badCrc), "CRC"), 0);
    // 2 GiB and more stays out of the question.
    EXPECT_THROW(open(claiming("abc", true, 0x80000000))->GetStream("e"), NotSupportedError);

    // Runs 17 bytes past three initial blocks, so the contents must survive growing beyond the
    // first block and still end at the exact length.
    const std::string big = Noise(3 * ZipPackage::InitialEntryBlock + 17);
    EXPECT_EQ(Text(open(Testing::RawZipEntry::Make("e", big, true))->GetStream("e")), big);
}

TEST(ZipPackage, OpensFilesAndUnseekableStreams) {
    Testing::TempDirectory temp;
    std::vector<uint8_t> bytes = Testing::WriteZipArchive(ListingEntries());
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is opened. Binary mode keeps bytes that look like line ends from being translated.
    std::ofstream(temp / "p.zip", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    for (bool inMemory : {false, true}) {
        auto package = ZipPackage::Open(temp / "p.zip", inMemory);
        EXPECT_EQ(package->Name(), (temp / "p.zip").string());
        EXPECT_EQ(Text(package->GetStream("ab/z")), "abz");
    }
    EXPECT_EQ(Text(ZipPackageLoader::OpenZipPackageInMemory(temp / "p.zip")->GetStream("c")), "c");
    EXPECT_THROW(ZipPackage::Open(temp / "missing.zip", false), FileNotFoundError);

    // The directory of a zip stands at its end, so a stream that can't seek has to be read through
    // before an entry can be found.
    auto trickled = ZipPackage::Create(std::make_unique<Testing::TrickleStream>(bytes, 3), "t");
    EXPECT_EQ(Text(trickled->GetStream("a/b/y")), "aby");
}

// Archives from outside may claim anything: an entry beyond the largest
// entry or the largest ratio of the zip limits (by default those of the
// resource policy) is refused from its stated sizes, before it is inflated.
TEST(ZipPackage, RefusesEntriesBeyondTheZipLimitsBeforeInflating) {
    // Turns the outcome into one text, either "opened" or the code and message joined as "1: ...",
    // so a failed expectation shows both.
    const auto refusal = [](const std::shared_ptr<ZipPackage>& package, std::string_view name) {
        try {
            package->GetStream(name);
        } catch (const PackageIoError& error) {
            return std::to_string(error.Code()) + ": " + error.what();
        }
        return std::string("opened");
    };
    // One entry for each outcome under the default limits: 100 MiB of zeros exceeds the largest
    // entry, 1 MiB of zeros only the ratio, and the noise, which shrinks by less than half,
    // passes.
    const std::vector<uint8_t> zeros = Testing::WriteRawZip(
        {Testing::RawZipEntry::Zeros("zeros.bin", 100u << 20), Testing::RawZipEntry::Zeros("small.bin", 1u << 20),
         Testing::RawZipEntry::Make("noise.txt", Noise(300000), true)});
    // Less than 400000 bytes stand for more than 100 MiB of contents, so the length of the archive
    // alone gives no warning.
    ASSERT_LT(zeros.size(), 400000u);

    // The loader's package, which any stream of a file system can reach.
    std::unique_ptr<Stream> stream = std::make_unique<MemoryStream>(zeros, false);
    std::shared_ptr<ContentPackage> loaded;
    ASSERT_TRUE(ZipPackageLoader::ProbeZipStream(stream, "zeros.zip", loaded));
    auto package = std::dynamic_pointer_cast<ZipPackage>(loaded);
    ASSERT_TRUE(package);
    // Compares addresses: the package uses the limits object of the default policy itself, not an
    // equal copy.
    EXPECT_EQ(&package->Limits(), ResourcePolicy::Default()->Group1().get());
    const std::string big = refusal(package, "zeros.bin");
    // The entry breaks the ratio as well, but the message names the size, 104857600 bytes against
    // 67108864, so the size is judged first.
    EXPECT_TRUE(big.starts_with("1: ") && big.find("at most 67108864") != std::string::npos) << big;
    const std::string small = refusal(package, "small.bin");
    EXPECT_TRUE(small.starts_with("1: ") && small.find("more than 100 times") != std::string::npos) << small;
    EXPECT_EQ(Text(package->GetStream("noise.txt")), Noise(300000));

    // Other limits are the package's own: the same entry of zeros passes a
    // ratio of 2000, and an entry limit below its size refuses the noise.
    auto roomy = ZipPackage::Create(std::make_unique<MemoryStream>(zeros, false), "zeros.zip",
                                    std::make_shared<const ZipReadLimits>(64, 1, 8, 1 << 30, 1 << 21, 1 << 30, 2000));
    // 1 MiB is within the entry limit of 2 MiB, and zeros deflate to roughly a thousandth, which a
    // ratio of 2000 lets through.
    EXPECT_EQ(ReadAllBytes(roomy->GetStream("small.bin")), std::vector<uint8_t>(1u << 20, 0));
    EXPECT_TRUE(refusal(roomy, "zeros.bin").starts_with("1: "));
    auto tight = ZipPackage::Create(std::make_unique<MemoryStream>(zeros, false), "zeros.zip",
                                    std::make_shared<const ZipReadLimits>(64, 1, 8, 1 << 30, 299999, 1 << 30, 100));
    // The noise has 300000 bytes, one more than this limit allows.
    EXPECT_TRUE(refusal(tight, "noise.txt").starts_with("1: "));
}

TEST(ZipPackageLoader, ProbesRecogniseTheLocalHeaderSignature) {
    std::vector<uint8_t> zip = Testing::WriteZipArchive({{"f", "F", false}});
    std::unique_ptr<Stream> stream = std::make_unique<MemoryStream>(zip, false);
    std::shared_ptr<ContentPackage> package;
    EXPECT_TRUE(ZipPackageLoader::ProbeZipStream(stream, "named", package));
    // A successful probe moves the stream into the package and leaves null behind.
    EXPECT_EQ(stream, nullptr);
    ASSERT_TRUE(package);
    EXPECT_EQ(package->Name(), "named");
    EXPECT_EQ(Text(package->GetStream("f")), "F");

    // An empty archive's end record is no local header.
    std::unique_ptr<Stream> empty =
        std::make_unique<MemoryStream>(std::vector<uint8_t>{0x50, 0x4B, 0x05, 0x06, 0, 0, 0, 0}, false);
    EXPECT_FALSE(ZipPackageLoader::ProbeZipStream(empty, "e", package));
    // The variable still held the package from the probe above; a failed probe clears it. The
    // caller keeps the stream, back at position 0, so it can be offered to another loader.
    EXPECT_EQ(package, nullptr);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Position(), 0);

    std::unique_ptr<Stream> shortStream = std::make_unique<MemoryStream>(std::vector<uint8_t>{0x50, 0x4B}, false);
    // Two bytes can't hold the four of a signature. That counts as an error and not as a plain no,
    // for streams and, further down, for files.
    EXPECT_THROW(ZipPackageLoader::ProbeZipStream(shortStream, "s", package), EndOfStreamError);

    Testing::TempDirectory temp;
    std::ofstream(temp / "z", std::ios::binary)
        .write(reinterpret_cast<const char*>(zip.data()), static_cast<std::streamsize>(zip.size()));
    std::ofstream(temp / "t", std::ios::binary) << "text file";
    std::ofstream(temp / "s", std::ios::binary) << "PK";
    // The file has no extension, so its contents alone decide.
    EXPECT_TRUE(ZipPackageLoader::ProbeZipPackage(temp / "z", package));
    EXPECT_EQ(Text(package->GetStream("f")), "F");
    EXPECT_FALSE(ZipPackageLoader::ProbeZipPackage(temp / "t", package));
    EXPECT_EQ(package, nullptr);
    EXPECT_THROW(ZipPackageLoader::ProbeZipPackage(temp / "s", package), EndOfStreamError);
}

} // namespace ZipPackageTests
} // namespace Veltor
