/*
 * Runs DownloadPackageTask against a loopback web server and a real temporary directory, then
 * judges it by three traces: the events a fake context records, the files left on disk and the
 * captured log. The task runs on the test's own thread, while work meant for the game thread waits
 * in a shared queue until RunDueDelayedActions drains it, so events are complete only after that
 * call. Expected errors are built with LocalizeText from the same keys the task uses, so the
 * install texts have to be loaded before a case starts.
 */
#include "Veltor.Game/Web/DownloadPackageTask.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Network/SelfSignedCertificate.h"
#include "TestSupport/Files/TempSupportDirectory.h"
#include "TestSupport/Files/ZipTestArchive.h"
#include "Veltor.Game/Content/Zip/ZipPackageLoader.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Web/CurlHttpClient.h"

#include <curl/curl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace Veltor {
namespace DownloadPackageTaskTests {

namespace fs = std::filesystem;
using Testing::CapturedLog;
using Testing::LoopbackHttpServer;
using Testing::ReadFileText;
using Testing::WriteFileText;

// Turns the calls it receives into strings in one list, so a test can compare a whole sequence at
// once. Progress goes to a list of its own, because the number of reports depends on how the
// transfer is cut up.
class FakeDownloadContext final : public PackageDownloadContext {
public:
    const PackageDownloadInfo& Info() const override { return info; }
    std::unique_ptr<PackageLoader> CreatePackageLoader(std::string_view type) const override {
        // The "unknown type" case relies on this throw: asking for "Rar" has to end as a failed
        // extraction.
        if (type != "Zip") throw ContentError("No package type " + std::string(type));
        return std::make_unique<ZipPackageLoader>();
    }
    ContentFileSystem* FileSystem() const override { return nullptr; }
    void ReportProgress(int64_t, int64_t copied, int32_t) override {
        std::lock_guard guard(lock);
        progress.push_back(copied);
        // Runs with the lock held, and std::mutex is not recursive, so a callback must not call
        // back into the reporting methods that take the lock.
        if (onProgress) onProgress();
    }
    void ReportStatus(const std::string& text) override {
        std::lock_guard guard(lock);
        events.push_back("status " + text);
    }
    void ReportError(const std::string& text) override {
        std::lock_guard guard(lock);
        events.push_back("error " + text);
    }
    void ShowVerifying() override { events.push_back("verifying"); }
    void ShowExtracting() override { events.push_back("extracting"); }
    void DownloadFinished() override { events.push_back("finished"); }
    void DownloadFrom(const std::string& address) override { events.push_back("download " + address); }

    PackageDownloadInfo info;
    std::mutex lock;
    std::vector<std::string> events;
    std::vector<int64_t> progress;
    // Empty unless a test sets it; the cancel test uses it to act from inside a running transfer.
    std::function<void()> onProgress;
};

// Gives each message its own wording, so an error of one kind cannot pass for another when tests
// compare localized text.
void UseInstallTexts() {
    Testing::MemoryFileSystem translations({{"install.ftl", "package-download-failed = The download failed.\n"
                                                            "package-download-corrupt = The download is corrupt.\n"
                                                            "package-extraction-failed = Unpacking failed.\n"
                                                            "package-extracting-entry = Unpacking { $entry }\n"
                                                            "package-download-unverifiable = Not verifiable.\n"}});
    const std::vector<std::string> files = {"install.ftl"};
    Localization::Shared().Initialize("en", files, translations);
}

// The iterator constructor copies by length, so the zero bytes inside a zip survive; building the
// string from a plain char pointer would stop at the first one.
std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Holds one server, one settings object and one replaceable context. The route reads status and
// package when a request arrives, so a case may change both after the server has started.
class DownloadPackageTaskTest : public ::testing::Test {
public:
    void SetUp() override {
        // A new queue keeps actions left over from another test out of this test's
        // RunDueDelayedActions.
        ReplaceSharedDelayedActionQueue();
        UseInstallTexts();
        fs::create_directories(temp);
        Serve(server);
        server.Start();
        settings.TemporaryDirectory = temp;
        // The support directory is the only permitted root, which is what makes the destinations
        // outside it refusable.
        settings.DestinationRoots = {support.Path()};
        SetUpCase();
    }

