/*
 * Checks the sample bank index reader, the plainer BankIndex reader and the archive opener against
 * byte images built in memory. Index() turns a list of Entry records into the bytes of an index,
 * and the tests either read those bytes as they are or spoil one value first. Reader bundles the
 * arguments of ReadIndex, so a test can lower a limit before the read and look at the token and
 * the reservation after it. ReadIndex normalises names and refuses bad records, while
 * BankIndex::Read hands back the stored values. The opener test then goes one level up, from an
 * index and a data segment to an open bank or archive.
 */
#include "Veltor.Mods.Tesk/Formats/SampleBanks/BankIndex.h"
#include "Veltor.Mods.Tesk/Formats/Archives/LegacyArchiveOpener.h"
#include "Veltor.Mods.Tesk/Formats/Archives/OpenArchive.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBank.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankReader.h"

#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/SharedStreamSegment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace SampleBankReaderTests {

using Common::AccessToken;
using Common::LegacyFormatError;
using Common::LegacyFormatErrorKind;

// One index record. The numbers stand in the order in which Index() writes them, and the brace
// initialisers of the tests rely on that order too.
struct Entry {
    std::string name;
    uint32_t offset, size, rate, flags, blockAlign;
};

// Values for Entry::flags. Bit 0 is clear in both Pcm and Ima, so Stereo can be or-ed onto either:
// Pcm | Stereo is 7.
constexpr uint32_t Pcm = 6, Ima = 8, Stereo = 1;

// Appends the value lowest byte first, whatever the host's byte order: 1000 becomes E8 03 00 00.
void Put32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int32_t i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// An index of the entries; the name field is the text padded with NUL to 16
// bytes (a longer text is cut).
std::vector<uint8_t> Index(const std::vector<Entry>& entries, const std::string& magic = "SBNK", uint32_t version = 2) {
    std::vector<uint8_t> bytes(magic.begin(), magic.end());
    Put32(bytes, version);
    // With the magic and the version this makes a 12-byte header; each entry adds 16 + 5 * 4 = 36
    // bytes, so an index of one entry is 48 bytes long. The size cases below count on these
    // numbers.
    Put32(bytes, static_cast<uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        // Goes by the length of the string and not by a terminator, so a NUL inside a name reaches
        // the field and the bytes after it do too.
        for (std::size_t i = 0; i < 16; ++i) bytes.push_back(i < e.name.size() ? static_cast<uint8_t>(e.name[i]) : 0);
        for (uint32_t v : {e.offset, e.size, e.rate, e.flags, e.blockAlign}) Put32(bytes, v);
    }
    return bytes;
}

// The 1000 is the budget of entries that RemainingEntries() counts down from.
PackageReadContext Context() {
    return PackageReadContext(std::stop_token{}, PackageReadGuard::AllowAll(), 8, 1000, 1 << 30);
}

// Each Reader makes its own context, so what one read reserves does not lower the budget seen by
// another Reader.
struct Reader {
    AccessToken token{Context()};
    SampleBankLimits limits;
    int64_t dataLength = 1 << 20;
    std::optional<AccessToken> reservation;

    std::vector<SampleBankEntry> Read(const std::vector<uint8_t>& bytes) {
        MemoryStream stream(bytes, false);
        return SampleBankReader::ReadIndex(stream, static_cast<int64_t>(bytes.size()), dataLength, limits, token,
                                           reservation);
    }
    // The kind of the legacy error, -1 for none.
    int32_t Kind(const std::vector<uint8_t>& bytes) {
        // Only the legacy format error is turned into a number; any other exception passes through
        // and fails the test that called this.
        try {
            Read(bytes);
        } catch (const LegacyFormatError& e) {
            return static_cast<int32_t>(e.Kind());
        }
        return -1;
    }
};

