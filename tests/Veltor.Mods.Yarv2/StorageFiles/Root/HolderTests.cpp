/*
 * Tests the small holders that own descriptors, streams and results, and the rule that what they
 * hold is given out or closed once. The descriptor tests open real directories and compare the
 * process's count of open descriptors, so a leak shows up as a different number. Others go through
 * tables of kinds and states to pin down which combinations are accepted.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/EntryDescriptor.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/HolderTakes.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ProgressReporter.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ResultHolder.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/SizedReadStream.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StreamHolder.h"
#include "Veltor.Mods.Yarv2/StorageValues/JournalName.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "tests/TestSupport/Files/FileText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using namespace Veltor;
using namespace Veltor::Yarv2;
using Veltor::Testing::OpenDescriptorCount;

namespace HolderTests {

// The root directory always exists, so each call yields a new descriptor without any files being
// laid out.
int OpenSomething() { return ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// F_GETFD changes nothing and fails for a number that is not open, which makes it a plain test for
// openness.
bool IsOpen(int descriptor) { return ::fcntl(descriptor, F_GETFD) != -1; }

TEST(StorageHolderTest, EntryDescriptorsCloseEachDescriptorOnce) {
    const std::size_t before = OpenDescriptorCount();
    EntryDescriptor entry(OperationRecord::Kind3(), 1, OpenSomething(), OpenSomething());
    EXPECT_EQ(OpenDescriptorCount(), before + 2);
    entry.Close();
    EXPECT_EQ(OpenDescriptorCount(), before);
    // Numbers the entry held may come back for other files; a second close
    // and the destructor must leave them alone.
    const int a = OpenSomething();
    // The system hands out the lowest free number, so these two normally get the numbers the entry
    // has just closed.
    const int b = OpenSomething();
    entry.Close();
    EXPECT_TRUE(IsOpen(a));
    EXPECT_TRUE(IsOpen(b));
    // Closing clears the record as well as the descriptors.
    EXPECT_FALSE(entry.HasRecord(OperationRecord::Kind3()));
    ::close(a);
    ::close(b);

    EXPECT_THROW(EntryDescriptor(std::nullopt, 1), ArgumentNullError);
    // A refused construction still closes what it was handed.
    EXPECT_THROW(EntryDescriptor(std::nullopt, 1, OpenSomething(), OpenSomething()), ArgumentNullError);
    EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST(StorageHolderTest, TakeAllAnswersTrueOnlyForAWholeOpenDirectory) {
    std::optional<OperationRecord> record;
    // Starting at 7 shows that a failed take writes -1 to both outputs and does not leave them as
    // they were.
    int parent = 7;
    int entry = 7;
    EntryDescriptor bare(OperationRecord::Kind3(), 1);
    EXPECT_FALSE(bare.TakeAll(record, parent, entry));
    EXPECT_EQ(parent, -1);
    EXPECT_EQ(entry, -1);
    // Even a take that answers false uses the entry up.
    EXPECT_FALSE(bare.HasRecord(OperationRecord::Kind3()));

    // The flag 0 marks something that is not a directory. Both descriptors are handed out, but the
    // answer is still false.
    EntryDescriptor file(OperationRecord::Kind1(), 0, OpenSomething(), OpenSomething());
    EXPECT_FALSE(file.TakeAll(record, parent, entry));
    // The taker owns what it took, answer or not.
    EXPECT_TRUE(IsOpen(parent) && IsOpen(entry));
    ::close(parent);
    ::close(entry);

    EntryDescriptor directory(OperationRecord::Kind3(), 1, OpenSomething(), OpenSomething());
    EXPECT_TRUE(directory.TakeAll(record, parent, entry));
    EXPECT_EQ(record, OperationRecord::Kind3());
    ::close(parent);
    ::close(entry);
}

// Lets a take and a close race for the same entry over many rounds, since one round would seldom
// hit the critical moment.
TEST(StorageHolderTest, RacingTakersNeverBothGetTheDescriptors) {
    const std::size_t before = OpenDescriptorCount();
    for (int round = 0; round < 200; ++round) {
        auto shared = std::make_shared<EntryDescriptor>(OperationRecord::Kind3(), 1, OpenSomething(), OpenSomething());
        std::atomic<int> winners{0};
        std::atomic<bool> go{false};
        auto take = [&] {
            // Both threads spin until the flag is set, so that they start as close together as
            // possible.
            while (!go.load()) {
            }
            std::optional<OperationRecord> record;
            int parent = -1;
            int entry = -1;
            if (shared->TakeAll(record, parent, entry)) {
                ++winners;
                ::close(parent);
                ::close(entry);
            } else {
                // The loser must get neither descriptor. A single one left in its hands would
                // leak, because nothing in this branch closes it.
                EXPECT_EQ(parent, -1);
                EXPECT_EQ(entry, -1);
            }
        };
        std::thread first(take);
        std::thread second([&] {
            while (!go.load()) {
            }
            // The rival closes where the other thread takes. Whichever comes first empties the
            // entry, and the final count shows that the descriptors were closed either way.
            shared->Close();
        });
        go = true;
        first.join();
        second.join();
        EXPECT_LE(winners.load(), 1);
    }
    EXPECT_EQ(OpenDescriptorCount(), before);
}

// Kinds 12, 15, 16 and 20 give out their identifier, but 23 does not, although it was made from
// one. In the same way, a journal's subject and number come from kind 7 and not from kind 8.
TEST(StorageHolderTest, IdentifiersAndJournalNumbersComeOnlyFromTheirKinds) {
    const StorageId id = StorageId::New();
    const std::string journal = JournalName::New(5);
    struct Case {
        OperationRecord record;
        bool identifier;
        bool journalEntry;
    };
    const Case cases[] = {
        {OperationRecord::ItemOp12(id), true, false},
        {OperationRecord::ItemOp15(id), true, false},
        {OperationRecord::ItemOp16(id), true, false},
        {OperationRecord::ItemOp20(id), true, false},
        {OperationRecord::ItemOp23(id), false, false},
        {OperationRecord::JournalOp7(journal, 5), false, true},
        {OperationRecord::JournalOp8(journal, 5), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.Kind());
        EntryDescriptor entry(c.record, 1);
        int32_t kind = 0;
        // Starts out as the right identifier, so a refused call has to reset it to the empty one
        // and cannot pass by leaving it alone.
        StorageId found = id;
        EXPECT_EQ(entry.TryGetIdentifier(kind, found), c.identifier);
        EXPECT_EQ(found, c.identifier ? id : StorageId());
        std::string subject;
        int64_t number = -1;
        EXPECT_EQ(entry.TryGetSubjectNumber(subject, number), c.journalEntry);
    }
}

// State 0 goes with neither a value nor a result, state 1 with a value alone and state 3 with a
// result alone. The combinations tried for 2, 4 and 5 are refused.
TEST(StorageHolderTest, AResultHolderCarriesWhatItsStateSays) {
    const auto value = std::make_shared<int>(1);
    const StorageResult result = StorageResult::Kind39Code0();
    struct Case {
        int32_t state;
        bool withValue;
        bool withResult;
        bool accepted;
    };
    const Case cases[] = {
        {0, false, false, true},  {0, true, false, false}, {1, true, false, true}, {1, true, true, false},
        {2, false, false, false}, {3, false, true, true},  {4, true, true, false}, {5, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.state << c.withValue << c.withResult);
        // Building is put off until the call, so that an exception from the constructor is raised
        // inside the expectation.
        auto make = [&] {
            return ResultHolder(c.withValue ? value : nullptr, c.withResult ? std::optional(result) : std::nullopt,
                                c.state);
        };
        if (c.accepted) {
            EXPECT_EQ(make().HasValue(), c.withValue);
        } else {
            EXPECT_THROW(make(), ArgumentError);
        }
    }
}

TEST(StorageHolderTest, ProgressRefusesAnUndefinedStageBeforeTheCallback) {
    std::vector<ProgressStage> seen;
    Veltor::Yarv2::ProgressReporter reporter([&](ProgressStage stage) { seen.push_back(stage); });
    // The accepted stages run from 7 to 20, so 21 lies just past the end. The list stays empty
    // because the check comes before the callback.
    for (int32_t value : {21, 22, -1}) EXPECT_THROW(ReportProgress(reporter, value), ArgumentOutOfRangeError);
    EXPECT_TRUE(seen.empty());
    for (int32_t value : {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}) ReportProgress(reporter, value);
    // From 7 to 20 inclusive makes 20 - 7 + 1 = 14 stages.
    EXPECT_EQ(seen.size(), 14u);
    EXPECT_EQ(seen.back(), ProgressStage::RootReplaced);
    EXPECT_THROW(Veltor::Yarv2::ProgressReporter(nullptr), ArgumentNullError);
}

TEST(StorageHolderTest, TakesHandOutOnceAndReadersFailOnceTaken) {
    std::atomic<std::shared_ptr<Stream>> slot{std::make_shared<MemoryStream>()};
    // Looking at the current reader leaves the slot filled, as the take that follows still gets
    // the stream.
    EXPECT_NE(CurrentReader(slot), nullptr);
    EXPECT_NE(TakeOnce(slot), nullptr);
    // The empty slot raises a different error for each use: an invalid operation for a second
    // take, a disposed object for a reader.
    EXPECT_THROW(TakeOnce(slot), InvalidOperationError);
    EXPECT_THROW(CurrentReader(slot), ObjectDisposedError);

    const std::size_t before = OpenDescriptorCount();
    std::atomic<std::shared_ptr<EntryDescriptor>> entries{
        std::make_shared<EntryDescriptor>(OperationRecord::Kind3(), 1, OpenSomething(), OpenSomething())};
    TakeAndCloseEntry(entries);
    // In contrast to TakeOnce, a second call on the empty slot does nothing and does not throw.
    TakeAndCloseEntry(entries);
    EXPECT_EQ(OpenDescriptorCount(), before);

    EXPECT_THROW(SizedReadStream(nullptr), ArgumentNullError);
    auto memory = std::make_shared<MemoryStream>();
    memory->Write(std::vector<uint8_t>{1, 2, 3});
    EXPECT_EQ(SizedReadStream(memory).Length(), 3);
}

TEST(StorageHolderTest, AStreamHolderVerifiesItStillHoldsTheStreamItWasGiven) {
    auto stream = std::make_shared<DescriptorStream>(OwnedDescriptor(OpenSomething()));
    auto other = std::make_shared<DescriptorStream>(OwnedDescriptor(OpenSomething()));
    StreamHolder holder(stream);
    EXPECT_TRUE(VerifyCurrentHandle(holder).Succeeded());
    // The other stream is open and valid, so the check fails on identity: the slot no longer holds
    // the stream the holder was built with.
    holder.Slot().store(other);
    EXPECT_FALSE(VerifyCurrentHandle(holder).Succeeded());
    // Putting the first stream back leaves its being closed as the one reason for the next
    // failure.
    holder.Slot().store(stream);
    stream->Close();
    EXPECT_FALSE(VerifyCurrentHandle(holder).Succeeded());
    // With the slot empty, the check still returns a failed result and does not throw.
    TakeOnce(holder.Slot());
    EXPECT_FALSE(VerifyCurrentHandle(holder).Succeeded());
    EXPECT_THROW(StreamHolder(nullptr), ArgumentNullError);
}

} // namespace HolderTests