    // A fresh context over the two-entry package, and none of its files.
    void SetUpCase() {
        status = 200;
        package = Bytes(Testing::WriteZipArchive({{"a.txt", "alpha"}, {"dir/b.txt", "beta", true}}));
        // A new context drops the events and progress of the previous case. The settings and the
        // request counter are not reset here, so changes to them last for the whole test.
        context = std::make_shared<FakeDownloadContext>();
        context->info.PackageType = "Zip";
        // The digest covers exactly the bytes that are served. A case that swaps the package must
        // hash it again, or it ends at the digest check and never reaches unpacking.
        context->info.ExpectedDigest = HashHexOfText(package);
        // The key is the destination and the value is the entry in the archive. One key uses the
        // ^SupportDir prefix and the next is relative, yet both land below the support directory:
        // entry dir/b.txt becomes mods/b.txt there.
        context->info.ExtractionMap.Set("^SupportDir/mods/extra/a.txt", "a.txt");
        context->info.ExtractionMap.Set("mods/b.txt", "dir/b.txt");
        // Files from an earlier case would confuse the existence checks. Neither call minds a
        // missing path, and the mods folder itself stays, so other files in it survive from case
        // to case.
        fs::remove_all(support.Path() / "mods" / "extra");
        fs::remove(support.Path() / "mods" / "b.txt");
    }

    // The package at /pkg, as the case arranges it.
    void Serve(LoopbackHttpServer& on) {
        on.Server().Get("/pkg", [this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            response.status = status;
            response.set_content(package, "application/zip");
        });
    }

    PackageDownloadRequest Request(std::string path = "/pkg") {
        PackageDownloadRequest request;
        // The address points at the plain http server; tests of other addresses overwrite it
        // afterwards.
        request.Address = server.Address(path);
        // Takes the context current at this moment, so a request has to be made after SetUpCase,
        // or it would report to the context of the case before.
        request.Context = context;
        return request;
    }

    // Runs the download here and then the game thread's queue.
    std::vector<std::string> Run(PackageDownloadRequest request) {
        DownloadPackageTask task(CurlHttpClient::Factory(), settings, std::move(request));
        task.Run();
        // Checked before the queue is drained: removing the temporary file is the task's own job
        // and must not wait for the game thread.
        EXPECT_FALSE(fs::exists(task.TempPath()));
        RunDueDelayedActions();
        // The list belongs to the context and keeps growing, so two runs on one context return the
        // events of both unless the test clears it in between.
        return context->events;
    }
    std::vector<std::string> Run() { return Run(Request()); }

    std::vector<std::string> TempFiles() const {
        std::vector<std::string> names;
        // The iterator throws if the folder is missing, so this depends on SetUp having created
        // it.
        for (const auto& item : fs::directory_iterator(temp)) names.push_back(item.path().filename().string());
        return names;
    }

    CapturedLog log;
    Testing::TempSupportDirectory support;
    // Built from support, which therefore has to stay declared above it: members are initialized
    // in order of declaration.
    fs::path temp = support.Path() / "temporary";
    LoopbackHttpServer server;
    std::shared_ptr<FakeDownloadContext> context = std::make_shared<FakeDownloadContext>();
    PackageDownloadSettings settings;
    std::string package;
    int status = 200;
    // Atomic because the handler counts on a server thread while the test reads on its own.
    std::atomic<int> requests = 0;
};

TEST_F(DownloadPackageTaskTest, AVerifiedPackageIsUnpackedIntoCreatedFoldersAndFinishes) {
    const std::vector<std::string> events = Run();
    EXPECT_EQ(ReadFileText(support.Path() / "mods" / "extra" / "a.txt"), "alpha");
    EXPECT_EQ(ReadFileText(support.Path() / "mods" / "b.txt"), "beta");
    // The order is that of recording, not of the steps. The status lines are reported directly
    // while the task runs, whereas "verifying", "extracting" and "finished" wait in the queue and
    // are added when it is drained.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "status " + LocalizeText(DownloadPackageTask::ExtractingEntryKey, {"entry", "a.txt"}),
                          "status " + LocalizeText(DownloadPackageTask::ExtractingEntryKey, {"entry", "dir/b.txt"}),
                          "verifying", "extracting", "finished"}));
    EXPECT_FALSE(context->progress.empty());
    // The last report has to equal the full package size, so progress really ends at the end of
    // the body.
    EXPECT_EQ(context->progress.back(), static_cast<int64_t>(package.size()));
    EXPECT_TRUE(TempFiles().empty());
    const std::vector<std::string> lines = log.Lines();
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "install: Downloaded package digest: " + context->info.ExpectedDigest),
        lines.end());
}

