/*
 * Downloads a map from a loopback server into a temporary folder and checks the entry's status,
 * the files in the folder and the log. The fixture's handler answers from fields that a test
 * changes before it calls Run, so each test states only what differs from a good download.
 * Failures end at the same status, but only some of them are logged.
 */
#include "Veltor.Game/Web/MapDownload.h"

#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Game/Support/Threading/DelayedActionQueue.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Web/CurlHttpClient.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace MapDownloadTests {

using Testing::CapturedLog;
using Testing::LoopbackHttpServer;
using Testing::TempDirectory;

// Keeps just the latest value of each setter, so tests see the final state and not the steps that
// led to it.
class FakeDownloadEntry final : public MapDownloadEntry {
public:
    std::string MapId() const override { return Id; }
    void SetDetailsStatus(int32_t status) override { Status = status; }
    void SetProgress(int64_t bytes, int32_t percent) override {
        Bytes = bytes;
        Percent = percent;
    }
    bool ReloadFromFile(const std::filesystem::path& file) override {
        Reloaded = file;
        // Answering false plays the part of a file that was downloaded but cannot be opened as a
        // map.
        return Opens;
    }

    std::string Id = "map 1";
    int32_t Status = 0;
    int64_t Bytes = 0;
    int32_t Percent = 0;
    bool Opens = true;
    std::filesystem::path Reloaded;
};

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // Walks subfolders too, so a leftover partial file or an unwanted folder shows up in the list.
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(std::filesystem::relative(item.path(), folder).string());
    // Directory iteration has no defined order, so the names are sorted to make them comparable.
    std::sort(names.begin(), names.end());
    return names;
}

class MapDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReplaceSharedDelayedActionQueue();
        std::filesystem::create_directories(root / "maps");
        server.Server().Get(R"(/download/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            // httplib matches routes against the decoded path, so the captured id has its blank
            // back.
            asked.push_back(request.matches[1]);
            response.status = status;
            // An empty optional sends no header at all, which is a different case from a header
            // without a file name.
            if (disposition) response.set_header("Content-Disposition", *disposition);
            response.set_content(body, "application/zip");
        });
        server.Start();
    }

    void Run() {
        MapDownloadRequest request;
        request.BaseAddress = server.Address("/download/");
        request.TargetFolder = root / "maps";
        // The limit that the 2000-byte body of a later test goes past.
        request.MaxFileBytes = 1024;
        request.OnSuccess = [this] { ++successes; };
        RunMapDownload(CurlHttpClient::Factory(), entry, request);
        // Runs what was left for the game thread, so that assertions after Run see the end state.
        RunDueDelayedActions();
    }

    CapturedLog log;
    TempDirectory root;
    LoopbackHttpServer server;
    FakeDownloadEntry entry;
    std::vector<std::string> asked;
    int status = 200;
    std::optional<std::string> disposition = "attachment; filename=\"m.zip\"";
    std::string body = "PK-map-bytes";
    int successes = 0;
};

TEST_F(MapDownloadTest, WritesTheFileUnderItsLastNameComponentAndReloadsTheEntry) {
    // The header carries x/y\\../m.zip in quotes, which unescapes to x/y\../m.zip. Neither the
    // folders nor the ".." may reach the disk; only m.zip remains.
    disposition = "attachment; filename=\"x/y\\\\../m.zip\"";
    Run();
    EXPECT_EQ(entry.Status, 0);
    // An exact list, so no temporary file may stay behind beside the map.
    EXPECT_EQ(FolderNames(root / "maps"), (std::vector<std::string>{"m.zip"}));
    EXPECT_EQ(Testing::ReadFileText(root / "maps" / "m.zip"), "PK-map-bytes");
    EXPECT_EQ(entry.Reloaded, root / "maps" / "m.zip");
    // "PK-map-bytes" is 12 bytes long.
    EXPECT_EQ(entry.Bytes, 12);
    EXPECT_EQ(entry.Percent, 100);
    EXPECT_EQ(successes, 1);
    // The map id is escaped where it joins the address.
    EXPECT_EQ(asked, (std::vector<std::string>{"map 1"}));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"web: Downloaded map m.zip into the map folder."}));
}

