#pragma once

// The window that downloads one content file and shows its progress: a
// title, a status line cut to its width, a progress bar, retry and cancel.
// The download is the engine's package download (through a mirror picked
// from the download's mirror list when it names one), which verifies,
// bounds and unpacks what it fetched. Its reports reach the controls only on
// the game thread; a report of a run that was cancelled or replaced by a
// retry, or that arrives after the window closed, does nothing. Success
// closes the window and then runs the caller's completion.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Web/DownloadPackageTask.h"
#include "Veltor.Game/Web/HttpClient.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ClickableControl;
class ContentDownload;
class ProgressBarControl;
class TextLabelControl;

class DownloadPanel final : public WidgetLogic {
public:
    static constexpr std::string_view ContainerId = "PROGRESS";
    static constexpr std::string_view ProgressBarId = "PROGRESS_BAR";
    static constexpr std::string_view StatusLabelId = "STATUS";
    static constexpr std::string_view TitleLabelId = "TITLE";
    static constexpr std::string_view RetryButtonId = "RETRY_BUTTON";
    static constexpr std::string_view CancelButtonId = "CANCEL_BUTTON";

    static constexpr std::string_view DownloadArgument = "download";
    static constexpr std::string_view OnCompleteArgument = "onComplete";

    static constexpr std::string_view TitleKey = "download-title";
    static constexpr std::string_view StartingKey = "download-starting";
    static constexpr std::string_view UnknownSourceKey = "download-unknown-source";
    static constexpr std::string_view SizeUnknownKey = "download-progress-unknown-size";
    static constexpr std::string_view SizeKnownKey = "download-progress";
    static constexpr std::string_view VerifyingKey = "download-verifying";
    static constexpr std::string_view ExtractingKey = "download-extracting";
    static constexpr std::string_view ErrorPrefix = "Error: ";
    static constexpr std::string_view LogChannel = "download";
    static constexpr std::string_view LogFile = "download.log";

    // Index e names sizes of 2^(10e) bytes.
    static constexpr std::array<std::string_view, 9> SizeUnits = {"B", "kB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};

    // How downloads reach the network; the defaults are the shared client
    // and the package download's own safe settings.
    struct Network {
        HttpClientFactory Clients;
        PackageDownloadSettings Settings;
    };
    static Network& Configured();

    using CompletionAction = std::function<void()>;

    // NullReferenceError for a missing child; then starts the download.
    DownloadPanel(WidgetNode& widget, std::shared_ptr<const ContentDownload> download, CompletionAction onComplete);
    ~DownloadPanel() override;

    static std::unique_ptr<DownloadPanel> Create(WidgetNode& widget,
                                                 const std::shared_ptr<const ContentDownload>& download,
                                                 const CompletionAction& onComplete) {
        return std::make_unique<DownloadPanel>(widget, download, onComplete);
    }

    // From the mirror lookup when there is a mirror list, else from the
    // direct address.
    void Start();
    void Download(const std::string& address);
    // Game thread.
    void OnProgress(int64_t received, int64_t total, int32_t percentage);
    void OnFailed(const std::string& error);
    void OnCompleted();

    std::string StatusText() const { return statusProvider_(); }
    const std::string& SourceName() const noexcept { return sourceName_; }

    // The unit exponent of a size: its base-1024 digits less one, 0 below 1024.
    static int32_t UnitExponent(int64_t bytes) noexcept;
    // The size in that unit with one decimal.
    static std::string FormatSize(int64_t bytes, int32_t exponent);
    // The host of an address ("https://host:1/file" -> "host:1").
    static std::string SourceNameOf(std::string_view address);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    struct SharedState;
    class RunContext;

    std::shared_ptr<const ContentDownload> description_;
    CompletionAction onComplete_;
    WidgetNode* container_ = nullptr;
    ProgressBarControl* progressBar_ = nullptr;
    ClickableControl* retryButton_ = nullptr;
    ClickableControl* cancelButton_ = nullptr;
    std::function<std::string()> statusProvider_;
    std::string sourceName_;
    std::shared_ptr<SharedState> shared_;
    std::shared_ptr<RunContext> run_;
};

} // namespace Veltor::Common
