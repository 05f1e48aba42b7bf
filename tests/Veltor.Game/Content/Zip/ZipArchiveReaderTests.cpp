/*
 * Holds the strict zip reader to its contract with archives built in memory, where header fields
 * can be falsified. The helpers build entries and write them to bytes, and Open turns the bytes
 * into a reader, charging the entry count and the uncompressed sizes to the budget of the context.
 * A reader makes a package, which serves the entries by case-folded name and outlives it. Refusals
 * arrive as PackageIoError with code 0 for malformed or unsupported archives, 1 for broken limits
 * and 2 for an exhausted budget; misuse by the caller has its own error types.
 */
#include "Veltor.Game/Content/Zip/ZipArchiveReader.h"

#include "Veltor.Game/Content/Limits/ResourcePolicy.h"
#include "Veltor.Game/Content/Zip/ZipArchivePackage.h"
#include "Veltor.Game/Content/Limits/ZipReadLimits.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include "TestSupport/Files/RawZipWriter.h"
#include "TestSupport/Files/ZipReadTestContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Veltor {
namespace ZipArchiveReaderTests {

using Testing::RawZipEnd;
using Testing::RawZipEntry;
using Testing::WriteRawZip;

using Bytes = std::vector<uint8_t>;

// Starts from a default end record and lets the change overwrite fields, so a test names just the
// ones it falsifies.
RawZipEnd End(const std::function<void(RawZipEnd&)>& change) {
    RawZipEnd end;
    change(end);
    return end;
}

// The default data is four bytes long and stored. Several rows below count on that length, such as
// the entry limit of 3 and the total of 7 for two entries.
RawZipEntry Entry(std::string name, std::string data = "data", bool deflate = false) {
    return RawZipEntry::Make(std::move(name), std::move(data), deflate);
}

// The entry with the change applied to both of its headers.
RawZipEntry Both(RawZipEntry entry, const std::function<void(Testing::RawZipHeader&)>& change) {
    // Changing both headers keeps them in agreement, so the reader can't refuse the archive for a
    // mismatch and has to judge the value itself.
    change(entry.Local);
    change(entry.Central);
    return entry;
}

// The external attributes exist in the central header alone, with the DOS attributes in the low
// byte and the Unix mode in the upper 16 bits. The directory rows name their entry dir, without a
// trailing slash, so the attributes alone must give it away.
RawZipEntry Attributes(std::string name, uint32_t attributes) {
    RawZipEntry entry = Entry(std::move(name));
    entry.ExternalAttributes = attributes;
    return entry;
}

// Takes the limits by position: name length, parts of a name, entries, archive length, size of one
// entry, total size and ratio. A row lowers one of them and leaves the others wide, so the refusal
// can come from that one alone.
std::shared_ptr<const ZipReadLimits> Limits(int32_t names, int32_t parts, int32_t entries, int64_t archive,
                                            int64_t entry, int64_t total, int32_t ratio) {
    return std::make_shared<const ZipReadLimits>(names, parts, entries, archive, entry, total, ratio);
}

// Hands over the very limits object that the policy of the context holds, because the reader
// refuses even an equal copy. The context must have a policy, since it is dereferenced here.
std::unique_ptr<ZipArchiveReader> Open(const Bytes& bytes, const PackageReadContext& context) {
    return ZipArchiveReader::Open(std::make_unique<MemoryStream>(bytes, false), context.Policy()->Group1(), context);
}

// The archive ["a.txt", "b.txt"] overlapping: b's local header and data lie
// inside a's stored bytes.
Bytes OverlappingArchive() {
    // The data of a is the complete local record of b followed by "tail", and b gets no record of
    // its own. Its central header points into a, where a genuine local header waits, so just the
    // overlap of the two ranges can give the archive away.
    RawZipEntry b = Entry("b.txt", "bbbb");
    RawZipEntry a = Entry("a.txt", Testing::LocalRecordBytes(b) + "tail");
    b.WriteLocal = false;
    b.LocalOffset = 30 + 5; // just after a's local header and name
    return WriteRawZip({a, b});
}

Bytes WithTrailingBytes() {
    Bytes bytes = WriteRawZip({Entry("a.txt")});
    bytes.push_back('x');
    return bytes;
}

// One row of the table: how to build the archive and which code its refusal must carry. The later
// fields have roomy defaults, so a row that omits them does not run into a limit or the budget by
// accident. They are filled by position, so a row that sets one must also give those before it.
struct Refusal {
    const char* what;
    std::function<Bytes()> archive;
    int32_t code;
    std::shared_ptr<const ZipReadLimits> limits = Testing::RoomyZipLimits();
    int32_t budgetEntries = 1000;
    int64_t budgetBytes = 1 << 30;
    int32_t maxDepth = 4;
};

// A row passes only by throwing PackageIoError with its exact code. An archive that opens is a
// failure, and another exception type escapes the catch and fails the test.
TEST(ZipArchiveReader, RefusesEveryArchiveOutsideTheStrictSubset) {
    const std::string many(10000, 'a');
    const std::vector<Refusal> cases = {
        // Malformed, inconsistent or unsupported: code 0.
        {"21 bytes",
         [] {
             // Without entries an archive is just its end record of 22 bytes, so this leaves one
             // byte less than the smallest possible zip.
             Bytes b = WriteRawZip({});
             b.pop_back();
             return b;
         },
         0},
        {"no entries", [] { return WriteRawZip({}); }, 0},
        {"bytes after the end record", WithTrailingBytes, 0},
        {"a comment shorter than stated",
         [] {
             // States five bytes of comment but writes three, so the stated end lies two bytes
             // behind the real one.
             return WriteRawZip({Entry("a.txt")}, End([](RawZipEnd& e) {
                                    e.Comment = "abc";
                                    e.CommentLength = 5;
                                }));
         },
         0},
        {"a second disk", [] { return WriteRawZip({Entry("a.txt")}, End([](RawZipEnd& e) { e.Disk = 1; })); }, 0},
        {"entries on this disk differ",
         [] {
             return WriteRawZip({Entry("a.txt"), Entry("b.txt")}, End([](RawZipEnd& e) { e.EntriesOnDisk = 1; }));
         },
         0},
        {"directory offset off by one",
         [] { return WriteRawZip({Entry("a.txt")}, End([](RawZipEnd& e) { e.DirectoryOffset = 1; })); }, 0},
        {"zip64 size marker",
         [] {
             // All ones in a 32-bit size field says that the real value stands in a zip64 extra
             // field, so it can't be taken as a size.
             return WriteRawZip(
                 {Both(Entry("a.txt"), [](auto& h) { h.CompressedSize = h.UncompressedSize = 0xFFFFFFFF; })});
         },
         0},
        {"zip64 local offset marker",
         [] {
             RawZipEntry e = Entry("a.txt");
             e.LocalOffset = 0xFFFFFFFF;
             return WriteRawZip({e});
         },
         0},
        {"version 4.5 needed",
         [] { return WriteRawZip({Both(Entry("a.txt"), [](auto& h) { h.VersionNeeded = 45; })}); }, 0},
        {"encryption flag", [] { return WriteRawZip({Both(Entry("a.txt"), [](auto& h) { h.Flags = 0x0001; })}); }, 0},
        {"data descriptor flag", [] { return WriteRawZip({Both(Entry("a.txt"), [](auto& h) { h.Flags = 0x0008; })}); },
         0},
        {"method 12", [] { return WriteRawZip({Both(Entry("a.txt"), [](auto& h) { h.Method = 12; })}); }, 0},
        {"second disk start",
         [] {
             RawZipEntry e = Entry("a.txt");
             e.DiskStart = 1;
             return WriteRawZip({e});
         },
         0},
        {"DOS directory attribute", [] { return WriteRawZip({Attributes("dir", 0x10)}); }, 0},
        {"Unix directory mode", [] { return WriteRawZip({Attributes("dir", 0040755u << 16)}); }, 0},
        {"Unix symbolic link", [] { return WriteRawZip({Attributes("link", 0120777u << 16)}); }, 0},
        {"directory entry name", [] { return WriteRawZip({Entry("dir/", "")}); }, 0},
        {"stored sizes differ",
         [] { return WriteRawZip({Both(Entry("a.txt"), [](auto& h) { h.UncompressedSize = 5; })}); }, 0},
        {"names differing in case",
         [] {
             // Both names fold to a.txt. Lookups ignore case, so one entry would hide the other.
             return WriteRawZip({Entry("a.txt"), Entry("A.txt")});
         },
         0},
        {"parent part", [] { return WriteRawZip({Entry("../x")}); }, 0},
        {"inner parent part", [] { return WriteRawZip({Entry("a/../x")}); }, 0},
        {"dot part", [] { return WriteRawZip({Entry("./x")}); }, 0},
        {"empty part", [] { return WriteRawZip({Entry("a//x")}); }, 0},
        {"leading slash", [] { return WriteRawZip({Entry("/x")}); }, 0},
        {"backslash", [] { return WriteRawZip({Entry("a\\x")}); }, 0},
        {"colon", [] { return WriteRawZip({Entry("c:x")}); }, 0},
        {"control character", [] { return WriteRawZip({Entry("a\x01x")}); }, 0},
        {"delete character", [] { return WriteRawZip({Entry("a\x7Fx")}); }, 0},
        {"no UTF-8 name", [] { return WriteRawZip({Entry("\xFF.txt")}); }, 0},
        {"overlapping entries", OverlappingArchive, 0},
        {"local CRC differs",
         [] {
             // Flips one bit in the local copy alone. The central header keeps the true checksum,
             // so the refusal shows that the two are compared while opening, before data is read.
             RawZipEntry e = Entry("a.txt");
             e.Local.Crc32 ^= 1;
             return WriteRawZip({e});
         },
         0},
        {"local method differs",
         [] {
             // The data is deflated and the central header says so, while the local one claims
             // method 0, stored. Depending on the header followed, the same entry would have
             // different contents.
             RawZipEntry e = Entry("a.txt", "aaaa", true);
             e.Local.Method = 0;
             return WriteRawZip({e});
         },
         0},
        {"local flags differ",
         [] {
             RawZipEntry e = Entry("a.txt");
             e.Local.Flags = 0x0800;
             return WriteRawZip({e});
         },
         0},
        {"local version differs",
         [] {
             RawZipEntry e = Entry("a.txt");
             e.Local.VersionNeeded = 10;
             return WriteRawZip({e});
         },
         0},
        {"local size differs",
         [] {
             RawZipEntry e = Entry("a.txt");
             e.Local.UncompressedSize = 3;
             return WriteRawZip({e});
         },
         0},
        {"local name differs",
         [] {
             RawZipEntry e = Entry("a.txt");
             e.Local.Name = "b.txt";
             return WriteRawZip({e});
         },
         0},
        {"no local header where the central one says",
         [] {
             RawZipEntry e = Entry("a.txt");
             // The real header starts at offset 0 with 50 4B 03 04. One byte later the signature
             // no longer matches.
             e.LocalOffset = 1;
             return WriteRawZip({e});
         },
         0},
        {"local header inside the central directory",
         [] {
             RawZipEntry e = Entry("a.txt");
             // The local record takes 30 + 5 + 4 = 39 bytes, so the central directory begins at 39
             // and this offset points one byte into it.
             e.LocalOffset = 40;
             return WriteRawZip({e});
         },
         0},
        {"data running into the central directory",
         [] { return WriteRawZip({Both(Entry("a.txt", "abcd", true), [](auto& h) { h.CompressedSize = 1000; })}); }, 0},
        // Extra fields: a block (id, length, data) whose length runs past the
        // field, or a field that ends inside a block header.
        {"central extra block longer than the field",
         [] {
             RawZipEntry e = Entry("a.txt");
             // The block states 9 bytes of data, but 3 follow its four-byte header. The length 7
             // has to be given because the literal contains a zero byte, where a plain C string
             // would end.
             e.Central.Extra = std::string("UT\x09\x00\x01\x02\x03", 7);
             return WriteRawZip({e});
         },
         0},
        {"local extra block longer than the field",
         [] {
             RawZipEntry e = Entry("a.txt");
             e.Local.Extra = std::string("ux\x0B\x00\x01\x04", 6);
             return WriteRawZip({e});
         },
         0},
        {"second extra block longer than the rest",
         [] {
             RawZipEntry e = Entry("a.txt");
             // The first block is whole, with 4 + 1 bytes. The second states 2 bytes and has 1, so
             // the check must walk from block to block instead of looking at the first one only.
             e.Central.Extra = std::string("UT\x01\x00\x01"
                                           "ux\x02\x00\x01",
                                           10);
             return WriteRawZip({e});
         },
         0},
        {"extra field ending inside a block header",
         [] {
             RawZipEntry e = Entry("a.txt");
             // Behind the whole block of 5 bytes just 2 are left, too few for the four-byte header
             // of another block.
             e.Local.Extra = std::string("UT\x01\x00\x01"
                                         "ux",
                                         7);
             return WriteRawZip({e});
         },
         0},
        // Beyond the limits: code 1.
        {"empty stream", [] { return Bytes(); }, 1},
        {"ratio above the limit", [many] { return WriteRawZip({Entry("a.txt", many, true)}); }, 1},
        {"compressed size 0",
         [] {
             // Five bytes out of none have no finite ratio, and working it out by division would
             // divide by zero. The entry counts as beyond the ratio limit, code 1, and not as
             // malformed.
             RawZipEntry e = Both(Entry("a.txt", "", true), [](auto& h) {
                 h.CompressedSize = 0;
                 h.UncompressedSize = 5;
             });
             // Even empty data deflates to a few bytes. They must go, or the archive would not
             // match its stated compressed size of 0.
             e.Stored.clear();
             return WriteRawZip({e});
         },
         1},
        {"more parts than allowed", [] { return WriteRawZip({Entry("a/b")}); }, 1,
         Limits(255, 1, 8, 1 << 20, 1 << 20, 1 << 20, 100)},
        {"no parts allowed", [] { return WriteRawZip({Entry("a")}); }, 1,
         Limits(255, 0, 8, 1 << 20, 1 << 20, 1 << 20, 100)},
        {"name too long", [] { return WriteRawZip({Entry("abcde")}); }, 1,
         Limits(4, 8, 8, 1 << 20, 1 << 20, 1 << 20, 100)},
        {"too many entries",
         [] {
             return WriteRawZip({Entry("a"), Entry("b")});
         },
         1, Limits(255, 8, 1, 1 << 20, 1 << 20, 1 << 20, 100)},
        {"archive too long", [] { return WriteRawZip({Entry("a")}); }, 1, Limits(255, 8, 8, 50, 1 << 20, 1 << 20, 100)},
        {"entry too large", [] { return WriteRawZip({Entry("a")}); }, 1, Limits(255, 8, 8, 1 << 20, 3, 1 << 20, 100)},
        {"total too large",
         [] {
             // Each entry of 4 bytes is far below the limit for one entry, but 4 + 4 = 8 exceeds
             // the total of 7.
             return WriteRawZip({Entry("a"), Entry("b")});
         },
         1, Limits(255, 8, 8, 1 << 20, 1 << 20, 7, 100)},
        {"nesting deeper than allowed", [] { return WriteRawZip({Entry("a")}); }, 1, Testing::RoomyZipLimits(), 1000,
         1 << 30, 0},
        // The shared budget: code 2.
        {"entry budget exhausted",
         [] {
             // Two entries are fine for the limits of the archive but too many for a budget of
             // one, which is why the code is 2 and not 1.
             return WriteRawZip({Entry("a"), Entry("b")});
         },
         2, Testing::RoomyZipLimits(), 1},
        {"byte budget exhausted", [] { return WriteRawZip({Entry("a")}); }, 2, Testing::RoomyZipLimits(), 1000, 3},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a fresh context, because opening draws on the budget and a shared one
        // would carry charges from row to row.
        PackageReadContext context = Testing::ZipReadContext(c.limits, c.maxDepth, c.budgetEntries, c.budgetBytes);
        try {
            Open(c.archive(), context);
            ADD_FAILURE() << "opened";
        } catch (const PackageIoError& error) {
            EXPECT_EQ(error.Code(), c.code) << error.what();
        }
    }
}

TEST(ZipArchiveReader, OpensAStrictArchiveAndLooksNamesUpIgnoringCase) {
    const std::string text(300, 'q');
    // Flag 0x0800 marks the name as UTF-8. The bytes C3 84 are a capital letter that the package
    // lists as C3 A4, its small form, so the folding has to reach beyond ASCII.
    RawZipEntry umlaut = Both(Entry("Rules/\xC3\x84rger.txt", "umlaut"), [](auto& h) { h.Flags = 0x0800; });
    // Extra fields of whole blocks (a time stamp and an empty block) are skipped.
    umlaut.Local.Extra = std::string("UT\x05\x00\x01\x10\x20\x30\x40"
                                     "\x00\x00\x00\x00",
                                     13);
    // Nine bytes here against thirteen in the local header: the extra fields of the two headers
    // may differ, unlike the fields falsified one by one in the table above.
    umlaut.Central.Extra = std::string("UT\x05\x00\x01\x10\x20\x30\x40", 9);
    Bytes archive =
        WriteRawZip({Entry("a.txt", "alpha"), Entry("Maps/Big.MAP", text, true), umlaut, Entry("empty", "")},
                    End([](RawZipEnd& e) { e.Comment = "archive comment"; }));
    PackageReadContext context = Testing::ZipReadContext(Testing::RoomyZipLimits());
    std::unique_ptr<ZipArchiveReader> reader = Open(archive, context);

    ASSERT_EQ(reader->Entries().size(), 4u);
    EXPECT_EQ(reader->Entries()[1].Name(), "maps/big.map");
    EXPECT_EQ(reader->Entries()[1].CompressionMethod(), 8);
    EXPECT_EQ(reader->Entries()[1].UncompressedSize(), 300);
    // The first local header starts at 0, so its data follows the 30 fixed bytes and the 5 bytes
    // of a.txt.
    EXPECT_EQ(reader->Entries()[0].DataOffset(), 30 + 5);
    // The reader works at depth 1, which is why the row with a maximum depth of 0 is refused.
    EXPECT_EQ(reader->Context().Depth(), 1);
    EXPECT_EQ(context.RemainingEntries(), 1000 - 4);
    // Opening alone charges the uncompressed sizes, before an entry is read: 5 for alpha, the full
    // 300 for the deflated text, 6 for umlaut and 0 for the empty entry.
    EXPECT_EQ(context.RemainingBytes(), (int64_t{1} << 30) - (5 + 300 + 6));

    std::shared_ptr<ZipArchivePackage> package = reader->CreatePackage(context);
    // The package keeps the archive open on its own.
    reader->Dispose();
    EXPECT_EQ(package->Contents(),
              (std::vector<std::string>{"a.txt", "maps/big.map", "rules/\xC3\xA4rger.txt", "empty"}));
    EXPECT_TRUE(package->Contains("A.TXT"));
    EXPECT_FALSE(package->Contains("a.txt2"));
    // A missing name gives a null stream and no exception.
    EXPECT_EQ(package->GetStream("b.txt"), nullptr);
    auto text_of = [&](std::string_view name) {
        std::vector<uint8_t> bytes = ReadAllBytes(package->GetStream(name));
        return std::string(bytes.begin(), bytes.end());
    };
    EXPECT_EQ(text_of("A.TXT"), "alpha");
    EXPECT_EQ(text_of("MAPS/big.map"), text);
    EXPECT_EQ(text_of("rules/\xC3\x84RGER.txt"), "umlaut");
    EXPECT_EQ(text_of("empty"), "");

    std::unique_ptr<Stream> open = package->GetStream("a.txt");
    package->Dispose();
    package->Dispose();
    EXPECT_THROW(package->GetStream("a.txt"), ObjectDisposedError);
    // Streams opened before stay readable until they are closed.
    EXPECT_EQ(ReadAllBytes(std::move(open)).size(), 5u);
}

// Bits 1 and 2 of the flags note the compression level of a deflated entry and do not change how
// it is inflated, so they may pass there. A stored entry has no such level, and carrying the bits
// makes it inconsistent, code 0.
TEST(ZipArchiveReader, AcceptsTheDeflateLevelBitsOnDeflatedEntriesOnly) {
    PackageReadContext context = Testing::ZipReadContext(Testing::RoomyZipLimits());
    for (uint16_t flags : {uint16_t{0x0002}, uint16_t{0x0004}, uint16_t{0x0006}}) {
        Bytes deflated = WriteRawZip({Both(Entry("a.txt", "alpha", true), [&](auto& h) { h.Flags = flags; })});
        auto package = Open(deflated, context)->CreatePackage(context);
        EXPECT_EQ(ReadAllBytes(package->GetStream("a.txt")).size(), 5u) << flags;

        Bytes stored = WriteRawZip({Both(Entry("a.txt", "alpha"), [&](auto& h) { h.Flags = flags; })});
        try {
            Open(stored, context);
            ADD_FAILURE() << "stored entry with flags " << flags;
        } catch (const PackageIoError& error) {
            EXPECT_EQ(error.Code(), 0);
        }
    }
}

TEST(ZipArchiveReader, DamagedDataIsFoundWhenTheEntryIsRead) {
    RawZipEntry entry = Entry("a.txt", "alpha");
    entry.Stored = "alphA"; // headers agree, the CRC does not
    PackageReadContext context = Testing::ZipReadContext(Testing::RoomyZipLimits());
    // The altered data has its old length, so opening succeeds: it compares headers and does not
    // checksum the contents. The wrong CRC comes out once the entry is fetched and read.
    auto package = Open(WriteRawZip({entry}), context)->CreatePackage(context);
    try {
        ReadAllBytes(package->GetStream("a.txt"));
        FAIL() << "read";
    } catch (const PackageIoError& error) {
        EXPECT_EQ(error.Code(), 0);
    }
}

TEST(ZipArchiveReader, ChecksItsArgumentsAndContexts) {
    auto limits = Testing::RoomyZipLimits();
    PackageReadContext context = Testing::ZipReadContext(limits);
    Bytes archive = WriteRawZip({Entry("a.txt")});

    EXPECT_THROW(ZipArchiveReader::Open(nullptr, limits, context), ArgumentNullError);
    EXPECT_THROW(ZipArchiveReader::Open(std::make_unique<MemoryStream>(archive), nullptr, context), ArgumentNullError);
    // Limits other than the policy's, even equal ones.
    EXPECT_THROW(ZipArchiveReader::Open(std::make_unique<MemoryStream>(archive), limits->Copy(), context),
                 InvalidOperationError);
    auto moved = std::make_unique<MemoryStream>(archive);
    // Offsets in a zip count from the start of the stream. The limits passed are the policy's own,
    // so the position is the one thing wrong, and it is reported as a bad argument and not as a
    // damaged archive.
    moved->SetPosition(1);
    try {
        ZipArchiveReader::Open(std::move(moved), limits, context);
        FAIL() << "opened";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.ParamName(), "stream");
    }
    // Without a policy any limits do.
    PackageReadContext bare({}, PackageReadGuard::AllowAll(), 2, 10, 1000);
    auto reader = ZipArchiveReader::Open(std::make_unique<MemoryStream>(archive), limits, bare);