TEST_F(DownloadPackageTaskTest, WithoutADigestTheCheckIsSkippedWhenPlainHttpIsAllowed) {
    context->info.ExpectedDigest.clear();
    // Clearing the digest is not enough on its own: with the default settings the same request is
    // refused, as the next test shows.
    settings.PlainHttpNeedsDigest = false;
    const std::vector<std::string> events = Run();
    EXPECT_EQ(std::count(events.begin(), events.end(), "verifying"), 0);
    EXPECT_EQ(events.back(), "finished");
    // No line may even mention a digest, which shows that the check was left out and not merely
    // passed.
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("digest"), std::string::npos) << line;
}

TEST_F(DownloadPackageTaskTest, PlainHttpWithoutADigestIsRefusedBeforeAnyRequest) {
    context->info.ExpectedDigest.clear();
    // Comparing the whole list also rules out a "verifying" or a status line ahead of the error.
    EXPECT_EQ(Run(), (std::vector<std::string>{"error " + LocalizeText(DownloadPackageTask::NotVerifiableKey)}));
    EXPECT_EQ(requests, 0);
}

TEST_F(DownloadPackageTaskTest, AnyAddressButHttpsNeedsADigest) {
    context->info.ExpectedDigest.clear();
    const std::string hostAndPath = server.Address("/pkg").substr(std::string_view("http://").size());
    // Without a scheme the client would fetch over plain http.
    for (const std::string& address : {"HTTP://" + hostAndPath, hostAndPath}) {
        SCOPED_TRACE(address);
        // Both addresses report to the same context, so the first refusal has to go before the
        // second list is compared.
        context->events.clear();
        PackageDownloadRequest request = Request();
        request.Address = address;
        EXPECT_EQ(Run(std::move(request)),
                  (std::vector<std::string>{"error " + LocalizeText(DownloadPackageTask::NotVerifiableKey)}));
    }
    EXPECT_EQ(requests, 0);
}

TEST_F(DownloadPackageTaskTest, AnUntrustedHttpsServerIsAFailedDownloadWhilePlainHttpWithTheDigestSucceeds) {
    Testing::SelfSignedCertificate identity;
    LoopbackHttpServer secure(identity);
    Serve(secure);
    secure.Start();
    // Both rounds must fail alike: a known digest does not make up for a certificate that cannot
    // be verified.
    for (bool withDigest : {true, false}) {
        SCOPED_TRACE(withDigest ? "with digest" : "without digest");
        SetUpCase();
        if (!withDigest) context->info.ExpectedDigest.clear();
        PackageDownloadRequest request = Request();
        request.Address = secure.Address("/pkg");
        const std::vector<std::string> events = Run(std::move(request));
        // Stops the test here on any other count, since the lines below index the first event.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_THAT(events[0], ::testing::StartsWith("error IoError: The request of " + secure.Address("/pkg")));
        // Asks libcurl for its own wording, so the test does not depend on how a given version
        // phrases the error.
        EXPECT_THAT(events[0], ::testing::HasSubstr(curl_easy_strerror(CURLE_PEER_FAILED_VERIFICATION)));
        EXPECT_TRUE(context->progress.empty());
        EXPECT_FALSE(fs::exists(support.Path() / "mods" / "b.txt"));
        EXPECT_TRUE(TempFiles().empty());
    }
    // Both servers share the handler that counts, so zero means that the handshake failed before
    // the request was sent.
    EXPECT_EQ(requests, 0);

    // The same package over plain http, checked against its digest.
    SetUpCase();
    EXPECT_EQ(Run().back(), "finished");
    EXPECT_EQ(ReadFileText(support.Path() / "mods" / "b.txt"), "beta");
}

