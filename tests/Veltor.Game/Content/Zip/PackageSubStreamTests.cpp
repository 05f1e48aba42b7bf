/*
 * Tests a seekable, read-only stream over one zip entry, which hands out the entry's bytes and
 * checks them against a declared length and CRC-32. MakeEntry sets raw entry bytes inside a larger
 * archive stream and takes length and checksum as separate arguments, so a test can make either
 * disagree with the data. Stored and Deflated wrap it with matching values. Faults surface while
 * data is read, not on construction, so the damage tests drain the stream with ReadAll and match
 * the error text. Seeking, closing, cancellation and the read guard follow towards the end.
 */
#include "Veltor.Game/Content/Zip/PackageSubStream.h"

#include "Veltor.Game/Content/Zip/ZipDirectoryEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamSegment.h"

#include "TestSupport/Files/DeflateBitWriter.h"
#include "TestSupport/Files/ZipTestArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace Veltor {
namespace PackageSubStreamTests {

using Testing::Crc32Of;
using Testing::RawDeflate;

// A guard that lets the first `allowed` checks pass and throws on each later one. With 2, the
// passing checks see calls_ at 0 and 1, and the third sees 2 >= 2 and throws.
class RefuseAfter final : public PackageReadGuard {
public:
    explicit RefuseAfter(int allowed) : allowed_(allowed) {}
    void Check() const override {
        if (calls_++ >= allowed_) throw InvalidOperationError("refused by guard");
    }

private:
    int allowed_;
    // Mutable because Check is const in the base class but has to count its calls.
    mutable int calls_ = 0;
};

// A null guard is replaced by the one from AllowAll, so the context gets a guard either way. The
// default token has no stop source behind it and can't be cancelled.
PackageReadContext Context(std::stop_token token = {}, std::shared_ptr<const PackageReadGuard> guard = nullptr) {
    if (!guard) guard = PackageReadGuard::AllowAll();
    return PackageReadContext(std::move(token), std::move(guard), 4, 100, 1 << 20);
}

// A source stream that counts the reads that reach it.
class CountingStream final : public MemoryStream {
public:
    using MemoryStream::MemoryStream;
    using Stream::Read;
    // Counts before delegating, so a read that throws is counted too. Without the
    // using-declaration for Stream::Read, this override would hide the other Read overloads.
    int32_t Read(std::span<uint8_t> buffer) override {
        ++Reads;
        return MemoryStream::Read(buffer);
    }
    int Reads = 0;
};

// An entry stream over `stored`, placed inside a larger archive stream
// between unrelated bytes so that the segment's offset matters.
struct Entry {
    // Shared with the segment under `stream`, so a test can watch Reads while the entry stream is
    // in use.
    std::shared_ptr<CountingStream> archive;
    std::unique_ptr<PackageSubStream> stream;
};

// Passes `length` and `crc` on as given, without comparing them with `stored`; the damage cases
// depend on that.
Entry MakeEntry(std::vector<uint8_t> stored, bool compressed, int64_t length, uint32_t crc,
                PackageReadContext context = Context()) {
    // Three stored bytes give 7 + 3 + 5 = 15 bytes: 0xAA at 0 to 6, the entry at 7 to 9 and 0xBB
    // at 10 to 14. A read that strays outside the segment picks up filler.
    std::vector<uint8_t> bytes(7 + stored.size() + 5, 0xBB);
    std::fill_n(bytes.begin(), 7, 0xAA);
    std::copy(stored.begin(), stored.end(), bytes.begin() + 7);
    auto archive = std::make_shared<CountingStream>(std::move(bytes), false);
    // The segment is as long as the stored bytes, not as the declared length, so surplus or
    // missing entry data stays visible to the stream under test.
    auto segment = std::make_unique<StreamSegment>(archive, 7, static_cast<int64_t>(stored.size()));
    return {archive,
            std::make_unique<PackageSubStream>(std::move(segment), compressed, length, crc, std::move(context))};
}

Entry Stored(const std::string& data) {
    return MakeEntry(std::vector<uint8_t>(data.begin(), data.end()), false, static_cast<int64_t>(data.size()),
                     Crc32Of(data));
}

Entry Deflated(const std::string& data) {
    return MakeEntry(RawDeflate(data), true, static_cast<int64_t>(data.size()), Crc32Of(data));
}

// Reads until a call returns 0, so it asks once more after the last byte. If a read throws, the
// text gathered so far is lost with the exception.
std::string ReadAll(Stream& stream, std::size_t chunk = 1000) {
    std::string text;
    std::vector<uint8_t> buffer(chunk);
    while (int32_t n = stream.Read(std::span<uint8_t>(buffer))) text.append(buffer.begin(), buffer.begin() + n);
    return text;
}

std::string Sample(std::size_t size) {
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i) text += "line " + std::to_string(i * 7919 % 1000) + "\n";
    text.resize(size);
    return text;
}