TEST(SampleBankReaderTest, AValidIndexGivesItsEntriesWithTheirFormats) {
    Reader reader;
    const std::vector<SampleBankEntry> entries =
        reader.Read(Index({{"Boom", 0, 1000, 22050, Pcm | Stereo, 0}, {"zap_2", 1000, 1024, 22050, Ima, 512}}));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Name, "boom.wav");
    EXPECT_EQ(entries[0].Channels, 2u);
    EXPECT_EQ(entries[0].Encoding, SampleEncoding::Pcm16);
    // 22050 samples a second * 2 channels * 2 bytes.
    EXPECT_EQ(entries[0].ByteRate, 88200u);
    EXPECT_EQ(entries[0].SamplesPerBlock, 0);
    EXPECT_EQ(entries[1].Encoding, SampleEncoding::ImaAdpcm);
    // A mono block of 512 bytes has a 4-byte header that carries one sample, then 508 bytes of two
    // samples each: 1 + 1016 = 1017.
    EXPECT_EQ(entries[1].SamplesPerBlock, 1017);
    // Integer division, so the rate is rounded down to 11100.
    EXPECT_EQ(entries[1].ByteRate, 22050u * 512 / 1017);
    EXPECT_EQ(ImaAdpcmSampleCount(1024, 512, 1, 1017), 2034u);
    // The 5 bytes after two full blocks are a header and one byte more: 1 + 2 = 3 samples.
    EXPECT_EQ(ImaAdpcmSampleCount(1029, 512, 1, 1017), 2034u + 3);
    // Here 2 bytes are left over, too few for a block header.
    EXPECT_THROW(ImaAdpcmSampleCount(1026, 512, 1, 1017), LegacyFormatError);
    EXPECT_THROW(ImaAdpcmSampleCount(10, 0, 1, 1017), DivideByZeroError);
    ASSERT_TRUE(reader.reservation.has_value());
    EXPECT_EQ(reader.reservation->OwnerId(), reader.token.OwnerId());
    EXPECT_EQ(reader.token.Context().RemainingEntries(), 998); // the two entries are reserved

    const SampleBankEntry copy(entries[1]);
    EXPECT_EQ(copy, entries[1]);
    EXPECT_EQ(copy.Hash(), entries[1].Hash());
    EXPECT_NE(entries[0], entries[1]);
}

TEST(SampleBankReaderTest, BadIndexesAreMalformedAndBreachedLimitsLimitErrors) {
    const Entry good{"ok", 0, 100, 22050, Pcm, 0};
    // Works on a copy of the good entry, so each case differs from a valid index only in what its
    // change sets.
    auto with = [&](std::function<void(Entry&)> change) {
        Entry e = good;
        change(e);
        return Index({e});
    };
    std::vector<uint8_t> truncated = Index({good});
    // Leaves 47 bytes where the count of one entry calls for 48.
    truncated.pop_back();
    // One byte short of the header.
    std::vector<uint8_t> tiny(11, 0);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t kind;
    } cases[] = {
        {"good", Index({good}), -1},
        {"version 3", Index({good}, "SBNK", 3), 0},
        {"magic", Index({good}, "XBNK"), 0},
        {"no entries", Index({}), 0},
        {"length", truncated, 0},
        {"tiny", tiny, 0},
        {"empty size", with([](Entry& e) { e.size = 0; }), 0},
        {"no rate", with([](Entry& e) { e.rate = 0; }), 0},
        {"past data", with([](Entry& e) { e.offset = (1 << 20) - 50; }), 0},
        {"pcm block align", with([](Entry& e) { e.blockAlign = 2; }), 0},
        {"stereo pcm of 6 bytes", with([](Entry& e) { e.flags = Pcm | Stereo, e.size = 6; }), 0},
        {"ima partial block", with([](Entry& e) { e.flags = Ima, e.blockAlign = 512, e.size = 1026; }), 0},
        {"ima small block", with([](Entry& e) { e.flags = Ima, e.blockAlign = 4, e.size = 8; }), 0},
        {"ima huge block", with([](Entry& e) { e.flags = Ima, e.blockAlign = 65536, e.size = 100; }), 0},
        {"other format", with([](Entry& e) { e.flags = 4; }), 0},
        {"ab NUL c", with([](Entry& e) { e.name = std::string("ab\0c", 4); }), 0},
        {"16 letters", with([](Entry& e) { e.name = "abcdefghijklmnop"; }), 0},
        {"leading NUL", with([](Entry& e) { e.name = std::string("\0ab", 3); }), 0},
        {"a dot", with([](Entry& e) { e.name = "a.b"; }), 0},
        {"15 letters", with([](Entry& e) { e.name = "abcdefghijklmno"; }), -1},
        {"duplicate", Index({good, {"OK", 100, 100, 22050, Pcm, 0}}), 0},
        {"sample limit", with([](Entry& e) { e.size = 2000; }), 1},
        {"entry limit", Index({good, {"b", 0, 100, 8000, Pcm, 0}, {"c", 0, 100, 8000, Pcm, 0}}), 1},
    };
    for (const auto& c : cases) {
        // A fresh Reader for each case keeps the budget check below independent of the cases
        // before it.
        Reader reader;
        reader.limits.MaxSampleBytes = 1500;
        reader.limits.MaxEntries = 2;
        EXPECT_EQ(reader.Kind(c.bytes), c.kind) << c.what;
        // Only the second pass, after the reservation, finds duplicates.
        if (c.kind >= 0 && std::string(c.what) != "duplicate") {
            // A refused index must leave the whole budget, so these checks have to come before the
            // reservation.
            EXPECT_EQ(reader.token.Context().RemainingEntries(), 1000) << c.what;
        }
    }
    Reader small;
    // One byte less than the 48 of a one-entry index.
    small.limits.MaxIndexBytes = 47;
    EXPECT_EQ(small.Kind(Index({good})), 1);
    Reader overflowing;
    // 0xFFFFFFF0 + 100 does not fit in 32 bits. This is not a legacy format error, so the test
    // calls Read and not Kind.
    EXPECT_THROW(overflowing.Read(with([](Entry& e) { e.offset = 0xFFFFFFF0u; })), OverflowError);
    Reader revoked;
    revoked.token.Revoke();
    // The index itself is good; the revoked token alone makes the read fail.
    EXPECT_THROW(revoked.Read(Index({good})), InvalidOperationError);
}