TEST_F(MapDownloadTest, ALinkInTheFolderUnderTheNameIsReplacedNotFollowed) {
    std::filesystem::create_directories(root / "elsewhere");
    Testing::WriteFileText(root / "elsewhere" / "victim", "kept");
    std::filesystem::create_symlink(root / "elsewhere" / "victim", root / "maps" / "m.zip");
    // Opening m.zip for writing through the link would overwrite the victim file. It has to stay
    // intact while a regular file takes the place of the link.
    Run();
    EXPECT_EQ(Testing::ReadFileText(root / "elsewhere" / "victim"), "kept");
    EXPECT_FALSE(std::filesystem::is_symlink(root / "maps" / "m.zip"));
    EXPECT_EQ(Testing::ReadFileText(root / "maps" / "m.zip"), "PK-map-bytes");
}

TEST_F(MapDownloadTest, RefusedNamesAndErrorAnswersEndAtDownloadFailedWithoutAFileOrALogLine) {
    // "a/.." and "dir/" do have text, but no usable last component; "a|b.zip" fails on a character
    // and the last row on its missing quote.
    const std::optional<std::string> refused[] = {std::nullopt,
                                                  "attachment",
                                                  "attachment; filename=\"\"",
                                                  "attachment; filename=\"a/..\"",
                                                  "attachment; filename=\"dir/\"",
                                                  "attachment; filename=\"a|b.zip\"",
                                                  "attachment; filename=\"open"};
    for (const auto& value : refused) {
        SCOPED_TRACE(value.value_or("(no header)"));
        disposition = value;
        // Cleared before each run, so the failure seen afterwards belongs to this run.
        entry.Status = 0;
        Run();
        EXPECT_EQ(entry.Status, MapDownloadEntry::DownloadFailed);
    }
    // The name is valid again, so status 404 is the only reason left to fail.
    disposition = "attachment; filename=m.zip";
    status = 404;
    entry.Status = 0;
    Run();
    EXPECT_EQ(entry.Status, MapDownloadEntry::DownloadFailed);
    EXPECT_TRUE(FolderNames(root / "maps").empty());
    // A refused name or an error status is not logged, whereas a body that is too large or a
    // server out of reach leaves two lines.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(successes, 0);
}

TEST_F(MapDownloadTest, ABodyAboveTheCapOrAFileThatDoesNotOpenFails) {
    body = std::string(2000, 'z');
    Run();
    EXPECT_EQ(entry.Status, MapDownloadEntry::DownloadFailed);
    EXPECT_TRUE(FolderNames(root / "maps").empty());
    ASSERT_EQ(log.Take().size(), 2u);

    // Now the body is within the cap and the name is valid, so only the entry's refusal to open
    // the file can cause the failure.
    body = "PK";
    entry.Status = 0;
    entry.Opens = false;
    Run();
    EXPECT_EQ(entry.Status, MapDownloadEntry::DownloadFailed);
    EXPECT_EQ(successes, 0);
}

TEST_F(MapDownloadTest, AnUnreachableRepositoryIsLoggedAndFails) {
    MapDownloadRequest request;
    request.BaseAddress = Testing::UnusedLoopbackAddress("/download/");
    request.TargetFolder = root / "maps";
    // Called directly because Run would fill in the address of the live server.
    RunMapDownload(CurlHttpClient::Factory(), entry, request);
    EXPECT_EQ(entry.Status, MapDownloadEntry::DownloadFailed);
    ASSERT_EQ(log.Lines().size(), 2u);
    // The first line is a fixed heading; the second is only counted, not compared.
    EXPECT_EQ(log.Lines()[0], "web: The map download failed:");
}

} // namespace MapDownloadTests
} // namespace Veltor
