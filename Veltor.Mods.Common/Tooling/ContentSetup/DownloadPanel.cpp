/*
 * Runs one download at a time for its window and turns the task's reports into status text, bar
 * state and buttons. Start opens a run with a new generation number and either looks up a mirror,
 * which comes back through RunContext::DownloadFrom, or goes straight to Download. Reports pass
 * through RunContext, which looks the panel up in SharedState and drops them when the panel is
 * gone or the generation has moved on. A run ends in OnCompleted, which closes the window, in
 * OnFailed, which offers a retry, or in a cancel.
 */
#include "Veltor.Mods.Common/Tooling/ContentSetup/DownloadPanel.h"

#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Content/Zip/ZipPackageLoader.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Web/PackageDownloadContext.h"
#include "Veltor.Game/Web/PickMirrorTask.h"
#include "Veltor.Game/Web/SharedWebHandler.h"
#include "Veltor.Game/Web/WebTaskRunner.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDownload.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Displays/ProgressBarControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <stop_token>

namespace Veltor::Common {

// The panel's side of its runs: the panel while it lives (game thread only),
// the generation of the current run, and the worker runner it owns.
struct DownloadPanel::SharedState {
    // Null until the constructor has found all its controls, and null again once Dispose has
    // begun.
    DownloadPanel* Panel = nullptr;
    // Start raises it before using it, so the first run is number 1 and 0 belongs to no run.
    // Cancelling raises it too, which leaves no run current.
    uint64_t Generation = 0;
    std::unique_ptr<WebTaskRunner> Runner = std::make_unique<WebTaskRunner>(1);
};

// One run of the download, as the engine's download task sees the panel.
// The worker-side reports are posted to the game thread; every step checks
// there that the panel lives and that this run is still the current one.
class DownloadPanel::RunContext final : public PackageDownloadContext, public std::enable_shared_from_this<RunContext> {
public:
    // The run must be owned by a shared_ptr, as Start makes it, because Post calls
    // shared_from_this.
    RunContext(std::shared_ptr<SharedState> state, uint64_t generation, PackageDownloadInfo info)
        : state_(std::move(state)), generation_(generation), info_(std::move(info)) {}

    // Download puts a copy of this source in the request. Copies share one stop state, so a stop
    // requested here is seen by the task as well.
    std::stop_source Cancellation;

    const PackageDownloadInfo& Info() const override { return info_; }
    std::unique_ptr<PackageLoader> CreatePackageLoader(std::string_view packageType) const override {
        // The type is compared exactly: "Zip" is accepted, while "zip" throws ContentError.
        if (packageType != "Zip") throw ContentError(fmt::format("No package loader for the type '{}'.", packageType));
        return std::make_unique<ZipPackageLoader>();
    }
    ContentFileSystem* FileSystem() const override { return nullptr; }

    // The task reports the total first and OnProgress takes the received bytes first, so the two
    // change places here.
    void ReportProgress(int64_t totalBytes, int64_t copiedBytes, int32_t percent) override {
        Post([totalBytes, copiedBytes, percent](DownloadPanel& panel) {
            panel.OnProgress(copiedBytes, totalBytes, percent);
        });
    }
    void ReportStatus(const std::string& text) override {
        // The text is copied twice, into the queued step and then into the provider, since the
        // caller's string may be gone by the time either is used.
        Post([text](DownloadPanel& panel) { panel.statusProvider_ = [text] { return text; }; });
    }
    void ReportError(const std::string& text) override {
        Post([text](DownloadPanel& panel) { panel.OnFailed(text); });
    }
    // This report and the ones down to DownloadFrom are not queued. They touch the panel at once
    // and so belong on the game thread.
    void ShowVerifying() override { ShowBusy(VerifyingKey); }
    void ShowExtracting() override { ShowBusy(ExtractingKey); }
    void DownloadFinished() override {
        if (DownloadPanel* panel = Current()) panel->OnCompleted();
    }
    void DownloadFrom(const std::string& address) override {
        if (DownloadPanel* panel = Current()) panel->Download(address);
    }

    // Game thread.
    DownloadPanel* Current() const {
        // A run made as number 1 finds the panel while Generation is 1. After a retry Generation
        // is 2, so whatever run 1 still reports gets null here and is dropped.
        return state_->Panel != nullptr && state_->Generation == generation_ ? state_->Panel : nullptr;
    }

private:
    void ShowBusy(std::string_view key) {
        if (DownloadPanel* panel = Current()) {
            panel->statusProvider_ = [text = LocalizeText(key)] { return text; };
            panel->progressBar_->IndeterminateSource = [] { return true; };
        }
    }
    void Post(std::function<void(DownloadPanel&)> step) {
        // The step holds the run, and through it SharedState, so both outlive the panel if need
        // be. Current() is asked when the step runs, not when it is queued, because the window may
        // close in between.
        QueueForNextTick([self = shared_from_this(), step = std::move(step)] {
            if (DownloadPanel* panel = self->Current()) step(*panel);
        });
    }

