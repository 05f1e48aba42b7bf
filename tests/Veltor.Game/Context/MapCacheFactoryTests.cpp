/*
 * Exercises the factory that gives a content context its map cache, using real map folders written
 * to a temporary package. One test swaps in a source whose entries record whether a preview had
 * arrived by the time they were disposed, then disposes the context with previews still requested.
 * The other uses the default source and checks the map entries, the limits without a repository,
 * and the download setting once there is one. In both, the factory is set on the runtime before
 * the context is constructed, and contexts are disposed before the installed packages they refer
 * to.
 */
#include "Veltor.Game/Context/MapCacheFactory.h"

#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Graphics/Png/PngWriter.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapRepositoryAccess.h"
#include "Veltor.Game/Services/PackageMapSource.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace Veltor {
namespace MapCacheFactoryTests {

// Binary mode stops newline translation from altering the bytes. The stream is a temporary, so the
// file is flushed and closed by the time the function returns.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Entries that note, when they are disposed, whether their preview came.
class NotingEntry final : public MapCacheEntry {
public:
    // The notes are held by pointer and must outlive the entry, which writes to them during
    // disposal.
    NotingEntry(std::string uid, std::vector<bool>& notes) : MapCacheEntry(std::move(uid)), notes_(&notes) {}
    void Dispose() override {
        // The preview is looked at before the base class disposes, so the note records the state
        // in which disposal found the entry.
        notes_->push_back(Preview().has_value());
        MapCacheEntry::Dispose();
    }

private:
    std::vector<bool>* notes_;
};

// Replaces just the creation of entries. Uids, details and previews come from the real
// PackageMapSource, so the loader does its normal work.
class NotingSource final : public MapEntrySource {
public:
    explicit NotingSource(std::vector<bool>& notes) : notes_(&notes) {}
    std::unique_ptr<MapCacheEntry> CreateEntry(std::string_view uid) override {
        return std::make_unique<NotingEntry>(std::string(uid), *notes_);
    }
    std::string MapUid(const ContentPackage& map) override { return base_.MapUid(map); }
    MapEntryDetails ReadDetails(const std::shared_ptr<ContentPackage>& map, int32_t classification,
                                int32_t source) override {
        return base_.ReadDetails(map, classification, source);
    }
    RawImage RenderPreview(const MapEntryDetails& details) override { return base_.RenderPreview(details); }

private:
    PackageMapSource base_;
    std::vector<bool>* notes_;
};

// The test thread owns the context and runs no posted work itself. Disposal therefore has to run
// the posts while it waits for the loader, or the previews would not reach their entries.
TEST(MapCacheFactory, ContentDisposalWaitsForTheLoaderWhileRunningTheOwnersPosts) {
    Testing::TempSupportDirectory support;
    Testing::TempDirectory temp;
    fs::path folder = temp / "packages" / "alpha";
    Testing::WriteFileText(folder / "manifest.yaml", "Packages: Default\n"
                                                     "ContextObject: None\n"
                                                     "MapFoldersSection:\n"
                                                     "    alpha|maps: System\n");
    for (const char* name : {"one", "two"}) {
        fs::path map = folder / "maps" / name;
        // The last argument, "# one" or "# two", is the sole difference between the files of the
        // two maps.
        Testing::WriteFileText(map / "map.txt", Testing::MapText(8, 8, "1,1,6,6", 12, std::string("# ") + name));
        WriteBytes(map / "map.bin", Testing::Format2Bytes(8, 8, {}));
        // An image 6 wide and 4 high at 4 bytes a pixel needs 96 bytes, each set to 0x80.
        WriteBytes(map / "map.png",
                   Png::EncodePng(RawImage(std::vector<uint8_t>(4 * 6 * 4, 0x80), RawImageFormat::Rgba32, 6, 4)));
    }
    const std::vector<std::string> search = {(temp / "packages").string()};
    InstalledPackages installed(search, {});
    TypeRegistry registry;
    registry.AddModule(TypeRegistry::EngineModuleName, &RegisterTypes);
    ContentRuntime runtime(registry);
    // Declared before the context, so it is still there when the entries write their notes. The
    // source and the entries keep its address.
    std::vector<bool> notes;
    runtime.MapCaches = MakeMapCacheFactory([&](ContentContext&) { return std::make_shared<NotingSource>(notes); });
    ReplaceSharedDelayedActionQueue();

    ContentContext context(runtime, *installed.TryGet("alpha"), installed, false);
    // The context exposes the cache through a more general type, and EnqueuePreview and Entries
    // are reached through MapCache.
    auto* cache = dynamic_cast<MapCache*>(context.MapCache());
    ASSERT_NE(cache, nullptr);
    EXPECT_TRUE(cache->PreviewMode());
    std::vector<MapCacheEntry*> entries = cache->Entries();
    ASSERT_EQ(entries.size(), 2u);
    for (MapCacheEntry* entry : entries) {
        EXPECT_EQ(context.MapCache()->Get(entry->Uid()).Status, ContentMapCache::AvailableStatus);
        // This requests the preview without waiting for it, so the work may still be under way
        // when the context is disposed.
        cache->EnqueuePreview(*entry);
    }
    context.Dispose();
    // There is one note per entry, and both are true: the previews were delivered before the
    // entries were disposed. A disposal that dropped pending work would leave a false here.
    EXPECT_EQ(notes, (std::vector<bool>{true, true}));
    // The context was given a reference to the installed packages, so they are disposed after it.
    installed.Dispose();
}

// Walks through three contexts over the same package: one without a map repository, one with
// downloads allowed and one with them turned off.
TEST(MapCacheFactory, TheDefaultSourceKeepsMapEntriesOverTheContext) {
    Testing::TempSupportDirectory support;
    Testing::TempDirectory temp;
    fs::path folder = temp / "packages" / "alpha";
    Testing::WriteFileText(folder / "manifest.yaml", "Packages: Default\n"
                                                     "ContextObject: None\n"
                                                     "FileList04:\n"
                                                     "    rules.yaml\n"
                                                     "MapFoldersSection:\n"
                                                     "    alpha|maps: System\n");
    // This file is named under FileList04 in the manifest, and it accounts for the single base
    // rule file expected below.
    Testing::WriteFileText(folder / "rules.yaml", "World:\n");
    fs::path map = folder / "maps" / "one";
    Testing::WriteFileText(map / "map.txt", Testing::MapText(8, 8, "1,1,6,6"));
    WriteBytes(map / "map.bin", Testing::Format2Bytes(8, 8, {}));
    const std::vector<std::string> search = {(temp / "packages").string()};
    InstalledPackages installed(search, {});
    TypeRegistry registry;
    registry.AddModule(TypeRegistry::EngineModuleName, &RegisterTypes);
    ContentRuntime runtime(registry);
    // Called without arguments, the factory uses its default source, whose entries carry a
    // MapEntry, and has no repository.
    runtime.MapCaches = MakeMapCacheFactory();
    ReplaceSharedDelayedActionQueue();

    ContentContext context(runtime, *installed.TryGet("alpha"), installed, false);
    auto* cache = dynamic_cast<MapCache*>(context.MapCache());
    ASSERT_NE(cache, nullptr);
    std::vector<MapCacheEntry*> entries = cache->Entries();
    ASSERT_EQ(entries.size(), 1u);
    // The content's grid type: the defaults' (rectangular) here.
    EXPECT_EQ(entries[0]->GridType(), 0);
    MapEntry* entry = entries[0]->MapObject();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GridType(), 0);
    EXPECT_EQ(entry->Status(), MapEntryStatus::Available);
    // The map entry works over the context's own file system, not a second one mounted for the
    // maps.
    EXPECT_EQ(entry->Content()->FileSystem(), context.FileSystem());
    EXPECT_EQ(entry->Content()->BaseRuleFiles().size(), 1u);
    EXPECT_EQ(context.MapCache()->Get(entry->Uid()).Status, ContentMapCache::AvailableStatus);
    // Asking for an unknown uid does not fail. It yields an entry, with a map object, whose status
    // is Unavailable.
    EXPECT_EQ(cache->GetEntry("unknown").MapObject()->Status(), MapEntryStatus::Unavailable);
    // Without a rules subsystem the content builds no rules.
    EXPECT_THROW(entry->CreateBasicRules(), InvalidOperationError);
    // Without a repository there is no details query and no download.
    EXPECT_THROW(cache->QueryDetails({"unknown"}), NotSupportedError);
    EXPECT_FALSE(cache->DownloadsAllowed());
    context.Dispose();