    // A package is made only under the budget and policy of the archive.
    EXPECT_THROW(reader->CreatePackage(context), InvalidOperationError);
    // The refused call before this one leaves the reader usable.
    EXPECT_NO_THROW(reader->CreatePackage(bare));
    reader->Dispose();
    reader->Dispose();
    EXPECT_THROW(reader->CreatePackage(bare), ObjectDisposedError);

    std::stop_source stop;
    PackageReadContext stopping = Testing::ZipReadContext(limits, 4, 10, 1000, stop.get_token());
    // The stop comes after the context took its token and before Open, so the reader has to look
    // at the token itself while opening.
    stop.request_stop();
    EXPECT_THROW(Open(archive, stopping), OperationCanceledError);
}

TEST(ZipArchiveReader, EntryNamesAndFieldHelpers) {
    // Allows 20 bytes and 3 parts; the first name fits with 17 bytes and exactly 3 parts. The
    // refused ones have four parts, no text, an empty part after the slash, and 21 bytes.
    const ZipReadLimits limits(20, 3, 1, 1, 1, 1, 1);
    EXPECT_EQ(ZipArchiveReader::ValidateEntryName("Data/Sub/File.TXT", limits), "data/sub/file.txt");
    EXPECT_THROW(ZipArchiveReader::ValidateEntryName("a/b/c/d", limits), PackageIoError);
    EXPECT_THROW(ZipArchiveReader::ValidateEntryName("", limits), PackageIoError);
    EXPECT_THROW(ZipArchiveReader::ValidateEntryName("a/", limits), PackageIoError);
    EXPECT_THROW(ZipArchiveReader::ValidateEntryName("twenty-one-bytes-long", limits), PackageIoError);

    const uint8_t bytes[] = {0x50, 0x4B, 0x03, 0x04, 0x14};
    // The least significant byte comes first, so 50 4B 03 04 reads as 0x04034B50, and the bytes 04
    // 14 from index 3 as 0x1404.
    EXPECT_EQ(ZipArchiveReader::ReadUInt32LE(bytes, 0), ZipArchiveReader::LocalHeaderSignature);
    EXPECT_EQ(ZipArchiveReader::ReadUInt16LE(bytes, 3), 0x1404);
    // Four bytes from index 2 would reach index 5, but the array ends at 4. Offset 9 lies behind
    // the end altogether.
    EXPECT_THROW(ZipArchiveReader::ReadUInt32LE(bytes, 2), IndexOutOfRangeError);
    EXPECT_THROW(ZipArchiveReader::ReadUInt16LE(bytes, 9), IndexOutOfRangeError);
    // The file type is part of the Unix mode in the upper 16 bits: a symbolic link is special, a
    // regular file is not.
    EXPECT_TRUE(ZipArchiveReader::IsSpecialFileType(0120777u << 16));
    EXPECT_FALSE(ZipArchiveReader::IsSpecialFileType(0100644u << 16));
}

} // namespace ZipArchiveReaderTests
} // namespace Veltor
