/*
 * Checks the parts an opened archive is built from: name rules, entry values, the conversion of
 * index records, access tokens and the archive that reads through them. The conversion turns an
 * index record into an entry with an absolute offset; OpenArchive keeps such entries over one
 * shared stream segment and hands out streams or handles by id. Access depends on a token, checked
 * after disposal and before the id. Revoking the token or disposing the archive ends reading
 * through handles already given out.
 */
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveEntry.h"
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveEntryConversion.h"
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveEntryHandle.h"
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveNames.h"
#include "Veltor.Mods.Tesk/Formats/Archives/OpenArchive.h"

#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/SharedStreamSegment.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/LegacyFormats/AccessToken.h"
#include "Veltor.Mods.Common/LegacyFormats/ArchiveNameHash.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace Veltor::Tesk {
namespace OpenArchiveTests {

using Common::AccessToken;
using Common::LegacyFormatError;
using Common::LegacyFormatErrorKind;

// Gives a context that is never stopped, with room for 100 entries and 1,048,576 bytes unless a
// test asks for a tighter budget.
PackageReadContext Context(int32_t entries = 100, int64_t bytes = 1 << 20) {
    return PackageReadContext(std::stop_token{}, PackageReadGuard::AllowAll(), 8, entries, bytes);
}

// Runs the call and returns the kind of the format error it throws. Other exception types pass
// through to the test. If nothing is thrown a failure is recorded, and the value returned then
// only satisfies the signature.
template <class F>
LegacyFormatErrorKind KindOf(F&& call) {
    try {
        call();
    } catch (const LegacyFormatError& e) {
        return e.Kind();
    }
    ADD_FAILURE() << "no legacy format error";
    return LegacyFormatErrorKind::LimitExceeded;
}

TEST(ArchiveNamesTest, NamesMustBePlainUnreservedAsciiWithoutSeparators) {
    // The control cases sit at the edges of printable ASCII: 0x1F is just below the space, 0x7F
    // just above the tilde, and 0x80 is the first value outside ASCII.
    for (const char* bad : {"", "a\x7f", "a\x1f", "a\x80", "a/b", "a\\b", "c:x", "@names", "@KEY"})
        EXPECT_EQ(KindOf([&] { ArchiveNames::ValidateName(std::string(bad)); }), LegacyFormatErrorKind::Malformed)
            << bad;
    // An absent name is reported as malformed content too, not as a wrong argument.
    EXPECT_EQ(KindOf([] { ArchiveNames::ValidateName(std::nullopt); }), LegacyFormatErrorKind::Malformed);
    EXPECT_EQ(ArchiveNames::ValidateName(std::string("tank shell.SHP")), "tank shell.SHP");

    // The hash is unsigned but entry ids are signed, so the cast keeps the bits and may give a
    // negative id.
    const int32_t id = static_cast<int32_t>(Common::ArchiveNameHash("rules.ini", 1));
    EXPECT_EQ(ArchiveNames::CheckNameHash(std::string("rules.ini"), id, 1), "rules.ini");
    EXPECT_EQ(KindOf([&] { ArchiveNames::CheckNameHash(std::string("rules.ini"), id + 1, 1); }),
              LegacyFormatErrorKind::Malformed);
    // An unknown hash type is the caller's mistake, so it raises an argument error and not a
    // format error as the mismatch above does.
    EXPECT_THROW(ArchiveNames::CheckNameHash(std::string("rules.ini"), id, 7), ArgumentOutOfRangeError);

    EXPECT_EQ(ArchiveNames::FormatError("x").Kind(), LegacyFormatErrorKind::Malformed);
    EXPECT_EQ(ArchiveNames::LimitError("x").Kind(), LegacyFormatErrorKind::LimitExceeded);
    EXPECT_TRUE(ArchiveNames::NamesEqual("Rules.INI", "rules.ini"));
    // Names equal apart from case must hash alike, or a hash table using both functions would miss
    // them.
    EXPECT_EQ(ArchiveNames::NameHash{}("Rules.INI"), ArchiveNames::NameHash{}("rules.ini"));
}

TEST(ArchiveEntryTest, EntriesAreValuesOfTheirFourFields) {
    const ArchiveEntry entry(7, std::string("a.shp"), 16, 4);
    const ArchiveEntry clone(entry);
    EXPECT_EQ(clone, entry);
    EXPECT_EQ(clone.Hash(), entry.Hash());
    // One differing field is enough to break equality, here the length and next the name. An
    // absent name equals only another absent one.
    EXPECT_NE(ArchiveEntry(7, std::string("a.shp"), 16, 5), entry);
    EXPECT_NE(ArchiveEntry(7, std::nullopt, 16, 4), entry);
    EXPECT_EQ(ArchiveEntry(7, std::nullopt, 16, 4), ArchiveEntry(7, std::nullopt, 16, 4));
    const auto& [id, name, offset, length] = entry;
    EXPECT_EQ(id, 7);
    EXPECT_EQ(name, "a.shp");
    EXPECT_EQ(offset, 16);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(entry.ToString(), "ArchiveEntry { Id = 7, Name = a.shp, Offset = 16, Length = 4 }");
    std::unordered_set<ArchiveEntry> set{entry, clone};
    // The set keeps one element only if the standard hash and the equality agree for equal
    // entries.
    EXPECT_EQ(set.size(), 1u);
}

TEST(ArchiveEntryConversionTest, IndexEntriesMoveToTheDataAreaAndTakeTheirNames) {
    auto names = std::make_shared<std::unordered_map<uint32_t, std::string>>();
    (*names)[5] = "named.pal";
    // The second value is where the data area starts. An index offset counts from there, so 10
    // becomes 110 in the entry.
    const ArchiveEntryConversion convert{names, 100};
    EXPECT_EQ(convert({5, 10, 3}), ArchiveEntry(5, std::string("named.pal"), 110, 3));
    // The largest unsigned id becomes -1, and an id without a known name still converts, with the
    // name left empty.
    EXPECT_EQ(convert({0xFFFFFFFFu, 0, 3}), ArchiveEntry(-1, std::nullopt, 100, 3));
    // With the data area at the largest 64-bit value, an offset of 1 would overflow. The
    // conversion throws instead of wrapping to a negative offset.
    const ArchiveEntryConversion far{names, std::numeric_limits<int64_t>::max()};
    EXPECT_THROW(far({5, 1, 1}), OverflowError);
    EXPECT_EQ(ArchiveEntryConversion::RelativeOffset({5, 10, 3}), 10);
}

// "0123456789" as the data stream; entry 1 is bytes 2..5, entry 2 bytes 6..9.
struct ArchiveFixture {
    ArchiveFixture() {
        std::vector<uint8_t> bytes;
        for (char c : std::string("0123456789")) bytes.push_back(static_cast<uint8_t>(c));
        segment = SharedStreamSegment::Create(std::make_unique<MemoryStream>(std::move(bytes), false));
        // The offsets count from the start of the segment, and the second entry has no name, so it
        // can be reached by its id alone.
        archive = std::make_unique<OpenArchive>(
            std::vector<ArchiveEntry>{ArchiveEntry(1, std::string("a.shp"), 2, 4), ArchiveEntry(2, std::nullopt, 6, 4)},
            segment, owner);
    }
    static std::string Text(std::unique_ptr<Stream> stream) {
        const std::vector<uint8_t> bytes = ReadAllBytes(std::move(stream));
        return std::string(bytes.begin(), bytes.end());
    }

