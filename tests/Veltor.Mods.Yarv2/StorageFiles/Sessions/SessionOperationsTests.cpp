/*
 * Runs a session's operations against a real root on disk, with the change steps replaced by a
 * fake that answers as told and remembers its arguments. The tests follow a change from prepare to
 * apply, then the saving of a head record, the loading of entry pairs and the digest-checked
 * reads. They separate failures returned as a result from misuse that throws, and look at the
 * files to see what was written. The last tests cover key equality, target matching and the
 * owner's state.
 */
#include "SessionFixture.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/GuardedHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/IncrementalDigest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/SaveReply.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/RootChangeSteps.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/SessionTarget.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/StorageChange.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/StoreKey.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Codec/RecordSerialisation.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalHead.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace SessionOperationsTests {

using namespace SessionFixture;

// Answers what a test sets, and records what it was handed.
class FakeSteps : public RootChangeSteps {
public:
    explicit FakeSteps(const EntryHandle* lease) : lease_(lease) {}

    // Gives the same lease whatever handle is asked about, so the tests decide through the
    // constructor which lease a handle stands for.
    const EntryHandle* LeaseOf(const GuardedHandle&) const override { return lease_; }
    // The argument and guard are noted before the failure switch is read, so a test can check them
    // on a failed prepare too. The reporter is left unused, which means that any progress seen
    // comes from the session.
    ValueOutcome<ObjectRef> Prepare(RunOnceGuard& guard, const ObjectRef& argument,
                                    const Veltor::Yarv2::ProgressReporter&) override {
        preparedWith = argument;
        guardSeen = &guard;
        if (prepareFails) return ValueOutcome<ObjectRef>::Failure(StorageResult::Kind25Code15());
        return ValueOutcome<ObjectRef>::Success(prepared);
    }
    StorageOutcome Apply(RunOnceGuard&, const ObjectRef& value, const Veltor::Yarv2::ProgressReporter&) override {
        appliedWith = value;
        if (applyFails) return StorageOutcome::Failure(StorageResult::Kind27Code14());
        return StorageOutcome::Success();
    }
    // Keeps only the record's kind, in call order, which is enough to tell the two RunOnHandle
    // operations apart.
    ValueOutcome<ObjectRef> RunOnHandle(RunOnceGuard&, const OperationRecord& record, const ObjectRef&) override {
        runKinds.push_back(record.Kind());
        return ValueOutcome<ObjectRef>::Success(NewMarker());
    }
    std::shared_ptr<const ValidatedEntryRecord> ToValidatedEntry(const StorageChange&) override { return nullptr; }
    std::shared_ptr<const SizedEntryRecord> ToSizedEntry(const StorageChange&, int64_t, const ObjectRef&,
                                                         const ObjectRef&) override {
        return nullptr;
    }

    bool prepareFails = false;
    bool applyFails = false;
    // One marker for the life of the fake. Apply must be handed this very object, which shows that
    // the session passes on the result of Prepare and not the original argument.
    ObjectRef prepared = NewMarker();
    ObjectRef preparedWith;
    ObjectRef appliedWith;
    const RunOnceGuard* guardSeen = nullptr;
    std::vector<int32_t> runKinds;

private:
    const EntryHandle* lease_;
};

class SessionOperationsTest : public SessionTest {
protected:
    // The steps are installed after the session is built. The fake holds a raw lease pointer,
    // which stays good because the base fixture owns the lease and outlives this class's members.
    SessionOperationsTest() {
        session = NewSession();
        steps = std::make_shared<FakeSteps>(lease.get());
        session->SetChangeSteps(steps);
    }

