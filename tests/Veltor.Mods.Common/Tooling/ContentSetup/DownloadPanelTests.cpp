/*
 * Drives the download panel with a real HTTP client against a loopback server that offers a small
 * zip package, a mirror list and a deliberately slow transfer. Open shows a window built in code
 * and passes it the download and a completion callback that counts its calls. Results of the
 * transfer reach the panel through the game thread's queue, so the tests pump that queue with
 * RunUntil before they look at the outcome. The cases cover the progress text, success through a
 * mirror, failure with retry, and cancelling.
 */
#include "Veltor.Mods.Common/Tooling/ContentSetup/DownloadPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDownload.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/ProgressBarControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "../../UI/TextFieldTestFixture.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Files/TempSupportDirectory.h"
#include "TestSupport/Widgets/TestLayoutContent.h"
#include "TestSupport/Files/ZipTestArchive.h"
#include "TestSupport/Widgets/WidgetParts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace Veltor::Common {
namespace DownloadPanelTests {

namespace fs = std::filesystem;

// The window below names its logic as text, so the panel's type has to be in the registry for that
// name to be found.
void RegisterDownloadPanel(TypeRegistry& registry) { registry.Add<DownloadPanel>(); }

// Takes the place of a layout file: whatever id is asked for, it builds the same window with the
// parts the panel looks up by id. The content passed in is held by reference and must outlive the
// loader.
class DownloadWindow final : public WidgetLoader {
public:
    explicit DownloadWindow(LayoutContent& content) : content_(content) {}
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) override {
        auto window = std::make_shared<WidgetNode>();
        window->Id = std::string(id);
        window->Bounds = IntRect(0, 0, 400, 200);
        Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*window, DownloadPanel::TitleLabelId, {0, 0, 400, 10});
        // The progress bar and status label go inside this container, while the title and both
        // buttons sit directly on the window.
        auto box =
            Veltor::Testing::AddRegularWidgetPart<WidgetNode>(*window, DownloadPanel::ContainerId, {0, 20, 400, 60});
        Veltor::Testing::AddRegularWidgetPart<ProgressBarControl>(*box, DownloadPanel::ProgressBarId, {0, 0, 400, 10});
        // The label is 4000 wide in a container of 400, which leaves ample room for a long status
        // or error text.
        Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*box, DownloadPanel::StatusLabelId, {0, 20, 4000, 10});
        Veltor::Testing::AddRegularWidgetPart<ClickableControl>(*window, DownloadPanel::RetryButtonId,
                                                                {0, 100, 60, 20});
        Veltor::Testing::AddRegularWidgetPart<ClickableControl>(*window, DownloadPanel::CancelButtonId,
                                                                {70, 100, 60, 20});
        window->LogicNames = {"DownloadPanel"};
        if (parent != nullptr) parent->AddChild(window);
        // The scope lives until the function returns, so the content argument is present while
        // InitializeLogic runs. That call comes last because the logic needs the finished parts
        // and the window's place under its parent.
        WidgetArgScope scope(args, WidgetArgKeys::Content, static_cast<LayoutContent*>(&content_));
        window->InitializeLogic(args);
        return window;
    }

private:
    LayoutContent& content_;
};

