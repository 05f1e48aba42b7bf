/*
 * Exercises the loading of replay files from a temporary folder, and the renaming of a listed
 * entry. A load reads the files with several workers but hands its results over as delayed
 * actions, so a test calls Load, then RunDueDelayedActions, and then looks at what the callbacks
 * collected. The shared Flags object links both halves: setting Disposed or CancelLoading keeps
 * results from being delivered.
 */
#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayEntryLoader.h"

#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ReplayEntryLoaderTests {

using namespace std::chrono_literals;

// The queue is replaced before and after each test because posted actions capture this fixture;
// one left over would otherwise run against a destroyed object.
class ReplayEntryLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { ReplaceSharedDelayedActionQueue(); }
    void TearDown() override { ReplaceSharedDelayedActionQueue(); }

    // A replay file holding only its information block.
    void Write(const std::string& name, std::chrono::sys_seconds start, std::optional<std::string> keyId = {},
               std::optional<std::string> keyDigest = {}) {
        GameRecord record;
        record.ContentId = "tesk";
        record.ContentVersion = "1.0";
        record.StartTime = start;
        record.EndTime = start + 10min;
        // With both parts unset the replay matches the default key the tests load with. An id with
        // a different digest gives code 1, and an id alone gives code 2.
        record.SourcePartA = std::move(keyId);
        record.SourcePartB = std::move(keyDigest);
        FileStream file(folder.Path() / name, FileOpenMode::Create);
        ReplayInfoBlock(record.ToText()).Write(file);
        // Closed here so that the complete block is on disk before a loader opens the file.
        file.Close();
    }
    void Load(int32_t workers = 3) {
        // The callbacks do not run inside this call; they fill codes, names and lists once the
        // delayed actions are run.
        ReplayEntryLoader::LoadEntries(
            folder.Path(), StorageKey::Default(), flags, [this](int32_t code) { codes.push_back(code); },
            [this](std::vector<ReplayBrowserEntry> entries) {
                ++lists;
                for (const ReplayBrowserEntry& e : entries) names.push_back(e.Path().filename().string());
            },
            workers);
    }

    Veltor::Testing::TempDirectory folder;
    std::shared_ptr<ReplayEntryLoader::Flags> flags = std::make_shared<ReplayEntryLoader::Flags>();
    std::vector<int32_t> codes;
    std::vector<std::string> names;
    // Load adds one per delivered list, even an empty one. The loader test further down adds the
    // number of entries instead.
    int lists = 0;
    const std::chrono::sys_seconds day{std::chrono::sys_days{std::chrono::year{2026} / 12 / 1}};
};

TEST_F(ReplayEntryLoaderTest, CompatibleReplaysArriveNewestFirstAndOneNoticeNamesTheFirstIncompatibility) {
    // Written in the order b, a, so the expected a before b must come from sorting by name and not
    // from the order of creation.
    Write("b.vreplay", day);
    Write("a.vreplay", day); // the same start: by name
    Write("c.vreplay", day + 1h);
    Write("other-key.vreplay", day, "other", std::string(64, 'a')); // code 1
    Write("half-key.vreplay", day, "other");                        // code 2
    std::ofstream(folder.Path() / "broken.vreplay") << "not a replay";
    // A valid information block under another extension, and below it a directory with the right
    // extension: neither may show up in the list.
    Write("notes.txt", day);
    std::filesystem::create_directory(folder.Path() / "sub.vreplay");
    Load();
    EXPECT_TRUE(names.empty()) << "nothing reaches the panel before the game thread runs it";
    RunDueDelayedActions();
    // A file that is no replay is listed too (as damaged), newest by its
    // file's time.
    EXPECT_EQ(names, (std::vector<std::string>{"broken.vreplay", "c.vreplay", "a.vreplay", "b.vreplay"}));
    ASSERT_EQ(codes.size(), 1u);
    // Two files are incompatible but one notice is sent. With several workers, which of them is
    // met first is not fixed, so either code is accepted.
    EXPECT_TRUE(codes[0] == 1 || codes[0] == 2);
    EXPECT_EQ(lists, 1);
}

