// A 64 MiB package downloaded from a server on this machine through the
// content download window: every progress report of the worker goes to the
// game thread, which formats the status line and cuts it to the label, as
// each frame would. Against the package download task alone on the same
// worker runner, its reports dropped. Both wait for the end the same way:
// the game thread's queue is run every millisecond.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/DownloadPackageTask.h"
#include "Veltor.Game/Web/PackageDownloadContext.h"
#include "Veltor.Game/Web/WebTaskRunner.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Content/Zip/ZipPackageLoader.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDownload.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/DownloadPanel.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/ProgressBarControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "BenchTempFolder.h"
#include "SevenPixelFonts.h"
#include "ServedPackageZip.h"

#include "TestSupport/Widgets/WidgetParts.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace DownloadPanelProgressBench {

using namespace Veltor;
using namespace Veltor::Common;

using ProgressServed = VeltorBench::ServedPackageZip;

// Both benchmarks take the package from this one shared instance, so they fetch the same bytes and
// work out their throughput from the same body size.
ProgressServed& ProgressServer() { return ProgressServed::Shared(); }

// Each benchmark passes a folder of its own, which serves as both the temporary directory and the
// only destination root. Neither download carries a digest, so the demand for one over plain HTTP
// is turned off.
PackageDownloadSettings ProgressSettings(const std::filesystem::path& folder) {
    PackageDownloadSettings settings;
    settings.TemporaryDirectory = folder;
    settings.DestinationRoots = {folder};
    settings.PlainHttpNeedsDigest = false;
    return settings;
}

// Runs on the calling thread and tests the condition before anything else, so a condition that
// already holds returns without touching the queue. Each call gets its own 120 second deadline,
// after which it throws instead of hanging the run. The pause between passes means the end can be
// noticed a millisecond or more late, equally in both benchmarks.
void PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("The download did not end.");
        RunDueDelayedActions();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

template <class T>
std::shared_ptr<T> ProgressPart(WidgetNode& parent, std::string_view id, IntRect bounds) {
    return Veltor::Testing::AddWidgetPart<T>(parent, id, bounds);
}

void DownloadPanelProgressOurs(benchmark::State& state) {
    ProgressServed& served = ProgressServer();
    Bench::SevenPixelFonts fonts;
    // A pointer to the local fonts is installed for the whole process, so it has to be taken out
    // again before this function returns and the fonts are destroyed.
    LabelFonts::Install(&fonts);
    Veltor::Testing::MemoryFileSystem texts{
        {"download.ftl", "download-progress = { $source }: { $received } of { $total } { $unit } ({ $percentage }%)\n"
                         "download-starting = Starting\n"}};
    const std::vector<std::string> files = {"download.ftl"};
    Localization::Shared().Initialize("en", files, texts);
    // This is a copy, not a reference: the lines below change the shared settings in place, and
    // the copy puts them back after the loop.
    DownloadPanel::Network saved = DownloadPanel::Configured();
    DownloadPanel::Configured().Clients = CurlHttpClient::Factory();
    DownloadPanel::Configured().Settings = ProgressSettings(VeltorBench::TempFolderFor("DownloadPanelProgress.Ours"));
    auto download = std::make_shared<ContentDownload>();
    download->Title = "Base files";
    download->Address = served.server.Address("/package.zip");
    download->PackageType = "Zip";
    int64_t updates = 0;
    for (auto _ : state) {
        // The window, its parts and the panel are built anew inside the timed loop, so their
        // construction counts towards the result. The download description is shared by all
        // iterations.
        auto window = std::make_shared<ContainerWidget>();
        ProgressPart<TextLabelControl>(*window, DownloadPanel::TitleLabelId, {0, 0, 400, 10})->FontName = "F";
        auto box = ProgressPart<ContainerWidget>(*window, DownloadPanel::ContainerId, {0, 20, 400, 60});
        ProgressPart<ProgressBarControl>(*box, DownloadPanel::ProgressBarId, {0, 0, 400, 10});
        // At 300 the status label is narrower than its box of 400, and the progress line is cut to
        // the label's width.
        auto status = ProgressPart<TextLabelControl>(*box, DownloadPanel::StatusLabelId, {0, 20, 300, 10});
        status->FontName = "F";
        ProgressPart<ClickableControl>(*window, DownloadPanel::RetryButtonId, {0, 100, 60, 20});
        ProgressPart<ClickableControl>(*window, DownloadPanel::CancelButtonId, {70, 100, 60, 20});
        bool finished = false;
        // No separate start call follows: constructing the panel sets the download going. The flag
        // is declared before the panel, so it outlives the callback's owner, which is destroyed
        // first at the end of the iteration.
        DownloadPanel panel(*window, download, [&finished] { finished = true; });
        // The condition doubles as the frame: each pass of the pump reads the label's text once
        // and counts it. As a pass sleeps at least 1 ms, a download of 50 ms can count about 51
        // frames at most.
        PumpUntil([&] {
            // What a frame draws of the window.
            benchmark::DoNotOptimize(status->TextSource());
            ++updates;
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test. An error has to end the wait too, or a failed download would run into the
            // deadline.
            return finished || panel.StatusText().rfind(DownloadPanel::ErrorPrefix, 0) == 0;
        });
        // The wait ends on success and on failure alike, so the flag tells them apart and the
        // status line supplies the reason.
        if (!finished) throw std::runtime_error("The download failed: " + panel.StatusText());
    }
    DownloadPanel::Configured() = saved;
    LabelFonts::Install(nullptr);
    // The total is divided by the iteration count: 300 passes over 5 iterations are shown as 60.
    state.counters["frames"] = benchmark::Counter(static_cast<double>(updates), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(served.body.size()));
}