    // Members are destroyed in reverse order, so the archive goes before the segment and token it
    // was made with.
    AccessToken owner{Context()};
    std::shared_ptr<SharedStreamSegment> segment;
    std::unique_ptr<OpenArchive> archive;
};

TEST(OpenArchiveTest, EntriesReadThroughTheOwnersTokenAndMissingIdsAreNone) {
    ArchiveFixture f;
    EXPECT_EQ(ArchiveFixture::Text(f.archive->OpenEntry(1, &f.owner)), "2345");
    EXPECT_EQ(ArchiveFixture::Text(f.archive->OpenEntry(2, &f.owner)), "6789");
    // With the right token, an unknown id is an ordinary answer of null, for streams and handles
    // alike.
    EXPECT_EQ(f.archive->OpenEntry(3, &f.owner), nullptr);
    EXPECT_EQ(f.archive->OpenEntryHandle(3, &f.owner), nullptr);

    AccessToken stranger(Context());
    const AccessToken reserved = f.owner.Reserve(1, 10); // same owner, another scope
    // Id 3 does not exist, yet this throws instead of returning null: the token is checked first,
    // so a stranger cannot learn which ids are present.
    EXPECT_THROW(f.archive->OpenEntry(3, &stranger), InvalidOperationError);
    // Opening needs the very scope that the archive was made with. Having the same owner is not
    // enough.
    EXPECT_THROW(f.archive->OpenEntry(1, &reserved), InvalidOperationError);
    EXPECT_THROW(f.archive->OpenEntry(1, nullptr), InvalidOperationError);

    std::unique_ptr<ArchiveEntryHandle> handle = f.archive->OpenEntryHandle(1, &f.owner);
    std::unique_ptr<ArchiveEntryHandle> other = f.archive->OpenEntryHandle(2, &f.owner);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->Name(), "a.shp");
    EXPECT_EQ(handle->Length(), 4);
    EXPECT_EQ(ArchiveFixture::Text(handle->Open()), "2345");
    // The two handles name different entries but come from one archive, which is what this
    // comparison is about.
    EXPECT_TRUE(ArchiveEntryHandle::SameSource(handle.get(), other.get()));
    EXPECT_FALSE(ArchiveEntryHandle::SameSource(handle.get(), nullptr));
    // Ownership of a handle compares the owner and ignores the scope, so the reserved token counts
    // here although it could not open an entry above.
    EXPECT_TRUE(handle->IsOwnedBy(&reserved));
    EXPECT_FALSE(handle->IsOwnedBy(&stranger));
    EXPECT_FALSE(handle->IsOwnedBy(nullptr));

