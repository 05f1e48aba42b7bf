/*
 * Checks how a source of content is searched for: which drives are candidates, which listing
 * entries count as paths, and how a mount table becomes a list of drives. The search tests pass
 * hand-made drives or listings to ContentSourceSearch with a predicate that decides whether a
 * directory holds a source. The mount table tests parse text directly, then read a table from a
 * temporary file and pass the resulting drives to the same search, which ties both halves
 * together.
 */
#include "Veltor.Mods.Common/Tooling/ContentSourceSearch.h"
#include "Veltor.Mods.Common/Tooling/MountTableDriveList.h"

#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ContentSourceSearchTests {

// A drive that counts what it is asked and fails where a platform may fail:
// the file system of a drive that is not ready.
class RecordingDrive : public SourceDrive {
public:
    // The root has a default because the candidate test never looks at it; the search test names a
    // root for each drive.
    RecordingDrive(int32_t kind, bool ready, std::string fileSystem, std::string root = "/media/drive")
        : kind_(kind), ready_(ready), fileSystem_(std::move(fileSystem)), root_(std::move(root)) {}

    int32_t Kind() const override { return kind_; }
    bool IsReady() const override {
        ++readyAsked;
        return ready_;
    }
    std::string FileSystemName() const override {
        // Counts before it may throw, so a question put to a drive that is not ready still shows
        // up in the count.
        ++fileSystemAsked;
        if (!ready_) throw IoError("the drive is not ready");
        return fileSystem_;
    }
    std::string RootPath() const override { return root_; }

    // Mutable because the questions are const in the interface, yet asking them has to change the
    // counters.
    mutable int readyAsked = 0;
    mutable int fileSystemAsked = 0;

private:
    int32_t kind_;
    bool ready_;
    std::string fileSystem_;
    std::string root_;
};

// Hands out the drives in the order given, which the search test relies on. Each call copies the
// vector, but the copies share the same drive objects.
class FixedDriveList : public DriveList {
public:
    explicit FixedDriveList(std::vector<std::shared_ptr<const SourceDrive>> drives) : drives_(std::move(drives)) {}
    std::vector<std::shared_ptr<const SourceDrive>> Drives() const override { return drives_; }

private:
    std::vector<std::shared_ptr<const SourceDrive>> drives_;
};

// The counts matter as much as the answer: an optical drive is judged by readiness alone, a fixed
// drive by file system alone, and other kinds are refused without a question.
TEST(ContentSourceSearchTest, CandidateDrivesAndWhatIsAskedOfThem) {
    struct Case {
        int32_t kind;
        bool ready;
        std::string fileSystem;
        bool candidate;
        int readyAsked;
        int fileSystemAsked;
    };
    const Case cases[] = {
        {SourceDrive::OpticalKind, false, "iso9660", false, 1, 0}, // no disc
        {SourceDrive::OpticalKind, true, "anything", true, 1, 0},  // a disc, whatever its file system
        {SourceDrive::FixedKind, true, "vfat", true, 0, 1},
        {SourceDrive::FixedKind, true, "VFAT", false, 0, 1}, // exactly the literal
        {SourceDrive::FixedKind, true, "ext4", false, 0, 1},
        {2, true, "vfat", false, 0, 0}, // removable
        {4, true, "vfat", false, 0, 0}, // network
    };
    for (const Case& c : cases) {
        // A new drive for each case, so the counters start from zero.
        RecordingDrive drive(c.kind, c.ready, c.fileSystem);
        EXPECT_EQ(ContentSourceSearch::IsCandidateDrive(&drive), c.candidate) << c.kind << " " << c.fileSystem;
        EXPECT_EQ(drive.readyAsked, c.readyAsked) << c.kind;
        EXPECT_EQ(drive.fileSystemAsked, c.fileSystemAsked) << c.kind;
    }
    EXPECT_THROW(ContentSourceSearch::IsCandidateDrive(nullptr), NullReferenceError);
    EXPECT_THROW(ContentSourceSearch::DriveRootPath(nullptr), NullReferenceError);
}

TEST(ContentSourceSearchTest, OnlyEntriesNamedExactlyByTheKeyArePaths) {
    struct Case {
        std::string name;
        bool kept;
    };
    // The whole name has to match, case included: "paths" shows that a matching start is not
    // enough.
    for (const Case& c :
         {Case{"path", true}, Case{"Path", false}, Case{"PATH", false}, Case{"paths", false}, Case{"", false}}) {
        const ListingEntry entry{c.name, "/games/one"};
        EXPECT_EQ(ContentSourceSearch::IsPathEntry(&entry), c.kept) << c.name;
    }
    EXPECT_THROW(ContentSourceSearch::IsPathEntry(nullptr), NullReferenceError);

    // Each entry before the last fails for one reason. "/games/wrong-case" and "/games/label" have
    // the wrong name, the latter although the predicate would accept it; "/games/empty" has the
    // right name but is refused by the predicate. The search has to go on past it to
    // "/games/full".
    const std::vector<ListingEntry> listing = {
        {"Path", "/games/wrong-case"}, {"path", "/games/empty"}, {"label", "/games/label"}, {"path", "/games/full"}};
    const auto hasFiles = [](const std::string& dir) { return dir == "/games/full" || dir == "/games/label"; };
    EXPECT_EQ(ContentSourceSearch::FindInListing(listing, hasFiles), std::optional<std::string>("/games/full"));
    // The settings store gives no result even with a predicate that accepts two directories.
    EXPECT_EQ(ContentSourceSearch::FindInSettingsStore(hasFiles), std::nullopt);
}