TEST_F(ReplayEntryLoaderTest, AClosedWindowGetsNothingAndACancelledRunPostsNothing) {
    Write("a.vreplay", day);
    Write("other.vreplay", day, "other", std::string(64, 'a'));
    Load();
    // The results are already queued here, so Disposed has to be looked at when the action runs,
    // not just while the files are read.
    flags->Disposed = true; // closed after the run posted
    RunDueDelayedActions();
    EXPECT_EQ(lists, 0);
    EXPECT_TRUE(codes.empty());

    // A fresh object is needed because Disposed stays set on the old one and would hide the effect
    // of CancelLoading.
    flags = std::make_shared<ReplayEntryLoader::Flags>();
    flags->CancelLoading = true; // back pressed while loading
    Load();
    RunDueDelayedActions();
    EXPECT_EQ(lists, 0);
    EXPECT_TRUE(codes.empty());
    // CancelLoading alone is enough for RunIfOpen to skip the action and return false.
    EXPECT_FALSE(ReplayEntryLoader::RunIfOpen(*flags, [] { FAIL(); }));
}

TEST_F(ReplayEntryLoaderTest, AnEmptyFolderGivesAnEmptyListAndADestroyedLoaderCancelsItsRun) {
    Load();
    RunDueDelayedActions();
    EXPECT_EQ(lists, 1);
    EXPECT_TRUE(names.empty());
    // A folder that does not exist is treated like an empty one and does not throw.
    EXPECT_TRUE(ReplayEntryLoader::ListReplayFiles(folder.Path() / "missing").empty());

    Write("a.vreplay", day);
    {
        ReplayEntryLoader loader;
        loader.Start(folder.Path(), StorageKey::Default(), flags, {},
                     [this](std::vector<ReplayBrowserEntry> entries) { lists += static_cast<int>(entries.size()); });
        // Start returns while the work goes on, so without Join the list might not be posted yet
        // when the queue is run. The one entry takes lists from 1 to 2.
        loader.Join();
        RunDueDelayedActions();
        EXPECT_EQ(lists, 2);
        Write("b.vreplay", day);
        ReplayEntryLoader again;
        again.Start(folder.Path(), StorageKey::Default(), flags, {},
                    [this](std::vector<ReplayBrowserEntry> entries) { lists += static_cast<int>(entries.size()); });
    } // destroying a loader cancels its run and waits for it
    // The second run found up to two files and was never joined by hand. Delivery would raise the
    // total to 4, so it must stay at 2 whether or not that run had finished before its loader was
    // destroyed.
    RunDueDelayedActions();
    EXPECT_EQ(lists, 2);
    // Destruction sets the flag on the caller's shared object, so another load needs new Flags.
    EXPECT_TRUE(flags->CancelLoading.load());
}

} // namespace ReplayEntryLoaderTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace ReplayEntryLoaderTests {

TEST_F(ReplayEntryLoaderTest, RenamingRefusesBadAndTakenNamesAndNeverReplacesAFile) {
    Write("a.vreplay", day);
    Write("b.vreplay", day);
    std::optional<ReplayBrowserEntry> entry = ReplayBrowserEntry::Read(folder.Path() / "a.vreplay");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->DisplayName(), "a.vreplay") << "the extension stays in the name";
    // Refused are the entry's own name, blank names, a path separator, an embedded null character,
    // names already taken and the two dot names. The explicit length 3 keeps the text after the
    // null, which a plain literal would cut off.
    const std::vector<std::string> refused = {
        "a.vreplay", "", "  ", "x/y.vreplay", std::string("x\0y", 3), "b.vreplay", "sub.vreplay", ".", ".."};
    // Must exist before the loop, because "sub.vreplay" is refused for being taken by a directory.
    std::filesystem::create_directory(folder.Path() / "sub.vreplay");
    for (const std::string& name : refused) EXPECT_FALSE(entry->AcceptsNewName(name)) << name;
    EXPECT_TRUE(entry->AcceptsNewName("c.vreplay"));

    // A file that appears after the check is not replaced.
    std::ofstream(folder.Path() / "c.vreplay") << "kept";
    // AcceptsNewName said yes a moment ago, so Rename has to check for itself. On failure the
    // entry keeps its old name and the other file keeps its content.
    EXPECT_THROW(entry->Rename("c.vreplay"), Error);
    EXPECT_EQ(entry->DisplayName(), "a.vreplay");
    std::ifstream kept(folder.Path() / "c.vreplay");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    // A name that would leave the folder is an ArgumentError, apart from the Error for a name that
    // is taken.
    EXPECT_THROW(entry->Rename("../d.vreplay"), ArgumentError);

    // Success moves the file and updates the entry's own path, and the moved file can still be
    // read as a replay.
    entry->Rename("d.vreplay");
    EXPECT_EQ(entry->Path(), folder.Path() / "d.vreplay");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "a.vreplay"));
    EXPECT_TRUE(ReplayBrowserEntry::Read(folder.Path() / "d.vreplay").has_value());
}

} // namespace ReplayEntryLoaderTests
} // namespace Veltor::Common