// Passes only if the action throws PackageIoError with code 0 and a message containing `fragment`.
// Another exception type isn't caught here and fails the test by leaving it.
void ExpectPackageError(const std::function<void()>& action, const std::string& fragment) {
    try {
        action();
        ADD_FAILURE() << "no error; expected one about " << fragment;
    } catch (const PackageIoError& e) {
        EXPECT_EQ(e.Code(), 0);
        EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
    }
}

TEST(PackageSubStream, ReadsAndVerifiesEveryEntryOfAnArchive) {
    std::vector<Testing::ZipTestEntry> files = {
        {"stored.txt", Sample(3000), false},
        {"deflated.txt", Sample(200000), true},
        {"dir/empty-stored", "", false},
        {"dir/empty-deflated", "", true},
        {"one", "x", true},
    };
    std::vector<uint8_t> bytes = Testing::WriteZipArchive(files);
    // All entry streams read from this one archive stream, each through its own segment, so each
    // has to find its data wherever the previous entry left the archive's position.
    auto archive = std::make_shared<MemoryStream>(bytes, false);
    std::vector<ZipDirectoryEntry> directory = Testing::ReadZipDirectory(bytes);
    // Has to stop the test on a mismatch, because the loop indexes `directory` by the positions in
    // `files`.
    ASSERT_EQ(directory.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ZipEntryInfo& info = directory[i].Entry();
        SCOPED_TRACE(info.Name());
        EXPECT_EQ(info.CompressionMethod(), files[i].Deflate ? 8 : 0);
        PackageSubStream stream(std::make_unique<StreamSegment>(archive, info.DataOffset(), info.CompressedSize()),
                                info.CompressionMethod() == 8, info.UncompressedSize(), directory[i].Crc32(),
                                Context());
        // A chunk of 777 doesn't divide the larger sizes, so they end in a short read: 3000 is
        // three full chunks and 669 bytes.
        EXPECT_EQ(ReadAll(stream, 777), files[i].Data);
        EXPECT_EQ(stream.Position(), stream.Length());
    }
}

TEST(PackageSubStream, ReadOfTheWholeLengthRunsTheEndCheckAndThenReturnsZero) {
    for (bool deflate : {false, true}) {
        std::string data = Sample(5000);
        Entry entry = deflate ? Deflated(data) : Stored(data);
        // Larger than the entry, so a single read can return all 5000 bytes. The calls after it
        // must report the end again and again, not an error.
        std::vector<uint8_t> buffer(8000);
        EXPECT_EQ(entry.stream->Read(std::span<uint8_t>(buffer)), deflate ? 5000 : 5000);
        EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 5000), data);
        EXPECT_EQ(entry.stream->Read(std::span<uint8_t>(buffer)), 0);
        EXPECT_EQ(entry.stream->Read(std::span<uint8_t>(buffer)), 0);
    }
}