TEST(ContentSourceSearchTest, TheDriveSearchTakesTheFirstCandidateTheSourceTestAccepts) {
    // The first drive drops out because it is not ready, the second because "ext4" is not "vfat".
    // The other two remain in list order.
    FixedDriveList drives({
        std::make_shared<RecordingDrive>(SourceDrive::OpticalKind, false, "", "/media/empty-tray"),
        std::make_shared<RecordingDrive>(SourceDrive::FixedKind, true, "ext4", "/"),
        std::make_shared<RecordingDrive>(SourceDrive::OpticalKind, true, "udf", "/media/disc"),
        std::make_shared<RecordingDrive>(SourceDrive::FixedKind, true, "vfat", "/media/stick"),
    });
    EXPECT_EQ(ContentSourceSearch::DriveCandidates(drives), (std::vector<std::string>{"/media/disc", "/media/stick"}));
    std::vector<std::string> tested;
    const auto onlyStick = [&](const std::string& dir) {
        // Recorded before the answer is given, so refused directories are listed too.
        tested.push_back(dir);
        return dir == "/media/stick";
    };
    EXPECT_EQ(ContentSourceSearch::FindOnDrives(drives, onlyStick), std::optional<std::string>("/media/stick"));
    // The disc was tried first and refused, then the stick was accepted; the two drives that are
    // no candidates never reached the predicate.
    EXPECT_EQ(tested, (std::vector<std::string>{"/media/disc", "/media/stick"}));
    EXPECT_EQ(ContentSourceSearch::FindOnDrives(DriveList(), onlyStick), std::nullopt);
}

TEST(MountTableDriveListTest, ParsesTheTableWithItsEscapes) {
    using Entry = MountTableDriveList::MountEntry;
    // Fields are split at spaces or tabs, and three are enough for an entry. The blank line and
    // the two words of "short line" are skipped. A backslash with three octal digits stands for
    // one character: \040 is 32, a space, and \134 is 92, a backslash. "\12x" lacks a third octal
    // digit and stays as written.
    const std::string table = "/dev/sda1 / ext4 rw,relatime 0 0\n"
                              "\n"
                              "short line\n"
                              "/dev/sr0 /media/My\\040Disc iso9660 ro 0 0\n"
                              "/dev/sdb1\t/mnt/back\\134slash\\12x vfat rw 0 0\n"
                              "tmpfs /run tmpfs"; // no line feed at the end, no options
    EXPECT_EQ(MountTableDriveList::Parse(table), (std::vector<Entry>{{"/dev/sda1", "/", "ext4"},
                                                                     {"/dev/sr0", "/media/My Disc", "iso9660"},
                                                                     {"/dev/sdb1", "/mnt/back\\slash\\12x", "vfat"},
                                                                     {"tmpfs", "/run", "tmpfs"}}));
    EXPECT_TRUE(MountTableDriveList::Parse("").empty());
}

TEST(MountTableDriveListTest, DiscsAreReadyOpticalDrivesAndTheRestFixed) {
    Veltor::Testing::TempDirectory temp;
    const auto table = temp.Path() / "mounts";
    Veltor::Testing::WriteFileText(table, "/dev/sda1 / ext4 rw 0 0\n"
                                          "/dev/sr0 /media/disc udf ro 0 0\n"
                                          "/dev/sdb1 /media/stick vfat rw 0 0\n");
    const auto drives = MountTableDriveList(table).Drives();
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(drives.size(), 3u);
    EXPECT_EQ(drives[0]->Kind(), SourceDrive::FixedKind);
    EXPECT_EQ(drives[0]->FileSystemName(), "ext4");
    EXPECT_EQ(drives[1]->Kind(), SourceDrive::OpticalKind);
    EXPECT_TRUE(drives[1]->IsReady());
    EXPECT_EQ(drives[1]->RootPath(), "/media/disc");
    // The root drops out as a fixed "ext4" drive, while the disc passes through its readiness and
    // the stick through "vfat".
    EXPECT_EQ(ContentSourceSearch::DriveCandidates(MountTableDriveList(table)),
              (std::vector<std::string>{"/media/disc", "/media/stick"}));

    // A table that cannot be read gives an empty list and one log line naming the file, not an
    // exception.
    Veltor::Testing::CapturedLog log;
    EXPECT_TRUE(MountTableDriveList(temp.Path() / "missing").Drives().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("missing"), std::string::npos);
}

} // namespace ContentSourceSearchTests
} // namespace Veltor::Common
