/*
 * Tests how file changes below a map folder become a pending list of keys and kinds, and how that
 * list is applied to a map cache. Some tests write real files and wait for the live watch; others
 * dispose the tracker first and call RecordChange by hand, so the list holds nothing but their own
 * records. A key is the folder's path plus the first name below it, so a change deep inside a map
 * counts against that map. ApplyChanges empties the list and loads maps through a source that
 * counts its reads.
 */
#include "Veltor.Game/Services/MapFolderTracker.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Content/Dispatchers/InlineDispatcher.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntrySource.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace Veltor {
namespace MapFolderTrackerTests {

using Kind = MapFolderTracker::ChangeKind;
using Changes = MapFolderTracker::ChangeList;

// Maps whose uid is the text of their "uid" file; every read is counted.
class UidFileSource final : public MapEntrySource {
public:
    std::unique_ptr<MapCacheEntry> CreateEntry(std::string_view uid) override {
        return std::make_unique<MapCacheEntry>(std::string(uid));
    }
    std::string MapUid(const ContentPackage& map) override {
        std::unique_ptr<Stream> stream = map.GetStream("uid");
        // A map without a "uid" file ends in an error here and never in an empty uid.
        if (stream == nullptr) throw ContentError("no uid");
        std::string text(static_cast<std::size_t>(stream->Length()), '\0');
        stream->Read(std::span(reinterpret_cast<uint8_t*>(text.data()), text.size()));
        return text;
    }
    MapEntryDetails ReadDetails(const std::shared_ptr<ContentPackage>& map, int32_t classification,
                                int32_t source) override {
        // Only this method adds to the count; asking for a uid alone does not. Reads therefore
        // tells how often a map's details were loaded.
        ++Reads;
        MapEntryDetails details;
        details.Status = MapEntryDetails::AvailableStatus;
        details.Package = map;
        details.Classification = classification;
        LastSource = source;
        return details;
    }
    // The caches in these tests run with NoPreviews, so a request for a preview would be a mistake
    // and shows up as an exception.
    RawImage RenderPreview(const MapEntryDetails&) override { throw NotSupportedError("no previews"); }
    int Reads = 0;
    // Stays -1 until the first read. The applying test expects to find here the 7 it passed to the
    // tracker's constructor.
    int32_t LastSource = -1;
};

class MapFolderTrackerTest : public ::testing::Test {
protected:
    MapFolderTrackerTest() {
        registry.AddModule(TypeRegistry::EngineModuleName, &RegisterTypes);
        Testing::WriteFileText(temp / "content" / "manifest.yaml", "Packages: Default\nContextObject: None\n");
        content = std::make_shared<FolderPackage>((temp / "content").string());
        manifest = std::make_unique<ContentManifest>("content", content, "manifest.yaml");
        files = std::make_unique<ContentFileSystem>("content", nullptr, std::vector<std::unique_ptr<PackageLoader>>{});
        // The folder is made before the package and any tracker that watches it.
        fs::create_directories(temp / "maps");
        folder = std::make_shared<FolderPackage>((temp / "maps").string());
    }
    // The cache gets plain pointers to the fixture's manifest and files, so it must be gone before
    // the fixture is. The tests hold it in a local variable for that reason.
    std::unique_ptr<MapCache> MakeCache() {
        MapCache::Setup setup;
        setup.Manifest = manifest.get();
        setup.FileSystem = files.get();
        setup.Mode = MapCacheKind::NoPreviews;
        setup.Owner = std::make_shared<InlineDispatcher>();
        setup.Source = source;
        return std::make_unique<MapCache>(std::move(setup));
    }
    // The form in which the tracker names a map. A change to a/b/c is found under Key("a"), not
    // under its full path.
    std::string Key(const std::string& name) const { return folder->Path() + "/" + name; }
    // Returns a predicate that owns its copy of the key, so it can outlive the call. It looks for
    // the exact pair: an Added entry does not satisfy a wait for Modified.
    static auto Has(std::string key, Kind kind) {
        return [key = std::move(key), kind](const Changes& changes) {
            return std::find(changes.begin(), changes.end(), std::pair(key, kind)) != changes.end();
        };
    }