    std::string ReadText(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // ASSERT_TRUE returns from this helper only, so a failed write marks the test as failed but
    // does not stop the caller.
    void Store(const OperationRecord& record, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(root->WriteFile(record, &bytes, nullptr).Outcome.Succeeded());
    }
    // The entry of this number as the head and tail files of its journal.
    void StorePair(int64_t number, int64_t storedSequence) {
        fs::create_directories(rootPath / "journals" / Journal(number));
        auto entry = records.Entry();
        auto placement = SizedEntryRecord::Create(storedSequence, IdC('7'), std::nullopt, 1, Digests(1), Hex64('d'), 1,
                                                  1, Batches(1, EntryRecords::Maps(1)), EntryRecords::Maps(1),
                                                  SumOf(EntryRecords::Maps(1)));
        data = RecordSerialisation::WriteRecordType3(entry.get());
        description = RecordSerialisation::WriteRecordType4(placement.get());
        Store(OperationRecord::JournalOp9(Journal(number), number), data);
        Store(OperationRecord::JournalOp10(Journal(number), number), description);
    }

    // The guard must be declared before the handle, whose initialiser takes it. Its callback does
    // nothing, as these tests look at the guard's identity and generation only.
    std::shared_ptr<RunOnceGuard> guard = std::make_shared<RunOnceGuard>([](RunOnceGuard&) {});
    GuardedHandle handle{NewMarker(), guard};
    std::shared_ptr<StorageSession> session;
    std::shared_ptr<FakeSteps> steps;
    std::vector<uint8_t> data;
    std::vector<uint8_t> description;
};

TEST_F(SessionOperationsTest, PrepareAndApplyReportTheirSteps) {
    struct Case {
        bool reported;
        bool prepareFails;
        bool applyFails;
        std::vector<int32_t> progress;
    };
    // Stage 11 comes first, even when prepare fails. After a good prepare, the plain form adds 13
    // only if apply fails, whereas the reported form adds 14 whether apply succeeds or not. So a
    // failed apply gives 11, 13 in one and 11, 14 in the other.
    const Case cases[] = {
        {false, false, false, {11}},    {false, true, false, {11}}, {false, false, true, {11, 13}},
        {true, false, false, {11, 14}}, {true, true, false, {11}},  {true, false, true, {11, 14}},
    };
    for (const Case& c : cases) {
        progress.clear();
        steps->prepareFails = c.prepareFails;
        steps->applyFails = c.applyFails;
        // The fake is shared by all rows. Without this reset, the marker applied in an earlier row
        // would still be there when a failed prepare is expected to have skipped Apply.
        steps->appliedWith = nullptr;
        auto argument = NewMarker();
        StorageOutcome status = c.reported ? session->PrepareAndApplyReported(&handle, argument)
                                           : session->PrepareAndApply(&handle, argument);
        const std::string what =
            fmt::format("reported {} prepare fails {} apply fails {}", c.reported, c.prepareFails, c.applyFails);
        EXPECT_EQ(progress, c.progress) << what;
        EXPECT_EQ(steps->preparedWith, argument) << what;
        // The session must use the guard that belongs to the handle, not one of its own.
        EXPECT_EQ(steps->guardSeen, guard.get()) << what;
        EXPECT_EQ(status.Succeeded(), !c.prepareFails && !c.applyFails) << what;
        if (c.prepareFails) {
            EXPECT_EQ(status.Error(), StorageResult::Kind25Code15()) << what;
            EXPECT_EQ(steps->appliedWith, nullptr) << what;
        } else {
            EXPECT_EQ(steps->appliedWith, steps->prepared) << what;
        }
    }
}

TEST_F(SessionOperationsTest, MissingStaleAndClosedHandles) {
    // A missing handle or value comes back as an error result and does not throw. The empty
    // progress list below shows that the refusal happens before stage 11 is reported.
    EXPECT_EQ(session->Prepare(nullptr, NewMarker()).Error(), StorageResult::Kind31Code18());
    EXPECT_EQ(session->Prepare(&handle, nullptr).Error(), StorageResult::Kind31Code18());
    EXPECT_EQ(session->Apply(&handle, nullptr).Error(), StorageResult::Kind31Code18());
    EXPECT_EQ(session->Apply(nullptr, NewMarker()).Error(), StorageResult::Kind31Code18());
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(session->RunOnHandleA(NewMarker(), &handle).Succeeded(), true);
    EXPECT_EQ(session->RunOnHandleB(NewMarker(), &handle).Succeeded(), true);
    // Operation A ran a record of kind 1 and B one of kind 2, in that order.
    EXPECT_EQ(steps->runKinds, (std::vector<int32_t>{1, 2}));
    EXPECT_THROW(session->RunOnHandleA(NewMarker(), nullptr), ArgumentNullError);

    // The handle was made in the earlier generation, so it is now stale though not closed. Prepare
    // and Apply return an error for that, but RunOnHandleB has to throw.
    guard->NextGeneration();
    EXPECT_EQ(session->Prepare(&handle, NewMarker()).Error(), StorageResult::Kind31Code18()) << "stale";
    EXPECT_EQ(session->Apply(&handle, NewMarker()).Error(), StorageResult::Kind31Code18()) << "stale";
    EXPECT_THROW(session->RunOnHandleB(NewMarker(), &handle), ObjectDisposedError);

    // A closed handle is treated more strictly than a stale one: Prepare and Apply throw here
    // instead of returning a result. A separate handle is used, with its own guard at its first
    // generation, so that closing is the only difference.
    GuardedHandle closed(NewMarker(), std::make_shared<RunOnceGuard>([](RunOnceGuard&) {}));
    closed.Close();
    EXPECT_THROW(session->Prepare(&closed, NewMarker()), ObjectDisposedError);
    EXPECT_THROW(session->Apply(&closed, NewMarker()), ObjectDisposedError);
    EXPECT_TRUE(progress.empty());
}

TEST_F(SessionOperationsTest, SaveOrReportWritesOnlyARecordOnItsOwnLease) {
    const fs::path state = rootPath / "store.state";
    const auto reported = StorageResult::Kind27Code14();
    StorageChange change;
    // The change has no record yet, so there is nothing to save and the caller's own result is
    // handed back. With no result to hand back, the reply falls back to Kind31Code18.
    auto declined = session->SaveOrReport(change, lease.get(), reported);
    EXPECT_EQ(declined->GetKind(), SaveReply::DeclinedKind);
    EXPECT_EQ(declined->Error(), reported);
    EXPECT_FALSE(fs::exists(state)) << "nothing to write";
    EXPECT_EQ(session->SaveOrReport(change, lease.get(), std::nullopt)->Error(), StorageResult::Kind31Code18());

    change.Record = JournalHead::Create(1, Journal(3), 3, IdC(), Hex64('a'), Hex64('b'));
    // Belongs to the same handle session but was never made its current entry, which is why the
    // save below is refused.
    auto other = NewEntryHandle(handleSession, std::make_shared<int>(2), nullptr);
    auto refused = session->SaveOrReport(change, other.get(), reported);
    EXPECT_EQ(refused->GetKind(), SaveReply::FailedKind);
    EXPECT_EQ(refused->Error(), StorageRoot::GenericResult());
    EXPECT_FALSE(fs::exists(state)) << "another lease writes nothing";

    // A successful save answers DeclinedKind as well, just like the call with nothing to write.
    // Only FailedKind marks a failed write, so the test has to compare the file's bytes to know
    // that the record was stored.
    auto written = session->SaveOrReport(change, lease.get(), reported);
    EXPECT_EQ(written->GetKind(), SaveReply::DeclinedKind);
    const std::vector<uint8_t> expected = RecordSerialisation::WriteRecordType1(change.Record.get());
    EXPECT_EQ(ReadText(state), std::string(expected.begin(), expected.end()));

    std::vector<int32_t> writable;
    // Starts below zero to cover a negative kind. Of the 26 numbers tried, exactly the six listed
    // may be written.
    for (int32_t kind = -1; kind <= 24; ++kind)
        if (StorageRoot::IsWritableFileKind(kind)) writable.push_back(kind);
    EXPECT_EQ(writable, (std::vector<int32_t>{1, 2, 9, 10, 18, 22}));
}

TEST_F(SessionOperationsTest, ApplyPendingWritesTheLastEntrysHead) {
    const auto reported = StorageResult::Kind27Code14();
    struct Case {
        bool hasPending;
        int32_t count;
    };
    // Work is pending only when the flag is set and the count is above zero; each row breaks at
    // least one of the two. No files exist yet, so an attempt to load the entry would show up as
    // Failed instead of NothingToApply.
    for (const Case c : {Case{true, 0}, Case{false, 2}, Case{false, 0}}) {
        StorageChange change;
        change.HasPending = c.hasPending;
        change.PendingCount = c.count;
        change.EntryKey = Journal(1);
        StepReply reply = session->ApplyPending(&handle, change, reported);
        EXPECT_EQ(reply.Kind(), StepReply::NothingToApply) << c.hasPending << " " << c.count;
        EXPECT_EQ(reply.Result(), reported);
        EXPECT_EQ(session->ApplyPending(&handle, change, std::nullopt).Result(), StorageResult::Kind31Code18());
    }

    StorageChange change;
    change.HasPending = true;
    change.PendingCount = 2;
    change.EntryKey = Journal(1);
    // The change is now complete but its journal has no files, so loading the pair fails. The
    // reply carries the generic result and not the one passed in.
    StepReply missing = session->ApplyPending(&handle, change, reported);
    EXPECT_EQ(missing.Kind(), StepReply::Failed);
    EXPECT_EQ(missing.Result(), StorageRoot::GenericResult());

    StorePair(1, 1);
    StepReply applied = session->ApplyPending(&handle, change, reported);
    EXPECT_EQ(applied.Kind(), StepReply::Applied);
    EXPECT_EQ(applied.Result(), reported);
    // Reads the head back from disk, as the reply itself does not show what was written.
    auto head = RecordSerialisation::DecodeRecordType1([&] {
        std::string text = ReadText(rootPath / "store.state");
        return std::vector<uint8_t>(text.begin(), text.end());
    }());
    ASSERT_TRUE(head.Succeeded());
    EXPECT_EQ(head.Value()->JournalName(), Journal(1));
    // The sequence is that of the stored entry, 1, although the pending count is 2.
    EXPECT_EQ(head.Value()->Sequence(), 1);
    EXPECT_EQ(head.Value()->IdC(), IdC('7'));
    // The head ties itself to both files: the first digest covers the data bytes and the second
    // the description bytes, exactly as StorePair stored them.
    EXPECT_EQ(head.Value()->FirstDigest(), StorageSession::DigestHex(data));
    EXPECT_EQ(head.Value()->SecondDigest(), StorageSession::DigestHex(description));

    // Closing must win even though this same change was applied a moment ago.
    handle.Close();
    EXPECT_THROW(session->ApplyPending(&handle, change, reported), ObjectDisposedError);
}

TEST_F(SessionOperationsTest, AnEntryPairMustAgreeWithItself) {
    StorePair(4, 4);
    auto loaded = session->LoadEntryPair(&handle, Journal(4), 4);
    ASSERT_TRUE(loaded.Succeeded());
    // The head passed in names writer '9', while the stored description has '7'; the answer keeps
    // the '9'. Its digests are made up, yet the load succeeds and the first digest returned equals
    // that of the plain load.
    auto checked = session->LoadEntryPairChecked(
        &handle, JournalHead::Create(1, Journal(4), 4, IdC('9'), Hex64('a'), Hex64('a')).get());
    ASSERT_TRUE(checked.Succeeded());
    EXPECT_EQ(checked.Value()->IdC(), IdC('9')) << "the descriptor's own writer";
    EXPECT_EQ(checked.Value()->FirstDigest(), loaded.Value()->FirstDigest());

    // Stores a description saying 6 under journal 5, so asking for 5 finds files whose content
    // names another number.
    StorePair(5, 6);
    EXPECT_EQ(session->LoadEntryPair(&handle, Journal(5), 5).Error(), StorageRoot::GenericResult())
        << "a description of another number";
    EXPECT_EQ(session->LoadEntryPair(&handle, Journal(5), 4).Error(), StorageRoot::GenericResult())
        << "a journal that does not carry the number";
    // The data of a different entry than its description.
    fs::create_directories(rootPath / "journals" / Journal(7));
    Store(OperationRecord::JournalOp9(Journal(7), 7), RecordSerialisation::WriteRecordType3(records.Entry(2).get()));
    Store(OperationRecord::JournalOp10(Journal(7), 7), description);
    EXPECT_FALSE(session->LoadEntryPair(&handle, Journal(7), 7).Succeeded());
    // A null handle or head throws here, unlike Prepare and Apply, which return an error for null.
    EXPECT_THROW(session->LoadEntryPair(nullptr, Journal(4), 4), ArgumentNullError);
    EXPECT_THROW(session->LoadEntryPairChecked(&handle, nullptr), ArgumentNullError);
}

TEST_F(SessionOperationsTest, TypedReadsCheckStatusAndDigest) {
    const std::vector<uint8_t> bytes{'s', 't', 'o', 'r', 'e', 'd'};
    Store(OperationRecord::Kind1(), bytes);
    const std::string digest = StorageSession::DigestHex(bytes);
    int decoded = 0;
    // Returns the number of bytes it was given, 6 for "stored", and counts its calls, so the test
    // can tell whether a refused read got as far as decoding.
    StorageSession::Decoder<int32_t> decode = [&](std::span<const uint8_t> got) {
        ++decoded;
        return ValueOutcome<int32_t>::Success(static_cast<int32_t>(got.size()));
    };
    const OperationRecord state = OperationRecord::Kind1();
    EXPECT_EQ(session->ReadDecoded(lease.get(), state, digest, decode).Value(), 6);
    EXPECT_EQ(session->ReadDecoded(lease.get(), state, Hex64('0'), decode).Error(), ReadCheckFailure());
    EXPECT_EQ(session->ReadDecodedPlain(lease.get(), state, decode).Value(), 6);
    // This form compares against FrameDigestHex, where ReadDecoded takes the DigestHex of the same
    // bytes.
    EXPECT_EQ(session->ReadDecodedChecked(lease.get(), state, FrameDigestHex(bytes), decode).Value(), 6);
    EXPECT_EQ(session->ReadDecodedChecked(lease.get(), state, Hex64('0'), decode).Error(), ReadCheckFailure());
    EXPECT_EQ(session->ReadContentDigest(lease.get(), state).Value(), digest);
    // Three reads succeeded and decoded. The two with a wrong digest stopped before the decoder,
    // and ReadContentDigest does not use it.
    EXPECT_EQ(decoded, 3);

    auto other = NewEntryHandle(handleSession, std::make_shared<int>(2), nullptr);
    EXPECT_EQ(session->ReadDecoded(other.get(), state, digest, decode).Error(), StorageRoot::GenericResult())
        << "a failed open answers its own error";
    // Nothing has been stored for this record, so the missing file gives the generic error and not
    // a digest failure.
    EXPECT_EQ(session->ReadContentDigest(lease.get(), OperationRecord::Kind2()).Error(), StorageRoot::GenericResult());

    // A file longer than any frame (sparse, so it takes no room) is refused
    // before it is read: its correct digest fails as a wrong one does.
    const int64_t tooLong = RecordSerialisation::MaxFrameBytes + 1;
    // Extends the file in place to one byte past the largest frame.
    ASSERT_EQ(::truncate((rootPath / "store.state").c_str(), tooLong), 0);
    IncrementalDigest zeros;
    const std::vector<uint8_t> block(1 << 20, 0);
    for (int64_t left = tooLong; left > 0; left -= static_cast<int64_t>(block.size()))
        zeros.Append(
            std::span<const uint8_t>(block.data(), static_cast<size_t>(std::min<int64_t>(left, block.size()))));
    EXPECT_EQ(session->ReadDecoded(lease.get(), state, zeros.HexSoFar(), decode).Error(), ReadCheckFailure());
    EXPECT_EQ(session->ReadDecoded(lease.get(), state, digest, decode).Error(), ReadCheckFailure());
    // With no digest to compare, an over-long file is reported as the generic error instead of a
    // failed check.
    EXPECT_EQ(session->ReadDecodedPlain(lease.get(), state, decode).Error(), StorageRoot::GenericResult());
    // Still three, so neither the foreign lease nor the over-long file reached the decoder.
    EXPECT_EQ(decoded, 3);
}

TEST(StoreKeyTest, TheFourthFieldDoesNotCount) {
    auto a = NewMarker();
    auto b = NewMarker();
    // The fourth values are two different markers, yet the keys are equal. The lines below change
    // one of the first three fields, or swap the first two, and each change makes the keys differ.
    EXPECT_EQ((StoreKey{a, b, 3, NewMarker()}), (StoreKey{a, b, 3, NewMarker()}));
    EXPECT_NE((StoreKey{a, b, 3, nullptr}), (StoreKey{a, b, 4, nullptr}));
    EXPECT_NE((StoreKey{a, b, 3, nullptr}), (StoreKey{b, a, 3, nullptr}));
    EXPECT_NE((StoreKey{a, b, 3, nullptr}), (StoreKey{std::make_shared<int>(1), b, 3, nullptr}));
}

TEST(SameTargetTest, OwnerByIdentityThenBothTexts) {
    auto owner = NewMarker();
    const SessionTarget target{owner, "one", "two"};
    EXPECT_TRUE(StorageSession::SameTarget(&target, "one", owner, "two"));
    EXPECT_FALSE(StorageSession::SameTarget(nullptr, "one", owner, "two"));
    // A different owner object is enough to fail, even with both texts equal. The texts are
    // compared with case, so "One" does not match "one".
    EXPECT_FALSE(StorageSession::SameTarget(&target, "one", NewMarker(), "two"));
    EXPECT_FALSE(StorageSession::SameTarget(&target, "One", owner, "two"));
    EXPECT_FALSE(StorageSession::SameTarget(&target, "one", owner, "TWO"));
}

// An owner whose state the test chooses: a set next gives a success holding it, a null next gives
// a failure.
class StatedOwner : public SessionOwner {
public:
    using SessionOwner::SessionOwner;
    class State : public OwnerState {
    public:
        explicit State(ValueOutcome<ObjectRef> outcome, int& disposals)
            : outcome_(std::move(outcome)), disposals_(disposals) {}
        const ValueOutcome<ObjectRef>& Outcome() const override { return outcome_; }
        void Dispose() override { ++disposals_; }

