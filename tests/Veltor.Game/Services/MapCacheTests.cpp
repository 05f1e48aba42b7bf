/*
 * Takes MapCache through setup checks, map installation and redirection, detail queries, random
 * choice, preview loading, folder scans and disposal. TestSource stands between the cache and the
 * map data, answering from a table and rendering plain images that a test can hold back or make
 * fail. Previews are rendered on a loader thread and posted to a QueueDispatcher, whose queue runs
 * when the test thread waits on it. A cache whose loader has started must therefore be stopped and
 * its stop task waited for on the owner thread before Dispose; a cache without previews can be
 * disposed at once.
 */
#include "Veltor.Game/Services/MapCache.h"

#include "Veltor.Game/Content/Dispatchers/CompletionWaiter.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Content/Dispatchers/OwnerThreadDispatcher.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Services/LoaderWakeSignal.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapCacheLoadedHandler.h"
#include "Veltor.Game/Services/MapDetailsQuery.h"
#include "Veltor.Game/Services/MapEntrySource.h"
#include "Veltor.Game/Services/PackageMapSource.h"
#include "Veltor.Game/Services/SelectedMapEntry.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Content/QueueDispatcher.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace Veltor {
namespace MapCacheTests {

using Testing::QueueDispatcher;

// Logs before it throws, so the log proves the entry was reached even though its disposal failed.
class FailingEntry final : public MapCacheEntry {
public:
    FailingEntry(std::string uid, std::vector<std::string>& log) : MapCacheEntry(std::move(uid)), log_(&log) {}
    void Dispose() override {
        log_->push_back("entry " + Uid());
        throw InvalidOperationError("entry " + Uid() + " failed");
    }

private:
    std::vector<std::string>* log_;
};

// Counts its runs and fails on disposal. The cache owns the handler, so the count and the log live
// with the test and are reached by pointer; both must outlive the cache.
class CountingHandler final : public MapCacheLoadedHandler {
public:
    CountingHandler(int& runs, std::vector<std::string>& log) : runs_(&runs), log_(&log) {}
    void Run(MapCache&) override { ++*runs_; }
    void Dispose() override {
        log_->push_back("handler");
        throw InvalidOperationError("handler failed");
    }

private:
    int* runs_;
    std::vector<std::string>* log_;
};

// Maps whose uid is the text of their "uid" file and whose details come
// from a table; previews are plain images of a set size, made after the
// gate opens.
class TestSource final : public MapEntrySource {
public:
    // The flag is read for each new entry, so it has to be set before the entries that should fail
    // are created.
    std::unique_ptr<MapCacheEntry> CreateEntry(std::string_view uid) override {
        if (failingEntries) return std::make_unique<FailingEntry>(std::string(uid), disposals);
        return std::make_unique<MapCacheEntry>(std::string(uid));
    }
    // The uid is the whole content of the file, byte for byte, so a trailing newline would become
    // part of it. A map without the file raises ContentError.
    std::string MapUid(const ContentPackage& map) override {
        std::unique_ptr<Stream> stream = map.GetStream("uid");
        if (stream == nullptr) throw ContentError("no uid");
        std::string text(static_cast<std::size_t>(stream->Length()), '\0');
        stream->Read(std::span(reinterpret_cast<uint8_t*>(text.data()), text.size()));
        return text;
    }
    // Looks the row up by the map's uid and then overwrites its package and classification with
    // those passed in, so values a test puts in these two fields are lost. The index operator
    // inserts a default row for a uid that has none. Rows must be filled in before InstallMap for
    // their details to count.
    MapEntryDetails ReadDetails(const std::shared_ptr<ContentPackage>& map, int32_t classification, int32_t) override {
        MapEntryDetails details = table[MapUid(*map)];
        details.Package = map;
        details.Classification = classification;
        return details;
    }
    // Runs on the loader thread. It waits for the gate, records the thread's name while it still
    // holds the lock, and lets go of the lock before it fails or builds the image.
    RawImage RenderPreview(const MapEntryDetails&) override {
        {
            std::unique_lock lock(gateLock);
            // The predicate is checked before sleeping, so a gate that is already open does not
            // block, and a spurious wake-up does not let a render through.
            gateChanged.wait(lock, [this] { return gateOpen; });
            // Linux limits a thread name to 15 characters and a terminator, so 32 bytes are ample.
            char name[32] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            threadNames.push_back(name);
        }
        if (failPreview) throw FormatError("bad preview");
        // The buffer has four bytes per pixel: an edge of 6 gives 4 * 6 * 6 = 144 bytes, all 0xFF,
        // which is opaque white.
        return RawImage(std::vector<uint8_t>(static_cast<std::size_t>(4 * previewEdge * previewEdge), 0xFF),
                        RawImageFormat::Rgba32, previewEdge, previewEdge);
    }
    // The flag changes under the lock, so a render cannot check it, find it closed and then miss
    // the notification before it sleeps.
    void OpenGate() {
        std::lock_guard guard(gateLock);
        gateOpen = true;
        gateChanged.notify_all();
    }

