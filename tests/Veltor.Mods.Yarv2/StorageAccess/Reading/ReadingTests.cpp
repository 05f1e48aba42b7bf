/*
 * Checks the reading side of the store: leases that go to one taker, a stream that compares what
 * it delivers with a recorded hash and length, directory listing through a descriptor, and reader
 * state that keeps a shared handle open. The stream tests feed content and recorded text
 * separately, so a mismatch can be set up at will. The handle tests follow the descriptor number,
 * which turns to -1 once the last use is released.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DirectoryHandleBox.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/DirectoryListing.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/HandleReaderState.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/LeaseClosure.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/VerifyingReadStream.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "tests/TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <latch>
#include <thread>
#include <unistd.h>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace ReadingTests {

TEST(LeaseClosureTest, RacingTakersGetOneLease) {
    for (int round = 0; round < 50; ++round) {
        auto owner = std::make_shared<LeaseOwner>();
        LeaseClosure lease(owner, 3);
        // Both threads wait here until the other has arrived, which makes their attempts overlap.
        // Each fills its own slot, and the inner block joins them before the slots are read.
        std::latch start(2);
        std::optional<ValueOutcome<std::shared_ptr<const LeaseToken>>> results[2];
        {
            std::jthread a([&] {
                start.arrive_and_wait();
                results[0].emplace(lease.TryAcquire(owner, 3));
            });
            std::jthread b([&] {
                start.arrive_and_wait();
                results[1].emplace(lease.TryAcquire(owner, 3));
            });
        }
        // Different outcomes mean one success and one refusal; two winners or two losers would
        // both fail here.
        ASSERT_NE(results[0]->Succeeded(), results[1]->Succeeded());
        const auto& winner = results[0]->Succeeded() ? *results[0] : *results[1];
        const auto& loser = results[0]->Succeeded() ? *results[1] : *results[0];
        EXPECT_EQ(winner.Value()->Owner, owner);
        EXPECT_EQ(loser.Error().Kind(), ResultKind::Lease);
        EXPECT_EQ(loser.Error().Code(), ResultCode::Conflict);
    }
}

TEST(LeaseClosureTest, OnlyTheOpenOwnerOfTheGenerationTakesIt) {
    auto owner = std::make_shared<LeaseOwner>();
    auto other = std::make_shared<LeaseOwner>();
    LeaseClosure lease(owner, 3);
    // Another owner, another generation and a null owner are each refused. None of these attempts
    // uses up the lease, as the count of 0 further down shows.
    EXPECT_FALSE(lease.TryAcquire(other, 3).Succeeded());
    EXPECT_FALSE(lease.TryAcquire(owner, 4).Succeeded());
    EXPECT_FALSE(lease.TryAcquire(nullptr, 3).Succeeded());
    // Owner and generation match again here, so closing the owner is what leads to this particular
    // result.
    owner->Close();
    EXPECT_EQ(lease.TryAcquire(owner, 3).Error(), StorageResult::Kind31Code18());
    EXPECT_EQ(lease.Taken(), 0);

    // Clearing hands back the former owner and leaves the lease with none, so even that owner is
    // refused until it is set again. MarkTaken succeeds once, and after it a matching owner and
    // generation no longer help.
    LeaseClosure cleared(other, 1);
    EXPECT_EQ(cleared.ClearOwner(), other);
    EXPECT_FALSE(cleared.TryAcquire(other, 1).Succeeded());
    cleared.SetOwner(other);
    EXPECT_TRUE(cleared.MarkTaken());
    EXPECT_FALSE(cleared.MarkTaken());
    EXPECT_FALSE(cleared.TryAcquire(other, 1).Succeeded());
}

// Content is what the inner stream delivers; the expected hash and length both come from the
// recorded text. Passing different texts therefore simulates a changed, shortened or extended
// file.
std::unique_ptr<VerifyingReadStream> Verifying(std::string_view content, std::string_view recorded,
                                               std::shared_ptr<SharedFileHandle> companion = nullptr) {
    auto inner = std::make_unique<MemoryStream>(std::vector<uint8_t>(content.begin(), content.end()), false);
    return std::make_unique<VerifyingReadStream>(std::move(inner), HashHexOfText(recorded),
                                                 static_cast<int64_t>(recorded.size()), std::move(companion));
}

// Reports the byte count of a single read and discards the bytes. Zero means the end of the
// stream.
int32_t ReadSome(Stream& stream, int32_t count) {
    std::vector<uint8_t> buffer(static_cast<size_t>(count));
    return stream.Read(std::span<uint8_t>(buffer));
}

TEST(VerifyingReadStreamTest, ShortContentFailsAtTheFirstEmptyReadOnly) {
    // Reads give 2 and then 1 byte, 3 of the 4 recorded. The shortfall can be known only when an
    // empty read marks the end, so the third read throws. The failure is reported once: a caller
    // that swallows it sees an ordinary end of stream next.
    auto stream = Verifying("abc", "abcd");
    EXPECT_EQ(ReadSome(*stream, 2), 2);
    EXPECT_EQ(ReadSome(*stream, 2), 1);
    EXPECT_THROW(ReadSome(*stream, 2), InvalidDataError);
    EXPECT_EQ(ReadSome(*stream, 2), 0);
}

TEST(VerifyingReadStreamTest, TheVerdictComesWhenTheRecordedLengthIsReached) {
    // Exactly the recorded bytes, stopping without an empty read: checked.
    auto exact = Verifying("abcd", "abcd");
    EXPECT_EQ(ReadSome(*exact, 4), 4);
    EXPECT_EQ(ReadSome(*exact, 4), 0);
    // The right length with other bytes fails as the last byte arrives.
    auto changed = Verifying("abce", "abcd");
    EXPECT_THROW(ReadSome(*changed, 4), InvalidDataError);
    // One byte more than recorded fails.
    auto longer = Verifying("abcde", "abcd");
    // The first four bytes match the record and pass. The fifth arrives with the next read and
    // exceeds the length. With a buffer of 8, all five arrive together and the first read already
    // fails.
    EXPECT_EQ(ReadSome(*longer, 4), 4);
    EXPECT_THROW(ReadSome(*longer, 4), InvalidDataError);
    auto longerAtOnce = Verifying("abcde", "abcd");
    EXPECT_THROW(ReadSome(*longerAtOnce, 8), InvalidDataError);
    EXPECT_FALSE(exact->CanWrite());
    const uint8_t byte = 0;
    EXPECT_THROW(exact->Write(std::span<const uint8_t>(&byte, 1)), NotSupportedError);
    EXPECT_THROW(Verifying("", "x")->SetLength(0), NotSupportedError);
}

TEST(VerifyingReadStreamTest, AsksItsCompanionAndReleasesItWithItself) {
    Veltor::Testing::TempDirectory folder;
    std::shared_ptr<SharedFileHandle> handle;
    ASSERT_TRUE(DirectoryHandleBox::TryOpenPath(folder.Path().string(), handle));
    handle->Acquire();
    // Bytes and length both match the record, so the companion's refusal alone makes the read
    // fail.
    handle->SetConfirmation([] { return false; });
    {
        auto stream = Verifying("ab", "ab", handle);
        EXPECT_THROW(ReadSome(*stream, 8), InvalidDataError);
    }
    // One use is still held after the stream is gone, so the descriptor stays open. The Release
    // below gives back the last use and closes it.
    EXPECT_GE(handle->Descriptor(), 0);
    handle->Release();
    EXPECT_EQ(handle->Descriptor(), -1);
}

// The destructor body runs before the members are destroyed, so the descriptor is closed before
// the temporary folder goes away.
struct ListingFixture {
    Veltor::Testing::TempDirectory folder;
    int descriptor = -1;
    ListingFixture() { Reopen(); }
    ~ListingFixture() { ::close(descriptor); }
    // The starting value of -1 lets the constructor share this path without closing anything.
    void Reopen() {
        if (descriptor >= 0) ::close(descriptor);
        descriptor = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    std::vector<std::string> List() const {
        std::vector<std::string> names;
        for (const std::string& name : DirectoryListing(descriptor).Names()) names.push_back(name);
        // Directory order is up to the file system, so names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST(DirectoryListingTest, ListsNamesWithoutDotsAndTheSameEachTime) {
    ListingFixture f;
    EXPECT_TRUE(f.List().empty());
    std::ofstream(f.folder / "a") << "x";
    std::filesystem::create_directory(f.folder / "b");
    // Moving by 0 from the current position only reads the offset. Listing twice must neither
    // change it nor lose names, even though the same descriptor is used throughout.
    const off_t before = ::lseek(f.descriptor, 0, SEEK_CUR);
    EXPECT_EQ(f.List(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(f.List(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(::lseek(f.descriptor, 0, SEEK_CUR), before);
}

TEST(DirectoryListingTest, SkipsANameThatIsNotUtf8) {
    ListingFixture f;
    std::ofstream(f.folder / "good") << "x";
    // A lone 0xFF byte is not valid UTF-8, so this name is left out. The next name holds the valid
    // encoding of U+FFFD and must stay, so the listing cannot simply reject names containing that
    // character.
    std::ofstream(f.folder / std::string("bad\xFF")) << "x";
    std::ofstream(f.folder / std::string("bad\xEF\xBF\xBD")) << "x"; // what a lenient decoder would make of it
    EXPECT_EQ(f.List(), (std::vector<std::string>{"bad\xEF\xBF\xBD", "good"}));
}

TEST(DirectoryListingTest, AClosedDescriptorIsAnIoErrorAtTheFirstStep) {
    DirectoryListing listing(-1);
    // Listing is lazy: neither construction nor Names() touches the descriptor, and the error
    // appears when iteration begins.
    auto names = listing.Names();
    EXPECT_THROW(names.begin(), IoError);
}

TEST(DirectoryListingTest, NameFromFieldTakesTheBytesUpToTheFirstZero) {
    struct Case {
        std::string field;
        std::optional<std::string> name;
    };
    // Explicit lengths keep the embedded zeros, which a plain literal would cut off. "a", zero,
    // "b" yields "a"; one or two dots yield nothing, while three dots are an ordinary name. The
    // byte C3 alone is an incomplete UTF-8 sequence, and 300 characters without a zero are cut to
    // 256.
    const Case cases[] = {
        {std::string("a\0b", 3), "a"},
        {std::string(".\0", 2), std::nullopt},
        {"..", std::nullopt},
        {"...", "..."},
        {std::string("\0", 1), std::nullopt},
        {"\xC3\xA4", "\xC3\xA4"},
        {"\xC3", std::nullopt},
        {std::string(300, 'a'), std::string(256, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.substr(0, 8));
        EXPECT_EQ(DirectoryListing::NameFromField(std::span<const char>(c.field.data(), c.field.size())), c.name);
    }
}

TEST(HandleReaderStateTest, HoldsAUseOfItsOwnersHandle) {
    Veltor::Testing::TempDirectory folder;
    DirectoryHandleBox box;
    EXPECT_THROW(HandleReaderState(nullptr, nullptr, 0), ArgumentNullError);
    // A box that exists but has not been opened is reported differently from a null one.
    EXPECT_THROW(HandleReaderState(&box, nullptr, 0), ObjectDisposedError);
    box.Open(folder.Path().string());
    // This shared pointer keeps the object alive for inspection but does not count as a use, so it
    // does not hold the descriptor open.
    const auto handle = box.Current();
    {
        HandleReaderState state(&box, std::make_shared<int>(5), 9);
        EXPECT_EQ(state.Handle(), handle);
        EXPECT_EQ(state.ValueNumber(), 9);
        EXPECT_NE(state.Companion(), nullptr);
        // The box gives up its use while the reader state keeps another, so the descriptor
        // survives until the block ends.
        DirectoryHandleBox::Release(box);
        EXPECT_GE(handle->Descriptor(), 0);
    }
    EXPECT_EQ(handle->Descriptor(), -1);
}

} // namespace ReadingTests
