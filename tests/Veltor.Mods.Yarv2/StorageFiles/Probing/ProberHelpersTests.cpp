/*
 * Checks the small helpers used while probing: the member name rule, hashing a stream of known
 * length, recording a failure, and disposing the tail of a list. Streams are built in memory, and
 * a counting disposable shows how many items were released. The tests share no state, so they can
 * run in any order.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ProberHelpers.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/WellKnownEntryName.h"

#include "TestSupport/Files/TrickleStream.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace ProberHelpersTests {

// Counts Dispose calls, not destructions, so an item that is dropped from a list without being
// disposed leaves the count unchanged.
class Counted : public Disposable {
public:
    explicit Counted(int* disposals) : disposals_(disposals) {}
    void Dispose() override { ++*disposals_; }

private:
    // Borrowed from the test, which must keep the counter alive as long as the items.
    int* disposals_;
};

TEST(ProberHelpersTest, AcceptedMemberNames) {
    struct Case {
        // Optional, so that an absent name and an empty one are separate cases; both are refused.
        std::optional<std::string> name;
        bool accepted;
    };
    // Spaces pass, but upper case, separators, a colon, control characters and non-ASCII bytes do
    // not. The extension alone, as in \".dat\", is enough.
    const Case cases[] = {
        {"rules.dat", true},    {"my rules.dat", true}, {"Rules.dat", false}, {"rules.DAT", false},
        {"c:rules.dat", false}, {"a/b.dat", false},     {"a\\b.dat", false},  {"r\xC3\xA9gles.dat", false},
        {"tab\t.dat", false},   {"del\x7F.dat", false}, {"rules.txt", false}, {"rules", false},
        {".", false},           {"..", false},          {"", false},          {std::nullopt, false},
        {".dat", true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAcceptedMemberName(c.name), c.accepted) << c.name.value_or("(absent)");
}

TEST(ProberHelpersTest, HashStreamReadsExactlyTheExpectedLength) {
    MemoryStream empty;
    // Zero is a valid expected length and gives the digest of no bytes.
    EXPECT_EQ(HashStream(empty, 0, nullptr), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    MemoryStream oneByte(std::vector<uint8_t>{1}, false);
    // One byte more than expected is invalid data, while a stream that ends early, 10 bytes
    // instead of 11 below, raises a different error.
    EXPECT_THROW(HashStream(oneByte, 0, nullptr), InvalidDataError);
    MemoryStream shortStream(std::vector<uint8_t>(10), false);
    EXPECT_THROW(HashStream(shortStream, 11, nullptr), EndOfStreamError);

    // Several pieces, each read handed out a few bytes at a time.
    std::vector<uint8_t> bytes(200'000);
    // The cast keeps the low 8 bits, so index 37 gives 259 and stores 3. Neighbouring bytes
    // differ, which helps a misplaced piece to change the digest.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    Veltor::Testing::TrickleStream trickle(bytes, 3001);
    EXPECT_EQ(HashStream(trickle, static_cast<int64_t>(bytes.size()), nullptr), HashHexOfBytes(bytes));

    CancellationSource cancelled;
    cancelled.Cancel();
    MemoryStream some(std::vector<uint8_t>(4), false);
    // The length matches the four bytes, so cancellation alone can cause the throw.
    EXPECT_THROW(HashStream(some, 4, &cancelled), OperationCanceledError);
}

TEST(ProberHelpersTest, RecordFailureOverwritesBothMapsAndDisposeFromGoesTailFirst) {
    const std::string w3(WellKnownEntryName::All()[2].Name);
    // Starts from a non-failed status with no error code, so the check below proves replacement
    // and not just insertion.
    std::map<ItemKind, StatusTriple> statuses{{ItemKind::Item1, NewStatus(EntryState::State2, ResultCode::None)}};
    std::map<ItemKind, StorageResult> failures;
    RecordFailure(ItemKind::Item1, ResultKind::Entry16, w3, ResultCode::DigestMismatch, statuses, failures);
    EXPECT_EQ(statuses.at(ItemKind::Item1),
              StatusTriple(EntryState::Failed, EntryPhase::Phase0, ResultCode::DigestMismatch));
    EXPECT_EQ(failures.at(ItemKind::Item1),
              StorageResult::Create(ResultKind::Entry16, ItemKind::Item1, w3, ResultCode::DigestMismatch));
    // ReadFailure takes just the item and the name; it supplies the result kind and the Malformed
    // code itself.
    EXPECT_EQ(ReadFailure(ItemKind::Item1, w3).Result(),
              StorageResult::Create(ResultKind::Entry14, ItemKind::Item1, w3, ResultCode::Malformed));

    int disposals = 0;
    std::vector<std::shared_ptr<Counted>> items{std::make_shared<Counted>(&disposals), nullptr,
                                                std::make_shared<Counted>(&disposals)};
    // A start index equal to the size is valid and removes nothing.
    DisposeFrom(items, 3);
    EXPECT_EQ(items.size(), 3u);
    // Removes indexes 1 and 2. The null at 1 is skipped and the item at 2 is disposed, which gives
    // a count of 1; the item at 0 stays in the list undisposed.
    DisposeFrom(items, 1);
    EXPECT_EQ(items.size(), 1u);
    EXPECT_EQ(disposals, 1);
}

} // namespace ProberHelpersTests