    // Details by uid, handed out by ReadDetails.
    std::map<std::string, MapEntryDetails> table;
    bool failingEntries = false;
    bool failPreview = false;
    // Edge of the square previews in pixels. Together with the sheet size it decides how many
    // previews fit on one sheet.
    int32_t previewEdge = 4;
    std::vector<std::string> disposals;
    // One name for each RenderPreview call that got past the gate, so its length also counts the
    // renders.
    std::vector<std::string> threadNames;
    std::mutex gateLock;
    std::condition_variable gateChanged;
    // Open by default; a test that wants to hold the loader back closes it before the first
    // preview is queued.
    bool gateOpen = true;
};

// The defaults pass the random choice filter, so a test changes one property to see that property
// alone decide.
MapEntryDetails Available(std::vector<std::string> categories = {"Conquest"}, int32_t width = 64, int32_t height = 64) {
    MapEntryDetails details;
    details.Status = MapEntryDetails::AvailableStatus;
    details.Categories = std::move(categories);
    details.Width = width;
    details.Height = height;
    return details;
}

// Owns a package on disk, its manifest and file system, and the dispatcher and source shared with
// each cache made from them. The cache gets the manifest and file system as raw pointers, so these
// must outlive it.
class MapCacheTest : public ::testing::Test {
protected:
    // The manifest text has to be on disk before ContentManifest is built from the package.
    // Mounting the package as "alpha" is what lets paths such as alpha|maps resolve in the scan
    // test.
    MapCacheTest() {
        registry.AddModule(TypeRegistry::EngineModuleName, &RegisterTypes);
        Testing::WriteFileText(temp / "alpha" / "manifest.yaml", "Packages: Default\nContextObject: None\n");
        package = std::make_shared<FolderPackage>((temp / "alpha").string());
        manifest = std::make_unique<ContentManifest>("alpha", package, "manifest.yaml");
        files = std::make_unique<ContentFileSystem>("alpha", nullptr, std::vector<std::unique_ptr<PackageLoader>>{});
        files->Mount(package, "alpha");
    }

    // The setup is moved into the cache, so each call builds a new one. The default sheet of 64
    // pixels has ample room for a few 4 by 4 previews.
    std::unique_ptr<MapCache> Make(MapCacheKind mode = MapCacheKind::Previews, int32_t sheetSize = 64) {
        MapCache::Setup setup;
        setup.Manifest = manifest.get();
        setup.FileSystem = files.get();
        setup.Mode = mode;
        setup.Owner = dispatcher;
        setup.SheetSize = sheetSize;
        setup.Source = source;
        return std::make_unique<MapCache>(std::move(setup));
    }

    // A map folder "alpha/maps/<name>" with its uid.
    void AddMap(const std::string& name, const std::string& uid) {
        Testing::WriteFileText(temp / "alpha" / "maps" / name / "uid", uid);
    }

    // The order matters: the wait runs the posts the loader left in the queue and finishes the
    // stop task, and Dispose throws while that task is pending. If the loader failed, the wait
    // rethrows its error and Dispose is not reached.
    void StopAndDispose(MapCache& cache) {
        dispatcher->WaitForCompletion(*cache.RequestLoaderStop());
        cache.Dispose();
    }

