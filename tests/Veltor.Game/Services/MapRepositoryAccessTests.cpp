/*
 * Takes an offered map from query to installation, with a real HTTP client and a server on this
 * machine. The cache starts the web work on a runner, while changes to its own state are posted to
 * a queue dispatcher, so a test has to run the pending posts before it sees them. The first test
 * asks for details, installs the map and follows the offered uid to the installed one. The second
 * holds the server's answer back with two promises, so that the cache is disposed while the query
 * is still running.
 */
#include "Veltor.Game/Services/MapRepositoryAccess.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Services/CachedMapEntrySource.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapCacheWorkerGuard.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Content/MapFolderTable.h"
#include "TestSupport/Content/QueueDispatcher.h"
#include "TestSupport/Files/TempSupportDirectory.h"
#include "TestSupport/Files/ZipTestArchive.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>

namespace fs = std::filesystem;

namespace Veltor {
namespace MapRepositoryAccessTests {

// A content with a user map folder that downloads go into, and a
// repository on this machine that offers one map.
class MapRepositoryAccessTest : public ::testing::Test {
protected:
    MapRepositoryAccessTest() {
        content.UseTable("    alpha|mine: User\n");
        // The folder has to exist before Make scans the map folders, as the download is stored
        // there.
        fs::create_directories(content.temp / "alpha" / "mine");

        const std::vector<uint8_t> binary = Testing::Format2Bytes(8, 8, {});
        mapZip = Testing::WriteZipArchive(
            {{"map.txt", Testing::MapText(8, 8, "1,1,6,6")}, {"map.bin", std::string(binary.begin(), binary.end())}});
        server.Server().Get("/maps/details", [this](const httplib::Request&, httplib::Response& response) {
            if (holdDetails) {
                // A promise can be set only once, so a test that holds the details may cause no
                // more than one request to this address.
                detailsAsked.set_value();
                releaseDetails.get_future().wait();
            }
            response.set_content("far-1:\n\tTitle: Far Away\n\tDownloadable: true\n", "text/plain");
        });
        server.Server().Get("/maps/download/far-1", [this](const httplib::Request&, httplib::Response& response) {
            // This header supplies the name of the stored file: far.zip, not the far-1 of the
            // address.
            response.set_header("Content-Disposition", "attachment; filename=\"far.zip\"");
            response.set_content(std::string(mapZip.begin(), mapZip.end()), "application/zip");
        });
        // Both handlers are in place before the server starts to answer.
        server.Start();
    }

    ~MapRepositoryAccessTest() override {
        // A held answer must not keep the worker (and this destructor) waiting.
        if (holdDetails && !released) releaseDetails.set_value();
    }

    // The manifest and file system are passed as plain pointers into the fixture, so the cache
    // must not outlive it. The scan at the end makes the user folder known before the first query.
    std::unique_ptr<MapCache> Make() {
        MapRepositoryAccess::Options web;
        web.Runner = runner;
        web.Clients = CurlHttpClient::Factory();
        web.Settings.MapRepositoryAddress = server.Address("/maps/");
        web.Settings.MapDownloadAddress = server.Address("/maps/download/");
        CachedMapEntrySource::Options entries;
        MapCache::Setup setup;
        setup.Manifest = content.manifest.get();
        setup.FileSystem = content.files.get();
        setup.Mode = MapCacheKind::NoPreviews;
        setup.Owner = dispatcher;
        setup.Source = std::make_shared<CachedMapEntrySource>(std::move(entries));
        setup.AllowDownloads = true;
        setup.Repository = std::make_shared<MapRepositoryAccess>(std::move(web));
        auto cache = std::make_unique<MapCache>(std::move(setup));
        cache->ScanMapFolders();
        return cache;
    }

    // Runs the owner's posts until the condition holds (or a long while passed).
    template <typename Condition>
    bool RunUntil(Condition condition) {
        // The steady clock keeps the limit of 20 seconds independent of changes to the system
        // time. The condition is tested before the limit, so a condition already met succeeds even
        // then.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            dispatcher->TryRunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    Testing::TempSupportDirectory support;
    Testing::MapFolderTable content;
    Testing::LoopbackHttpServer server;
    std::vector<uint8_t> mapZip;
    // Must be set before a query starts, because the server's handler reads it without a lock.
    bool holdDetails = false;
    bool released = false;
    std::promise<void> detailsAsked;
    std::promise<void> releaseDetails;
    std::shared_ptr<Testing::QueueDispatcher> dispatcher = std::make_shared<Testing::QueueDispatcher>();
    std::shared_ptr<WebTaskRunner> runner = std::make_shared<WebTaskRunner>(1);
};

TEST_F(MapRepositoryAccessTest, DetailsThenADownloadInstallTheOfferedMap) {
    auto cache = Make();
    std::shared_ptr<CompletionTask> query = cache->QueryDetails({"far-1"});
    dispatcher->WaitForCompletion(*query);
    // The finished query has only posted the refresh of the cache's details; this call runs it.
    dispatcher->TryRunPending();
    MapEntry& offered = *cache->GetEntry("far-1").MapObject();
    EXPECT_EQ(offered.Status(), MapEntryStatus::DownloadAvailable);
    EXPECT_EQ(offered.Title(), "Far Away");
    // The cache's own details follow once the owner ran the refresh.
    EXPECT_EQ(cache->GetEntry("far-1").Details()->Title, "Far Away");

    std::shared_ptr<MapDownloadJob> job = offered.Install("", "");
    ASSERT_TRUE(job->Started);
    // Leaving Downloading covers failure as well as success, so the stored file and its size are
    // checked next.
    ASSERT_TRUE(RunUntil([&] { return offered.Status() != MapEntryStatus::Downloading; }));
    EXPECT_TRUE(fs::is_regular_file(content.temp / "alpha" / "mine" / "far.zip"));
    // The count is in bytes: it equals the size of the whole archive, not the number of downloads.
    EXPECT_EQ(offered.DownloadCount(), static_cast<int64_t>(mapZip.size()));
    // The map came under the uid of its package; the offered uid leads there.
    const std::string installed = *cache->NewestMap();
    EXPECT_NE(installed, "far-1");
    EXPECT_EQ(offered.Status(), MapEntryStatus::Unavailable);
    EXPECT_EQ(cache->GetEntry(installed).MapObject()->Status(), MapEntryStatus::Available);
    // A caller that still holds the offered uid is led to the installed map.
    EXPECT_EQ(cache->ChooseInitialMap("far-1"), installed);
    cache->Dispose();
}

TEST_F(MapRepositoryAccessTest, ACacheDisposedWhileTheQueryRunsIsNotTouched) {
    holdDetails = true;
    auto cache = Make();
    // Shared ownership lets the test ask the guard after the cache itself is destroyed.
    std::shared_ptr<MapCacheWorkerGuard> guard = cache->WorkerGuard();
    std::shared_ptr<CompletionTask> query = cache->QueryDetails({"far-1"});
    // Waits until the server is inside the handler; without this the cache might be disposed
    // before the request was even sent.
    ASSERT_EQ(detailsAsked.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    cache->Dispose();
    cache.reset();
    EXPECT_FALSE(guard->Alive());
    releaseDetails.set_value();
    released = true;
    ASSERT_TRUE(query->Wait(std::chrono::seconds(20)));
    // The query ends as Completed, not as failed, although the cache it was meant for no longer
    // exists.
    EXPECT_EQ(query->Status(), CompletionTask::State::Completed);
    // Nothing was left for an owner that is gone.
    dispatcher->TryRunPending();
}

} // namespace MapRepositoryAccessTests
} // namespace Veltor