// Takes the place of the window for the bare task: it records the latest progress and how the
// download ended, and ignores the rest. The flags and the byte count are atomic because the
// benchmark thread polls them while the task runs on the runner.
class ProgressTaskContext final : public PackageDownloadContext {
public:
    ProgressTaskContext() { info.PackageType = "Zip"; }
    const PackageDownloadInfo& Info() const override { return info; }
    std::unique_ptr<PackageLoader> CreatePackageLoader(std::string_view) const override {
        return std::make_unique<ZipPackageLoader>();
    }
    ContentFileSystem* FileSystem() const override { return nullptr; }
    void ReportProgress(int64_t, int64_t copied, int32_t) override { last = copied; }
    void ReportStatus(const std::string&) override {}
    // The text is stored before the flag is set. The polling thread reads the string only after it
    // has seen the flag, so the atomic store makes the complete text visible to it; the other
    // order would let it read a string still being written.
    void ReportError(const std::string& text) override {
        error = text;
        failed = true;
    }
    void ShowVerifying() override {}
    void ShowExtracting() override {}
    void DownloadFinished() override { finished = true; }
    void DownloadFrom(const std::string&) override {}

    PackageDownloadInfo info;
    std::atomic<int64_t> last = 0;
    std::string error;
    std::atomic<bool> failed = false;
    std::atomic<bool> finished = false;
};

void DownloadPanelProgressReference(benchmark::State& state) {
    ProgressServed& served = ProgressServer();
    const PackageDownloadSettings settings =
        ProgressSettings(VeltorBench::TempFolderFor("DownloadPanelProgress.Reference"));
    for (auto _ : state) {
        // A runner with one worker is created for each iteration, so its start and shutdown are
        // timed. Being declared first, it is destroyed after the request and this function's hold
        // on the context.
        WebTaskRunner runner(1);
        auto context = std::make_shared<ProgressTaskContext>();
        PackageDownloadRequest request;
        request.Address = served.server.Address("/package.zip");
        // The request and this function share the context, so it can still be polled after the
        // request has been moved into the task.
        request.Context = context;
        DownloadPackageTask::Start(runner, CurlHttpClient::Factory(), settings, std::move(request));
        PumpUntil([&] { return context->finished.load() || context->failed.load(); });
        if (!context->finished) throw std::runtime_error("The download failed: " + context->error);
        benchmark::DoNotOptimize(context->last.load());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(served.body.size()));
}

// Wall time: the download runs on a worker and the server on a thread of its own.
BENCHMARK(DownloadPanelProgressOurs)
    ->Name("DownloadPanelProgress/Ours")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// The count is fixed at 5, as for the other benchmark, so both make the same number of downloads
// instead of one the library picks from the elapsed time.
BENCHMARK(DownloadPanelProgressReference)
    ->Name("DownloadPanelProgress/Reference")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace DownloadPanelProgressBench