    Testing::TempDirectory temp;
    TypeRegistry registry;
    std::shared_ptr<FolderPackage> content;
    std::unique_ptr<ContentManifest> manifest;
    std::unique_ptr<ContentFileSystem> files;
    std::shared_ptr<FolderPackage> folder;
    std::shared_ptr<UidFileSource> source = std::make_shared<UidFileSource>();
};

TEST_F(MapFolderTrackerTest, AFileWrittenInAMapSubfolderModifiesTheSubfolder) {
    fs::create_directories(temp / "maps" / "one");
    MapFolderTracker tracker(0, folder, 1);
    ASSERT_TRUE(tracker.Watching());
    Testing::WriteFileText(temp / "maps" / "one" / "map.bin", "data");
    ASSERT_TRUE(tracker.WaitForChanges(Has(Key("one"), Kind::Modified), 10s));
    // However many events the write causes, they end as one entry, because a key appears once in
    // the list.
    EXPECT_EQ(tracker.PendingChanges(), (Changes{{Key("one"), Kind::Modified}}));

    // A subfolder made after the watch started is watched too.
    fs::create_directories(temp / "maps" / "two");
    // The new subfolder has to be noticed before the next write. That write then turns the key's
    // Added into Modified, as a later record replaces an earlier one.
    ASSERT_TRUE(tracker.WaitForChanges(Has(Key("two"), Kind::Added), 10s));
    Testing::WriteFileText(temp / "maps" / "two" / "deep.bin", "data");
    ASSERT_TRUE(tracker.WaitForChanges(Has(Key("two"), Kind::Modified), 10s));
}

TEST_F(MapFolderTrackerTest, RenamingAMapRecordsTheNewNameAddedAndTheOldRemoved) {
    Testing::WriteFileText(temp / "maps" / "old.map", "x");
    fs::create_directories(temp / "maps" / "dir");
    Testing::WriteFileText(temp / "maps" / "dir" / "a", "x");
    MapFolderTracker tracker(0, folder, 1);
    fs::rename(temp / "maps" / "old.map", temp / "maps" / "new.map");
    // Both halves are asked for in one predicate, since the two entries have separate keys and one
    // may be recorded before the other.
    ASSERT_TRUE(tracker.WaitForChanges(
        [&](const Changes& c) { return Has(Key("new.map"), Kind::Added)(c) && Has(Key("old.map"), Kind::Removed)(c); },
        10s));
    // Both names lie inside "dir", so this rename shows up as one Modified map and not as an added
    // and a removed one.
    fs::rename(temp / "maps" / "dir" / "a", temp / "maps" / "dir" / "b");
    ASSERT_TRUE(tracker.WaitForChanges(Has(Key("dir"), Kind::Modified), 10s));
}

TEST_F(MapFolderTrackerTest, PathsOutsideTheFolderAreIgnored) {
    MapFolderTracker tracker(0, folder, 1);
    tracker.Dispose(); // only what this test records
    // None of these names something inside the folder: a path elsewhere, a sibling whose name
    // merely starts with the folder's text, the folder itself, the folder's path in the middle of
    // another, and the folder with an empty name after the slash.
    for (std::string path : {(temp / "elsewhere" / "x").string(), folder->Path() + "-x/y", folder->Path(),
                             "/other" + folder->Path() + "/x", folder->Path() + "/"})
        tracker.RecordChange(Kind::Added, path, std::nullopt);
    EXPECT_TRUE(tracker.PendingChanges().empty());
    // Added becomes Modified because the change lies below the map "a" and not at its own level.
    // The second path is outside the folder and adds no entry.
    tracker.RecordChange(Kind::Added, Key("a/b/c"), (temp / "elsewhere").string());
    EXPECT_EQ(tracker.PendingChanges(), (Changes{{Key("a"), Kind::Modified}}));
    // Later records of a key overwrite earlier ones.
    tracker.RecordChange(Kind::Removed, Key("a"), std::nullopt);
    EXPECT_EQ(tracker.PendingChanges(), (Changes{{Key("a"), Kind::Removed}}));
}

TEST_F(MapFolderTrackerTest, ApplyingLoadsNewMapsMarksRemovedOnesAndRunsOnce) {
    auto cache = MakeCache();
    Testing::WriteFileText(temp / "maps" / "one" / "uid", "uid-one");
    MapFolderTracker tracker(7, folder, 1);
    // Stops the watch so that the file writes below are not recorded as well; recording and
    // applying by hand still work afterwards.
    tracker.Dispose();
    Testing::CapturedLog log;

    tracker.RecordChange(Kind::Added, Key("one"), std::nullopt);
    tracker.ApplyChanges(*cache);
    EXPECT_EQ(source->Reads, 1);
    EXPECT_EQ(source->LastSource, 7);
    ASSERT_EQ(cache->GetEntry("uid-one").Details()->Status, MapEntryDetails::AvailableStatus);
    EXPECT_TRUE(tracker.PendingChanges().empty());

    // Nothing recorded since: nothing happens.
    log.Take();
    // An empty list must cost nothing: the read count stays at 1 and no line is logged.
    tracker.ApplyChanges(*cache);
    EXPECT_EQ(source->Reads, 1);
    EXPECT_TRUE(log.Take().empty());

    // A changed map is read again under a new uid, the old one redirected.
    Testing::WriteFileText(temp / "maps" / "one" / "uid", "uid-one-b");
    // The path of the file is cut down to Key("one"), so the whole map is loaded again and its new
    // uid is found.
    tracker.RecordChange(Kind::Modified, Key("one") + "/uid", std::nullopt);
    tracker.ApplyChanges(*cache);
    EXPECT_EQ(source->Reads, 2);
    EXPECT_EQ(cache->GetEntry("uid-one").Details()->Status, MapEntryDetails::UnknownStatus);
    EXPECT_EQ(cache->GetEntry("uid-one-b").Details()->Status, MapEntryDetails::AvailableStatus);
    EXPECT_EQ(log.Take().size(), 1u);

    // Removed: the available entry becomes unavailable, with one line.
    tracker.RecordChange(Kind::Removed, Key("one"), std::nullopt);
    tracker.ApplyChanges(*cache);
    EXPECT_EQ(cache->GetEntry("uid-one-b").Details()->Status, MapEntryDetails::UnknownStatus);
    EXPECT_EQ(log.Take().size(), 1u);

    // Removed again while already unavailable: no line, no read.
    tracker.RecordChange(Kind::Removed, Key("one"), std::nullopt);
    tracker.ApplyChanges(*cache);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(source->Reads, 2);
}

TEST_F(MapFolderTrackerTest, AVanishedFolderEndsItsOwnWatchWithOneLine) {
    Testing::CapturedLog log;
    {
        MapFolderTracker tracker(0, std::make_shared<FolderPackage>((temp / "gone").string()), 1);
        ASSERT_TRUE(tracker.Watching());
        fs::remove_all(temp / "gone");
        // Looks again every 5 ms, up to 1000 times, which is about five seconds, and leaves as
        // soon as the watch has ended.
        for (int i = 0; i < 1000 && tracker.Watching(); ++i) std::this_thread::sleep_for(5ms);
        EXPECT_FALSE(tracker.Watching());
    }
    // Read after the tracker is destroyed, so a second line written during its destruction would
    // be counted too.
    auto lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no longer watched") != std::string::npos; }),
              1);
}

} // namespace MapFolderTrackerTests
} // namespace Veltor