    // A revoked token reads nothing more, through any of its scopes.
    f.owner.Revoke();
    EXPECT_THROW(f.archive->OpenEntry(1, &f.owner), InvalidOperationError);
    EXPECT_THROW(handle->Open(), InvalidOperationError);
    // Revoking the original token reaches the scope reserved from it earlier.
    EXPECT_THROW(reserved.Check(), InvalidOperationError);
}

TEST(OpenArchiveTest, DisposingEndsTheArchiveAndItsHandlesAndGivesTheStreamBackOnce) {
    ArchiveFixture f;
    std::unique_ptr<ArchiveEntryHandle> handle = f.archive->OpenEntryHandle(1, &f.owner);
    AccessToken stranger(Context());
    f.archive->Dispose();
    EXPECT_TRUE(f.archive->IsDisposed());
    EXPECT_TRUE(f.segment->IsReleased());
    // A second call must do nothing, neither throwing nor releasing the segment again.
    f.archive->Dispose();
    // Disposed comes before the token and the id.
    EXPECT_THROW(f.archive->OpenEntry(9, &stranger), ObjectDisposedError);
    EXPECT_THROW(f.archive->OpenEntryHandle(1, &f.owner), ObjectDisposedError);
    EXPECT_THROW(handle->Open(), ObjectDisposedError);
    // Even a handle compared with itself no longer counts as the same source once its archive is
    // disposed.
    EXPECT_FALSE(ArchiveEntryHandle::SameSource(handle.get(), handle.get()));

    // The two entries cover different bytes that fit the stream, so the repeated id alone is what
    // gets them refused.
    EXPECT_THROW(OpenArchive({ArchiveEntry(1, std::nullopt, 0, 1), ArchiveEntry(1, std::nullopt, 1, 1)},
                             SharedStreamSegment::Create(std::make_unique<MemoryStream>(std::vector<uint8_t>(4))),
                             f.owner),
                 ArgumentError);
    EXPECT_THROW(OpenArchive({}, nullptr, f.owner), ArgumentNullError);
}

TEST(OpenArchiveTest, ReadsRacingDisposeEitherReadOrFindItClosed) {
    for (int32_t round = 0; round < 20; ++round) {
        ArchiveFixture f;
        // Holds the readers back until the threads exist, so that their reads overlap with the
        // Dispose call that follows.
        std::atomic<bool> go{false};
        std::atomic<int32_t> failures{0};
        std::vector<std::thread> readers;
        for (int32_t t = 0; t < 4; ++t)
            readers.emplace_back([&] {
                while (!go.load()) std::this_thread::yield();
                // Each reader tries 50 times. A disposed error is an expected outcome and is
                // swallowed, and a wrong or partial text counts as a failure. Any other exception
                // would leave the thread function and end the process.
                for (int32_t i = 0; i < 50; ++i) try {
                        if (ArchiveFixture::Text(f.archive->OpenEntry(1, &f.owner)) != "2345") ++failures;
                    } catch (const ObjectDisposedError&) {
                    }
            });
        go.store(true);
        f.archive->Dispose();
        // The threads use the fixture and the counter by reference, so they must finish before
        // either is checked or destroyed.
        for (std::thread& reader : readers) reader.join();
        EXPECT_EQ(failures.load(), 0);
        EXPECT_TRUE(f.segment->IsReleased());
    }
}

TEST(AccessTokenTest, ReservationsDrawOnTheContextsBudget) {
    AccessToken token(Context(3, 100));
    // This takes 2 of the 3 entries and 60 of the 100 bytes, leaving 1 entry and 40 bytes.
    const AccessToken first = token.Reserve(2, 60);
    EXPECT_EQ(first.OwnerId(), token.OwnerId());
    EXPECT_NE(first.ScopeId(), token.ScopeId());
    EXPECT_FALSE(first.SameIdentity(token));
    EXPECT_EQ(token.Context().RemainingEntries(), 1);
    // The one entry would fit but 60 bytes exceed the 40 left. The entry count stays at 1, so a
    // failed reservation takes no entry.
    EXPECT_THROW(token.Reserve(1, 60), PackageIoError); // bytes run out
    EXPECT_EQ(token.Context().RemainingEntries(), 1);
    EXPECT_NE(AccessToken(Context()).OwnerId(), token.OwnerId());
}

} // namespace OpenArchiveTests
} // namespace Veltor::Tesk