TEST(PackageSubStream, DamagedDataIsAPackageErrorWithCodeZero) {
    std::string data = Sample(20000);
    std::vector<uint8_t> deflated = RawDeflate(data);
    std::vector<uint8_t> stored(data.begin(), data.end());
    auto length = static_cast<int64_t>(data.size());
    uint32_t crc = Crc32Of(data);

    std::vector<uint8_t> trailing = deflated;
    trailing.push_back(0);
    std::vector<uint8_t> storedLonger = stored;
    storedLonger.push_back('!');
    // Cutting the compressed bytes leaves the deflate stream incomplete, which is reported as
    // unreadable. Cutting the stored bytes below only makes the data end early.
    std::vector<uint8_t> truncatedDeflate(deflated.begin(), deflated.end() - 10);
    std::vector<uint8_t> truncatedStored(stored.begin(), stored.end() - 1);
    std::vector<uint8_t> corrupt = deflated;
    // Deflate takes bits from the low end of a byte, so 0xFF starts with a final-block bit of 1
    // and block type 3.
    for (std::size_t i = 0; i < 8; ++i) corrupt[i] = 0xFF; // reserved block type

    struct Case {
        const char* what;
        Entry entry;
        const char* fragment;
    };
    // Each row aims at one check. For the deflate data that outruns its size, the checksum is
    // taken over the first 19999 bytes, so the excess byte is the only thing wrong. Where the data
    // falls short, 20001 bytes are declared and the message must give both counts.
    Case cases[] = {
        {"flipped CRC, stored", MakeEntry(stored, false, length, crc ^ 0x10), "checksum"},
        {"flipped CRC, deflated", MakeEntry(deflated, true, length, crc ^ 0x80000000u), "checksum"},
        {"trailing compressed byte", MakeEntry(trailing, true, length, crc), "trailing"},
        {"stored data one byte longer", MakeEntry(storedLonger, false, length, crc), "beyond"},
        {"deflate data longer than the size",
         MakeEntry(deflated, true, length - 1, Crc32Of(data.substr(0, data.size() - 1))), "beyond"},
        {"deflate data shorter than the size", MakeEntry(deflated, true, length + 1, crc),
         "ended after 20000 of 20001 bytes"},
        {"stored data ends early", MakeEntry(truncatedStored, false, length, crc), "ended"},
        {"deflate data ends early", MakeEntry(truncatedDeflate, true, length, crc), "unreadable"},
        {"corrupt deflate data", MakeEntry(corrupt, true, length, crc), "unreadable"},
    };
    // By reference, because an Entry owns its stream through a unique_ptr and can't be copied.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectPackageError([&] { ReadAll(*c.entry.stream); }, c.fragment);
        // The stream stays usable: a seek to 0 starts over.
        EXPECT_EQ(c.entry.stream->Seek(0, SeekOrigin::Begin), 0);
    }
}

// Entries up to the whole-entry size are inflated in one piece, larger ones
// piece by piece: both give the same bytes and refuse the same faults.
TEST(PackageSubStream, WholeAndPiecewiseInflatingCheckAlike) {
    // The second size is the smallest one above the limit for inflating in one piece.
    for (int64_t size : {int64_t{70000}, PackageSubStream::MaxWholeEntryBytes + 1}) {
        SCOPED_TRACE(size);
        std::string data(static_cast<std::size_t>(size), 'a');
        // Puts a letter from 'b' to 'x' at each multiple of 4099, for example 'g' at 4099, since
        // 4099 % 23 is 5. In a plain run of 'a', pieces that were swapped or repeated would go
        // unnoticed.
        for (std::size_t i = 0; i < data.size(); i += 4099) data[i] = static_cast<char>('b' + i % 23);
        const std::vector<uint8_t> deflated = RawDeflate(data);
        const uint32_t crc = Crc32Of(data);

        Entry good = MakeEntry(deflated, true, size, crc);
        // With 65536-byte reads, the 70000-byte entry takes two: one full and one of 4464 bytes.
        EXPECT_EQ(ReadAll(*good.stream, 65536), data);

        Entry wrongCrc = MakeEntry(deflated, true, size, crc ^ 4);
        ExpectPackageError([&] { ReadAll(*wrongCrc.stream, 65536); }, "checksum");
        Entry longer = MakeEntry(deflated, true, size + 1, crc);
        ExpectPackageError([&] { ReadAll(*longer.stream, 65536); },
                           "ended after " + std::to_string(size) + " of " + std::to_string(size + 1) + " bytes");
        // The checksum still covers the full data, so size and checksum are both wrong here. The
        // expected text requires the excess to be the fault reported.
        Entry shorter = MakeEntry(deflated, true, size - 1, crc);
        ExpectPackageError([&] { ReadAll(*shorter.stream, 65536); }, "beyond its size");
        std::vector<uint8_t> trailing = deflated;
        trailing.push_back(0);
        Entry extra = MakeEntry(trailing, true, size, crc);
        ExpectPackageError([&] { ReadAll(*extra.stream, 65536); }, "trailing bytes");
        Entry cut = MakeEntry(std::vector<uint8_t>(deflated.begin(), deflated.end() - 3), true, size, crc);
        ExpectPackageError([&] { ReadAll(*cut.stream, 65536); }, "unreadable");
    }
}