class DownloadPanelTest : public TextFieldTesting::TextFieldTest {
protected:
    void SetUp() override {
        TextFieldTest::SetUp();
        supportDirectory.emplace();
        const std::vector<std::string> files = {"download.ftl"};
        Localization::Shared().Initialize("en", files, translations);
        root.SetLoader(&windows);
        // The configuration is shared by the whole process. The old value is kept here and put
        // back in TearDown, so that the client and temporary directory set next do not leak into
        // other tests.
        saved = DownloadPanel::Configured();
        DownloadPanel::Configured().Clients = CurlHttpClient::Factory();
        DownloadPanel::Configured().Settings.TemporaryDirectory = Support().Path();
        package = Veltor::Testing::WriteZipArchive({{"a.txt", "alpha"}});
        // The handler reads the package when a request arrives, so the bytes have to be ready
        // before the server starts.
        server.Server().Get("/pkg", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(package.begin(), package.end()), "application/zip");
        });
        // The mirror address is also read on each request. A test can therefore change the member
        // after SetUp and the list follows, as the failure test does.
        server.Server().Get("/mirrors", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(mirror + "\n", "text/plain");
        });
        // Announces 64 MB but sends pieces of 8192 bytes with a pause of a millisecond after each.
        // That makes 8192 pieces and so at least about eight seconds, which leaves time to cancel
        // in the middle.
        server.Server().Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            const size_t length = 64 * 1024 * 1024;
            response.set_content_provider(length, "application/zip",
                                          [this](size_t offset, size_t, httplib::DataSink& sink) {
                                              // Returning false ends the response early, which
                                              // lets TearDown stop a transfer that is still
                                              // running.
                                              if (stopServing.load() || offset >= length) return false;
                                              const std::string piece(8192, 'x');
                                              sink.write(piece.data(), piece.size());
                                              std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                              return true;
                                          });
        });
        server.Start();
        mirror = server.Address("/pkg");
    }
    // The flag comes first so that a slow response can end. The windows are dropped before their
    // loader is taken away, and the queue is replaced so that entries still waiting do not run in
    // a later test.
    void TearDown() override {
        stopServing = true;
        root.Reset();
        root.SetLoader(nullptr);
        ReplaceSharedDelayedActionQueue();
        DownloadPanel::Configured() = saved;
        supportDirectory.reset();
        TextFieldTest::TearDown();
    }

    // The digest is computed from the package the server offers, so a body other than that one
    // does not match it. With viaMirrors the direct address is still filled in beside the mirror
    // list, which lets a test show that it is not requested.
    std::shared_ptr<ContentDownload> Download(const std::string& path, bool viaMirrors = false) {
        auto download = std::make_shared<ContentDownload>();
        download->Title = "Base files";
        download->Address = server.Address(path);
        if (viaMirrors) download->MirrorList = server.Address("/mirrors");
        download->Digest = HashHexOfText(std::string(package.begin(), package.end()));
        // The key is the destination, with ^SupportDir standing for the support directory, and the
        // value is the entry's name in the archive.
        download->Extract.Set("^SupportDir/Content/base/a.txt", "a.txt");
        return download;
    }
    // The pointer is converted to one to a const download before it is stored, so the argument has
    // that exact type. The returned reference belongs to the open window and must not be used once
    // it has closed.
    DownloadPanel& Open(std::shared_ptr<ContentDownload> download) {
        WidgetArgs args;
        args.Set(std::string(DownloadPanel::DownloadArgument), std::shared_ptr<const ContentDownload>(download));
        args.Set(std::string(DownloadPanel::OnCompleteArgument),
                 DownloadPanel::CompletionAction([this] { ++completions; }));
        root.OpenWindow("DOWNLOAD_PANEL", args);
        // The cast relies on the window naming exactly one logic type, which makes the first logic
        // object the panel.
        return static_cast<DownloadPanel&>(*root.TopWindow()->LogicObjects().at(0));
    }
    // Runs the game thread's queue until the test holds (or ten seconds pass).
    bool RunUntil(const std::function<bool()>& done) {
        // A steady clock keeps the limit right even if the system time is changed during the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            RunDueDelayedActions();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more after the loop, so the answer reflects the last actions run even when
        // the time is up. The test passed in must therefore be repeatable.
        return done();
    }
    template <class T = ClickableControl>
    T& Part(std::string_view id) {
        // The search starts at the top window, so a window has to be open when this is called.
        return root.TopWindow()->GetByIdOrFail<T>(id);
    }
    ProgressBarControl& Bar() { return Part<ProgressBarControl>(DownloadPanel::ProgressBarId); }

    // The tests compare the finished texts literally, so these messages and the expected strings
    // have to change together.
    Veltor::Testing::MemoryFileSystem translations{
        {"download.ftl",
         "download-title = Downloading { $name }\n"
         "download-starting = Starting\n"
         "download-progress-unknown-size = { $source }: { $received } { $unit }\n"
         "download-progress = { $source }: { $received } of { $total } { $unit } ({ $percentage }%)\n"}};
    Veltor::Testing::CapturedLog log;
    // Made after the base fixture, which resets the platform paths.
    std::optional<Veltor::Testing::TempSupportDirectory> supportDirectory;
    const Veltor::Testing::TempSupportDirectory& Support() const { return *supportDirectory; }
    Veltor::Testing::LoopbackHttpServer server;
    Veltor::Testing::TestLayoutContent layout{{}, &RegisterDownloadPanel};
    // Declared after the layout because it keeps a reference to it.
    DownloadWindow windows{layout};
    DownloadPanel::Network saved;
    std::vector<uint8_t> package;
    std::string mirror;
    // Set by the test's thread and read while the server is answering, hence atomic.
    std::atomic<bool> stopServing = false;
    int completions = 0;
};