TEST_F(DownloadPackageTaskTest, FailuresReportTheirTextUnpackNothingAndNeverFinish) {
    // Arrange changes the fixture for one failure, and Key names the text that must then be
    // reported exactly once.
    struct Case {
        const char* Name;
        std::function<void(DownloadPackageTaskTest&)> Arrange;
        std::string_view Key;
    };
    const Case cases[] = {
        {"partial content", [](DownloadPackageTaskTest& t) { t.status = 206; }, DownloadPackageTask::FailedKey},
        {"not found", [](DownloadPackageTaskTest& t) { t.status = 404; }, DownloadPackageTask::FailedKey},
        {"digest mismatch", [](DownloadPackageTaskTest& t) { t.context->info.ExpectedDigest = HashHexOfText("x"); },
         DownloadPackageTask::CorruptKey},
        {"upper-case digest",
         [](DownloadPackageTaskTest& t) {
             // The digest is compared as text, letter case included, so the right value in
             // capitals counts as a mismatch.
             for (char& c : t.context->info.ExpectedDigest) c = static_cast<char>(std::toupper(c));
         },
         DownloadPackageTask::CorruptKey},
        {"not a package",
         [](DownloadPackageTaskTest& t) {
             t.package = "no zip at all";
             // Hashing the new body lets it pass the digest check, so the failure comes from
             // opening the package.
             t.context->info.ExpectedDigest = HashHexOfText(t.package);
         },
         DownloadPackageTask::ExtractionFailedKey},
        {"unknown type", [](DownloadPackageTaskTest& t) { t.context->info.PackageType = "Rar"; },
         DownloadPackageTask::ExtractionFailedKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUpCase();
        // Has to follow SetUpCase, which would otherwise undo the arrangement.
        c.Arrange(*this);
        const std::vector<std::string> events = Run();
        // Events are counted rather than compared as a list, because the rows fail at different
        // stages and leave different events before the error.
        EXPECT_EQ(std::count(events.begin(), events.end(), "finished"), 0);
        EXPECT_EQ(std::count(events.begin(), events.end(), "error " + LocalizeText(c.Key)), 1);
        EXPECT_FALSE(fs::exists(support.Path() / "mods" / "b.txt"));
        EXPECT_FALSE(fs::exists(support.Path() / "mods" / "extra" / "a.txt"));
        EXPECT_TRUE(TempFiles().empty());
    }
}

TEST_F(DownloadPackageTaskTest, AMissingEntryIsLoggedAndSkipped) {
    // The destination is fine and only the entry is absent. That costs this one file, while a
    // refused destination fails the whole run.
    context->info.ExtractionMap.Set("mods/c.txt", "missing.txt");
    const std::vector<std::string> events = Run();
    EXPECT_EQ(events.back(), "finished");
    EXPECT_FALSE(fs::exists(support.Path() / "mods" / "c.txt"));
    EXPECT_EQ(ReadFileText(support.Path() / "mods" / "b.txt"), "beta");
    const std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "install: The package has no entry missing.txt; it is skipped."),
              1);
}

TEST_F(DownloadPackageTaskTest, RefusedDestinationsRollBackTheRunAndLeaveOlderFilesAlone) {
    fs::create_directories(support.Path() / "mods");
    WriteFileText(support.Path() / "mods" / "old.txt", "older");
    // This folder lies beside the support directory, outside the only root. The link made next has
    // a name inside the root but leads here, so its spelling alone does not show where a file
    // would end up.
    fs::create_directories(support.Path().parent_path() / "outside-victim");
    fs::create_symlink(support.Path().parent_path() / "outside-victim", support.Path() / "linked");
    // In turn: an absolute path, a path that climbs out, a path through the link, a prefix for
    // another directory and a key without a file name. In the second, "mods" goes one level down
    // and the two ".." go two up, which ends beside the root.
    const char* refused[] = {"/etc/passwd-copy", "mods/../../escape.txt", "linked/x.txt", "^EngineDir/x.txt", "mods/"};
    for (const char* key : refused) {
        SCOPED_TRACE(key);
        SetUpCase();
        // The entry a.txt does exist in the package, so only the destination can cause the
        // failure.
        context->info.ExtractionMap.Set(key, "a.txt");
        const std::vector<std::string> events = Run();
        EXPECT_EQ(
            std::count(events.begin(), events.end(), "error " + LocalizeText(DownloadPackageTask::ExtractionFailedKey)),
            1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "finished"), 0);
        // The two entries written before the refused one are gone again.
        EXPECT_FALSE(fs::exists(support.Path() / "mods" / "extra" / "a.txt"));
        EXPECT_FALSE(fs::exists(support.Path() / "mods" / "b.txt"));
        // Rolling back removes what the run wrote and nothing else: this file shares its folder
        // with the removed b.txt and stays.
        EXPECT_EQ(ReadFileText(support.Path() / "mods" / "old.txt"), "older");
        EXPECT_TRUE(fs::is_empty(support.Path().parent_path() / "outside-victim"));
    }
}

