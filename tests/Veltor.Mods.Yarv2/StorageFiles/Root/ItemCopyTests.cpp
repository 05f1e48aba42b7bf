/*
 * Exercises StorageRoot::CopyItemAsync against real files in a temporary directory: the bytes and
 * mode written, refusals, mismatches, cancellation, rename failures and lifetime. CopyFixture
 * opens a root whose system calls pass through FaultyCalls and builds a request that should
 * succeed; a test then spoils one part of it, and Copy waits for the end. Failures come in two
 * forms that the tests keep apart: a failed CopyResult for a refused request, a cancellation or an
 * expired deadline, and an exception for an unusable digest, mismatched bytes or a failed system
 * call. Directory listings then show whether the temporary file behind a copy was left over.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PosixDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/SessionHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/IncrementalDigest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/CopyResult.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ItemCopy.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RecordPathMapper.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/StorageErrors.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/StoreTask.h"
#include "Veltor.Mods.Yarv2/StorageValues/JournalName.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/ManualStorageClock.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sys/stat.h>

namespace Veltor::Yarv2 {
namespace ItemCopyTests {

namespace fs = std::filesystem;

// Neighbouring bytes differ, so a shifted or dropped byte shows up in a comparison. Pattern(3) is
// 7, 38, 69, and a shorter pattern is a prefix of a longer one.
std::vector<uint8_t> Pattern(std::size_t length) {
    std::vector<uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i * 31 + 7);
    return bytes;
}

std::string DigestOf(const std::vector<uint8_t>& bytes) {
    IncrementalDigest digest;
    digest.Append(bytes);
    return digest.HexSoFar();
}

// A file that can't be opened reads as an empty vector, so an equal result for zero bytes does not
// prove that the file exists.
std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Sorted because directory_iterator gives no fixed order. Every entry counts, temporary names
// included, so an empty result means nothing at all was left.
std::vector<std::string> NamesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The system's calls, except those a test makes fail.
class FaultyCalls : public PosixDescriptorCalls {
public:
    // The hook runs first, even when the rename is then made to fail. errno is set along with the
    // -1, as a real call would do.
    int RenameAt(int a, const char* from, int b, const char* to) const override {
        if (beforeRename) beforeRename();
        if (failRename) {
            errno = EIO;
            return -1;
        }
        return PosixDescriptorCalls::RenameAt(a, from, b, to);
    }
    // Overridden in the same way as RenameAt, so the faults apply whichever of the two renames the
    // root uses.
    int RenameAtNoReplace(int a, const char* from, int b, const char* to) const override {
        if (beforeRename) beforeRename();
        if (failRename) {
            errno = EIO;
            return -1;
        }
        return PosixDescriptorCalls::RenameAtNoReplace(a, from, b, to);
    }
    int UnlinkAt(int directory, const char* name, int flags) const override {
        if (failUnlink) {
            errno = EIO;
            return -1;
        }
        return PosixDescriptorCalls::UnlinkAt(directory, name, flags);
    }
    // The flags are read at each call, so a test can change them between two copies on the same
    // root. They are plain bools, to be set only while no copy is running.
    bool failRename = false;
    bool failUnlink = false;
    // Another writer's entry made just before the rename, after every check.
    std::function<void()> beforeRename;
};

struct Reply : StoreReply {};

// Fails every request, so no copy here can succeed thanks to an answer from the store.
struct NullStore : StoreRequest {
    ValueOutcome<std::shared_ptr<const StoreReply>> Request(const OperationRecord&) override {
        return ValueOutcome<std::shared_ptr<const StoreReply>>::Failure(StorageResult::Kind39Code0());
    }
};

// Accepts every path, so a refusal seen in these tests is not the hook's.
struct AcceptingPathHook : StoragePathHook {
    StorageOutcome Check(const std::string&, bool) override { return StorageOutcome::Success(); }
};

struct AcceptingDirectoryHook : StorageDirectoryHook {
    StorageOutcome Changed(const std::string&) override { return StorageOutcome::Success(); }
};

// Hands its bytes out in pieces and runs the test's hook before each read.
class PieceStream : public MemoryStream {
public:
    PieceStream(std::vector<uint8_t> bytes, std::function<void()> beforeRead)
        : MemoryStream(std::move(bytes), false), beforeRead_(std::move(beforeRead)) {}
    using MemoryStream::Read;
    // The hook runs on whichever thread reads, before any byte of this read is handed out. It also
    // runs before the read that finds the end of the stream. The using declaration above keeps the
    // base's other Read overloads visible, which this override would otherwise hide.
    int32_t Read(std::span<uint8_t> buffer) override {
        if (beforeRead_) beforeRead_();
        return MemoryStream::Read(buffer);
    }

private:
    std::function<void()> beforeRead_;
};

// Member order matters: each initializer uses members declared above it, and destruction runs in
// reverse. The root comes last so that it goes first, while the calls and the store it was given
// as raw pointers still exist.
struct CopyFixture {
    Veltor::Testing::TempDirectory temp;
    fs::path rootPath = fs::path(temp.Path()) / "store";
    FaultyCalls calls;
    std::shared_ptr<NullStore> store = std::make_shared<NullStore>();
    std::shared_ptr<SessionHandle> session = std::make_shared<SessionHandle>(store, std::make_shared<Reply>());
    std::shared_ptr<EntryHandle> lease = NewEntryHandle(session, std::make_shared<int>(1), nullptr);
    // Time moves only when a test advances it, so a slow machine can't use up the 30 second
    // budget.
    std::shared_ptr<ManualStorageClock> clock = std::make_shared<ManualStorageClock>(0);
    StorageId id = StorageId::New();
    std::string journal = JournalName::New(3);
    std::shared_ptr<StorageRoot> root;

    CopyFixture() {
        // Both directories are made before the root is opened, which also creates rootPath itself;
        // realpath below returns null for a path that does not exist.
        fs::create_directories(PartsDirectory());
        fs::create_directories(SegmentsDirectory());
        session->SetCurrent(lease->State());
        StorageRootOptions options;
        options.Calls = &calls;
        options.Store = store.get();
        char resolved[PATH_MAX];
        // The path is resolved first so that a link above the temporary directory does not become
        // part of the root's path.
        auto opened = StorageRoot::Open(::realpath(rootPath.c_str(), resolved), std::make_shared<AcceptingPathHook>(),
                                        std::make_shared<AcceptingDirectoryHook>(), options);
        // A constructor can't use the ASSERT macros, because they return a value-less result from
        // the function. A failed opening is therefore recorded here and root stays null.
        EXPECT_TRUE(opened.Succeeded());
        if (opened.Succeeded()) root = opened.Value();
    }

    // Where the root's own layout puts the data item.
    fs::path PartsDirectory() const { return (rootPath / RecordPathMapper().RelativePath(DataItem())).parent_path(); }
    // Spelled out by hand rather than taken from the mapper, so the journal file case checks the
    // layout independently.
    fs::path SegmentsDirectory() const { return rootPath / "journals" / journal / "segments"; }
    OperationRecord DataItem() const { return OperationRecord::ItemOp14(id, "data"); }

    // Length and digest are computed from the same bytes as the source, so the request agrees with
    // itself until a test changes it. Copies of a request share one Source stream, and its
    // position with it, so each copy attempt needs a fresh request.
    ItemCopyRequest Request(const std::vector<uint8_t>& bytes, std::optional<OperationRecord> target = {}) const {
        ItemCopyRequest request;
        request.Target = target ? std::move(target) : std::optional<OperationRecord>(DataItem());
        request.Source = std::make_shared<MemoryStream>(bytes, false);
        request.ExpectedLength = static_cast<int64_t>(bytes.size());
        request.ExpectedDigest = DigestOf(bytes);
        request.Limits = TransferLimits{1 << 30, clock, std::chrono::seconds(30)};
        return request;
    }

    // Waits for the task, so locals captured by reference in the request's callbacks outlive their
    // use. An exception reaches the caller whether the call or the wait throws it.
    CopyResult Copy(ItemCopyRequest request, const CancellationSource* token = nullptr) {
        return root->CopyItemAsync(lease.get(), std::move(request), token)->Result();
    }
};

TEST(ItemCopy, WritesAProvedOwnerOnlyFileForEitherItemKind) {
    CopyFixture f;
    struct Case {
        std::size_t length;
        bool dataItem;
    };
    // Counted after the fixture is built, because the open root may hold descriptors of its own.
    const std::size_t before = Veltor::Testing::OpenDescriptorCount();
    // Empty, one byte short of a block, several blocks with a partial last.
    for (const Case& c :
         {Case{0, true}, Case{ItemCopyBlock - 1, true}, Case{2 * ItemCopyBlock + 5, true}, Case{3, false}}) {
        SCOPED_TRACE(c.length);
        const std::vector<uint8_t> bytes = Pattern(c.length);
        const OperationRecord target =
            c.dataItem ? f.DataItem() : OperationRecord::JournalFileKind11(f.journal, 3, "manifest.dat");
        const fs::path written = c.dataItem ? f.PartsDirectory() / "data" : f.SegmentsDirectory() / "manifest.dat";
        ItemCopyRequest request = f.Request(bytes, target);
        std::vector<OperationRecord> completed;
        std::vector<int64_t> progress;
        request.Completion = [&](const OperationRecord& entry) { completed.push_back(entry); };
        request.Progress = [&](const ProgressReport& report) {
            EXPECT_EQ(report.BytesTotal(), static_cast<int64_t>(c.length));
            progress.push_back(report.BytesDone());
        };
        // The mode is set whole, whatever the umask leaves of it.
        const mode_t mask = ::umask(0277);
        // The mask 0277 would cut a mode of 0600 given at creation down to 0400, so the 0600
        // expected below shows that the mode is set separately. The mask belongs to the whole
        // process and is restored before any assertion can leave the test.
        const CopyResult result = f.Copy(request);
        ::umask(mask);
        ASSERT_TRUE(result.Succeeded()) << result.Error().ToString();
        EXPECT_EQ(result.Written().Entry, target);
        EXPECT_EQ(FileBytes(written), bytes);
        struct stat status {};
        // For the empty case this is the proof that a file was made, since FileBytes also returns
        // nothing for a missing one.
        ASSERT_EQ(::stat(written.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        // Completion is called once for a data item and not at all for a journal file.
        EXPECT_EQ(completed.size(), c.dataItem ? 1u : 0u);
        // One report per block, rounded up: 0 bytes give 0 reports, a block less one byte gives 1,
        // two blocks and 5 bytes give 3, and 3 bytes give 1.
        EXPECT_EQ(progress.size(), (c.length + ItemCopyBlock - 1) / ItemCopyBlock);
        EXPECT_EQ(progress.empty() ? 0 : progress.back(), static_cast<int64_t>(c.length));
        EXPECT_EQ(NamesIn(written.parent_path()), std::vector<std::string>{written.filename().string()});
        // Frees the name for the next case, as a copy onto an existing entry is refused.
        fs::remove(written);
    }
    EXPECT_EQ(Veltor::Testing::OpenDescriptorCount(), before);
}

TEST(ItemCopy, ARefusedCopyTouchesNothing) {
    CopyFixture f;
    const std::vector<uint8_t> bytes = Pattern(10);
    struct Case {
        const char* name;
        std::function<void(ItemCopyRequest&)> spoil;
    };
    const Case cases[] = {
        {"a manifest target", [&](ItemCopyRequest& r) { r.Target = OperationRecord::ItemOp18(f.id); }},
        {"a directory target", [&](ItemCopyRequest& r) { r.Target = OperationRecord::ItemOp13(f.id); }},
        {"no target", [](ItemCopyRequest& r) { r.Target.reset(); }},
        {"no source", [](ItemCopyRequest& r) { r.Source.reset(); }},
        {"no limits", [](ItemCopyRequest& r) { r.Limits.reset(); }},
        {"a negative length", [](ItemCopyRequest& r) { r.ExpectedLength = -1; }},
        {"a length past the limits", [](ItemCopyRequest& r) { r.Limits->MaxLength = 9; }},
        {"a limit without a clock", [](ItemCopyRequest& r) { r.Limits->Clock.reset(); }},
    };
    const std::size_t before = Veltor::Testing::OpenDescriptorCount();
    // Each case spoils a new request, so one refusal can't be due to the change made by another.
    // The length case sets the limit to 9 for 10 bytes, just one too few.
    for (const Case& c : cases) {
        ItemCopyRequest request = f.Request(bytes);
        c.spoil(request);
        const CopyResult result = f.Copy(request);
        ASSERT_FALSE(result.Succeeded()) << c.name;
        EXPECT_EQ(result.Error(), StorageErrors::InvalidArgument()) << c.name;
        EXPECT_TRUE(NamesIn(f.PartsDirectory()).empty()) << c.name;
    }
    // Without the lease, and onto an entry that is there already.
    EXPECT_FALSE(f.root->CopyItemAsync(nullptr, f.Request(bytes), nullptr)->Result().Succeeded());
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before the copy starts.
    std::ofstream(f.PartsDirectory() / "data") << "kept";
    EXPECT_FALSE(f.Copy(f.Request(bytes)).Succeeded());
    EXPECT_EQ(FileBytes(f.PartsDirectory() / "data"), (std::vector<uint8_t>{'k', 'e', 'p', 't'}));
    fs::remove(f.PartsDirectory() / "data");
    // An unusable digest is the caller's mistake.
    ItemCopyRequest upper = f.Request(bytes);
    // Only the letters a to f change, so the digest needs at least one of them to become unusable.
    // The cast to unsigned char is required because toupper is undefined for negative values other
    // than EOF.
    for (char& c : upper.ExpectedDigest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_THROW(f.Copy(upper), ArgumentError);
    EXPECT_TRUE(NamesIn(f.PartsDirectory()).empty());
    EXPECT_EQ(Veltor::Testing::OpenDescriptorCount(), before);
}

TEST(ItemCopy, BytesThatDisagreeWithTheExpectationLeaveNoFile) {
    CopyFixture f;
    const std::vector<uint8_t> bytes = Pattern(ItemCopyBlock + 10);
    struct Case {
        const char* name;
        std::function<void(ItemCopyRequest&)> spoil;
        // Blocks the sink saw: a longer source fails before the block that
        // goes past the length is written.
        std::size_t reports;
    };
    // The source holds one block and 10 bytes. With one byte fewer expected, the first block is
    // reported and the second would pass the length, so there is 1 report. With one byte more
    // expected, or another digest, the fault shows only at the end, after 2 reports.
    const Case cases[] = {
        {"a longer source", [](ItemCopyRequest& r) { r.ExpectedLength = ItemCopyBlock + 9; }, 1},
        {"a shorter source", [](ItemCopyRequest& r) { r.ExpectedLength = ItemCopyBlock + 11; }, 2},
        {"another digest", [&](ItemCopyRequest& r) { r.ExpectedDigest = DigestOf(Pattern(3)); }, 2},
    };
    const std::size_t before = Veltor::Testing::OpenDescriptorCount();
    for (const Case& c : cases) {
        ItemCopyRequest request = f.Request(bytes);
        c.spoil(request);
        std::size_t reports = 0;
        request.Progress = [&](const ProgressReport&) { ++reports; };
        // These mismatches are thrown, unlike the refusals, which come back as failed results.
        EXPECT_THROW(f.Copy(request), InvalidDataError) << c.name;
        EXPECT_EQ(reports, c.reports) << c.name;
        EXPECT_TRUE(NamesIn(f.PartsDirectory()).empty()) << c.name;
    }
    EXPECT_EQ(Veltor::Testing::OpenDescriptorCount(), before);
}

TEST(ItemCopy, CancellationAndAnExpiredBudgetEndTheCopyWithTheirResults) {
    CopyFixture f;
    const std::vector<uint8_t> bytes = Pattern(3 * ItemCopyBlock);
    {
        CancellationSource cancelled;
        cancelled.Cancel();
        const CopyResult result = f.Copy(f.Request(bytes), &cancelled);
        ASSERT_FALSE(result.Succeeded());
        EXPECT_EQ(result.Error(), StorageErrors::Cancelled());
    }
    // Both come on the first read: a cancellation is seen before the next
    // read, an expired deadline before the block read is written.
    struct Case {
        const char* name;
        bool cancel;
        StorageResult expected;
        std::size_t reports;
    };
    for (const Case& c :
         {Case{"cancelled mid-copy", true, StorageErrors::Cancelled(), 1},
          Case{"past the deadline", false,
               StorageResult::Create(ResultKind::DeadlineExpired, std::nullopt, std::nullopt, ResultCode::Expired),
               0}}) {
        // A new token for each case, since the first case leaves its own cancelled.
        CancellationSource token;
        ItemCopyRequest request = f.Request(bytes);
        // The first read triggers the event. Advancing by 31 seconds passes the 30 second budget
        // of the request by one, while the cancelled case leaves the clock alone.
        request.Source = std::make_shared<PieceStream>(bytes, [&] {
            if (c.cancel)
                token.Cancel();
            else
                f.clock->Advance(std::chrono::seconds(31));
        });
        std::size_t reports = 0;
        request.Progress = [&](const ProgressReport&) { ++reports; };
        const CopyResult result = f.Copy(request, &token);
        ASSERT_FALSE(result.Succeeded()) << c.name;
        EXPECT_EQ(result.Error(), c.expected) << c.name;
        EXPECT_EQ(reports, c.reports) << c.name;
        EXPECT_TRUE(NamesIn(f.PartsDirectory()).empty()) << c.name;
    }
}

TEST(ItemCopy, AFailedRenameRemovesTheCopyAndAFailedRemovalSaysSo) {
    CopyFixture f;
    const std::vector<uint8_t> bytes = Pattern(12);
    // Only the rename fails here, so the removal of the temporary file still works and the
    // directory ends up empty.
    f.calls.failRename = true;
    EXPECT_THROW(f.Copy(f.Request(bytes)), IoError);
    EXPECT_TRUE(NamesIn(f.PartsDirectory()).empty());
    // The partial file stays, and the error names the removal, not the
    // digest that failed first.
    f.calls.failRename = false;
    f.calls.failUnlink = true;
    ItemCopyRequest request = f.Request(bytes);
    // The wrong digest makes the copy fail before any rename, which leads it to the removal that
    // is set to fail.
    request.ExpectedDigest = DigestOf(Pattern(3));
    try {
        f.Copy(request);
        ADD_FAILURE() << "the copy succeeded";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find("could not be removed"), std::string::npos) << error.what();
    }
    const std::vector<std::string> left = NamesIn(f.PartsDirectory());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(StorageRoot::IsTemporaryName(left.front())) << left.front();
}

TEST(ItemCopy, AnEntryMadeUnderTheNameJustBeforeTheRenameIsNeverReplaced) {
    CopyFixture f;
    const fs::path target = f.PartsDirectory() / "data";
    // The hook fires inside the rename call, when the copy can no longer look for an existing
    // entry. Only a rename that itself refuses to replace can keep the other writer's file.
    f.calls.beforeRename = [&] { Veltor::Testing::WriteFileText(target, "another writer's"); };
    const std::vector<uint8_t> bytes = Pattern(100);
    EXPECT_THROW(f.Copy(f.Request(bytes)), IoError);
    EXPECT_EQ(Veltor::Testing::ReadFileText(target), "another writer's");
    EXPECT_EQ(NamesIn(f.PartsDirectory()), std::vector<std::string>{"data"}) << "and no temporary file is left";
}

TEST(ItemCopy, ACopyKeepsItsRootAliveWhenTheCallerLetsGoMidCopy) {
    CopyFixture f;
    std::promise<void> reading;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const std::vector<uint8_t> bytes = Pattern(100);
    ItemCopyRequest request = f.Request(bytes);
    // Only the first read signals and waits: a second set_value on the same promise would throw.
    // After the start, only the reading side touches this flag.
    bool first = true;
    request.Source = std::make_shared<PieceStream>(bytes, [&] {
        if (!first) return;
        first = false;
        reading.set_value();
        released.wait();
    });
    // A weak pointer watches the root without keeping it alive.
    const std::weak_ptr<StorageRoot> watch = f.root;
    // The copy has to run on another thread, as its first read blocks until this test calls
    // release.
    auto task = f.root->CopyItemAsync(f.lease.get(), std::move(request), nullptr);
    // Waiting here makes sure the copy is inside a read when the fixture drops its reference, not
    // still to start or already done.
    reading.get_future().wait();
    f.root.reset();
    EXPECT_FALSE(watch.expired()) << "the copy holds its root";
    release.set_value();
    EXPECT_TRUE(task->Result().Succeeded());
    // Checked right after Result returns, so the copy must drop its reference to the root before
    // it completes the task; doing so afterwards would make this a race.
    EXPECT_TRUE(watch.expired()) << "and lets it go before it is heard to end";
    EXPECT_EQ(FileBytes(f.PartsDirectory() / "data"), bytes);
}

} // namespace ItemCopyTests
} // namespace Veltor::Yarv2