// Calls OnProgress directly with chosen numbers. The queue is not run in this test, so queued
// reports from the real transfer cannot overwrite them.
TEST_F(DownloadPanelTest, ProgressShowsSizesInTheUnitOfTheLargerKnownSize) {
    DownloadPanel& panel = Open(Download("/pkg"));
    const std::string source = panel.SourceName();
    // Seven characters are cut off, the length of the http scheme with its slashes, so the source
    // name is what remains of the address.
    EXPECT_EQ(source, server.Address("").substr(7));
    struct Case {
        int64_t received, total;
        int32_t percentage;
        std::string text;
        bool indeterminate;
    };
    // A total of -1 means unknown: the unit then comes from the received size, as 1536 / 1024 =
    // 1.5 kB, and the bar is indeterminate. With a known total both numbers share its unit, so
    // 5242880 of 10485760 reads 5.0 of 10.0 MB. The step to the next unit is at 1024 exactly: 1023
    // stays in B.
    const Case cases[] = {
        {1536, -1, 0, ": 1.5 kB", true}, {5242880, 10485760, 50, ": 5.0 of 10.0 MB (50%)", false},
        {0, -1, 0, ": 0.0 B", true},     {1023, 1023, 100, ": 1023.0 of 1023.0 B (100%)", false},
        {1024, -1, 0, ": 1.0 kB", true},
    };
    for (const Case& c : cases) {
        panel.OnProgress(c.received, c.total, c.percentage);
        EXPECT_EQ(panel.StatusText(), source + c.text);
        EXPECT_EQ(Bar().IndeterminateSource(), c.indeterminate) << c.text;
        // An indeterminate bar has no meaningful percentage, so it is compared only for known
        // totals.
        if (!c.indeterminate) {
            EXPECT_EQ(Bar().PercentageSource(), c.percentage);
        }
    }
    EXPECT_EQ(Part<TextLabelControl>(DownloadPanel::TitleLabelId).TextSource(), "Downloading Base files");
    EXPECT_EQ(Part<TextLabelControl>(DownloadPanel::StatusLabelId).TextSource(), panel.StatusText());
}

TEST_F(DownloadPanelTest, AFinishedDownloadThroughAMirrorClosesAndCompletes) {
    // The server has no handler for this direct address. The returned panel is ignored because its
    // window is gone by the time the download has completed.
    Open(Download("/unused", true));
    ASSERT_TRUE(RunUntil([this] { return completions > 0; }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(root.WindowCount(), 0u);
    EXPECT_EQ(Veltor::Testing::ReadFileText(Support().Path() / "Content" / "base" / "a.txt"), "alpha");
    // The mirror list is fetched first and then the address it names; the direct address is not
    // requested.
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/mirrors", "/pkg"}));
}

TEST_F(DownloadPanelTest, AFailureOffersRetryWhichStartsAgainFromTheMirrorList) {
    // No handler exists for this path, so the list itself loads and the download from the chosen
    // mirror fails.
    mirror = server.Address("/missing");
    DownloadPanel& panel = Open(Download("/unused", true));
    EXPECT_FALSE(Part(DownloadPanel::RetryButtonId).IsVisible());
    ASSERT_TRUE(RunUntil([this] { return Part(DownloadPanel::RetryButtonId).IsVisible(); }));
    EXPECT_TRUE(panel.StatusText().starts_with(DownloadPanel::ErrorPrefix));
    // A failure shows as a full, steady bar rather than one that keeps moving.
    EXPECT_FALSE(Bar().IndeterminateSource());
    EXPECT_EQ(Bar().PercentageSource(), 100);
    // The queue is not run before the next three checks, so pressing the button must reset the
    // bar, button and text at once. The hidden button matters for the wait below, which would
    // otherwise end immediately.
    Part(DownloadPanel::RetryButtonId).Activated();
    EXPECT_TRUE(Bar().IndeterminateSource());
    EXPECT_FALSE(Part(DownloadPanel::RetryButtonId).IsVisible());
    EXPECT_EQ(panel.StatusText(), "Starting");
    ASSERT_TRUE(RunUntil([this] { return Part(DownloadPanel::RetryButtonId).IsVisible(); }));
    // The list is requested a second time, so a retry begins with a fresh choice of mirror and not
    // with the address that failed.
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/mirrors", "/missing", "/mirrors", "/missing"}));
    EXPECT_EQ(completions, 0);
    // After a failure the cancel button only closes.
    Part(DownloadPanel::CancelButtonId).Activated();
    EXPECT_EQ(root.WindowCount(), 0u);
}

TEST_F(DownloadPanelTest, CancelDuringTheDownloadClosesWithoutCompleting) {
    DownloadPanel& panel = Open(Download("/slow"));
    // This text can appear only once the server's announced size is known and progress has been
    // reported, so the cancel below surely meets a running transfer.
    ASSERT_TRUE(RunUntil([&panel] { return panel.StatusText().find(" of 64.0 MB") != std::string::npos; }));
    Part(DownloadPanel::CancelButtonId).Activated();
    // The window need not be gone as soon as the button is pressed, so the queue is run until it
    // is.
    ASSERT_TRUE(RunUntil([this] { return root.WindowCount() == 0; }));
    // Gives late reports from the transfer time to reach the queue. Running it afterwards shows
    // that they neither complete the download nor bring the window back.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    RunDueDelayedActions();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(root.WindowCount(), 0u);
}

} // namespace DownloadPanelTests
} // namespace Veltor::Common