TEST(BankIndexTest, ThePlainReaderKeepsTheStoredValues) {
    std::vector<uint8_t> bytes = Index({{"Boom", 16, 1024, 22050, Pcm, 0}, {"abcdefghijklmnop", 1, 2, 3, 4, 5}});
    MemoryStream stream(bytes, false);
    const BankIndex index = BankIndex::Read(&stream);
    ASSERT_EQ(index.Count, 2);
    // The case is kept here, and the 16-letter name below is accepted, unlike in ReadIndex.
    EXPECT_EQ(index.Entries[0].Name, "Boom.wav");
    EXPECT_EQ(index.Entries[0].Describe(), "Boom.wav @ 00000010 + 00000400");
    EXPECT_EQ(index.Entries[1].Name, "abcdefghijklmnop.wav");
    EXPECT_EQ(index.Entries[1].BlockAlign, 5u);

    EXPECT_THROW(BankIndex::Read(nullptr), ArgumentNullError);
    // In turn: no entries, a wrong magic, an unknown version, and 8 bytes that end inside the
    // header.
    for (const std::vector<uint8_t>& bad : {Index({}, "SBNK"), Index({{"a", 0, 2, 1, Pcm, 0}}, "WXYZ"),
                                            Index({{"a", 0, 2, 1, Pcm, 0}}, "SBNK", 9), std::vector<uint8_t>(8, 0)}) {
        MemoryStream badStream(bad, false);
        EXPECT_THROW(BankIndex::Read(&badStream), InvalidDataError);
    }
    // The loop above already requires the throw for this magic; this looks at the message, which
    // has to quote the magic found.
    try {
        MemoryStream wrong(Index({{"a", 0, 2, 1, Pcm, 0}}, "WXYZ"), false);
        BankIndex::Read(&wrong);
    } catch (const InvalidDataError& e) {
        EXPECT_NE(std::string(e.what()).find("WXYZ"), std::string::npos);
    }
}

TEST(LegacyArchiveOpenerTest, ArchivesAndBanksOpenForTheirOwner) {
    const AccessToken owner(Context());
    auto data = SharedStreamSegment::Create(std::make_unique<MemoryStream>(std::vector<uint8_t>(2048, 7), false));
    const std::vector<uint8_t> bytes = Index({{"boom", 0, 1000, 22050, Pcm, 0}});
    MemoryStream index(bytes, false);
    std::unique_ptr<SampleBank> bank = LegacyArchiveOpener::OpenSampleBank(index, std::move(data), {}, owner);
    ASSERT_EQ(bank->Entries().size(), 1u);
    EXPECT_EQ(bank->Entries()[0].Name, "boom.wav");
    EXPECT_NE(bank->DataStream(), nullptr);
    bank->Dispose();
    // A second Dispose must do no harm.
    bank->Dispose();
    EXPECT_THROW(bank->DataStream(), ObjectDisposedError);

    auto names = std::make_shared<std::unordered_map<uint32_t, std::string>>();
    (*names)[2] = "second.pal";
    // Listed against the order of their offsets, and only id 2 has a name. The expected offsets
    // add the data start of 6: 6 + 0 = 6 and 6 + 10 = 16.
    const std::vector<RawArchiveIndexEntry> raw{{2, 10, 4}, {1, 0, 4}};
    std::unique_ptr<OpenArchive> archive = LegacyArchiveOpener::OpenArchiveFromIndex(
        raw, names, 6, SharedStreamSegment::Create(std::make_unique<MemoryStream>(std::vector<uint8_t>(32), false)),
        owner);
    ASSERT_EQ(archive->Entries().size(), 2u);
    EXPECT_EQ(archive->Entries()[0], ArchiveEntry(1, std::nullopt, 6, 4)); // in the data area's order
    EXPECT_EQ(archive->Entries()[1], ArchiveEntry(2, std::string("second.pal"), 16, 4));
}

} // namespace SampleBankReaderTests
} // namespace Veltor::Tesk
