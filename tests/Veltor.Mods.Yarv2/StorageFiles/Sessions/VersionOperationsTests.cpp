/*
 * Runs a storage session's version operations against a real directory and checks the result, the
 * files left behind and the contexts handed to callbacks. A version is a manifest and a head in
 * its own journal directory; a pointer file names the current version and a pending record tells
 * what was last being done to it. The fixture writes those files through the storage root, the
 * session then decides, settles, journals, reports, verifies or publishes, and the tests read
 * pointer and record back straight from disk. Callbacks run on the session's side and note what
 * they saw in fixture fields, which tests read once the run's result is in. One descriptor-call
 * object under the root lets a test break a chosen write partway.
 */
#include "../Capabilities/CapabilityBuilders.h"
#include "SessionFixture.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PosixDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RecordPathMapper.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/StoreContext.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/VersionRecordKinds.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Codec/RecordSerialisation.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/BoundedSpanRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SizedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SpannedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalEntry.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalHead.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/StorageErrors.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/StoreTask.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/ManualStorageClock.h"
#include "Veltor.Mods.Yarv2/StorageValues/JournalName.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordCodec.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <fstream>
#include <future>
#include <string>
#include <thread>

namespace VersionOperationsTests {

using namespace SessionFixture;
namespace Kinds = VersionRecordKinds;

// The system's calls, of which one kind of change can be made to fail at
// its nth use once armed: the creation of a write's temporary file, a
// flush, or a rename.
class FailingCalls : public PosixDescriptorCalls {
public:
    enum class Step { None, Create, Flush, Rename };

    // The position counts from zero and only calls of the armed kind are counted, so
    // Arm(Step::Flush, 2) lets two flushes through and fails the third. Arming also restarts the
    // count, which is why a test arms after its own setup writes: those go through the same
    // object. Step and position are plain fields, so this is called while no run is using the
    // calls.
    void Arm(Step step, int failAt) {
        step_ = step;
        failAt_ = failAt;
        seen_ = 0;
    }

    // A failed creation returns before the real call, so no file comes into being; the other two
    // overrides likewise leave the disk as it was.
    int OpenAtWithMode(int directory, const char* name, int flags, mode_t mode) const override {
        if (Fails(Step::Create)) return -1;
        return PosixDescriptorCalls::OpenAtWithMode(directory, name, flags, mode);
    }
    int Sync(int descriptor) const override {
        if (Fails(Step::Flush)) return -1;
        return PosixDescriptorCalls::Sync(descriptor);
    }
    int RenameAt(int fromDirectory, const char* from, int toDirectory, const char* to) const override {
        if (Fails(Step::Rename)) return -1;
        return PosixDescriptorCalls::RenameAt(fromDirectory, from, toDirectory, to);
    }

private:
    // The kind is compared first so that calls of other kinds do not use up the count. fetch_add
    // yields the number of matching calls before this one, and the equality test makes exactly one
    // of them fail: after the hit, later calls of the same kind go through again.
    bool Fails(Step step) const {
        if (step != step_) return false;
        if (seen_.fetch_add(1) != failAt_) return false;
        // The calls report failure as the system does, with -1 and the reason in errno, so the
        // reason has to be set before the caller looks.
        errno = EIO;
        return true;
    }

    Step step_ = Step::None;
    int failAt_ = -1;
    // Mutable because the overrides are const, and atomic because the calls can come from a thread
    // other than the test's.
    mutable std::atomic<int> seen_{0};
};

// A root whose descriptor calls the test can make fail, a session on it
// and the session's version lease.
class VersionOperationsTest : public RecordTest {
protected:
    // The directory has to exist before the root is opened on it, and the session needs its lease
    // before a decision can be taken. The opening is checked with EXPECT because GoogleTest's
    // ASSERT macros return from the function and cannot be used in a constructor.
    VersionOperationsTest() {
        fs::create_directory(rootPath);
        handleSession->SetCurrent(lease->State());
        StorageRootOptions options;
        options.Store = store.get();
        options.Calls = &calls;
        auto opened = StorageRoot::Open(rootPath.string(), std::make_shared<AcceptingPathHook>(),
                                        std::make_shared<AcceptingDirectoryHook>(), options);
        EXPECT_TRUE(opened.Succeeded());
        root = opened.Value();
        owner = std::make_shared<SessionOwner>(root.get());
        session = std::make_shared<StorageSession>(root, owner, NewMarker(), reporter, NewMarker());
        session->SetVersionLease(lease);
    }