    private:
        ValueOutcome<ObjectRef> outcome_;
        // Refers to the owner's counter, so the count remains after the state is gone. A state
        // must therefore not outlive its owner.
        int& disposals_;
    };
    // Builds a new state on each call, so every state taken by the session has to be disposed
    // separately.
    std::shared_ptr<OwnerState> CurrentState() override {
        return std::make_shared<State>(next ? ValueOutcome<ObjectRef>::Success(next)
                                            : ValueOutcome<ObjectRef>::Failure(StorageResult::Kind25Code15()),
                                       disposals);
    }
    ObjectRef next;
    int disposals = 0;
};

TEST_F(SessionOperationsTest, CurrentOrFailureAnswersTheOwnersState) {
    auto stated = std::make_shared<StatedOwner>(root.get());
    StorageSession own(root, stated, NewMarker(), reporter, NewMarker());
    stated->next = NewMarker();
    EXPECT_EQ(own.CurrentOrFailure().Value(), stated->next);
    stated->next = nullptr;
    EXPECT_EQ(own.CurrentOrFailure().Error(), StorageResult::Kind25Code15());
    // One disposal for each of the two calls: the session lets go of the state after a failure
    // just as after a success.
    EXPECT_EQ(stated->disposals, 2);
    // The fixture's plain SessionOwner offers no state, which gives the generic error and not the
    // one StatedOwner puts in its failures.
    EXPECT_EQ(session->CurrentOrFailure().Error(), StorageRoot::GenericResult()) << "an owner with no state";
    // A released owner makes the session throw, so callers must tell an ended session from a
    // failed state.
    stated->Release();
    EXPECT_THROW(own.CurrentOrFailure(), ObjectDisposedError);
}

} // namespace SessionOperationsTests