// Deflate data that zlib refuses is refused with zlib's reason at every
// size, also where a more lenient inflater would read it to the entry's size
// and checksum.
TEST(PackageSubStream, EntriesThatZlibRefusesAreRefusedAtEverySize) {
    for (int64_t size : {int64_t{70000}, PackageSubStream::MaxWholeEntryBytes + 1}) {
        // The forms stand for `size` zero bytes and this checksum matches them, so a reader that
        // accepted the data would find no mismatch later on.
        const uint32_t crc = Crc32Of(std::string(static_cast<std::size_t>(size), '\0'));
        for (const Testing::LenientDeflateForm& form : Testing::LenientDeflateForms()) {
            SCOPED_TRACE(std::to_string(size) + ", " + form.What);
            Entry entry = MakeEntry(form.Raw(static_cast<std::size_t>(size)), true, size, crc);
            try {
                ReadAll(*entry.stream, 65536);
                ADD_FAILURE() << "read";
            } catch (const PackageIoError& e) {
                const std::string message = e.what();
                // The byte count between the two checked parts is left open; only the wording
                // before it and zlib's reason after it are fixed.
                EXPECT_TRUE(message.starts_with("The entry's data is unreadable: The deflate data is damaged after "))
                    << message;
                EXPECT_TRUE(message.ends_with(std::string(" bytes: ") + form.ZlibMessage + ".")) << message;
            }
        }
    }
}

TEST(PackageSubStream, UnreadableDataCarriesTheInflatersError) {
    std::vector<uint8_t> corrupt(16, 0xFF);
    Entry entry = MakeEntry(corrupt, true, 100, 0);
    try {
        ReadAll(*entry.stream);
        FAIL();
    } catch (const PackageIoError& e) {
        // Must stop the test when there is no inner error, because rethrowing a null exception_ptr
        // is undefined.
        ASSERT_TRUE(e.Inner());
        EXPECT_THROW(std::rethrow_exception(e.Inner()), FormatError);
    }
}

TEST(PackageSubStream, EmptyEntries) {
    uint8_t byte = 0;
    // The CRC-32 of no bytes is 0, so a declared checksum of 0 is the right one for these entries.
    Entry stored = MakeEntry({}, false, 0, 0);
    EXPECT_EQ(stored.stream->Read(std::span<uint8_t>(&byte, 1)), 0);
    // The compressed form of empty text is not itself empty: it still holds a final block, which
    // the next case leaves out.
    Entry deflated = MakeEntry(RawDeflate(""), true, 0, 0);
    EXPECT_EQ(deflated.stream->Read(std::span<uint8_t>(&byte, 1)), 0);
    // Even an empty compressed entry must hold a complete deflate stream.
    Entry missing = MakeEntry({}, true, 0, 0);
    ExpectPackageError([&] { missing.stream->Read(std::span<uint8_t>(&byte, 1)); }, "unreadable");
}

TEST(PackageSubStream, SeeksRestartTheEntryAndReadForward) {
    std::string data = Sample(30000);
    for (bool deflate : {false, true}) {
        SCOPED_TRACE(deflate);
        Entry entry = deflate ? Deflated(data) : Stored(data);
        PackageSubStream& stream = *entry.stream;
        uint8_t buffer[10];
        EXPECT_EQ(stream.Read(std::span<uint8_t>(buffer)), 10);

        // Taken after the first read, so the comparisons below see only the archive reads caused
        // by the seeks.
        int reads = entry.archive->Reads;
        EXPECT_EQ(stream.Seek(0, SeekOrigin::Current), 10);
        EXPECT_EQ(entry.archive->Reads, reads) << "seeking to the current position must not touch the data";

        EXPECT_EQ(stream.Seek(1, SeekOrigin::Current), 11);
        EXPECT_GT(entry.archive->Reads, reads) << "a forward seek restarts the entry";
        EXPECT_EQ(stream.Read(std::span<uint8_t>(buffer)), 10);
        // The seek went from 10 to 11, so the byte at offset 10 is skipped and the text starts at
        // 11.
        EXPECT_EQ(std::string(buffer, buffer + 10), data.substr(11, 10));

        stream.SetPosition(20000);
        EXPECT_EQ(stream.Read(std::span<uint8_t>(buffer)), 10);
        EXPECT_EQ(std::string(buffer, buffer + 10), data.substr(20000, 10));
        // Five bytes before the end of 30000 is 29995.
        EXPECT_EQ(stream.Seek(-5, SeekOrigin::End), 29995);
        EXPECT_EQ(ReadAll(stream), data.substr(29995));
        // The stream has just been read to its end; going back to 3 must work from there as well.
        EXPECT_EQ(stream.Seek(3, SeekOrigin::Begin), 3);
        EXPECT_EQ(ReadAll(stream), data.substr(3));
    }
}