    // Declared first and so destroyed last, after the package and file system that refer to the
    // folder.
    Testing::TempDirectory temp;
    TypeRegistry registry;
    std::shared_ptr<FolderPackage> package;
    std::unique_ptr<ContentManifest> manifest;
    std::unique_ptr<ContentFileSystem> files;
    std::shared_ptr<QueueDispatcher> dispatcher = std::make_shared<QueueDispatcher>();
    std::shared_ptr<TestSource> source = std::make_shared<TestSource>();
};

TEST_F(MapCacheTest, ChecksItsSetup) {
    MapCache::Setup noSource;
    noSource.Manifest = manifest.get();
    noSource.FileSystem = files.get();
    EXPECT_THROW(MapCache(std::move(noSource)), ArgumentNullError);
    EXPECT_THROW(MapCache(MapCache::Setup{}), ArgumentNullError);
    // Builds a setup that is complete except for the three values under test, so each error below
    // can come only from those.
    auto setup = [&](MapCacheKind mode, int32_t size, bool wake) {
        MapCache::Setup s;
        s.Manifest = manifest.get();
        s.FileSystem = files.get();
        s.Source = source;
        s.Mode = mode;
        s.SheetSize = size;
        // A wake signal serves the loader thread, so handing one to a cache without previews is an
        // error, not something ignored.
        if (wake) s.WakeSignal = std::make_unique<LoaderWakeSignal>();
        return s;
    };
    EXPECT_THROW(MapCache(setup(static_cast<MapCacheKind>(7), 64, false)), ArgumentOutOfRangeError);
    EXPECT_THROW(MapCache(setup(MapCacheKind::NoPreviews, 64, true)), ArgumentError);
    EXPECT_THROW(MapCache(setup(MapCacheKind::Previews, 0, false)), ArgumentOutOfRangeError);
    // The same size of 0 that was refused with previews is accepted here, because no sheets are
    // made.
    EXPECT_NO_THROW(MapCache(setup(MapCacheKind::NoPreviews, 0, false)));
}

TEST_F(MapCacheTest, WithoutPreviewsNoThreadStartsAndDisposalNeedsNoWait) {
    auto cache = Make(MapCacheKind::NoPreviews);
    EXPECT_EQ(cache->PreviewSheets(), nullptr);
    // GetEntry creates the entry first; it is the queueing that is refused, and no thread is
    // started by the attempt.
    EXPECT_THROW(cache->EnqueuePreview(cache->GetEntry("a")), InvalidOperationError);
    EXPECT_FALSE(cache->HasLoaderThread());
    // The task comes back finished without the dispatcher having run, which is why this cache may
    // be disposed straight away.
    EXPECT_TRUE(cache->RequestLoaderStop()->IsFinished());
    cache->Dispose();
    cache->Dispose();
}

TEST_F(MapCacheTest, InitialMapsFollowRedirectionsAndEndAtCycles) {
    auto cache = Make(MapCacheKind::NoPreviews);
    AddMap("m2", "m2");
    AddMap("m3", "m3");
    source->table["m3"] = Available();
    MapEntryDetails gone = Available();
    // The walk takes this status as not available, so m2 is passed over in favour of the map that
    // replaced it.
    gone.Status = 5;
    source->table["m2"] = gone;
    // The last argument is the uid that from now on leads to the installed map. With the next call
    // this makes the chain m1 to m2 to m3, and since m2 is not available, asking for m1 gives m3.
    cache->InstallMap("maps/m2", *package, 1, 0, "m1");
    cache->InstallMap("maps/m3", *package, 1, 0, "m2");
    EXPECT_EQ(cache->ChooseInitialMap("m1"), std::optional<std::string>("m3"));
    // An available map is its own answer, with no redirection needed.
    EXPECT_EQ(cache->ChooseInitialMap("m3"), std::optional<std::string>("m3"));
    EXPECT_EQ(cache->ChooseInitialMap(std::nullopt), std::nullopt);
    // A uid the cache does not know gives no map; it is not an error.
    EXPECT_EQ(cache->ChooseInitialMap("unknown"), std::nullopt);

    // x -> y -> x, neither available.
    AddMap("x", "x");
    AddMap("y", "y");
    source->table["x"] = gone;
    source->table["y"] = gone;
    cache->InstallMap("maps/y", *package, 1, 0, "x");
    cache->InstallMap("maps/x", *package, 1, 0, "y");
    // The walk goes from x to y and back to x, finds neither available and has to notice the
    // repeat, or it would never end.
    EXPECT_EQ(cache->ChooseInitialMap("x"), std::nullopt);

    // An entry whose details are null raises an error, unlike a uid that has no entry at all.
    cache->GetEntry("bare").SetDetails(nullptr);
    EXPECT_THROW(cache->ChooseInitialMap("bare"), NullReferenceError);
    // Both this path and the absolute one below name the existing folder of map x, so they are
    // refused for their form: a map path has to be relative and may not climb out of the package.
    EXPECT_THROW(cache->InstallMap("../alpha/maps/x", *package, 1, 0, std::nullopt), ArgumentError);
    EXPECT_THROW(cache->InstallMap((temp / "alpha" / "maps" / "x").string(), *package, 1, 0, std::nullopt),
                 ArgumentError);
    cache->InstallMap("maps/none", *package, 1, 0, "z"); // nothing there: nothing happens
    // The install found no folder, so no redirection from z was recorded either.
    EXPECT_EQ(cache->ChooseInitialMap("z"), std::nullopt);
    cache->Dispose();
}

TEST_F(MapCacheTest, EachNewlyInstalledMapIsReportedOnce) {
    auto cache = Make(MapCacheKind::NoPreviews);
    AddMap("a", "a");
    AddMap("b", "b");
    source->table["a"] = Available();
    source->table["b"] = Available();
    EXPECT_EQ(cache->TakeNewInstalledMap(1), std::nullopt);
    cache->InstallMap("maps/a", *package, 2, 0, std::nullopt);
    // Asking with a flag the map lacks does not use up the report; the next call still gets it.
    EXPECT_EQ(cache->TakeNewInstalledMap(2), std::nullopt); // lacks the flag
    EXPECT_EQ(cache->TakeNewInstalledMap(1), std::optional<std::string>("a"));
    // The previous call took the report, so the same map is not returned a second time.
    EXPECT_EQ(cache->TakeNewInstalledMap(1), std::nullopt);
    cache->InstallMap("maps/a", *package, 2, 0, "a"); // the same map again is nothing new
    EXPECT_EQ(cache->TakeNewInstalledMap(1), std::nullopt);
    // A different map counts as new again, although an earlier report has already been taken.
    cache->InstallMap("maps/b", *package, 2, 0, std::nullopt);
    EXPECT_EQ(cache->TakeNewInstalledMap(1), std::optional<std::string>("b"));
    EXPECT_EQ(cache->TakeNewInstalledMap(1), std::nullopt);
    cache->Dispose();
}

// Keeps the uids of every request and returns a finished task without filling in any details, so
// the entries asked for stay in the searching state.
class RecordingQuery final : public MapDetailsQuery {
public:
    std::shared_ptr<CompletionTask> Start(MapCache&, std::vector<std::string> uids) override {
        asked.push_back(std::move(uids));
        return CompletionTask::FromCompleted();
    }
    std::vector<std::vector<std::string>> asked;
};

TEST_F(MapCacheTest, QueryDetailsMarksOnlyTheMapsStillAwaitingDetails) {
    auto plain = Make(MapCacheKind::NoPreviews);
    EXPECT_THROW(plain->QueryDetails({"a"}), NotSupportedError);
    // The refusal comes before any entry is made for "a".
    EXPECT_EQ(plain->Entries().size(), 0u);
    plain->Dispose();

    auto query = std::make_shared<RecordingQuery>();
    MapCache::Setup setup;
    setup.Manifest = manifest.get();
    setup.FileSystem = files.get();
    setup.Mode = MapCacheKind::NoPreviews;
    setup.Owner = dispatcher;
    setup.Source = source;
    setup.DetailsQuery = query;
    MapCache cache(std::move(setup));
    // Details that are already available must survive the query; the check of this entry's status
    // below relies on it.
    cache.GetEntry("known").SetDetails(std::make_shared<const MapEntryDetails>(Available()));
    EXPECT_TRUE(cache.QueryDetails({"known", "", "new", "new2"})->IsFinished());
    // Only the uids that need details are passed on, in the order given and in one request.
    // "known" is left out because it already has them.
    EXPECT_EQ(query->asked, (std::vector<std::vector<std::string>>{{"new", "new2"}}));
    // GetEntry would create a missing entry, but the searching status shows that QueryDetails had
    // already marked this one.
    EXPECT_EQ(cache.GetEntry("new").Details()->Status, MapEntryDetails::SearchingStatus);
    EXPECT_EQ(cache.GetEntry("known").Details()->Status, MapEntryDetails::AvailableStatus);
    cache.QueryDetails({"new"}); // searching already
    // The query is still started when nothing is left to ask, with an empty list, so a
    // MapDetailsQuery has to cope with one.
    EXPECT_EQ(query->asked.back(), std::vector<std::string>{});
    cache.Dispose();
}

// Tries the filter on one entry per rule, then checks that the random choice keeps to it, and last
// what happens when no entry passes.
TEST_F(MapCacheTest, RandomChoicesTakeOnlySmallPlayableConquestMaps) {
    auto cache = Make(MapCacheKind::NoPreviews);
    struct Case {
        std::string uid;
        MapEntryDetails details;
        bool candidate;
    };
    MapEntryDetails noFlag = Available();
    noFlag.Flags = 0;
    MapEntryDetails unplayable = Available();
    // One player who cannot play is enough to rule the map out; the "playable" case below has two
    // who can and passes.
    unplayable.PlayablePlayers = {true, false};
    MapEntryDetails playable = Available();
    playable.PlayablePlayers = {true, true};
    MapEntryDetails unknown = Available();
    unknown.Status = MapEntryDetails::UnknownStatus;
    // The size limit is inclusive and holds for each side: 128 by 128 passes, while 129 by 64 and
    // 64 by 129 both fail.
    std::vector<Case> cases = {
        {"ok", Available(), true},
        {"edge", Available({"Conquest"}, 128, 128), true},
        {"wide", Available({"Conquest"}, 129, 64), false},
        {"high", Available({"Conquest"}, 64, 129), false},
        {"other", Available({"Race"}), false},
        {"noflag", noFlag, false},
        {"unplayable", unplayable, false},
        {"playable", playable, true},
        {"unknown", unknown, false},
    };
    for (Case& c : cases) {
        // All cases share one classification, so it cannot be what separates the candidates from
        // the rest.
        c.details.Classification = 1;
        cache->GetEntry(c.uid).SetDetails(std::make_shared<const MapEntryDetails>(c.details));
        EXPECT_EQ(MapCache::IsRandomChoiceCandidate(cache->GetEntry(c.uid)), c.candidate) << c.uid;
    }
    // The fixed seed makes a failing run repeatable. The 20 draws check membership only, so the
    // test does not depend on the order in which the generator picks.
    MtRandom random(7);
    for (int i = 0; i < 20; ++i) {
        std::string chosen = cache->ChooseRandomMap("", random);
        EXPECT_TRUE(chosen == "ok" || chosen == "edge" || chosen == "playable") << chosen;
    }
    // The wanted map is kept although it is too wide to be a random candidate: the filter applies
    // only when a map has to be picked.
    EXPECT_EQ(cache->ChooseRandomMap("wide", random), "wide"); // available, listed, bundled
    cache->Dispose();

    // With no candidate in the cache the choice falls back to a map the filter refuses, here one
    // without the Conquest category.
    auto fallback = Make(MapCacheKind::NoPreviews);
    MapEntryDetails listed = Available({"Race"});
    listed.Classification = 2;
    fallback->GetEntry("race").SetDetails(std::make_shared<const MapEntryDetails>(listed));
    EXPECT_EQ(fallback->ChooseRandomMap("", random), "race");
    fallback->Dispose();
    auto empty = Make(MapCacheKind::NoPreviews);
    // A cache without entries returns normally too, so a caller has to be ready for a result that
    // names no map.
    EXPECT_EQ(empty->ChooseRandomMap("", random), "");
    empty->Dispose();
}

// Follows two previews from the queue through the loader thread to the owner, and checks at each
// stage what the cache allows.
TEST_F(MapCacheTest, TheLoaderThreadRendersPreviewsAndPostsThemToTheOwner) {
    auto cache = Make();
    AddMap("a", "a");
    AddMap("b", "b");
    source->table["a"] = Available();
    source->table["b"] = Available();
    cache->InstallMap("maps/a", *package, 1, 0, std::nullopt);
    cache->InstallMap("maps/b", *package, 1, 0, std::nullopt);
    // Installing maps starts no loader; the first EnqueuePreview does. Until then the completion
    // task counts as finished.
    EXPECT_FALSE(cache->HasLoaderThread());
    EXPECT_TRUE(cache->Completion()->IsFinished());

    // Written without the lock, which is sound only because no loader thread exists yet. With the
    // gate closed the first render cannot finish, so the completion task is certain to be pending
    // when it is checked below.
    source->gateOpen = false;
    cache->EnqueuePreview(cache->GetEntry("a"));
    cache->EnqueuePreview(cache->GetEntry("b"));
    cache->EnqueuePreview(cache->GetEntry("unknown")); // no map data: skipped
    EXPECT_TRUE(cache->HasLoaderThread());
    std::shared_ptr<CompletionTask> completion = cache->Completion();
    EXPECT_FALSE(completion->IsFinished());
    source->OpenGate();

    // Stopping does not drop queued work: both previews asked for above still arrive after this
    // call.
    std::shared_ptr<CompletionTask> stopped = cache->RequestLoaderStop();
    EXPECT_EQ(stopped, completion);
    // Previews arrive only through the owner's queue.
    EXPECT_FALSE(stopped->Wait(std::chrono::milliseconds(50)));
    // The entry has no preview yet, because storing it is a post that this thread has not run.
    EXPECT_FALSE(cache->GetEntry("a").Preview().has_value());
    // New work is refused from the stop request on, not only once the loader has ended.
    EXPECT_THROW(cache->EnqueuePreview(cache->GetEntry("a")), InvalidOperationError);

    // An exception that leaves a thread's function ends the process, so it is carried back to the
    // test thread and rethrown there.
    std::exception_ptr offThread;
    std::thread([&] {
        try {
            cache->Dispose();
        } catch (...) {
            offThread = std::current_exception();
        }
    }).join();
    ASSERT_NE(offThread, nullptr);
    EXPECT_THROW(std::rethrow_exception(offThread), InvalidOperationError);
    // This is the owner thread, so now it is the unfinished stop task that forbids disposal. The
    // refused calls change nothing: the wait and the Dispose below still work.
    EXPECT_THROW(cache->Dispose(), InvalidOperationError); // the stop task has not finished

    // Runs the owner's queue until the task finishes; this is where the previews reach their
    // entries.
    dispatcher->WaitForCompletion(*stopped);
    EXPECT_EQ(stopped->Status(), CompletionTask::State::Completed);
    // Exactly two renders, both on the loader's named thread, so the entry without map data never
    // got as far as the source. With the loader done, the list can be read without the lock.
    EXPECT_EQ(source->threadNames, (std::vector<std::string>{"Map previews", "Map previews"}));
    ASSERT_TRUE(cache->GetEntry("a").Preview().has_value());
    EXPECT_EQ(cache->GetEntry("a").Preview()->Size(), Int2Pair(4, 4));
    EXPECT_TRUE(cache->GetEntry("b").Preview().has_value());
    EXPECT_FALSE(cache->GetEntry("unknown").Preview().has_value());
    cache->Dispose();
    EXPECT_EQ(cache->PreviewSheets(), nullptr);
    cache->Dispose();
}

TEST_F(MapCacheTest, AFullSheetIsHandedOverOnTheOwnerThreadOnly) {
    auto cache = Make(MapCacheKind::Previews, 8);
    // Two previews of 6 pixels need 12 and a sheet has 8, so the second preview opens a second
    // sheet and the first one becomes full.
    source->previewEdge = 6;
    for (const char* uid : {"a", "b"}) {
        AddMap(uid, uid);
        source->table[uid] = Available();
        cache->InstallMap(std::string("maps/") + uid, *package, 1, 0, std::nullopt);
    }
    cache->EnqueuePreview(cache->GetEntry("a"));
    cache->EnqueuePreview(cache->GetEntry("b"));
    // Nothing has run the dispatcher so far, so whatever the loader posts stays in the queue until
    // the wait below.
    std::shared_ptr<CompletionTask> stopped = cache->RequestLoaderStop();
    // Let the loader finish its work without running the owner's posts.
    while (!cache->LoaderIdle()) std::this_thread::yield();
    // The sheets are filled by the loader thread, so they are read here only after it has gone
    // idle.
    ASSERT_EQ(cache->PreviewSheets()->Sheets().size(), 2u);
    std::shared_ptr<Sheet> first = cache->PreviewSheets()->Sheets()[0];
    // The loader has already moved on to the second sheet, but the hand-over of the first is still
    // waiting as a post, so its buffer has to be intact.
    EXPECT_FALSE(first->ReleasesAfterUpload());
    EXPECT_TRUE(first->HasBuffer());
    dispatcher->WaitForCompletion(*stopped);
    // Running the posts is what marked the sheet to release its buffer after upload.
    EXPECT_TRUE(first->ReleasesAfterUpload());
    cache->Dispose();
}

TEST_F(MapCacheTest, ALoaderFailureFaultsTheStopTask) {
    auto cache = Make();
    AddMap("a", "a");
    source->table["a"] = Available();
    // Set before the preview is queued, as the loader thread may read it from then on.
    source->failPreview = true;
    cache->InstallMap("maps/a", *package, 1, 0, std::nullopt);
    cache->EnqueuePreview(cache->GetEntry("a"));
    // The loader may fail before or after this call; in both cases the returned task carries the
    // failure.
    std::shared_ptr<CompletionTask> stopped = cache->RequestLoaderStop();
    // Waiting rethrows the error that RenderPreview raised on the loader thread, with its type
    // kept.
    EXPECT_THROW(dispatcher->WaitForCompletion(*stopped), FormatError);
    EXPECT_EQ(stopped->Status(), CompletionTask::State::Faulted);
    // Stopped for good: nothing is queued and no loader starts again.
    EXPECT_THROW(cache->EnqueuePreview(cache->GetEntry("a")), InvalidOperationError);
    EXPECT_TRUE(cache->LoaderIdle());
    // The faulted task stays the cache's completion, so a later look still finds the failure.
    EXPECT_EQ(cache->Completion(), stopped);
    EXPECT_EQ(dispatcher->Pending(), 0u);
    // A faulted stop task counts as finished, so disposal goes ahead.
    cache->Dispose();
}

TEST_F(MapCacheTest, DisposalReleasesEverythingAndRaisesTheFirstFailure) {
    // Has to come before the GetEntry calls, because the source picks the entry type at creation.
    source->failingEntries = true;
    auto cache = Make();
    int runs = 0;
    cache->AddLoadedHandler(std::make_unique<CountingHandler>(runs, source->disposals));
    cache->GetEntry("a");
    cache->GetEntry("b");
    // The handler runs once for each new entry, and two were created.
    EXPECT_EQ(runs, 2);
    try {
        // No preview was queued, so the stop has no loader to wait for and the exception comes
        // from Dispose.
        StopAndDispose(*cache);
        FAIL();
    } catch (const InvalidOperationError& error) {
        EXPECT_EQ(std::string(error.what()), "entry a failed");
    }
    // Every disposal threw, and still the next one was carried out: the entries in order of
    // creation, then the handler. The first error is kept and raised at the end, which is why the
    // message names entry a.
    EXPECT_EQ(source->disposals, (std::vector<std::string>{"entry a", "entry b", "handler"}));
    EXPECT_EQ(cache->PreviewSheets(), nullptr);
    // The first call counts as complete although it threw, so this one neither disposes nor throws
    // again.
    cache->Dispose(); // nothing more
    EXPECT_EQ(source->disposals.size(), 3u);
}

TEST_F(MapCacheTest, ScanMapFoldersTakesOnlySafeFoldersAndReadsTheirMaps) {
    // The ~^SupportDir paths in the manifest resolve into this temporary directory.
    Testing::TempSupportDirectory support;
    Testing::WriteFileText(temp / "alpha" / "manifest.yaml", "Packages: Default\n"
                                                             "ContextObject: None\n"
                                                             "MapFoldersSection:\n"
                                                             "    alpha|maps: System\n"
                                                             "    ~^SupportDir/maps/mine: User\n"
                                                             "    ~^SupportDir/../escape: User\n"
                                                             "    /nonexistent-veltor-folder/maps: User\n"
                                                             "    alpha|other: Nonsense\n");
    // The fixture's manifest was built from the old text, so a new one is needed to see the folder
    // section.
    manifest = std::make_unique<ContentManifest>("alpha", package, "manifest.yaml");
    ObjectCreator creator(*manifest, registry);
    manifest->LoadCustomSections(creator);
    // The folder exists, so the row alpha|other can be dropped only for its unreadable
    // classification.
    fs::create_directories(temp / "alpha" / "other");
    Testing::WriteFileText(temp / "alpha" / "maps" / "one" / "map.txt", Testing::MapText(8, 8, "1,1,6,6"));
    std::vector<uint8_t> binary = Testing::Format2Bytes(8, 8, {});
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the scan.
    std::ofstream(temp / "alpha" / "maps" / "one" / "map.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(binary.data()), static_cast<std::streamsize>(binary.size()));
    // A plain file between the map folders must not produce an entry.
    Testing::WriteFileText(temp / "alpha" / "maps" / "notes.txt", "not a map");

    MapCache::Setup setup;
    setup.Manifest = manifest.get();
    setup.FileSystem = files.get();
    setup.Mode = MapCacheKind::NoPreviews;
    setup.Owner = dispatcher;
    // Reads real map files instead of the test table, so the uid and the details below come from
    // map.txt and map.bin.
    setup.Source = std::make_shared<PackageMapSource>();
    MapCache cache(std::move(setup));
    cache.ScanMapFolders();

    // Two of the five rows remain: the alpha maps as 1 and the user's own folder as 2. The path
    // that climbs out of the support directory, the missing absolute folder and the unknown
    // classification are left out.
    ASSERT_EQ(cache.MapFolders().size(), 2u);
    EXPECT_EQ(cache.MapFolders()[0].second, 1);
    EXPECT_EQ(cache.MapFolders()[1].second, 2);
    // The scan creates a missing folder inside the support directory, but creates nothing for the
    // rows it refuses.
    EXPECT_TRUE(fs::is_directory(support.Path() / "maps" / "mine"));
    EXPECT_FALSE(fs::exists(support.Path().parent_path() / "escape"));
    EXPECT_FALSE(fs::exists("/nonexistent-veltor-folder"));

    std::vector<MapCacheEntry*> entries = cache.Entries();
    ASSERT_EQ(entries.size(), 1u);
    // Computed from a separately opened package, so the check does not rest on the cache's own
    // reading.
    std::string uid = GridMap::ComputeUid(FolderPackage((temp / "alpha" / "maps" / "one").string()));
    EXPECT_EQ(entries[0]->Uid(), uid);
    ContentMapCache::Entry entry = cache.Get(uid);
    EXPECT_EQ(entry.Status, ContentMapCache::AvailableStatus);
    ASSERT_NE(entry.Package, nullptr);
    std::shared_ptr<const MapEntryDetails> details = entries[0]->Details();
    EXPECT_EQ(details->Title, "Test map");
    EXPECT_EQ(details->Width, 8);
    EXPECT_EQ(details->Categories, std::vector<std::string>{"Conquest"});
    EXPECT_EQ(details->Classification, 1);
    EXPECT_NE(cache.Get("missing").Status, ContentMapCache::AvailableStatus);
    // Maps found by a scan are not reported as newest; the scan only fills the entries.
    EXPECT_EQ(cache.NewestMap(), std::nullopt);

    // A rescan keeps each folder once, with its package and its one mount.
    const std::vector<std::pair<std::shared_ptr<ContentPackage>, int32_t>> first = cache.MapFolders();
    const std::size_t mounted = files->MountedPackages().size();
    const std::size_t entryCount = cache.Entries().size();
    cache.ScanMapFolders();
    // The pairs compare their packages by pointer, so the rescan has to keep the same package
    // objects, not open equal ones.
    EXPECT_EQ(cache.MapFolders(), first);
    EXPECT_EQ(files->MountedPackages().size(), mounted);
    EXPECT_EQ(cache.Entries().size(), entryCount);
    cache.Dispose();
}

TEST_F(MapCacheTest, TheSelectedMapIsFoundByItsExactUid) {
    auto cache = Make(MapCacheKind::NoPreviews);
    cache->GetEntry("Lake").SetDetails(std::make_shared<const MapEntryDetails>(Available()));
    // Differs from the other uid only in the case of one letter and has to be an entry of its own,
    // without available details.
    cache->GetEntry("lake");
    EXPECT_TRUE(IsSelectedMapEntry("Lake", cache->GetEntry("Lake")));
    EXPECT_FALSE(IsSelectedMapEntry("Lake", cache->GetEntry("lake")));
    EXPECT_TRUE(IsSelectedMapAvailable(*cache, "Lake"));
    EXPECT_FALSE(IsSelectedMapAvailable(*cache, "lake")); // found, not available
    EXPECT_FALSE(IsSelectedMapAvailable(*cache, "none"));
    EXPECT_FALSE(IsSelectedMapAvailable(*cache, ""));
    // The lookups above must not go through GetEntry, which would have added an entry for "none".
    EXPECT_EQ(cache->Entries().size(), 2u); // looking made no entry
    cache->Dispose();
}

} // namespace MapCacheTests
} // namespace Veltor
