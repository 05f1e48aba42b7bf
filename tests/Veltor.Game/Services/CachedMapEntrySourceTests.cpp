/*
 * Builds a small content on disk for each test, with one map and an empty user folder, and checks
 * how a map cache and its entry source agree on grid type, status, previews and downloads. Make
 * scans the map folders before it returns a cache, so a test finds the map at once under the uid
 * that the fixture computed. The caches share one queue dispatcher as their owner, and
 * StopAndDispose runs it until the loader has stopped. Where a test makes two caches, the first is
 * disposed before the second is made.
 */
#include "Veltor.Game/Services/CachedMapEntrySource.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapEntryMatchesAvailablePackage.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Services/CachedMapEntry.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapEntryFactory.h"
#include "Veltor.Game/Services/PackageMapSource.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Content/QueueDispatcher.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <thread>
#include <fstream>

namespace fs = std::filesystem;

namespace Veltor {
namespace CachedMapEntrySourceTests {

// A content of diamond maps (grid type 1) with a bundled map folder holding
// one map, and a user folder.
class CachedMapEntrySourceTest : public ::testing::Test {
protected:
    // The steps depend on each other: the types are registered before the creator uses them,
    // manifest.yaml is written before the manifest that names it is made, and the uid is computed
    // last, from the finished map files.
    CachedMapEntrySourceTest() {
        registry.AddModule(TypeRegistry::EngineModuleName, &RegisterTypes);
        // The order of the two map folders matters, because tests reach them by position:
        // MapFolders()[0] is the System folder and MapFolders()[1] the User one. The "alpha|"
        // prefix matches the name the package is mounted under below.
        Testing::WriteFileText(
            temp / "alpha" / "manifest.yaml",
            "Packages: Default\nContextObject: None\nMapFoldersSection:\n    alpha|maps: System\n    alpha|mine: User\n");
        // No map is written to the user folder, so it has to be created by hand.
        fs::create_directories(temp / "alpha" / "mine");
        package = std::make_shared<FolderPackage>((temp / "alpha").string());
        manifest = std::make_unique<ContentManifest>("alpha", package, "manifest.yaml");
        ObjectCreator creator(*manifest, registry);
        manifest->LoadCustomSections(creator);
        files = std::make_unique<ContentFileSystem>("alpha", nullptr, std::vector<std::unique_ptr<PackageLoader>>{});
        files->Mount(package, "alpha");
        const fs::path map = temp / "alpha" / "maps" / "one";
        // The grid is 8 by 8 but the bounds "1,1,6,6" are 6 wide, and a test expects 6, not 8, as
        // the Width in the details.
        Testing::WriteFileText(map / "map.txt", Testing::MapText(8, 8, "1,1,6,6"));
        std::vector<uint8_t> binary = Testing::Format2Bytes(8, 8, {});
        // An ofstream creates no directories, so this relies on map.txt having been written into
        // the folder first. The stream is a temporary that closes at the end of the statement, so
        // the bytes are on disk when the uid is computed.
        std::ofstream(map / "map.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(binary.data()), static_cast<std::streamsize>(binary.size()));
        uid = GridMap::ComputeUid(FolderPackage(map.string()));
    }

    // The setup holds plain pointers to the fixture's manifest and file system, so a cache must
    // not be used after the fixture is gone. Downloads are off unless a test asks for them.
    std::unique_ptr<MapCache> Make(std::shared_ptr<MapEntrySource> source, MapCacheKind mode, bool downloads = false) {
        MapCache::Setup setup;
        setup.Manifest = manifest.get();
        setup.FileSystem = files.get();
        setup.Mode = mode;
        setup.Owner = dispatcher;
        setup.SheetSize = 64;
        setup.Source = std::move(source);
        setup.AllowDownloads = downloads;
        auto cache = std::make_unique<MapCache>(std::move(setup));
        cache->ScanMapFolders();
        return cache;
    }

    // The callback stands for the content's grid type. Entries from this source are expected to
    // report the 1 it returns, including placeholders for maps that were not found.
    std::shared_ptr<CachedMapEntrySource> EntrySource() {
        CachedMapEntrySource::Options options;
        options.ReadGridType = [] { return 1; };
        return std::make_shared<CachedMapEntrySource>(std::move(options));
    }

    // Stopping comes before disposing, and the wait happens on the dispatcher because the loader
    // needs the owner thread to finish its work.
    void StopAndDispose(MapCache& cache) {
        dispatcher->WaitForCompletion(*cache.RequestLoaderStop());
        cache.Dispose();
    }

    // Members are destroyed in reverse order, so the file system, manifest and package go before
    // the temporary directory that holds their files.
    Testing::TempSupportDirectory support;
    Testing::TempDirectory temp;
    TypeRegistry registry;
    std::shared_ptr<FolderPackage> package;
    std::unique_ptr<ContentManifest> manifest;
    std::unique_ptr<ContentFileSystem> files;
    std::string uid;
    std::shared_ptr<Testing::QueueDispatcher> dispatcher = std::make_shared<Testing::QueueDispatcher>();
};

TEST_F(CachedMapEntrySourceTest, TheCacheKeepsAMapEntryPerMapWithTheContentsGridType) {
    auto cache = Make(EntrySource(), MapCacheKind::NoPreviews);
    ASSERT_EQ(cache->Entries().size(), 1u);
    MapCacheEntry& entry = cache->GetEntry(uid);
    MapEntry* map = entry.MapObject();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(entry.GridType(), 1);
    EXPECT_EQ(map->GridType(), 1);
    EXPECT_EQ(map->Status(), MapEntryStatus::Available);
    EXPECT_EQ(map->Classification(), 1);
    EXPECT_EQ(map->ParentPackage(), cache->MapFolders()[0].first);
    // The cache's details follow the map entry's record.
    std::shared_ptr<const MapEntryDetails> details = entry.Details();
    EXPECT_EQ(details->Status, MapEntryDetails::AvailableStatus);
    EXPECT_EQ(details->Title, map->Title());
    EXPECT_EQ(details->Width, 6);
    ASSERT_NE(details->Package, nullptr);
    ContentMapCache::Entry opened = cache->Get(uid);
    EXPECT_EQ(opened.Status, ContentMapCache::AvailableStatus);
    // Both views must hand out the same package object, not two packages opened on the same
    // folder.
    EXPECT_EQ(opened.Package, details->Package);
    // A map the cache has not found is a placeholder of the same grid type.
    EXPECT_EQ(cache->GetEntry("elsewhere").MapObject()->GridType(), 1);
    EXPECT_EQ(cache->GetEntry("elsewhere").MapObject()->Status(), MapEntryStatus::Unavailable);

    // Other threads (the game host's) read statuses without making entries.
    std::optional<int32_t> seen, unseen;
    // The join makes it well defined to read both results afterwards. The name "never asked" must
    // not be passed to GetEntry earlier, since that would make a placeholder entry and the
    // snapshot would no longer be empty.
    std::thread([&] {
        seen = cache->StatusSnapshot(uid);
        unseen = cache->StatusSnapshot("never asked");
    }).join();
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(unseen, std::nullopt);

    // Finding the available entry of a package.
    EXPECT_EQ(cache->FindMapEntry(MapEntryMatchesAvailablePackage(map->PackageName())), map);
    EXPECT_EQ(cache->FindMapEntry(MapEntryMatchesAvailablePackage("other")), nullptr);
    // A map that went away is no longer available, in both views.
    entry.SetStatus(MapEntryDetails::UnknownStatus);
    EXPECT_EQ(map->Status(), MapEntryStatus::Unavailable);
    EXPECT_EQ(cache->FindMapEntry(MapEntryMatchesAvailablePackage(map->PackageName())), nullptr);
    EXPECT_NE(cache->Get(uid).Status, ContentMapCache::AvailableStatus);
    EXPECT_EQ(cache->StatusSnapshot(uid), static_cast<int32_t>(MapEntryStatus::Unavailable));

    StopAndDispose(*cache);
}

TEST_F(CachedMapEntrySourceTest, PackageSourceEntriesGetTheGridTypeThroughTheFactory) {
    // Without a factory the source has no way to learn the grid type, and entries report 0.
    auto plain = Make(std::make_shared<PackageMapSource>(), MapCacheKind::NoPreviews);
    EXPECT_EQ(plain->GetEntry(uid).GridType(), 0);
    StopAndDispose(*plain);
    int reads = 0;
    auto source = std::make_shared<PackageMapSource>(MapEntryFactory([&] {
        ++reads;
        return 1;
    }));
    auto cache = Make(source, MapCacheKind::NoPreviews);
    EXPECT_EQ(cache->GetEntry(uid).GridType(), 1);
    EXPECT_EQ(cache->GetEntry(uid).Details()->Status, MapEntryDetails::AvailableStatus);
    EXPECT_EQ(cache->StatusSnapshot(uid), MapEntryDetails::AvailableStatus);
    EXPECT_EQ(cache->GetEntry("another").GridType(), 1);
    // Entries were made for two names, yet the reader ran once: the factory keeps the value
    // instead of reading it again for the next entry.
    EXPECT_EQ(reads, 1);
    StopAndDispose(*cache);
}

TEST_F(CachedMapEntrySourceTest, AMapEntrysPreviewIsMadeByTheCachesLoader) {
    // The pixel data is 4 * 4 pixels of 4 bytes, 64 bytes in all. The image is saved before Make,
    // because the picture is decoded together with the map. The uid dates from before the image
    // existed and still finds the map, so the image plays no part in it.
    RawImage(std::vector<uint8_t>(4 * 4 * 4, 200), RawImageFormat::Rgba32, 4, 4)
        .Save(temp / "alpha" / "maps" / "one" / "map.png");
    auto cache = Make(EntrySource(), MapCacheKind::Previews);
    MapCacheEntry& entry = cache->GetEntry(uid);
    ASSERT_NE(entry.MapObject()->PreviewImage(), nullptr); // decoded with the map
    // The decoded picture is there, but the preview made from it is not until the dispatcher has
    // run.
    EXPECT_TRUE(entry.LacksPreview());
    EXPECT_EQ(entry.MapObject()->Preview(), nullptr);
    // The loader finishes on the owner thread, which runs what it posts.
    dispatcher->WaitForCompletion(*cache->RequestLoaderStop());
    ASSERT_FALSE(entry.LacksPreview());
    EXPECT_EQ(entry.Preview()->Bounds().Width, 4);
    // Asked for once; a stopped loader takes no more (a logged line).
    Testing::CapturedLog log;
    cache->RequestPreview(*entry.MapObject());
    EXPECT_EQ(log.Lines().size(), 1u);
    // The loader was stopped above, so Dispose is called directly instead of through
    // StopAndDispose.
    cache->Dispose();
}

TEST_F(CachedMapEntrySourceTest, DownloadsGoToTheFirstUserFolderAndFailWithoutADownloader) {
    auto cache = Make(EntrySource(), MapCacheKind::NoPreviews, true);
    EXPECT_TRUE(cache->DownloadsAllowed());
    ASSERT_NE(cache->DownloadFolder(), nullptr);
    // Index 1 is the "alpha|mine: User" line of the manifest; the System folder before it is
    // passed over.
    EXPECT_EQ(cache->DownloadFolder(), cache->MapFolders()[1].first);
    MapEntry& offered = *cache->GetEntry("remote").MapObject();
    // The status is set by hand so that the placeholder looks like a map on offer, the state
    // Install is tried from.
    offered.Metadata()->SetStatus(MapEntryStatus::DownloadAvailable);
    Testing::CapturedLog log;
    // Failure is reported without an exception: the job comes back unstarted, the entry turns to
    // DownloadFailed and one line is logged.
    std::shared_ptr<MapDownloadJob> job = offered.Install("from", "to");
    EXPECT_FALSE(job->Started);
    EXPECT_EQ(offered.Status(), MapEntryStatus::DownloadFailed);
    EXPECT_EQ(log.Lines().size(), 1u);
    StopAndDispose(*cache);

    auto closed = Make(EntrySource(), MapCacheKind::NoPreviews);
    EXPECT_FALSE(closed->DownloadsAllowed());
    StopAndDispose(*closed);
}

} // namespace CachedMapEntrySourceTests
} // namespace Veltor
