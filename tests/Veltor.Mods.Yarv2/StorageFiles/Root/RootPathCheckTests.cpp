// Every operation of a storage root keeps to the root whatever path its
// record maps to: a path with "..", an absolute path and a link on the way
// are refused before anything is opened, made, moved or removed.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstantsTable.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/SessionHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/IncrementalDigest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/CopyResult.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/EntryDescriptor.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ItemCopy.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ProgressReporter.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootLockFile.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StagedEntries.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/StoreTask.h"
#include "Veltor.Mods.Yarv2/StorageValues/JournalName.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/ManualStorageClock.h"

#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "tests/TestSupport/Files/FileText.h"
#include "tests/TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <unistd.h>

using namespace Veltor;
using namespace Veltor::Yarv2;
using Veltor::Testing::ReadFileText;
using Veltor::Testing::WriteFileText;

namespace RootPathCheckTests {

namespace fs = std::filesystem;

struct Reply : StoreReply {};

// Fails every request, so an operation that succeeds did not get its answer from the store.
struct NullStore : StoreRequest {
    ValueOutcome<std::shared_ptr<const StoreReply>> Request(const OperationRecord&) override {
        return ValueOutcome<std::shared_ptr<const StoreReply>>::Failure(StorageResult::Kind39Code0());
    }
};

// Accepts every path, so the refusals tested below have to come from the root's own checks.
struct AcceptingPathHook : StoragePathHook {
    StorageOutcome Check(const std::string&, bool) override { return StorageOutcome::Success(); }
};

struct AcceptingDirectoryHook : StorageDirectoryHook {
    StorageOutcome Changed(const std::string&) override { return StorageOutcome::Success(); }
};

// Maps every record to the caller's path, as a record made without the
// builders' checks would.
struct FixedMapper : RecordPathMapper {
    explicit FixedMapper(std::string mapped) : path(std::move(mapped)) {}
    // The record is ignored, so an operation can be given a well-formed record and still meet a
    // hostile path.
    std::string RelativePath(const OperationRecord&) const override { return path; }
    std::string path;
};

// The same, but a staged entry (kind 23) maps where the root's layout
// keeps it, so that only the commit's target is the caller's path.
struct StagedInPlaceMapper : FixedMapper {
    using FixedMapper::FixedMapper;
    // The fixed path must match the directory that Fixture creates and StagedEntry opens.
    std::string RelativePath(const OperationRecord& record) const override {
        return record.Kind() == 23 ? std::string("staged/t-entry") : path;
    }
};

// Takes only paths that exist, since realpath returns null for others. Resolving the base keeps
// links above the temporary directory out of the paths, so the links met by the tests are those
// the fixture makes.
fs::path Resolved(const fs::path& path) {
    char resolved[PATH_MAX];
    return fs::path(::realpath(path.c_str(), resolved));
}

// The iterator does not follow directory links by default, so "link" is listed as one entry and
// the outside folder is not walked through it. The result holds names only; a change to a file's
// contents does not show here.
std::vector<std::string> TreeOf(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(directory))
        names.push_back(entry.path().lexically_relative(directory).string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string DigestOf(const std::vector<uint8_t>& bytes) {
    IncrementalDigest digest;
    digest.Append(bytes);
    return digest.HexSoFar();
}

// A root on base/store beside base/outside, which the hostile paths aim at:
// it holds a file and a directory, and the root holds links to both.
struct Fixture {
    Veltor::Testing::TempDirectory temp;
    // The later paths are built from this one, so it has to stay above them.
    fs::path base = Resolved(temp.Path());
    fs::path rootPath = base / "store";
    fs::path outside = base / "outside";
    std::shared_ptr<NullStore> store = std::make_shared<NullStore>();
    std::shared_ptr<SessionHandle> session = std::make_shared<SessionHandle>(store, std::make_shared<Reply>());
    std::shared_ptr<EntryHandle> lease = NewEntryHandle(session, std::make_shared<int>(1), nullptr);
    std::shared_ptr<ManualStorageClock> clock = std::make_shared<ManualStorageClock>(0);
    // Commit and removal take a reporter; this one ignores the stages it is told about.
    Veltor::Yarv2::ProgressReporter progress{[](ProgressStage) {}};

    Fixture() {
        fs::create_directories(rootPath / "a");
        // The entry holds a nested file, so a removal that went ahead, even in part, changes the
        // tree listing.
        fs::create_directories(rootPath / "staged" / "t-entry" / "inner");
        WriteFileText(rootPath / "staged" / "t-entry" / "inner" / "kept", "kept");
        fs::create_directories(outside / "dir");
        // An empty directory is the easiest target to lose: rmdir removes it, and a POSIX rename
        // of a directory can replace it without an error.
        fs::create_directories(outside / "empty");
        WriteFileText(outside / "secret", "secret");
        WriteFileText(outside / "dir" / "5.head", "head");
        // One link leads to a directory and one to a file, so paths can meet a link both on the
        // way and as their last component.
        fs::create_directory_symlink(outside, rootPath / "link");
        fs::create_symlink(outside / "secret", rootPath / "filelink");
        // The lock file stands beside the root, in its parent, so it appears in neither of the
        // trees that the tests compare.
        WriteFileText(base / std::string(RootLockFile::Name), "");
        session->SetCurrent(lease->State());
    }

    // Constructs the root directly, instead of through StorageRoot::Open, in order to hand it the
    // mapper. The steps Open would take are done here: finding the platform's constants and
    // opening the root and its parent with their statuses.
    std::shared_ptr<StorageRoot> OpenWithMapper(std::shared_ptr<const RecordPathMapper> mapper) {
        PlatformConstants constants;
        EXPECT_TRUE(GetCurrentPlatformConstants(constants));
        int parent = -1;
        int root = -1;
        FileStatusRecord parentStatus;
        FileStatusRecord rootStatus;
        // Both descriptors are passed on to the root and are not closed here.
        EXPECT_TRUE(OpenAbsoluteDirectory(base.string(), constants, parent, parentStatus));
        EXPECT_TRUE(OpenAbsoluteDirectory(rootPath.string(), constants, root, rootStatus));
        // The name "store" has to be the last component of rootPath, as it names the root within
        // the parent descriptor. The store is passed as a raw pointer, so the fixture must outlive
        // the root.
        return std::make_shared<StorageRoot>(
            rootPath.string(), rootPath.string(), std::make_shared<AcceptingPathHook>(),
            std::make_shared<AcceptingDirectoryHook>(), nullptr, root, constants, rootStatus, parent, parentStatus,
            "store", true, std::move(mapper), NativeDescriptorCalls::Posix(), store.get());
    }

    // The staged entry as a listing hands it out: open, with its parent.
    std::shared_ptr<EntryDescriptor> StagedEntry(const OperationRecord& record) const {
        // Opened by its real path and not through the mapper, so the entry is valid even when the
        // root maps its record elsewhere. The EntryDescriptor receives both descriptors.
        const int parent = ::open((rootPath / "staged").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int entry = ::open((rootPath / "staged" / "t-entry").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return std::make_shared<EntryDescriptor>(record, 1, parent, entry);
    }
};

TEST(StorageRootPathCheckTest, EveryOperationRefusesAPathThatLeavesTheRoot) {
    const StorageId id = StorageId::New();
    const std::vector<uint8_t> data{'n', 'e', 'w'};
    // Each operation gets a root whose records all map to the path, except
    // that a staged entry to commit keeps its real place.
    struct Operation {
        const char* name;
        // Returns whether the operation claimed success. It reduces the different result types to
        // one answer, which must be false for every path.
        std::function<bool(Fixture&, const std::string& path)> succeeds;
    };
    // The root returned here is a temporary in most callers. It lives to the end of the full
    // expression, which covers the call and the reading of its outcome.
    const auto opened = [](Fixture& f, const std::string& path) {
        return f.OpenWithMapper(std::make_shared<FixedMapper>(path));
    };
    const Operation operations[] = {
        {"ProbeEntry",
         [&](Fixture& f, const std::string& path) {
             // A probe reports a state, not an outcome. Finding a file or a directory counts as
             // success, because it would mean that the path was followed; any other state counts
             // as a refusal.
             const EntryProbe probe = opened(f, path)->ProbeEntry(f.lease.get(), OperationRecord::Kind1());
             return probe.State == EntryProbe::RegularFile || probe.State == EntryProbe::Directory;
         }},
        {"OpenRead",
         [&](Fixture& f, const std::string& path) {
             return opened(f, path)->OpenRead(f.lease.get(), OperationRecord::Kind1()).Succeeded();
         }},
        {"ListJournalEntries",
         [&](Fixture& f, const std::string& path) {
             return opened(f, path)->ListJournalEntries(f.lease.get(), OperationRecord::Kind6()).Succeeded();
         }},
        {"OpenJournal",
         [&](Fixture& f, const std::string& path) {
             return opened(f, path)->OpenJournal(f.lease, JournalName::New(0), 0).Succeeded();
         }},
        {"EnsureDirectoryForRecord",
         [&](Fixture& f, const std::string& path) {
             return opened(f, path)
                 ->EnsureDirectoryForRecord(f.lease.get(), OperationRecord::Kind4(), nullptr)
                 .Succeeded();
         }},
        {"EnsureParentDirectory",
         [&](Fixture& f, const std::string& path) {
             return opened(f, path)
                 ->EnsureParentDirectory(f.lease.get(), OperationRecord::ItemOp14(id, "data"), nullptr)
                 .Succeeded();
         }},
        {"WriteFileForRecord",
         [&](Fixture& f, const std::string& path) {
             return opened(f, path)
                 ->WriteFileForRecord(f.lease.get(), OperationRecord::Kind1(), &data, nullptr)
                 .Outcome.Succeeded();
         }},
        {"CopyItemAsync",
         [&](Fixture& f, const std::string& path) {
             // Length, digest and limits all fit the data, so the path is the only reason left for
             // a refusal.
             ItemCopyRequest request;
             request.Target = OperationRecord::ItemOp14(id, "data");
             request.Source = std::make_shared<MemoryStream>(data, false);
             request.ExpectedLength = static_cast<int64_t>(data.size());
             request.ExpectedDigest = DigestOf(data);
             request.Limits = TransferLimits{1 << 20, f.clock, std::chrono::seconds(30)};
             return opened(f, path)->CopyItemAsync(f.lease.get(), std::move(request), nullptr)->Result().Succeeded();
         }},
        {"CommitStagedEntry",
         [&](Fixture& f, const std::string& path) {
             // The staged record keeps its real place, so the source of the commit is good and
             // only its target is hostile.
             const OperationRecord stagedRecord = OperationRecord::ItemOp23(id);
             auto root = f.OpenWithMapper(std::make_shared<StagedInPlaceMapper>(path));
             auto staged = f.StagedEntry(stagedRecord);
             return CommitStagedEntry(*root, f.lease.get(), staged.get(), StorageId::New(), &f.progress).Succeeded();
         }},
        {"RemoveStagedDirectory",
         [&](Fixture& f, const std::string& path) {
             // The descriptor is open on the real entry while the root maps the record to the
             // hostile path. The removal must neither follow that path nor delete the real entry.
             auto staged = f.StagedEntry(OperationRecord::ItemOp23(id));
             return RemoveStagedDirectory(*opened(f, path), f.lease.get(), staged.get(), &f.progress).Succeeded();
         }},
    };
    // Each aims at what stands outside, or at a new name there; '@' stands
    // for the outside folder's absolute path.
    const std::vector<std::string> paths = {
        "..",
        "../outside/secret",
        "../outside/empty",
        "../outside/new",
        "../outside/dir/5.head",
        "a/../../outside/secret",
        "a/../../outside/new",
        "a/./../../outside/empty",
        "link/secret",
        "link/empty",
        "link/new",
        "filelink",
        "a//b",
        "a/",
        "",
        "@/secret",
        "@/empty",
        "@/new",
        "@/dir/5.head",
    };
    // Ten operations meet nineteen paths. Some climb: "a/../../outside/secret" enters a, returns
    // to the root, then leaves it for the base. Others pass through a link or are absolute, and
    // "a//b", "a/" and the empty path have an empty component.
    for (const Operation& operation : operations) {
        for (const std::string& pattern : paths) {
            // A new fixture for each pair, so that damage done by one operation can't hide or
            // cause a failure in the next.
            Fixture f;
            // The absolute path is known only once the fixture exists, so '@' is replaced here:
            // "@/secret" becomes the outside folder's path followed by "/secret".
            const std::string path = pattern.starts_with('@') ? f.outside.string() + pattern.substr(1) : pattern;
            SCOPED_TRACE(::testing::Message() << operation.name << " on '" << path << "'");
            const std::vector<std::string> outsideBefore = TreeOf(f.outside);
            const std::vector<std::string> rootBefore = TreeOf(f.rootPath);
            EXPECT_FALSE(operation.succeeds(f, path));
            EXPECT_EQ(TreeOf(f.outside), outsideBefore);
            // TreeOf compares names only, so the contents are checked apart; an overwritten file
            // would keep its name.
            EXPECT_EQ(ReadFileText(f.outside / "secret"), "secret");
            // The root must be unchanged too, which catches a directory or temporary file made
            // before the refusal.
            EXPECT_EQ(TreeOf(f.rootPath), rootBefore);
        }
    }
}

TEST(StorageRootPathCheckTest, ARecordMadeWithoutTheBuildersChecksReadsNothingAboveTheRoot) {
    // The journal's name is the caller's: "../.." puts its head two levels
    // up, beside the root.
    Fixture f;
    // The file really exists where the path leads, so following it would succeed and the refusal
    // can't be put down to a missing file.
    WriteFileText(f.base / "5.head", "beside the root");
    StorageRootOptions options;
    options.Store = f.store.get();
    auto opened = StorageRoot::Open(f.rootPath.string(), std::make_shared<AcceptingPathHook>(),
                                    std::make_shared<AcceptingDirectoryHook>(), options);
    ASSERT_TRUE(opened.Succeeded());
    StorageRoot& root = *opened.Value();
    // With this directory in place, the walk can take its first step and then meets the "..". The
    // listing at the end needs it as well.
    fs::create_directories(f.rootPath / "journals");
    // Under journals, the name gives journals/../../5.head, which climbs from journals to the root
    // and from there to the base.
    const OperationRecord escaping = NewOperationRecord(9, "../..", 5, StorageId(), "journal ../..");
    EXPECT_FALSE(root.OpenRead(f.lease.get(), escaping).Succeeded());
    // The state says that the entry was not looked at, which is different from reporting it as
    // missing.
    EXPECT_EQ(root.ProbeEntry(f.lease.get(), escaping).State, EntryProbe::NotExamined);
    // The counterpart: a record made in the same way, but without a climbing name, is still
    // served. The refusals above are therefore due to the path and not to how the record was made.
    const OperationRecord listed = NewOperationRecord(3, std::nullopt, 0, StorageId(), "list journals");
    EXPECT_TRUE(root.ListJournalEntries(f.lease.get(), listed).Succeeded());
}

TEST(DescriptorWalksTest, TheRootWalkNeverStepsIntoTheParentOrAnEmptyName) {
    Fixture f;
    // The walks are given their components directly, so the ordinary mapper will do.
    auto root = f.OpenWithMapper(std::make_shared<RecordPathMapper>());
    int descriptor = -1;
    FileStatusRecord status;
    // The last name holds a null byte: a system call would read it as "a", which exists, so it has
    // to be refused by its full length. The pair "a", ".." would only lead back to the root, yet
    // it is refused too.
    for (const std::vector<std::string>& components : {std::vector<std::string>{".."},
                                                       {"a", ".."},
                                                       {"a", "..", ".."},
                                                       {"."},
                                                       {""},
                                                       {"a", ""},
                                                       {std::string("a\0b", 3)}}) {
        EXPECT_FALSE(OpenParentByComponents(*root, components, descriptor, status));
        // A failed walk leaves the descriptor at -1, so the caller has nothing to close.
        EXPECT_EQ(descriptor, -1);
        // The status passed is the root's own, which is where "a", ".." would really arrive.
        // Comparing statuses alone would accept it, so the component itself must be refused.
        EXPECT_FALSE(VerifyComponentChain(*root, components, root->RootStatus()));
    }
    // A plain name still opens, which shows that the walk does not simply refuse everything. The
    // caller then owns the descriptor and closes it.
    EXPECT_TRUE(OpenParentByComponents(*root, {"a"}, descriptor, status));
    ::close(descriptor);
}

TEST(DescriptorWalksTest, CaseTwinsAreFoundForEveryLetterNotOnlyAToZ) {
    Fixture f;
    // A hex escape runs on through every hex digit that follows, so the character after it must
    // not be one: here '.' ends the first and 'i' the second.
    WriteFileText(f.rootPath / "a" / "\xC3\xA9.dat", "x");
    WriteFileText(f.rootPath / "a" / "\xCE\xA3igma", "x");
    auto root = f.OpenWithMapper(std::make_shared<RecordPathMapper>());
    int directory = -1;
    FileStatusRecord status;
    ASSERT_TRUE(OpenParentByComponents(*root, {"a"}, directory, status));
    const struct {
        const char* name;
        // True when the directory holds a name that differs from this one in case alone. An
        // identical name is no twin, and neither is one that differs by an accent, such as e
        // against é.
        bool twin;
    } cases[] = {
        {"\xC3\x89.dat", true},  // É against é
        {"\xC3\xA9.dat", false}, // the name itself
        {"\xCF\x83IGMA", true},  // σ against Σ
        {"e.dat", false},        // another letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One descriptor serves all four cases, so a call must not leave the listing at its end
        // for the next: the third case still has to find its twin after two earlier searches.
        EXPECT_EQ(HasCaseOnlyTwin(directory, c.name), c.twin);
    }
    ::close(directory);
}

} // namespace RootPathCheckTests