TEST(PackageSubStream, SeekToTheEndRunsTheEndCheck) {
    std::string data = Sample(10000);
    Entry good = Deflated(data);
    EXPECT_EQ(good.stream->Seek(0, SeekOrigin::End), 10000);
    uint8_t byte = 0;
    EXPECT_EQ(good.stream->Read(std::span<uint8_t>(&byte, 1)), 0);

    // Flipping one checksum bit makes the seek itself throw: reaching the end by seeking is held
    // to the same check as reaching it by reading.
    Entry bad = MakeEntry(RawDeflate(data), true, 10000, Crc32Of(data) ^ 1);
    ExpectPackageError([&] { bad.stream->Seek(0, SeekOrigin::End); }, "checksum");
}

TEST(PackageSubStream, BadSeeksAndUnsupportedOperations) {
    Entry entry = Stored("hello");
    PackageSubStream& stream = *entry.stream;
    EXPECT_THROW(stream.Seek(-1, SeekOrigin::Begin), IoError);
    // "hello" has 5 bytes, so 5 is the last valid position and 6 is refused. One past the end, on
    // the next line, is the same target.
    EXPECT_THROW(stream.Seek(6, SeekOrigin::Begin), IoError);
    EXPECT_THROW(stream.Seek(1, SeekOrigin::End), IoError);
    EXPECT_THROW(stream.Seek(0, static_cast<SeekOrigin>(3)), ArgumentOutOfRangeError);
    // Adding the length of 5 to INT64_MAX doesn't fit in 64 bits, which is reported as an overflow
    // and not as a position out of range.
    EXPECT_THROW(stream.Seek(INT64_MAX, SeekOrigin::End), OverflowError);
    // None of the refused seeks may move the stream; the full read at the end of the test relies
    // on it.
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_THROW(stream.SetLength(1), NotSupportedError);
    EXPECT_THROW(stream.WriteByte(1), NotSupportedError);
    EXPECT_FALSE(stream.CanWrite());
    EXPECT_EQ(ReadAll(stream), "hello");
}

TEST(PackageSubStream, DisposingTwiceIsHarmlessAndLaterUseIsRefused) {
    Entry entry = Deflated("some text");
    entry.stream->Close();
    entry.stream->Close();
    EXPECT_FALSE(entry.stream->CanRead());
    EXPECT_FALSE(entry.stream->CanSeek());
    uint8_t byte = 0;
    // Reads and seeks after closing must throw rather than return 0, which a caller would take for
    // the end of the entry.
    EXPECT_THROW(entry.stream->Read(std::span<uint8_t>(&byte, 1)), ObjectDisposedError);
    EXPECT_THROW(entry.stream->Seek(1, SeekOrigin::Begin), ObjectDisposedError);
}

TEST(PackageSubStream, TheReadContextIsCheckedBeforeEveryRead) {
    std::stop_source stop;
    Entry cancelled = MakeEntry(RawDeflate("abcdef"), true, 6, Crc32Of("abcdef"), Context(stop.get_token()));
    uint8_t buffer[2];
    EXPECT_EQ(cancelled.stream->Read(std::span<uint8_t>(buffer)), 2);
    stop.request_stop();
    EXPECT_THROW(cancelled.stream->Read(std::span<uint8_t>(buffer)), OperationCanceledError);
    // The refused read must not advance: two bytes were delivered before the stop, and the
    // position still says 2.
    EXPECT_EQ(cancelled.stream->Position(), 2);

    Entry guarded =
        MakeEntry(RawDeflate("abcdef"), true, 6, Crc32Of("abcdef"), Context({}, std::make_shared<RefuseAfter>(2)));
    // Two checks are allowed and each read uses one. If construction asked the guard too, or a
    // read asked it twice, the second read would already fail. The third is refused although "ef"
    // is still unread.
    EXPECT_EQ(guarded.stream->Read(std::span<uint8_t>(buffer)), 2);
    EXPECT_EQ(guarded.stream->Read(std::span<uint8_t>(buffer)), 2);
    EXPECT_THROW(guarded.stream->Read(std::span<uint8_t>(buffer)), InvalidOperationError);
}

} // namespace PackageSubStreamTests
} // namespace Veltor