    // With one, downloads follow the user's setting as the cache is made.
    MapRepositoryAccess::Options web;
    web.Runner = std::make_shared<WebTaskRunner>(1);
    web.Clients = CurlHttpClient::Factory();
    bool allowed = true;
    // Replacing the factory affects contexts made from here on. The setting is captured by
    // reference, so a later change to the variable is seen the next time a cache is made.
    runtime.MapCaches = MakeMapCacheFactory({}, {std::make_shared<MapRepositoryAccess>(web), [&] { return allowed; }});
    ContentContext second(runtime, *installed.TryGet("alpha"), installed, false);
    auto* withRepository = dynamic_cast<MapCache*>(second.MapCache());
    EXPECT_TRUE(withRepository->DownloadsAllowed());
    // An empty query still returns a task that completes. The 20 second limit turns a stalled task
    // into a failure instead of a hang.
    EXPECT_TRUE(withRepository->QueryDetails({})->Wait(std::chrono::seconds(20)));
    second.Dispose();
    // Changed after the second context is gone, so the third shows that the same factory asks for
    // the setting again for a new cache.
    allowed = false;
    ContentContext third(runtime, *installed.TryGet("alpha"), installed, false);
    EXPECT_FALSE(dynamic_cast<MapCache*>(third.MapCache())->DownloadsAllowed());
    third.Dispose();
    installed.Dispose();
}

} // namespace MapCacheFactoryTests
} // namespace Veltor
