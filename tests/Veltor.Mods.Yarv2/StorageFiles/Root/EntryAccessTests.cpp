/*
 * Runs the entry operations of a StorageRoot against real directories: probing, reading, listing,
 * committing and removing staged directories, the marker stream and journals. A Fixture lays out a
 * store, makes one lease the session's current one and opens the root on first use. Calls with
 * that lease are expected to work where the entry is right, while calls with a second lease of the
 * same session are expected to be refused. Several tests compare the number of open descriptors
 * around a call, so they open the root before the first count.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/RunOnceGuard.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/SessionHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Requests/StoreRequest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/JournalChildNames.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/JournalReaderHolder.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ReplaceRequest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ReplacementHandle.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StagedEntries.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageValues/JournalName.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

#include "tests/TestSupport/Files/FileText.h"
#include "tests/TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Veltor;
using namespace Veltor::Yarv2;
using Veltor::Testing::OpenDescriptorCount;
using Veltor::Testing::ReadFileText;
using Veltor::Testing::WriteFileText;

namespace EntryAccessTests {

namespace fs = std::filesystem;

struct AnyReply : StoreReply {};

// Answers any request with the same failure, so operations that succeed in these tests do so
// without a successful reply from the store.
struct RefusingStore : StoreRequest {
    ValueOutcome<std::shared_ptr<const StoreReply>> Request(const OperationRecord&) override {
        return ValueOutcome<std::shared_ptr<const StoreReply>>::Failure(StorageResult::Kind39Code0());
    }
};

// Lets any path through, so a refusal seen in a test does not come from this hook.
struct NoHook : StoragePathHook {
    StorageOutcome Check(const std::string&, bool) override { return StorageOutcome::Success(); }
};

struct NoDirectoryHook : StorageDirectoryHook {
    StorageOutcome Changed(const std::string&) override { return StorageOutcome::Success(); }
};

// Resolves links in the temporary directory's path, so that the store's root path starts out free
// of them. The path has to exist already, since realpath returns null for one that does not.
fs::path Resolved(const fs::path& path) {
    char resolved[PATH_MAX];
    return fs::path(::realpath(path.c_str(), resolved));
}

std::string Hex(const StorageId& id) { return FormatId32(id, "id"); }

// Member order matters here. Initializers run from top to bottom, so the path needs temp, the
// session needs the store and the leases need the session. Destruction runs the other way: the
// root goes first, and the temporary directory is removed last, when nothing holds files in it any
// more.
struct Fixture {
    Veltor::Testing::TempDirectory temp;
    fs::path rootPath = Resolved(temp.Path()) / "store";
    std::shared_ptr<RefusingStore> store = std::make_shared<RefusingStore>();
    std::shared_ptr<SessionHandle> session = std::make_shared<SessionHandle>(store, std::make_shared<AnyReply>());
    // Two leases of one session that differ in the value they wrap. The constructor makes the
    // first one current, and the second serves as the lease that must be refused.
    std::shared_ptr<EntryHandle> lease = NewEntryHandle(session, std::make_shared<int>(1), nullptr);
    std::shared_ptr<EntryHandle> otherLease = NewEntryHandle(session, std::make_shared<int>(2), nullptr);
    std::vector<ProgressStage> reported;
    // The callback keeps a pointer to this fixture, so a fixture must stay where it was built and
    // not be copied or moved. The vector is declared before the reporter and thus outlives it.
    Veltor::Yarv2::ProgressReporter progress{[this](ProgressStage stage) { reported.push_back(stage); }};
    std::shared_ptr<StorageRoot> root;

    Fixture() {
        fs::create_directories(rootPath / "journals");
        fs::create_directories(rootPath / "items");
        fs::create_directories(rootPath / "staged");
        // Without this step neither lease would be the session's current one, and the difference
        // between them that the tests rely on would be lost.
        session->SetCurrent(lease->State());
    }

    // Opens the root on the first call and returns the same one afterwards. A test can therefore
    // lay out files before the root exists, and must call this once before it counts descriptors.
    StorageRoot& Root() {
        if (!root) {
            StorageRootOptions options;
            // The options take a bare pointer. The fixture's shared pointer keeps the store alive,
            // and it is declared before the root, so it is released after it.
            options.Store = store.get();
            auto opened = StorageRoot::Open(rootPath.string(), std::make_shared<NoHook>(),
                                            std::make_shared<NoDirectoryHook>(), options);
            // The fatal ASSERT form returns without a value, which does not compile in a function
            // that returns a reference.
            EXPECT_TRUE(opened.Succeeded());
            root = opened.Value();
        }
        return *root;
    }

    // The record picks the directory that is listed, not just journals: Kind3 lists journals,
    // Kind4 items and Kind6 staged.
    ValueOutcome<std::vector<std::shared_ptr<EntryDescriptor>>> List(const OperationRecord& record) {
        return Root().ListJournalEntries(lease.get(), record);
    }
};

// Refusals are compared with one fixed result, which pins down that the caller learns that an
// operation failed but not why.
bool IsGeneric(const StorageResult& result) { return result == StorageRoot::GenericResult(); }

// Lays one thing at a time at store.state, the place of the Kind1 record, and checks the state the
// probe gives it. An entry comes back just for a plain file or a directory; a missing entry is an
// answer of its own and carries no failure.
TEST(StorageEntryAccessTest, ProbeTellsWhatStandsAtTheRecordsPlace) {
    struct Case {
        const char* name;
        // Receives the full path of the probed entry, and may put helpers such as a link target
        // beside it.
        std::function<void(const fs::path&)> lay;
        int32_t state;
        bool withEntry;
    };
    const Case cases[] = {
        {"absent", [](const fs::path&) {}, EntryProbe::Absent, false},
        {"file", [](const fs::path& p) { WriteFileText(p, "x"); }, EntryProbe::RegularFile, true},
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, EntryProbe::Directory, true},
        {"hard link",
         [](const fs::path& p) {
             // The same plain file as in the case "file", but with a second name. That alone moves
             // the answer from RegularFile to Unusable.
             WriteFileText(p, "x");
             fs::create_hard_link(p, p.parent_path() / "twin");
         },
         EntryProbe::Unusable, false},
        {"fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, EntryProbe::Unusable, false},
        {"link",
         [](const fs::path& p) {
             // The target is a plain file that would pass by itself, so the result shows that the
             // probe does not follow the link.
             WriteFileText(p.parent_path() / "target", "x");
             fs::create_symlink(p.parent_path() / "target", p);
         },
         EntryProbe::NotExamined, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.lay(f.rootPath / "store.state");
        // Opened after the layout and before the count, so that descriptors the root keeps for
        // itself are in both counts.
        f.Root();
        const std::size_t before = OpenDescriptorCount();
        const EntryProbe probe = f.Root().ProbeEntry(f.lease.get(), OperationRecord::Kind1());
        EXPECT_EQ(probe.State, c.state);
        EXPECT_EQ(probe.Entry != nullptr, c.withEntry);
        // The comparison relies on the numeric order of the states: Absent, RegularFile and
        // Directory lie below Unusable, and NotExamined lies above it.
        EXPECT_EQ(probe.Failure.has_value(), c.state >= EntryProbe::Unusable);
        if (probe.Entry) {
            EXPECT_TRUE(probe.Entry->HasRecord(OperationRecord::Kind1()));
            EXPECT_EQ(probe.Entry->IsDirectory(), c.state == EntryProbe::Directory ? 1 : 0);
        }
        // The probe and its entry are still alive at this point, so equal counts mean that the
        // entry holds no open descriptor, not merely that it closed one in time.
        EXPECT_EQ(OpenDescriptorCount(), before);
    }
}

// The file is in place, so NotExamined in the first three checks is due to the lease or the record
// and not to a missing entry.
TEST(StorageEntryAccessTest, ProbeRefusesAnotherLeaseAndARecordWithoutAPlace) {
    Fixture f;
    WriteFileText(f.rootPath / "store.state", "x");
    EXPECT_EQ(f.Root().ProbeEntry(f.otherLease.get(), OperationRecord::Kind1()).State, EntryProbe::NotExamined);
    EXPECT_EQ(f.Root().ProbeEntry(nullptr, OperationRecord::Kind1()).State, EntryProbe::NotExamined);
    EXPECT_EQ(f.Root().ProbeEntry(f.lease.get(), OperationRecord::Kind0()).State, EntryProbe::NotExamined);
    // A missing directory on the way is a failed walk, not an absent entry.
    EXPECT_EQ(f.Root().ProbeEntry(f.lease.get(), OperationRecord::ItemOp18(StorageId::New())).State,
              EntryProbe::NotExamined);
}

// First reads a good file to its end, then spoils the same file and checks that records which do
// not lead to a plain file with a single name are refused without leaving a descriptor open.
TEST(StorageEntryAccessTest, OpenReadHandsOutOnlyAPlainFileOfAFileKind) {
    Fixture f;
    WriteFileText(f.rootPath / "store.state", "state bytes");
    auto opened = f.Root().OpenRead(f.lease.get(), OperationRecord::Kind1());
    ASSERT_TRUE(opened.Succeeded());
    // The text "state bytes" has 5 + 1 + 5 = 11 characters, and the read below must deliver them
    // in one call.
    EXPECT_EQ(opened.Value().Length(), 11);
    std::vector<uint8_t> bytes(11);
    EXPECT_EQ(opened.Value().Source()->Read(bytes), 11);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "state bytes");
    EXPECT_FALSE(opened.Value().Source()->CanWrite());

    // The second name gives store.state two links, so Kind1, which opened a moment ago, has to be
    // refused in the loop below.
    fs::create_hard_link(f.rootPath / "store.state", f.rootPath / "twin");
    fs::create_symlink(f.rootPath / "twin", f.rootPath / "store.index");
    // The stream opened above is still held, so its descriptor is part of both counts and does not
    // disturb the comparison.
    const std::size_t before = OpenDescriptorCount();
    for (const OperationRecord& record :
         {OperationRecord::Kind1(), OperationRecord::Kind2(), OperationRecord::Kind3(), OperationRecord::Kind21()}) {
        SCOPED_TRACE(record.Kind());
        auto refused = f.Root().OpenRead(f.lease.get(), record);
        ASSERT_FALSE(refused.Succeeded());
        EXPECT_TRUE(IsGeneric(refused.Error()));
    }
    EXPECT_FALSE(f.Root().OpenRead(f.otherLease.get(), OperationRecord::Kind22()).Succeeded());
    EXPECT_EQ(OpenDescriptorCount(), before);
}

// Checks the listing of journals, of staged directories and of an empty directory, including the
// record each child is given from its name.
TEST(StorageEntryAccessTest, ListingsGiveEveryChildInNameOrderWithItsRecord) {
    Fixture f;
    // Number 7 is created before number 3, so creation order cannot pass for name order: the
    // listing has to return 3 first and then 7.
    const std::string second = JournalName::New(7);
    const std::string first = JournalName::New(3);
    fs::create_directory(f.rootPath / "journals" / second);
    fs::create_directory(f.rootPath / "journals" / first);
    auto journals = f.List(OperationRecord::Kind3());
    ASSERT_TRUE(journals.Succeeded());
    ASSERT_EQ(journals.Value().size(), 2u);
    std::string subject;
    int64_t number = -1;
    ASSERT_TRUE(journals.Value()[0]->TryGetSubjectNumber(subject, number));
    EXPECT_EQ(subject, first);
    EXPECT_EQ(number, 3);
    EXPECT_TRUE(journals.Value()[1]->HasRecord(OperationRecord::JournalOp7(second, 7)));

    // Each tag letter of the staging directory names its own kind.
    const StorageId id = StorageId::New();
    // Pairs a tag letter with the kind of its record. The letters ascend and the identifier is the
    // same throughout, so in name order the listing's entry i belongs to tags[i].
    const std::pair<char, int32_t> tags[] = {{'p', 15}, {'q', 12}, {'r', 20}, {'s', 16}, {'t', 23}};
    for (const auto& [tag, kind] : tags)
        fs::create_directory(f.rootPath / "staged" / (std::string(1, tag) + "-" + Hex(id)));
    auto staged = f.List(OperationRecord::Kind6());
    ASSERT_TRUE(staged.Succeeded());
    ASSERT_EQ(staged.Value().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(tags[i].first);
        const std::optional<OperationRecord> record = staged.Value()[i]->Record();
        ASSERT_TRUE(record);
        // Kind 12, the tag q, is the odd one in the probe that follows. Its record maps to the
        // items directory, where nothing was created, so the probe answers Absent although the
        // staged directory exists.
        EXPECT_EQ(record->Kind(), tags[i].second);
        EXPECT_EQ(record->Id(), id);
        // The listed name is where the record itself maps.
        EXPECT_EQ(f.Root().ProbeEntry(f.lease.get(), *record).State,
                  record->Kind() == 12 ? EntryProbe::Absent : EntryProbe::Directory);
    }

    // An existing directory without children is a success with an empty list, not a failure.
    auto empty = f.List(OperationRecord::Kind4());
    ASSERT_TRUE(empty.Succeeded());
    EXPECT_TRUE(empty.Value().empty());
}

// Puts one good child and one bad one into a directory and expects no partial list: the call fails
// as a whole and closes what it had opened.
TEST(StorageEntryAccessTest, AListingFailsWholeForAnyChildThatDoesNotBelong) {
    const std::string good = "q-" + Hex(StorageId::New());
    // Differs from the good name just in the case of its hex letters. The tag is set back to a
    // lower-case q, so the tag cannot be the reason for a refusal. The cast to unsigned char is
    // needed because toupper is undefined for negative values.
    std::string upper = good;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    upper[0] = 'q';
    struct Case {
        const char* name;
        // Chooses the directory that is laid out and listed: 3 for journals, 4 for items, anything
        // else for staged.
        int32_t kind;
        std::function<void(const fs::path&)> lay;
    };
    // Each bad child is wrong in one respect. The regular file and the link carry a well-formed
    // name, and the link leads to a real directory. The unknown tag replaces the first letter
    // alone, and the short name keeps 33 of the 34 characters of a tag, a dash and 32 digits.
    const Case cases[] = {
        {"regular file", 4, [&](const fs::path& d) { WriteFileText(d / good, "x"); }},
        {"link", 4, [&](const fs::path& d) { fs::create_directory_symlink(d.parent_path() / "journals", d / good); }},
        {"case twins", 4,
         [&](const fs::path& d) {
             fs::create_directory(d / good);
             fs::create_directory(d / upper);
         }},
        {"unknown tag", 6, [&](const fs::path& d) { fs::create_directory(d / ("x" + good.substr(1))); }},
        {"zero identifier", 4, [&](const fs::path& d) { fs::create_directory(d / ("q-" + std::string(32, '0'))); }},
        {"short name", 4, [&](const fs::path& d) { fs::create_directory(d / good.substr(0, 33)); }},
        {"journal name of a tag", 3, [&](const fs::path& d) { fs::create_directory(d / good); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const fs::path listed = f.rootPath / (c.kind == 3 ? "journals" : c.kind == 4 ? "items" : "staged");
        // A good entry listed before the bad one must not stay open.
        const std::string first = c.kind == 3 ? JournalName::Format(1, StorageId::New())
                                              : std::string(c.kind == 4 ? "q-" : "p-") + std::string(31, '0') + "1";
        fs::create_directory(listed / first);
        c.lay(listed);
        const OperationRecord record = c.kind == 3   ? OperationRecord::Kind3()
                                       : c.kind == 4 ? OperationRecord::Kind4()
                                                     : OperationRecord::Kind6();
        // Opening the root here keeps its own descriptors out of the difference measured below.
        f.Root();
        const std::size_t before = OpenDescriptorCount();
        auto listing = f.List(record);
        ASSERT_FALSE(listing.Succeeded());
        EXPECT_TRUE(IsGeneric(listing.Error()));
        EXPECT_EQ(OpenDescriptorCount(), before);
    }
}

// Adds one staged directory and the item it may become. Both identifiers are fixed per fixture, so
// the paths worked out from them stay the same throughout a test.
struct StagedFixture : Fixture {
    StorageId stagedId = StorageId::New();
    StorageId target = StorageId::New();

    // Creates the tagged directory and returns its descriptor from a real listing, so that the
    // entry holds open descriptors as it would in use. The staged directory must hold nothing else
    // at the time, because the listing is expected to have exactly one child.
    std::shared_ptr<EntryDescriptor> StagedEntry(char tag) {
        // The nested file makes the directory non-empty, so moving or removing it has to deal with
        // a whole tree.
        fs::create_directories(f_path(tag) / "inner");
        WriteFileText(f_path(tag) / "inner" / "data", "d");
        auto listing = List(OperationRecord::Kind6());
        EXPECT_TRUE(listing.Succeeded());
        EXPECT_EQ(listing.Value().size(), 1u);
        return listing.Value().front();
    }
    fs::path f_path(char tag) const { return rootPath / "staged" / (std::string(1, tag) + "-" + Hex(stagedId)); }
    fs::path TargetPath() const { return rootPath / "items" / ("q-" + Hex(target)); }
};

// Follows one staged entry through a successful commit: the tree appears under the item's name,
// the staged name is gone, one stage is reported, and the descriptors pass from the staged entry
// to the committed one.
TEST(StorageEntryAccessTest, CommitMovesTheStagedDirectoryToItsItem) {
    StagedFixture f;
    auto staged = f.StagedEntry('p');
    auto committed = CommitStagedEntry(f.Root(), f.lease.get(), staged.get(), f.target, &f.progress);
    ASSERT_TRUE(committed.Succeeded());
    EXPECT_EQ(ReadFileText(f.TargetPath() / "inner" / "data"), "d");
    EXPECT_FALSE(fs::exists(f.f_path('p')));
    EXPECT_EQ(f.reported, std::vector<ProgressStage>{ProgressStage::StagedEntryCommitted});
    int32_t kind = 0;
    StorageId id;
    // The tag p listed the entry as kind 15 under the staged identifier. After the commit it is
    // kind 12 under the target's identifier.
    ASSERT_TRUE(committed.Value()->TryGetIdentifier(kind, id));
    EXPECT_EQ(kind, 12);
    EXPECT_EQ(id, f.target);
    std::optional<OperationRecord> record;
    int parent = -1;
    int entry = -1;
    // The commit has emptied the staged entry, so there is nothing left to take from it.
    EXPECT_FALSE(staged->TakeAll(record, parent, entry));
    // From here on the test owns both descriptors and has to close them itself.
    ASSERT_TRUE(committed.Value()->TakeAll(record, parent, entry));
    // The entry descriptor followed the directory to its new name.
    EXPECT_EQ(::faccessat(entry, "inner/data", F_OK, 0), 0);
    ::close(entry);
    ::close(parent);
}

TEST(StorageEntryAccessTest, CommitOntoALinkOrWithBadArgumentsMovesNothing) {
    StagedFixture f;
    auto staged = f.StagedEntry('p');
    // Four calls, each with one wrong argument: another lease, an empty target identifier, no
    // reporter and no entry. They share one staged entry, so a refusal that consumed it would show
    // in the check after them.
    EXPECT_FALSE(CommitStagedEntry(f.Root(), f.otherLease.get(), staged.get(), f.target, &f.progress).Succeeded());
    EXPECT_FALSE(CommitStagedEntry(f.Root(), f.lease.get(), staged.get(), StorageId(), &f.progress).Succeeded());
    EXPECT_FALSE(CommitStagedEntry(f.Root(), f.lease.get(), staged.get(), f.target, nullptr).Succeeded());
    EXPECT_FALSE(CommitStagedEntry(f.Root(), f.lease.get(), nullptr, f.target, &f.progress).Succeeded());
    // Refused arguments leave the staged entry untouched.
    EXPECT_TRUE(staged->HasRecord(OperationRecord::ItemOp15(f.stagedId)));

    fs::create_directory(f.rootPath / "elsewhere");
    // The link occupies the item's place and leads to an empty directory, so a move that followed
    // it would leave something in elsewhere.
    fs::create_directory_symlink(f.rootPath / "elsewhere", f.TargetPath());
    // Taken while the staged entry still holds its two descriptors, which is why the count at the
    // end is lower by two.
    const std::size_t before = OpenDescriptorCount();
    auto refused = CommitStagedEntry(f.Root(), f.lease.get(), staged.get(), f.target, &f.progress);
    ASSERT_FALSE(refused.Succeeded());
    EXPECT_TRUE(IsGeneric(refused.Error()));
    EXPECT_TRUE(fs::is_directory(f.f_path('p') / "inner"));
    EXPECT_TRUE(fs::is_symlink(f.TargetPath()));
    EXPECT_TRUE(fs::is_empty(f.rootPath / "elsewhere"));
    EXPECT_TRUE(f.reported.empty());
    // The failed commit closed the two descriptors it took.
    EXPECT_EQ(OpenDescriptorCount(), before - 2);
}

// A directory of tag p must survive the call with its contents, while one of tag t is deleted with
// everything in it.
TEST(StorageEntryAccessTest, RemovingAStagedDirectoryDeletesOnlyLeaseDirectories) {
    StagedFixture f;
    auto kept = f.StagedEntry('p');
    EXPECT_FALSE(RemoveStagedDirectory(f.Root(), f.lease.get(), kept.get(), &f.progress).Succeeded());
    EXPECT_TRUE(fs::exists(f.f_path('p') / "inner" / "data"));
    // Removed by hand because StagedEntry expects a single child, and the next call creates a
    // second directory.
    fs::remove_all(f.f_path('p'));

    auto removed = f.StagedEntry('t');
    f.reported.clear();
    EXPECT_TRUE(RemoveStagedDirectory(f.Root(), f.lease.get(), removed.get(), &f.progress).Succeeded());
    EXPECT_FALSE(fs::exists(f.f_path('t')));
    EXPECT_EQ(f.reported, std::vector<ProgressStage>{ProgressStage::StagedEntryRemoving});
    EXPECT_FALSE(RemoveStagedDirectory(f.Root(), f.otherLease.get(), removed.get(), &f.progress).Succeeded());
}

// Covers the marker's permissions, repeated opening, refused leases and a link standing in the
// marker's place.
TEST(StorageEntryAccessTest, TheMarkerStreamIsOneFileMadePrivateAndNeverALink) {
    Fixture f;
    ::umask(0);
    // With a umask of 0 the system strips no permission bits, so the owner-only mode checked below
    // must come from the opening code. The umask belongs to the whole process and is therefore set
    // to 022 right after the call.
    auto opened = f.Root().OpenMarkerStream(f.lease.get());
    ::umask(022);
    ASSERT_TRUE(opened.Succeeded());
    opened.Value()->Write(std::vector<uint8_t>{'m'});
    const fs::path marker = f.rootPath / std::string(StorageRoot::MarkerFileName);
    EXPECT_EQ(fs::status(marker).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The file exists by now and the first stream is still held, so opening must accept an
    // existing marker.
    EXPECT_TRUE(f.Root().OpenMarkerStream(f.lease.get()).Succeeded());
    EXPECT_FALSE(f.Root().OpenMarkerStream(f.otherLease.get()).Succeeded());
    EXPECT_FALSE(f.Root().OpenMarkerStream(nullptr).Succeeded());

    fs::remove(marker);
    WriteFileText(f.rootPath / "target", "t");
    fs::create_symlink(f.rootPath / "target", marker);
    EXPECT_FALSE(f.Root().OpenMarkerStream(f.lease.get()).Succeeded());
    // The unchanged text shows that the refused call neither truncated nor wrote to the file
    // behind the link.
    EXPECT_EQ(ReadFileText(f.rootPath / "target"), "t");
}

// Goes from opening a journal through its readers to releasing it. Journal problems come back as
// failed results from OpenJournal, but a contradictory argument and the holder's own refusals are
// thrown.
TEST(StorageEntryAccessTest, AJournalOpensItsFilesUntilReleasedAndCompletesOnce) {
    Fixture f;
    const std::string name = JournalName::New(4);
    EXPECT_FALSE(f.Root().OpenJournal(f.lease, name, 4).Succeeded());
    // The name was made for number 4, so passing 5 contradicts it and throws, whereas the missing
    // directory one line earlier is an ordinary failure.
    EXPECT_THROW(f.Root().OpenJournal(f.lease, name, 5), ArgumentError);
    fs::create_directories(f.rootPath / "journals" / name / "segments" / "store");
    WriteFileText(f.rootPath / "journals" / name / "segments" / "store" / "head", "link");
    auto opened = f.Root().OpenJournal(f.lease, name, 4);
    ASSERT_TRUE(opened.Succeeded());
    EXPECT_FALSE(f.Root().OpenJournal(f.otherLease, name, 4).Succeeded());

    JournalReaderHolder& holder = *opened.Value();
    // The name is relative to the journal's segments directory: store/head leads to the file
    // written above.
    JournalReadRequest request{"store/head", std::make_shared<int>(9), 12};
    auto reader = holder.OpenReader(&request);
    EXPECT_EQ(reader->Stream().Length(), 4);
    EXPECT_EQ(reader->ValueNumber(), 12);
    EXPECT_THROW(holder.OpenReader(nullptr), ObjectDisposedError);
    // Each store name of a journal is a file of its own.
    JournalReadRequest other{"store/tail", std::make_shared<int>(9), 12};
    EXPECT_THROW(holder.OpenReader(&other), IoError);
    fs::remove(f.rootPath / "journals" / name / "segments" / "store" / "head");
    // The same request worked before the file was removed, so the holder looks the file up on each
    // call and does not reuse an earlier opening.
    EXPECT_THROW(holder.OpenReader(&request), IoError);

    int completions = 0;
    auto guarded = std::make_shared<JournalReaderHolder>(
        &f.Root(), f.lease, name, 4, std::make_shared<RunOnceGuard>([&](RunOnceGuard&) { ++completions; }));
    // Released without having been started, so the guard's callback must not run.
    guarded->Release();
    EXPECT_EQ(completions, 0);
    auto started = std::make_shared<JournalReaderHolder>(
        &f.Root(), f.lease, name, 4, std::make_shared<RunOnceGuard>([&](RunOnceGuard&) { ++completions; }));
    started->MarkStarted();
    started->Release();
    // A second release must change nothing: the counter, shared by both guards, ends at 1.
    started->Release();
    EXPECT_EQ(completions, 1);
    EXPECT_THROW(started->MarkStarted(), ObjectDisposedError);
    EXPECT_THROW(started->OpenReader(&request), ObjectDisposedError);
    EXPECT_THROW(JournalReaderHolder(nullptr, f.lease, name, 4), ArgumentNullError);
    EXPECT_THROW(JournalReaderHolder(&f.Root(), nullptr, name, 4), ArgumentNullError);
}

TEST(StorageEntryAccessTest, APathModeRootRefusesEveryEntryOperation) {
    Fixture f;
    // Built through the constructor instead of Open, with -1 passed where descriptors would go.
    // The lease is current and the file below exists, so neither of them explains the refusals.
    StorageRoot root(f.rootPath.string(), f.rootPath.string(), std::make_shared<NoHook>(),
                     std::make_shared<NoDirectoryHook>(), nullptr, -1, PlatformConstants(), FileStatusRecord(), -1,
                     FileStatusRecord(), "", false, std::make_shared<const RecordPathMapper>(),
                     NativeDescriptorCalls::Posix(), f.store.get());
    WriteFileText(f.rootPath / "store.state", "x");
    const EntryProbe probe = root.ProbeEntry(f.lease.get(), OperationRecord::Kind1());
    EXPECT_EQ(probe.State, EntryProbe::NotExamined);
    ASSERT_TRUE(probe.Failure);
    EXPECT_TRUE(IsGeneric(*probe.Failure));
    EXPECT_TRUE(IsGeneric(root.OpenRead(f.lease.get(), OperationRecord::Kind1()).Error()));
    EXPECT_TRUE(IsGeneric(root.ListJournalEntries(f.lease.get(), OperationRecord::Kind3()).Error()));
    EXPECT_TRUE(IsGeneric(root.OpenMarkerStream(f.lease.get()).Error()));
    EXPECT_FALSE(root.OpenJournal(f.lease, JournalName::New(1), 1).Succeeded());
    // Kind 23 is the kind of the tag t, which can be removed from an opened root, so the refusal
    // is not due to the record.
    EntryDescriptor staged(OperationRecord::ItemOp23(StorageId::New()), 1);
    EXPECT_FALSE(RemoveStagedDirectory(root, f.lease.get(), &staged, &f.progress).Succeeded());
    EXPECT_FALSE(CommitStagedEntry(root, f.lease.get(), &staged, StorageId::New(), &f.progress).Succeeded());
    ReplaceRequest request{f.lease, std::make_shared<Veltor::Yarv2::ProgressReporter>([](ProgressStage) {}),
                           std::nullopt};
    EXPECT_FALSE(root.BeginReplace(&request, nullptr).Succeeded());
    EXPECT_TRUE(f.reported.empty());
}

} // namespace EntryAccessTests