    // Writes one record through the root, by the same path the session's own writes take. The
    // ASSERT leaves only this helper: the test that called it goes on with the failure noted.
    void Store(const OperationRecord& record, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(root->WriteFile(record, &bytes, nullptr).Outcome.Succeeded());
    }
    // The head that agrees with the manifest (the builders' entry unless
    // another is given).
    std::shared_ptr<const SizedEntryRecord> HeadOf(int64_t number,
                                                   std::shared_ptr<const ValidatedEntryRecord> entry = nullptr) const {
        // The head repeats the manifest's content, digest, kind states, maps and footprint, so a
        // test that builds its own manifest must pass the same entry here, or the two records will
        // disagree.
        if (!entry) entry = records.Entry();
        return SizedEntryRecord::Create(number, IdC('7'), std::nullopt, 1, entry->Content(),
                                        entry->Content()->SecondDigest(), 1, 1, entry->KindStates(), entry->Maps(),
                                        entry->Footprint());
    }
    // A version's manifest and head in its journal directory; the version
    // naming them.
    std::shared_ptr<const JournalHead> StoreVersion(int64_t number,
                                                    std::shared_ptr<const ValidatedEntryRecord> entry = nullptr) {
        // Stores the version without making it current; that takes a separate Point. The directory
        // may exist already, so a loop can store the same number again.
        fs::create_directories(rootPath / "journals" / Journal(number));
        if (!entry) entry = records.Entry();
        const auto manifest = RecordSerialisation::WriteRecordType3(entry.get());
        const auto head = RecordSerialisation::WriteRecordType4(HeadOf(number, entry).get());
        Store(OperationRecord::JournalOp9(Journal(number), number), manifest);
        Store(OperationRecord::JournalOp10(Journal(number), number), head);
        // The digests are taken over the very bytes stored, manifest first and head second. A test
        // forges a disagreement by creating a JournalHead with one of these arguments changed.
        return JournalHead::Create(1, Journal(number), number, IdC('7'), StorageSession::DigestHex(manifest),
                                   StorageSession::DigestHex(head));
    }
    // Makes the version current by replacing the pointer record. Nothing is checked here, so tests
    // can also point at a version whose digests or identity do not match its files.
    void Point(const JournalHead& version) {
        Store(OperationRecord::Kind1(), RecordSerialisation::WriteRecordType1(&version));
    }
    // Reads the file directly instead of asking the session, so the check does not depend on the
    // code under test. A missing file gives no bytes, and bytes that do not decode give null,
    // which callers assert on before using the result.
    std::shared_ptr<const JournalHead> PointerNow() {
        std::ifstream in(rootPath / "store.state", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto decoded = RecordSerialisation::DecodeRecordType1(bytes);
        return decoded.Succeeded() ? decoded.Value() : nullptr;
    }
    // The journal record of a version: the one before it is its
    // predecessor, the first has none.
    static std::shared_ptr<const JournalEntry> RecordOf(JournalEntryKind kind, int64_t number) {
        // For number 5 the record names Journal(4) as its predecessor and Journal(5) as its
        // target; for number 0 the flag is false and the name stays empty. Flag and name are
        // derived from the same test so that they agree.
        std::optional<std::string> previous;
        if (number > 0) previous = Journal(number - 1);
        return JournalEntry::Create(1, kind, number, number > 0, previous, Journal(number), IdC('7'), std::nullopt,
                                    {ItemKind::Item0}, {"store/item"});
    }
    // Puts a pending record in place as an earlier run would have left it, replacing the one
    // before. The version it names need not be stored.
    void Pend(JournalEntryKind kind, int64_t number) {
        Store(OperationRecord::Kind2(), RecordSerialisation::WriteRecordType2(RecordOf(kind, number).get()));
    }

    // A callback that answers with this kind for the context it is handed
    // (or for a context of its own) and remembers the context.
    StorageSession::ContextCallback Deciding(int32_t kind, bool ownContext = true) {
        // The decision is filled in completely before the task starts, and the task owns a copy,
        // so later changes to the fixture do not reach it. The callback itself does hold the
        // fixture and must not outlive it.
        return [this, kind, ownContext](const std::shared_ptr<StoreContext>& context) {
            ++calls_;
            // This is always the context the session handed over, even when the decision answers
            // with another one, so a test can see what became of the session's own.
            handed = context;
            StoreDecision decision;
            decision.Kind = kind;
            decision.Value = value;
            decision.SecondValue = second;
            decision.Error = StorageResult::Kind27Code14();
            // The foreign context has the same session, version, head and manifest as the real one
            // but is a different object. The session is expected to refuse it all the same, so
            // agreeing contents are not enough.
            decision.Context =
                ownContext ? context
                           : std::make_shared<StoreContext>(context->Session(), context->Version(), context->Head(),
                                                            context->Manifest(), nullptr, NewMarker());
            return StoreTask<StoreDecision>::Run("test-decide", [decision] { return decision; });
        };
    }
    // Gives the same answers in the form RunDecisionAsync wants, and also records the state object
    // so that a test can check it is passed through as the same object. The cancellation source is
    // ignored.
    StorageSession::DecisionCallback DecidingWithState(int32_t kind, bool ownContext = true) {
        auto inner = Deciding(kind, ownContext);
        return [this, inner](const std::shared_ptr<StoreContext>& context, const ObjectRef& state,
                             const CancellationSource*) {
            stateSeen = state;
            return inner(context);
        };
    }

    // Declared ahead of the root, which keeps a bare pointer to it: members are destroyed in
    // reverse order, so the calls are still there while root and session are torn down. The
    // temporary directory likewise outlives both.
    FailingCalls calls;
    Veltor::Testing::TempDirectory temp;
    fs::path rootPath = ResolvedTemp(temp) / "store";
    std::shared_ptr<NullStore> store = std::make_shared<NullStore>();
    std::shared_ptr<SessionHandle> handleSession = std::make_shared<SessionHandle>(store, std::make_shared<Reply>());
    // These initialisers build on one another in order of declaration: the store feeds the session
    // handle, which feeds the lease. Reordering the fields would use one before it is constructed.
    std::shared_ptr<EntryHandle> lease = NewEntryHandle(handleSession, std::make_shared<int>(1), nullptr);
    // The stages reported by the session, in order and as numbers. Nothing clears it between runs,
    // so a test that makes several runs clears it before comparing.
    std::vector<int32_t> progress;
    std::shared_ptr<const Veltor::Yarv2::ProgressReporter> reporter =
        std::make_shared<const Veltor::Yarv2::ProgressReporter>(
            [this](ProgressStage stage) { progress.push_back(static_cast<int32_t>(stage)); });
    // The owner takes a bare pointer to the root, so the root is declared first and goes last of
    // these three.
    std::shared_ptr<StorageRoot> root;
    std::shared_ptr<SessionOwner> owner;
    std::shared_ptr<StorageSession> session;
    EntryRecords records;
    // Counts callbacks answered through Deciding; it has nothing to do with the descriptor calls
    // in the field of nearly the same name. A test that throws from a callback of its own does not
    // raise it.
    int calls_ = 0;
    std::shared_ptr<StoreContext> handed;
    ObjectRef value = NewMarker();
    ObjectRef second = NewMarker();
    ObjectRef stateSeen;
};

TEST_F(VersionOperationsTest, ADecisionIsTakenAsItsKindSays) {
    Point(*StoreVersion(2));
    using Outcome = DecisionResult::Outcome;
    struct Case {
        int32_t kind;
        bool ownContext;
        Outcome outcome;
        bool contextOpen;
        std::optional<StorageResult> error;
    };
    const Case cases[] = {
        {StoreDecision::Apply, true, Outcome::Applied, true, std::nullopt},
        {StoreDecision::ApplyPair, true, Outcome::AppliedPair, true, std::nullopt},
        {StoreDecision::Abort, true, Outcome::Aborted, true, StorageResult::Kind27Code14()},
        {StoreDecision::Fail, true, Outcome::Failed, true, StorageResult::Kind27Code14()},
        {StoreDecision::Apply, false, Outcome::Failed, false, StorageErrors::InvalidState()},
    };
    // With its own context, each kind of decision returns that context still open, even for an
    // abort or a failure. The foreign context is the exception: the outcome is Failed, the result
    // carries no context and the one handed out is closed.
    for (const Case& c : cases) {
        const ObjectRef state = NewMarker();
        // The task has a name here so that it outlives the reference bound to its result.
        auto task = session->RunDecisionAsync(DecidingWithState(c.kind, c.ownContext), state, nullptr);
        const DecisionResult& result = task->Result();
        const std::string what = fmt::format("kind {} own context {}", c.kind, c.ownContext);
        EXPECT_EQ(result.Kind, c.outcome) << what;
        EXPECT_EQ(result.Error, c.error) << what;
        EXPECT_EQ(stateSeen, state) << what;
        ASSERT_TRUE(handed) << what;
        EXPECT_EQ(handed->Closed(), !c.contextOpen) << what;
        EXPECT_EQ(result.Context.get(), c.contextOpen ? handed.get() : nullptr) << what;
        EXPECT_EQ(handed->Version()->Sequence(), 2) << what;
        if (c.outcome == Outcome::Applied) {
            EXPECT_EQ(result.Value, value);
            EXPECT_EQ(result.Version->JournalName(), Journal(2));
            EXPECT_TRUE(handed->Lease());
        }
        if (c.outcome == Outcome::AppliedPair) {
            EXPECT_EQ(result.SecondValue, second);
        }
        // The result passes the open context to whoever receives it, so closing it falls to the
        // test. The run closed it itself only where no context came back.
        if (result.Context) result.Context->Close();
        // Cleared so that the assertion in the next round proves that round's callback ran, not an
        // earlier one.
        handed.reset();
    }
}

TEST_F(VersionOperationsTest, ADecisionRunStopsAtTheFirstFailedStepWithoutAskingTheCaller) {
    // Nothing stored yet: the pointer cannot be read.
    EXPECT_FALSE(session->RunDecisionAsync(DecidingWithState(0), NewMarker(), nullptr)->Result().Succeeded());
    // Stored once and correct on disk; the following steps vary only the pointer or the lease, so
    // each error comes from that one difference.
    auto version = StoreVersion(3);
    // A pointer whose digest names other bytes.
    Point(*JournalHead::Create(1, Journal(3), 3, IdC('7'), Hex64('e'), version->SecondDigest()));
    EXPECT_EQ(session->RunDecisionAsync(DecidingWithState(0), NewMarker(), nullptr)->Result().Error,
              ReadCheckFailure());
    // A head of another writer than the pointer names.
    Point(*JournalHead::Create(1, Journal(3), 3, IdC('8'), version->FirstDigest(), version->SecondDigest()));
    // Both digests are right this time, so the files pass the byte check, and the difference in
    // identity comes out as another kind of error than the digest mismatch above.
    EXPECT_EQ(session->RunDecisionAsync(DecidingWithState(0), NewMarker(), nullptr)->Result().Error->Kind(),
              ResultKind::Frame);
    // Without the version lease.
    Point(*version);
    session->SetVersionLease(nullptr);
    EXPECT_EQ(session->RunDecisionAsync(DecidingWithState(0), NewMarker(), nullptr)->Result().Error,
              StorageResult::Kind31Code18());
    EXPECT_EQ(calls_, 0);

    // The lease is put back so that the exceptions below come from the missing callback and the
    // cancelled source, not from the missing lease.
    session->SetVersionLease(lease);
    // A missing argument and a cancelled source are raised as exceptions, whereas trouble found in
    // the store comes back as an error inside the result.
    EXPECT_THROW(session->RunDecisionAsync(nullptr, NewMarker(), nullptr)->Result(), ArgumentNullError);
    CancellationSource cancelled;
    cancelled.Cancel();
    EXPECT_THROW(session->RunDecisionAsync(DecidingWithState(0), NewMarker(), &cancelled)->Result(),
                 OperationCanceledError);
    EXPECT_EQ(calls_, 0);
    // A callback that raises faults the task and closes the context.
    auto raising = [this](const std::shared_ptr<StoreContext>& context, const ObjectRef&,
                          const CancellationSource*) -> std::shared_ptr<StoreTask<StoreDecision>> {
        // Noted before throwing, since no result will carry the context out and the test still has
        // to see it closed.
        handed = context;
        throw InvalidOperationError("refused");
    };
    EXPECT_THROW(session->RunDecisionAsync(raising, NewMarker(), nullptr)->Result(), InvalidOperationError);
    ASSERT_TRUE(handed);
    EXPECT_TRUE(handed->Closed());
}

TEST_F(VersionOperationsTest, ThePendingRecordIsSettledByItsKindAndTheCurrentVersion) {
    struct Case {
        const char* what;
        // Empty means that no pending record is written at all.
        std::optional<JournalEntryKind> pending;
        int64_t pendingNumber;
        // False leaves the pending record naming a version whose manifest and head do not exist.
        bool targetStored;
        int32_t status;
        int callbacks;
        int64_t pointerAfter;
    };
    // Current is always 4. Published 5 or begun 5 means the pointer never moved, so it stays and
    // nobody is asked. Begun 4 means it had moved, so the callback runs and the pointer stays at
    // 4. Committed 5 is the one row that moves it, to 5, and only if version 5 can be read. Begun
    // 6 follows 5, not 4, and so does not fit.
    const Case cases[] = {
        {"published after the current one", Kinds::Published, 5, true, 2, 0, 4},
        {"published, not after the current one", Kinds::Published, 4, true, 7, 0, 4},
        {"begun, the pointer never moved", Kinds::Begun, 5, true, 2, 0, 4},
        {"begun, the pointer names it", Kinds::Begun, 4, true, 3, 1, 4},
        {"committed, the pointer names it", Kinds::Committed, 4, true, 3, 1, 4},
        {"committed after the current one", Kinds::Committed, 5, true, 3, 1, 5},
        {"committed after the current one, not stored", Kinds::Committed, 5, false, 7, 0, 4},
        {"begun two after the current one", Kinds::Begun, 6, true, 7, 0, 4},
        {"no journal", std::nullopt, 0, true, 7, 0, 4},
    };
    for (const Case& c : cases) {
        // Each row starts from a clean store: journals left behind would make the row with an
        // unstored target readable, and an old pending record would spoil the row without one.
        fs::remove_all(rootPath / "journals");
        fs::remove(rootPath / "store.index");
        // Written again for each row because the committed row moves the pointer on to 5.
        Point(*StoreVersion(4));
        if (c.targetStored) StoreVersion(c.pendingNumber);
        if (c.pending) Pend(*c.pending, c.pendingNumber);
        calls_ = 0;
        const StatusReport report = session->ResolvePendingAsync(Deciding(StoreDecision::Apply))->Result();
        EXPECT_EQ(report.Status(), c.status) << c.what;
        EXPECT_EQ(calls_, c.callbacks) << c.what;
        if (c.status == 2 || c.status == 3) {
            EXPECT_EQ(report.Error(), std::nullopt) << c.what;
        }
        ASSERT_TRUE(PointerNow()) << c.what;
        EXPECT_EQ(PointerNow()->Sequence(), c.pointerAfter) << c.what;
        // Only rows that reach the callback have a context. Settling returns a report, which has
        // no context to pass on, so the session must have closed it itself.
        if (handed) {
            EXPECT_TRUE(handed->Closed()) << c.what;
        }
        handed.reset();
    }
}

TEST_F(VersionOperationsTest, APendingRecordOfANewerFormatIsNotTouched) {
    Point(*StoreVersion(4));
    auto bytes = RecordSerialisation::WriteRecordType2(RecordOf(Kinds::Begun, 4).get());
    // The record is encoded normally and one 32-bit number is overwritten afterwards, so nothing
    // else differs. Left unchanged, this begun record of the current version would reach the
    // callback, as the table in the test before shows; here settling has to stop before that.
    RecordCodec::WriteInt32LE(bytes, 5, 2);
    Store(OperationRecord::Kind2(), bytes);
    const StatusReport report = session->ResolvePendingAsync(Deciding(StoreDecision::Apply))->Result();
    EXPECT_EQ(report.Status(), StatusReport::NewerFormat);
    ASSERT_TRUE(report.Error());
    EXPECT_EQ(report.Error()->Kind(), ResultKind::FrameVersion);
    EXPECT_EQ(calls_, 0);
    EXPECT_THROW(session->ResolvePendingAsync(nullptr)->Result(), ArgumentNullError);
}

TEST_F(VersionOperationsTest, ADeclinedOrFailedReapplyLeavesThePointer) {
    Point(*StoreVersion(4));
    StoreVersion(5);
    Pend(Kinds::Committed, 5);
    struct Case {
        int32_t kind;
        int32_t status;
    };
    // Both cases can share one pending record because neither moves the pointer: version 5 still
    // comes after the current 4 in the second round. An abort and a failure differ in status, but
    // both pass on the callback's error.
    for (const Case c : {Case{StoreDecision::Abort, 2}, Case{StoreDecision::Fail, 9}}) {
        const StatusReport report = session->ResolvePendingAsync(Deciding(c.kind))->Result();
        EXPECT_EQ(report.Status(), c.status) << c.kind;
        EXPECT_EQ(report.Error(), StorageResult::Kind27Code14()) << c.kind;
        EXPECT_EQ(PointerNow()->Sequence(), 4) << c.kind;
    }
}

// Version 0 is current and version 1 is stored and published after it.
class JournaledTest : public VersionOperationsTest {
protected:
    // The base constructor has already opened root and session, so records can be stored here. The
    // state is the one a finished publishing leaves: the new version is on disk, its record says
    // published, and the pointer still names the old one.
    JournaledTest() {
        Point(*StoreVersion(0));
        target = StoreVersion(1);
        Pend(Kinds::Published, 1);
        // Target, manifest, head and template all describe version 1 and have to agree with each
        // other. The object is filled in while mutable and then kept as pointer to const, so a
        // test that wants a variant copies it.
        auto planned = std::make_shared<VersionTransaction>();
        planned->Target = target;
        planned->Manifest = records.Entry();
        planned->Head = HeadOf(1);
        planned->Template = RecordOf(Kinds::Published, 1);
        transaction = planned;
    }
    // Reads the pending record from disk the way PointerNow reads the pointer, with null for a
    // file that is missing or does not decode.
    std::shared_ptr<const JournalEntry> JournalNow() {
        std::ifstream in(rootPath / "store.index", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto decoded = RecordSerialisation::DecodeRecordType2(bytes);
        return decoded.Succeeded() ? decoded.Value() : nullptr;
    }

    std::shared_ptr<const JournalHead> target;
    std::shared_ptr<const VersionTransaction> transaction;
};

TEST_F(JournaledTest, AJournaledChangeReportsEachStepAndLeavesACommittedRecord) {
    const JournaledResult result = session->RunJournaledAsync(transaction, Deciding(StoreDecision::Apply))->Result();
    ASSERT_TRUE(result.Succeeded());
    // The last stage, 8, is the one an accepted change adds: a declined change reports 6, 7 and 9
    // and stops there.
    EXPECT_EQ(progress, (std::vector<int32_t>{6, 7, 9, 8}));
    EXPECT_EQ(result.Value, value);
    EXPECT_EQ(result.Context, handed);
    // A successful change hands its context on open, as a decision does; a declined one closes it.
    EXPECT_FALSE(handed->Closed());
    EXPECT_EQ(*PointerNow(), *target);
    ASSERT_TRUE(JournalNow());
    EXPECT_EQ(JournalNow()->Kind(), Kinds::Committed);
    EXPECT_EQ(JournalNow()->Sequence(), 1);
}

TEST_F(JournaledTest, ADeclinedChangeFailsAfterItsBeginRecordAndClosesTheContext) {
    for (int32_t kind : {StoreDecision::Abort, StoreDecision::Fail}) {
        progress.clear();
        const JournaledResult result = session->RunJournaledAsync(transaction, Deciding(kind))->Result();
        EXPECT_EQ(result.Kind, JournaledResult::Outcome::FailedAfterBegin) << kind;
        EXPECT_EQ(result.Error, StorageResult::Kind27Code14()) << kind;
        EXPECT_TRUE(handed->Closed()) << kind;
        EXPECT_EQ(progress, (std::vector<int32_t>{6, 7, 9})) << kind;
        // The template says published, yet the record on disk says begun: the run writes its own
        // begin record before it asks the callback, and a refusal does not turn it into a
        // committed one.
        EXPECT_EQ(JournalNow()->Kind(), Kinds::Begun) << kind;
    }
    const JournaledResult other = session->RunJournaledAsync(transaction, Deciding(0, false))->Result();
    EXPECT_EQ(other.Error, StorageErrors::InvalidState());
    EXPECT_TRUE(handed->Closed());

    // A copy in which only the head changes, to number 2 against a target of 1. The mismatch is
    // found before the first stage is reported and before the callback is asked.
    auto wrongHead = std::make_shared<VersionTransaction>(*transaction);
    wrongHead->Head = HeadOf(2);
    calls_ = 0;
    progress.clear();
    EXPECT_EQ(session->RunJournaledAsync(wrongHead, Deciding(0))->Result().Error, StorageErrors::InvalidState());
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(calls_, 0);
    EXPECT_THROW(session->RunJournaledAsync(nullptr, nullptr)->Result(), ArgumentNullError);
}

// A change cut off at any failed creation, flush or rename of one of its
// three writes (begin record, pointer, commit record) leaves a store that
// settling the pending record brings to a known end, and no temporary file.
TEST_F(JournaledTest, AChangeCutOffAtAnyWriteStepSettles) {
    using Step = FailingCalls::Step;
    struct Case {
        Step step;
        int failAt;
        // Whether the published record is in place before the change starts; it is what remains to
        // be read if the begin record is lost.
        bool journalBefore;
        int32_t settled;
    };
    // Each write makes one creation, two flushes and one rename, so flushes 0 and 1 belong to the
    // begin record, 2 and 3 to the pointer, 4 and 5 to the commit record. Flush 2 fails before the
    // pointer's rename: it still names 0 and settling gives 2. Flush 3 fails after that rename: it
    // names 1 already and settling gives 3.
    const Case cases[] = {
        // The begin record, the pointer, the commit record.
        {Step::Create, 0, true, 2},
        {Step::Create, 1, true, 2},
        {Step::Create, 2, true, 3},
        // Each write flushes its file, then its directory after the rename.
        {Step::Flush, 0, true, 2},
        {Step::Flush, 1, true, 2},
        {Step::Flush, 2, true, 2},
        {Step::Flush, 3, true, 3},
        {Step::Flush, 4, true, 3},
        {Step::Flush, 5, true, 3},
        {Step::Rename, 0, true, 2},
        {Step::Rename, 1, true, 2},
        {Step::Rename, 2, true, 3},
        // With no journal yet, a lost begin record leaves nothing to read.
        {Step::Create, 0, false, 7},
        {Step::Rename, 0, false, 7},
    };
    for (const Case& c : cases) {
        const std::string what =
            fmt::format("step {} at {} journal {}", static_cast<int>(c.step), c.failAt, c.journalBefore);
        // The previous case may have left a begun or committed record and a pointer at 1, so both
        // are put back. Version 1 itself stays stored from the constructor.
        fs::remove(rootPath / "store.index");
        Point(*StoreVersion(0));
        if (c.journalBefore) Pend(Kinds::Published, 1);
        calls.Arm(c.step, c.failAt);
        const JournaledResult cut = session->RunJournaledAsync(transaction, Deciding(StoreDecision::Apply))->Result();
        // Disarmed before settling, so that the settling's own writes cannot meet the failure if
        // the change never reached it.
        calls.Arm(Step::None, -1);
        EXPECT_FALSE(cut.Succeeded()) << what;
        const StatusReport report = session->ResolvePendingAsync(Deciding(StoreDecision::Apply))->Result();
        EXPECT_EQ(report.Status(), c.settled) << what;
        ASSERT_TRUE(PointerNow()) << what;
        // Status 3 means the pointer had reached version 1. With 2 and 7 the change never took
        // hold and version 0 is still current.
        EXPECT_EQ(PointerNow()->Sequence(), c.settled == 3 ? 1 : 0) << what;
        for (const auto& entry : fs::recursive_directory_iterator(rootPath))
            EXPECT_FALSE(StorageRoot::IsTemporaryName(entry.path().filename().string())) << what << entry.path();
    }
}

TEST_F(VersionOperationsTest, AReportedRunPointsAtItsVersionOnlyWhenAskedTo) {
    Point(*StoreVersion(0));
    auto version = StoreVersion(1);
    struct Case {
        const char* what;
        std::shared_ptr<const SizedEntryRecord> expected;
        bool skip;
        int32_t status;
        int64_t pointerAfter;
    };
    // The order of rows matters because the pointer is not reset between them: the first three
    // must leave it at 0, and the last is the only one to move it. The expected head may be
    // absent, but one that is given has to match, and a mismatch stops the run before the pointer
    // is written.
    const Case cases[] = {
        {"skipped pointer", HeadOf(1), true, 3, 0},
        {"no expectation, skipped pointer", nullptr, true, 3, 0},
        {"another head expected", HeadOf(2), false, 9, 0},
        {"written pointer", HeadOf(1), false, 3, 1},
    };
    for (const Case& c : cases) {
        const StatusReport report =
            session->RunReportedAsync(c.expected, version, c.skip, Deciding(StoreDecision::Apply))->Result();
        EXPECT_EQ(report.Status(), c.status) << c.what;
        EXPECT_EQ(PointerNow()->Sequence(), c.pointerAfter) << c.what;
    }
    auto raising = [this](const std::shared_ptr<StoreContext>& context) -> std::shared_ptr<StoreTask<StoreDecision>> {
        handed = context;
        throw InvalidOperationError("refused");
    };
    // Unlike a decision run, a reported run does not let the callback's exception out: it becomes
    // a failed status with the invalid-state error, and the context is closed as well.
    const StatusReport refused = session->RunReportedAsync(nullptr, version, false, raising)->Result();
    EXPECT_EQ(refused.Status(), StatusReport::Failed);
    EXPECT_EQ(refused.Error(), StorageErrors::InvalidState());
    EXPECT_TRUE(handed->Closed());
}

TEST_F(VersionOperationsTest, AVerifiedRunProvesTheVersionAndItsItemsBeforeAskingTheCaller) {
    // No pointer is written in this test: a verified run takes its version from the argument, not
    // from the current one.
    auto version = StoreVersion(3);
    const auto manifest = records.Entry();
    const auto head = HeadOf(3);
    // The lambda returns the result by value, so it stays usable after the task that produced it
    // is gone.
    auto verify = [&](std::shared_ptr<const JournalHead> which, std::shared_ptr<const SizedEntryRecord> expected) {
        return session->RunVerifiedAsync(std::move(which), manifest, std::move(expected), Deciding(0))->Result();
    };
    // The item file is missing, then holds bytes of another digest.
    EXPECT_EQ(verify(version, head).Error, StorageRoot::GenericResult());
    const auto item = OperationRecord::JournalFileKind11(Journal(3), 3, manifest->Spans().front()->ExpectedName());
    const fs::path itemPath = rootPath / root->Mapper().RelativePath(item);
    fs::create_directories(itemPath.parent_path());
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // the next run opens it.
    std::ofstream(itemPath) << "other bytes";
    EXPECT_EQ(verify(version, head).Error, StorageErrors::InvalidState());
    // Records that load but disagree with the pointer or the expectation.
    EXPECT_EQ(
        verify(JournalHead::Create(1, Journal(3), 3, IdC('8'), version->FirstDigest(), version->SecondDigest()), head)
            .Error,
        StorageErrors::InvalidState());
    EXPECT_EQ(verify(version, HeadOf(4)).Error, StorageErrors::InvalidState());
    EXPECT_EQ(calls_, 0);
    EXPECT_THROW(session->RunVerifiedAsync(version, manifest, head, nullptr)->Result(), ArgumentNullError);
}

// Item files that hold the bytes their manifest lists let the caller
// decide; a single changed byte in one of them is the invalid state again.
TEST_F(VersionOperationsTest, AVerifiedRunWhoseItemsHoldTheirListedBytesAsksTheCaller) {
    const std::string storeText = "ten bytes!";
    const std::vector<uint8_t> storeBytes(storeText.begin(), storeText.end());
    const std::vector<uint8_t> mapBytes(100, 'm');
    // The manifest lists digests of the very bytes written below, so a correct run can succeed.
    // The version and each expected head must be built from this same manifest.
    const auto manifest =
        records.EntryOfFiles(StorageSession::DigestHex(storeBytes), static_cast<int64_t>(mapBytes.size()),
                             StorageSession::DigestHex(mapBytes));
    auto version = StoreVersion(3, manifest);
    auto write = [&](const BoundedSpanRecord& span, const std::vector<uint8_t>& bytes) {
        const auto item = OperationRecord::JournalFileKind11(Journal(3), 3, span.ExpectedName());
        const fs::path path = rootPath / root->Mapper().RelativePath(item);
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    auto bytesOf = [&](const BoundedSpanRecord& span) {
        // Spans of this one kind hold the hundred map bytes, and spans of other kinds the ten
        // store bytes.
        return span.Kind() == ItemKind::Item4 ? mapBytes : storeBytes;
    };
    for (const auto& span : manifest->Spans()) write(*span, bytesOf(*span));

    const VerifiedResult verified =
        session->RunVerifiedAsync(version, manifest, HeadOf(3, manifest), Deciding(StoreDecision::Apply))->Result();
    ASSERT_TRUE(verified.Succeeded()) << verified.Error->ToString();
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(verified.Value, value);
    ASSERT_TRUE(verified.Manifest);
    EXPECT_EQ(*verified.Manifest, *manifest);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->Version()->JournalName(), Journal(3));
    // A verified run closes its context even on success; what the caller gets is the value and the
    // manifest.
    EXPECT_TRUE(handed->Closed());

    for (const auto& span : manifest->Spans()) {
        std::vector<uint8_t> changed = bytesOf(*span);
        // Flips the lowest bit of the middle byte: index 50 of the 100 map bytes turns m into l,
        // and index 5 of the ten store bytes turns y into x. The length stays the same, so a size
        // check alone would not notice.
        changed[changed.size() / 2] ^= 1;
        write(*span, changed);
        calls_ = 0;
        const VerifiedResult refused =
            session->RunVerifiedAsync(version, manifest, HeadOf(3, manifest), Deciding(StoreDecision::Apply))->Result();
        EXPECT_EQ(refused.Error, StorageErrors::InvalidState()) << span->ExpectedName();
        EXPECT_EQ(calls_, 0) << span->ExpectedName();
        // Restored before the next round, so that exactly one file is wrong at a time.
        write(*span, bytesOf(*span));
    }
}

// Two items of fixed bytes; counts how often each is opened.
// A gate a callback waits at on the session's thread, so that a test can
// act while a run is in the middle.
struct Gate {
    // Set by the callback on arrival. A promise can be set only once, so each run needs a gate of
    // its own.
    std::promise<void> entered;
    std::promise<void> opened;
    // Taken from the promise declared just above, which must therefore stay ahead of it. The
    // future is fetched once, here, and waiting on it again is harmless.
    std::shared_future<void> open = opened.get_future().share();
};

TEST_F(VersionOperationsTest, ASessionLetGoWhileARunWaitsStaysAliveUntilTheRunEnds) {
    const auto version = StoreVersion(2);
    Point(*version);
    // The run's task, held so that it is not joined here, and how it ends.
    struct Running {
        // The two runs return different task types; holding them as void keeps either alive
        // without naming its type, and the completion beside it is what the test waits on.
        std::shared_ptr<void> task;
        std::shared_ptr<CompletionTask> done;
    };
    using Start = std::function<Running(StorageSession&, StorageSession::ContextCallback)>;
    const struct {
        const char* name;
        Start start;
    } runs[] = {
        {"decision",
         [](StorageSession& s, StorageSession::ContextCallback callback) {
             // Wraps the callback in the decision signature, so that the same gated callback
             // serves both kinds of run.
             auto decide = [callback](const std::shared_ptr<StoreContext>& context, const ObjectRef&,
                                      const CancellationSource*) { return callback(context); };
             auto task = s.RunDecisionAsync(decide, NewMarker(), nullptr);
             return Running{task, task->Completion()};
         }},
        {"reported",
         [&version](StorageSession& s, StorageSession::ContextCallback callback) {
             auto task = s.RunReportedAsync(nullptr, version, true, std::move(callback));
             return Running{task, task->Completion()};
         }},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        // A session of its own, so that this pointer is the only owner outside the run; the
        // fixture's session would be held by its field.
        auto local = std::make_shared<StorageSession>(root, owner, NewMarker(), reporter, NewMarker());
        local->SetVersionLease(lease);
        const std::weak_ptr<StorageSession> watch = local;
        auto gate = std::make_shared<Gate>();
        auto decide = Deciding(StoreDecision::Apply);
        // The callback owns a share of the gate, so the gate cannot vanish while the session's
        // thread waits at it.
        auto held = [gate, decide](const std::shared_ptr<StoreContext>& context) {
            gate->entered.set_value();
            gate->open.wait();
            return decide(context);
        };
        const Running running = run.start(*local, held);
        // Only once the callback has arrived is the run known to be in the middle, and only then
        // does letting go of the session prove anything.
        gate->entered.get_future().wait();
        local.reset();
        // EXPECT rather than ASSERT, because leaving the test here would abandon the run at a gate
        // that nobody opens.
        EXPECT_FALSE(watch.expired()) << "the run holds its session";
        gate->opened.set_value();
        running.done->Wait();
        EXPECT_TRUE(running.done->Errors().empty());
        // Checked while the task is still held, so a finished task must not keep the session
        // alive. The order counts too: the run has to drop its share before it signals completion,
        // or this check would race with it.
        EXPECT_TRUE(watch.expired()) << "and lets it go before it is heard to end";
    }
    // A session that no shared owner holds cannot start one.
    StorageSession unshared(root, owner, NewMarker(), reporter, NewMarker());
    // The exception comes from the start itself, since no result is asked for here.
    EXPECT_THROW(unshared.RunReportedAsync(nullptr, version, true, Deciding(StoreDecision::Apply)),
                 InvalidOperationError);
}

// The source a publishing run draws on: the manifest and head to write, and two small items with
// the streams to copy them from. Items are public so that a test can falsify a digest, and the
// open count shows whether a run copied anything. It refers to the fixture's records without
// owning them.
class TwoItems : public VersionSource {
public:
    explicit TwoItems(const EntryRecords& records) : records_(records) {
        for (const char* text : {"first item", "second"}) {
            // The length leaves out the terminating zero, giving 10 bytes for the first text and 6
            // for the second; size and digest are computed from the same bytes.
            const std::vector<uint8_t> bytes(text, text + std::char_traits<char>::length(text));
            // Both items are called data and differ by their fresh identifier, which is why Open
            // looks them up by that.
            items.push_back(
                {StorageId::New(), "data", static_cast<int64_t>(bytes.size()), StorageSession::DigestHex(bytes)});
            contents.push_back(bytes);
        }
    }