    std::shared_ptr<SharedState> state_;
    uint64_t generation_;
    PackageDownloadInfo info_;
};

namespace DownloadPanelDetail {

// Fails while the window is being built, with the wanted type and id in the error, so the rest of
// the panel can use its controls without null tests.
template <class T>
T& RequireDownloadChild(WidgetNode& parent, std::string_view id) {
    T* found = parent.GetById<T>(id);
    if (found == nullptr)
        throw NullReferenceError(fmt::format("The download window has no {} '{}'.", T::StaticType().Name(), id));
    return *found;
}

} // namespace DownloadPanelDetail

using namespace DownloadPanelDetail;

// Start and Download read this one object anew each time, so a change to it counts from the next
// task on and leaves a running one as it is.
DownloadPanel::Network& DownloadPanel::Configured() {
    static Network network{SharedWebHandler::Factory(), PackageDownloadSettings{}};
    return network;
}

DownloadPanel::DownloadPanel(WidgetNode& widget, std::shared_ptr<const ContentDownload> download,
                             CompletionAction onComplete)
    : description_(std::move(download)), onComplete_(std::move(onComplete)), shared_(std::make_shared<SharedState>()) {
    if (description_ == nullptr) throw ArgumentNullError("download");
    // StatusText and the status label call the provider without testing it, and calling an empty
    // std::function throws, so it gets a value before anything can read it.
    statusProvider_ = [] { return std::string(); };
    RegisterLogChannel(LogChannel, LogFile, false);
    container_ = &RequireDownloadChild<WidgetNode>(widget, ContainerId);
    progressBar_ = &RequireDownloadChild<ProgressBarControl>(*container_, ProgressBarId);
    retryButton_ = &RequireDownloadChild<ClickableControl>(widget, RetryButtonId);
    cancelButton_ = &RequireDownloadChild<ClickableControl>(widget, CancelButtonId);

    auto& status = RequireDownloadChild<TextLabelControl>(*container_, StatusLabelId);
    auto cut = std::make_shared<LastResultCache<std::optional<std::string>, std::string>>(
        [&status](const std::optional<std::string>& text) {
            return TruncateTextToWidth(text.value_or(""), status.Bounds.Width, LabelFonts::Get(status.FontName));
        });
    // The label asks statusProvider_ each time it wants its text. Replacing the provider is
    // therefore enough to change the line, and no other method touches the label.
    status.TextSource = [this, cut]() -> std::optional<std::string> {
        return cut->Get(std::optional<std::string>(statusProvider_()));
    };
    auto& title = RequireDownloadChild<TextLabelControl>(widget, TitleLabelId);
    title.TextSource = [text = LocalizeText(TitleKey, {"name", description_->Title})]() -> std::optional<std::string> {
        return text;
    };
    // Current() gives null until this is set, so it has to come before the first run starts.
    shared_->Panel = this;
    Start();
}

DownloadPanel::~DownloadPanel() { Dispose(true); }

void DownloadPanel::Dispose(bool disposing) {
    (void)disposing;
    // A second call, such as the destructor's after an earlier Dispose, ends here.
    if (shared_ == nullptr || shared_->Panel == nullptr) return;
    // Cleared before the worker is joined, so that steps already queued find no panel when their
    // turn comes.
    shared_->Panel = nullptr;
    if (run_ != nullptr) run_->Cancellation.request_stop();
    // Joins the worker once the cancelled download has returned.
    shared_->Runner.reset();
}

// Serves the first attempt and the retry button alike. The earlier run is told to stop but not
// waited for; its number is out of date from here on, so its late reports change nothing.
void DownloadPanel::Start() {
    if (run_ != nullptr) run_->Cancellation.request_stop();
    statusProvider_ = [text = LocalizeText(StartingKey)] { return text; };
    progressBar_->IndeterminateSource = [] { return true; };
    retryButton_->IsVisible = [] { return false; };
    // The number is raised in the same step that makes the run, so the new run is current from its
    // first report.
    run_ = std::make_shared<RunContext>(shared_, ++shared_->Generation, description_->ToDownloadInfo());
    if (!description_->MirrorList.empty()) {
        WriteLogLine(LogChannel, "Fetching the mirror list " + description_->MirrorList);
        // The lookup gets the run itself as its context. The picked address comes back through
        // DownloadFrom into Download, still under the same generation and the same cancellation.
        PickMirrorTask::Start(*shared_->Runner, Configured().Clients, run_);
    } else {
        Download(description_->Address);
    }
}

// Belongs to the run Start has just made: it takes run_ as it stands and does not raise the
// generation.
void DownloadPanel::Download(const std::string& address) {
    WriteLogLine(LogChannel, "Downloading " + address);
    sourceName_ = SourceNameOf(address);
    std::shared_ptr<RunContext> run = run_;
    // The action holds its own run, so the click stops the download it was set up for. Closing
    // waits for the next tick, when this click handler has returned.
    cancelButton_->SetClickAction([this, run] {
        run->Cancellation.request_stop();
        // A late report of the cancelled run does nothing.
        ++shared_->Generation;
        QueueForNextTick([] { WidgetRoot::Instance().CloseWindow(); });
    });
    retryButton_->SetClickAction([this] { Start(); });
    PackageDownloadRequest request;
    request.Address = address;
    request.Cancellation = run->Cancellation;
    request.Context = run;
    DownloadPackageTask::Start(*shared_->Runner, Configured().Clients, Configured().Settings, std::move(request));
}

// For 1536 bytes one division leaves 1, so the exponent is 1 (kB). The largest int64_t gives 6
// (EB), well within SizeUnits, and a negative count gives 0.
int32_t DownloadPanel::UnitExponent(int64_t bytes) noexcept {
    int32_t exponent = 0;
    for (int64_t rest = bytes; rest >= 1024; rest /= 1024) ++exponent;
    return exponent;
}

// Scales by 2^(-10 * exponent): 1536 bytes with exponent 1 come out as "1.5". The unit's name is
// not included.
std::string DownloadPanel::FormatSize(int64_t bytes, int32_t exponent) {
    return fmt::format("{:.1f}", std::ldexp(static_cast<double>(bytes), -10 * exponent));
}

std::string DownloadPanel::SourceNameOf(std::string_view address) {
    if (const std::size_t scheme = address.find("://"); scheme != std::string_view::npos)
        address.remove_prefix(scheme + 3);
    address = address.substr(0, address.find_first_of("/?#"));
    if (const std::size_t at = address.rfind('@'); at != std::string_view::npos) address.remove_prefix(at + 1);
    return std::string(address);
}

void DownloadPanel::OnProgress(int64_t received, int64_t total, int32_t percentage) {
    const std::string source = sourceName_.empty() ? LocalizeText(UnknownSourceKey) : sourceName_;
    // A negative total means the size is unknown. The unit then follows the received bytes, and
    // the bar only shows that something is going on.
    if (total < 0) {
        const int32_t exponent = UnitExponent(received);
        if (static_cast<std::size_t>(exponent) >= SizeUnits.size()) throw IndexOutOfRangeError();
        const std::string text =
            LocalizeText(SizeUnknownKey, {"source", source, "received", FormatSize(received, exponent), "unit",
                                          std::string(SizeUnits[exponent])});
        statusProvider_ = [text] { return text; };
        progressBar_->IndeterminateSource = [] { return true; };
        return;
    }
    // Both sizes use the unit of the total, so the text keeps one unit from start to end: 524288
    // of 2097152 bytes reads as 0.5 and 2.0 with "MB".
    const int32_t exponent = UnitExponent(total);
    if (static_cast<std::size_t>(exponent) >= SizeUnits.size()) throw IndexOutOfRangeError();
    const std::string text = LocalizeText(SizeKnownKey, {"source", source, "received", FormatSize(received, exponent),
                                                         "total", FormatSize(total, exponent), "unit",
                                                         std::string(SizeUnits[exponent]), "percentage", percentage});
    statusProvider_ = [text] { return text; };
    progressBar_->IndeterminateSource = [] { return false; };
    progressBar_->PercentageSource = [percentage] { return percentage; };
}

// Leaves the bar full and still beside the error text, and shows the retry button that Start hid.
// Cancel only has to close the window now, as no download is left to stop.
void DownloadPanel::OnFailed(const std::string& error) {
    WriteLogLine(LogChannel, fmt::format("Download from {} failed: {}", sourceName_, error));
    progressBar_->IndeterminateSource = [] { return false; };
    progressBar_->PercentageSource = [] { return 100; };
    statusProvider_ = [text = std::string(ErrorPrefix) + error] { return text; };
    retryButton_->IsVisible = [] { return true; };
    cancelButton_->SetClickAction([] { WidgetRoot::Instance().CloseWindow(); });
}

// No member may be used after CloseWindow. An empty completion is allowed and means that closing
// is all there is to do.
void DownloadPanel::OnCompleted() {
    // Closing disposes this panel: keep the action first.
    CompletionAction completion = onComplete_;
    WidgetRoot::Instance().CloseWindow();
    if (completion) completion();
}

// The argument keys stand in the order of Create's parameters and must change together with them.
// The registered name is "DownloadPanelLogic", not the class's own name.
const TypeInfo& DownloadPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DownloadPanel>("DownloadPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, DownloadArgument, OnCompleteArgument}, &DownloadPanel::Create);
    return info;
}

} // namespace Veltor::Common