TEST_F(DownloadPackageTaskTest, UnpackingMoreThanTheCapFails) {
    // The cap counts all entries together. "alpha" has 5 bytes and "beta" 4, each below 7 on its
    // own, but the sum of 9 goes past it.
    settings.MaxExtractedBytes = 7; // "alpha" fits, "beta" does not
    const std::vector<std::string> events = Run();
    EXPECT_EQ(
        std::count(events.begin(), events.end(), "error " + LocalizeText(DownloadPackageTask::ExtractionFailedKey)), 1);
    // This entry was within the cap, so its absence shows that an overrun also takes back what was
    // already unpacked.
    EXPECT_FALSE(fs::exists(support.Path() / "mods" / "extra" / "a.txt"));
}

// Uses a server of its own that sends the body in pieces, so there is time to stop between the
// first progress report and the end.
TEST(DownloadPackageTaskCancelTest, CancellingMidBodyReportsTheErrorAndRemovesTheTemporaryFile) {
    ReplaceSharedDelayedActionQueue();
    UseInstallTexts();
    Testing::TempSupportDirectory support;
    LoopbackHttpServer server;
    std::atomic<bool> cancelled = false;
    server.Server().Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
        // With pieces of 4096 bytes the full 64 MiB would take 16384 calls, so the stop comes long
        // before the body is complete.
        const size_t length = 64 * 1024 * 1024;
        response.set_content_provider(length, "application/zip", [&](size_t offset, size_t, httplib::DataSink& sink) {
            // Stops once the client has gone.
            if (cancelled.load() || offset >= length) return false;
            std::string piece(4096, 'x');
            sink.write(piece.data(), piece.size());
            return true;
        });
    });
    server.Start();
    auto context = std::make_shared<FakeDownloadContext>();
    context->info.PackageType = "Zip";
    // Plain http is refused without a digest, so one has to be set; its value does not matter
    // because the body never completes.
    context->info.ExpectedDigest = HashHexOfText("anything");
    PackageDownloadRequest request;
    request.Address = server.Address("/slow");
    request.Context = context;
    // Copies of a stop_source share one stop state. This copy is taken before the request is moved
    // into the task, and stopping through it cancels the task's download.
    std::stop_source stop = request.Cancellation;
    // Every report asks for the stop again, which is harmless: after the first request further
    // ones have no effect.
    context->onProgress = [&] { stop.request_stop(); };
    PackageDownloadSettings settings;
    settings.TemporaryDirectory = support.Path();
    settings.DestinationRoots = {support.Path()};
    DownloadPackageTask task(CurlHttpClient::Factory(), settings, std::move(request));
    task.Run();
    // Makes the content provider give up on its next call, should it still be running when the
    // server is torn down.
    cancelled = true;
    RunDueDelayedActions();
    ASSERT_FALSE(context->events.empty());
    ASSERT_EQ(context->events.size(), 1u);
    EXPECT_NE(context->events[0].find("OperationCanceledError"), std::string::npos) << context->events[0];
    // The first report lies below the full length, so the cancellation did happen in the middle of
    // the body.
    EXPECT_LT(context->progress.front(), int64_t{64} * 1024 * 1024);
    EXPECT_FALSE(fs::exists(task.TempPath()));
}

} // namespace DownloadPackageTaskTests
} // namespace Veltor