    std::shared_ptr<const ValidatedEntryRecord> Manifest() override { return records_.Entry(); }
    // Number and name come from the publishing run and are passed straight on; the remaining parts
    // are the same for each version.
    std::shared_ptr<const SizedEntryRecord> Head(int64_t number, std::string_view temporaryName) override {
        auto maps = EntryRecords::Maps(1);
        return SizedEntryRecord::Create(number, temporaryName, std::nullopt, 1, Digests(1), Hex64('d'), 1, 1,
                                        Batches(1, maps), maps, SumOf(maps));
    }
    std::vector<Item> Items() override { return items; }
    // Items and contents run in parallel, so the index found in one is used in the other. The
    // count is one total for both items and rises only on a match; an unknown item gives null.
    std::shared_ptr<Stream> Open(const Item& item) override {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].Id == item.Id) {
                ++opened;
                return std::make_shared<MemoryStream>(contents[i], false);
            }
        return nullptr;
    }
    std::optional<std::string> Publisher() override { return std::nullopt; }
    std::vector<ItemKind> Kinds() override { return {ItemKind::Item0}; }
    std::vector<std::string> Names() override { return {"store/item"}; }

    std::vector<Item> items;
    std::vector<std::vector<uint8_t>> contents;
    int opened = 0;

private:
    const EntryRecords& records_;
};

class PublishTest : public VersionOperationsTest {
protected:
    PublishTest() {
        // The clock is a manual one that no test here moves, so the time limit does not depend on
        // how fast the machine is.
        session->SetTransferLimits(
            TransferLimits{1 << 30, std::make_shared<ManualStorageClock>(0), std::chrono::seconds(30)});
    }

    // Waits for the run and returns its result by value. The finisher is read from the field at
    // the time of the call, so a test can replace it first. The progress callback given here is
    // ignored; the stages that tests compare arrive through the session's reporter.
    PublishResult Publish(std::shared_ptr<const JournalHead> previous) {
        return session
            ->PublishVersionAsync(source, std::move(previous), finisher, nullptr, [](const ProgressReport&) {})
            ->Result();
    }

    // Built from the base class's records, which are constructed earlier and destroyed later than
    // this field.
    std::shared_ptr<TwoItems> source = std::make_shared<TwoItems>(records);
    std::vector<std::string> finished;
    StorageSession::VersionFinisher finisher = [this](const JournalHead& version) {
        finished.push_back(version.JournalName());
        return StorageOutcome::Success();
    };
};

TEST_F(PublishTest, VersionsAreNumberedFromZeroAndEachFollowsTheOneBefore) {
    const PublishResult first = Publish(nullptr);
    ASSERT_TRUE(first.Succeeded()) << first.Error->ToString();
    // These six stages are a whole publishing, which gives the measure for the run below that
    // stops after stage 1.
    EXPECT_EQ(progress, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    const auto& version = first.Version->Version;
    EXPECT_EQ(version->Sequence(), 0);
    EXPECT_FALSE(first.Version->Record->HasPrevious());
    EXPECT_EQ(first.Version->Record->Kind(), Kinds::Published);
    EXPECT_EQ(finished, std::vector<std::string>{version->JournalName()});
    EXPECT_EQ(source->opened, 2);

    // Its items stand, so the next version copies none of them.
    const PublishResult next = Publish(version);
    ASSERT_TRUE(next.Succeeded());
    EXPECT_EQ(next.Version->Version->Sequence(), 1);
    EXPECT_EQ(next.Version->Record->PreviousName(), version->JournalName());
    EXPECT_NE(next.Version->Version->IdC(), version->IdC());
    // Still 2, the count from the first publishing.
    EXPECT_EQ(source->opened, 2);

    // The pointer has not moved: the version record waits for its change,
    // and a published version is one a decision can be taken on.
    Point(*version);
    // The same situation as the first row of the settling table: a published record for 1 while
    // the pointer names 0, so nothing is applied and the callback is not asked.
    EXPECT_EQ(session->ResolvePendingAsync(Deciding(StoreDecision::Apply))->Result().Status(),
              StatusReport::NothingApplied);
    EXPECT_EQ(calls_, 0);
    Point(*next.Version->Version);
    // The decision reads the manifest and head that publishing wrote, which shows that they fit
    // the version it returned.
    const DecisionResult decided =
        session->RunDecisionAsync(DecidingWithState(StoreDecision::Apply), NewMarker(), nullptr)->Result();
    ASSERT_TRUE(decided.Succeeded());
    EXPECT_EQ(*decided.Version, *next.Version->Version);
    decided.Context->Close();
}

TEST_F(PublishTest, AnItemThatDisagreesWithItsDigestStopsThePublishing) {
    // Only the second item is wrong, so the first is copied before the run stops. Its file stays
    // in place, while the bad item leaves none under its final name.
    source->items[1].Digest = Hex64('0');
    const PublishResult result = Publish(nullptr);
    EXPECT_EQ(result.Error, StorageErrors::InvalidState());
    EXPECT_EQ(progress, (std::vector<int32_t>{0, 1}));
    const auto badItem = OperationRecord::ItemOp14(source->items[1].Id, "data");
    EXPECT_FALSE(fs::exists(rootPath / root->Mapper().RelativePath(badItem))) << "no file of the bad item";
    EXPECT_TRUE(
        fs::exists(rootPath / root->Mapper().RelativePath(OperationRecord::ItemOp14(source->items[0].Id, "data"))));
    EXPECT_TRUE(finished.empty());
    // Neither finisher nor version record is reached, so the failed attempt leaves nothing pending
    // to settle.
    EXPECT_FALSE(fs::exists(rootPath / "store.index"));

    source->items[1].Digest = StorageSession::DigestHex(source->contents[1]);
    // With the digest put right the run gets as far as the finisher, and its error becomes the
    // result. The version record is written only after the finisher agrees, so there is still
    // none.
    finisher = [](const JournalHead&) { return StorageOutcome::Failure(StorageResult::Kind27Code14()); };
    EXPECT_EQ(Publish(nullptr).Error, StorageResult::Kind27Code14());
    EXPECT_FALSE(fs::exists(rootPath / "store.index")) << "no version record for an unfinished version";
}

TEST_F(PublishTest, ASessionLetGoAndNewLimitsWhileAPublishingRunsAreSafe) {
    auto gate = std::make_shared<Gate>();
    // The finisher holds the run near its end, after the items are copied, so the session can be
    // let go while the run still needs it.
    finisher = [gate](const JournalHead&) {
        gate->entered.set_value();
        gate->open.wait();
        return StorageOutcome::Success();
    };
    const std::weak_ptr<StorageSession> watch = session;
    auto running = session->PublishVersionAsync(source, nullptr, finisher, nullptr, [](const ProgressReport&) {});
    // New limits set from here while the run copies and reads them there.
    for (int i = 0; i < 50; ++i)
        session->SetTransferLimits(
            TransferLimits{1 << 30, std::make_shared<ManualStorageClock>(0), std::chrono::seconds(30)});
    gate->entered.get_future().wait();
    // The fixture's field was the last owner on this side, so the session now lives only through
    // the run. The new limits had to be set before this, as they go through the same pointer.
    session.reset();
    EXPECT_FALSE(watch.expired());
    gate->opened.set_value();
    EXPECT_TRUE(running->Result().Succeeded());
    // Holds once the result is available: the run gives up its share of the session before it
    // delivers.
    EXPECT_TRUE(watch.expired());
}

TEST_F(PublishTest, MissingPartsAndTheLastNumberFaultThePublishing) {
    EXPECT_THROW(session->PublishVersionAsync(nullptr, nullptr, finisher, nullptr, {})->Result(), ArgumentNullError);
    EXPECT_THROW(session->PublishVersionAsync(source, nullptr, nullptr, nullptr, {})->Result(), ArgumentNullError);
    CancellationSource cancelled;
    cancelled.Cancel();
    EXPECT_THROW(session->PublishVersionAsync(source, nullptr, finisher, &cancelled, {})->Result(),
                 OperationCanceledError);
    // The next version would need INT64_MAX + 1, which does not fit in 64 bits. The version is
    // never stored, as the number alone is enough to refuse it.
    auto last = JournalHead::Create(1, JournalName::New(INT64_MAX), INT64_MAX, IdC('7'), Hex64('a'), Hex64('b'));
    EXPECT_THROW(Publish(last), OverflowError);
    // Covers all four attempts above: each was refused before the first stage was reported.
    EXPECT_TRUE(progress.empty());
}

} // namespace VersionOperationsTests
