#pragma once

// The window that installs missing content packages from a source on this
// device. It probes the known sources in order on a background worker,
// offers the missing packages of the first usable one (required ones fixed
// on), and runs that source's install entries on a second worker, deleting
// the files the run created when it fails. With no usable source it lists
// the sources that would supply the missing packages, by kind.
//
// Workers reach the widgets only through QueueForNextTick, and a queued
// result does nothing once the window is gone or a newer run (a retry, a
// new detection) has started. Finders and actions are made only from
// registered classes; every file an action records must lie inside the
// support directory or a content folder, or the run fails and is rolled
// back. Rolling back deletes only the files the run recorded, inside those
// folders, and never follows a link.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDefinition.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Veltor {
class LayoutContent;
class TextEntry;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ClickableControl;
class TextLabelControl;
class ContentSource;
class ProgressBarControl;
class ScrollAreaControl;

class SourceInstallPanel final : public WidgetLogic {
public:
    // Children.
    static constexpr std::string_view PanelId = "SOURCE_PANEL";
    static constexpr std::string_view TitleId = "TITLE";
    static constexpr std::string_view PrimaryButtonId = "PRIMARY_BUTTON";
    static constexpr std::string_view SecondaryButtonId = "SECONDARY_BUTTON";
    static constexpr std::string_view ProgressContainerId = "PROGRESS";
    static constexpr std::string_view ProgressBarId = "PROGRESS_BAR";
    static constexpr std::string_view ProgressMessageId = "PROGRESS_MESSAGE";
    static constexpr std::string_view MessageContainerId = "MESSAGE";
    static constexpr std::string_view MessageLabelId = "MESSAGE_MESSAGE";
    static constexpr std::string_view ListContainerId = "LIST";
    static constexpr std::string_view ListId = "LIST_PANEL";
    static constexpr std::string_view ListHeaderTemplateId = "LIST_HEADER_TEMPLATE";
    static constexpr std::string_view ListLabelTemplateId = "LIST_TEMPLATE";
    static constexpr std::string_view ListCheckboxRowTemplateId = "CHECKBOX_ROW_TEMPLATE";
    static constexpr std::string_view ListMessageId = "LIST_MESSAGE";
    static constexpr std::string_view HeaderLabelId = "LABEL";
    static constexpr std::string_view CheckboxId = "CHECKBOX";
    static constexpr std::string_view InfoIconId = "PACKAGE_INFO";

    // Window arguments.
    static constexpr std::string_view ContentArgument = "contentDefinition";
    static constexpr std::string_view SourcesArgument = "sources";

    // The install entries of a source.
    static constexpr std::string_view BeforeEntryKey = "before";
    static constexpr std::string_view PackageEntryKey = "package";
    static constexpr std::string_view PackageEntryPrefix = "package-";
    static constexpr std::string_view AfterEntryKey = "after";
    static constexpr std::string_view ActionsKey = "Actions";
    static constexpr std::string_view PackageIdKey = "Package";
    static constexpr std::string_view DescriptionKey = "Description";

    static constexpr std::string_view LogChannel = "install";
    static constexpr std::string_view LogFile = "install.log";
    static constexpr std::string_view RemovingPrefix = "Removing ";

    // Texts.
    static constexpr std::string_view DetectingTitleKey = "installsource-detecting-title";
    static constexpr std::string_view CheckingKey = "installsource-checking";
    static constexpr std::string_view ProbingKey = "installsource-probing";
    static constexpr std::string_view SelectTitleKey = "installsource-select-packages";
    static constexpr std::string_view NoSourceTitleKey = "installsource-no-source-title";
    static constexpr std::string_view NoSourceMessageKey = "installsource-no-source";
    static constexpr std::string_view MediaHeadingKey = "installsource-media";
    static constexpr std::string_view InstallationHeadingKey = "installsource-installations";
    static constexpr std::string_view InstallingTitleKey = "installsource-installing";
    static constexpr std::string_view ErrorTitleKey = "installsource-error-title";
    static constexpr std::string_view ErrorMessageKey = "installsource-error";
    static constexpr std::string_view DetectionErrorKey = "installsource-detection-error";
    static constexpr std::string_view ContinueKey = "button-continue";
    static constexpr std::string_view CancelKey = "button-cancel";
    static constexpr std::string_view RetryKey = "button-retry";
    static constexpr std::string_view BackKey = "button-back";

    enum PanelMode : int32_t { Progress = 0, Message = 1, List = 2 };

    using SelectionTable = OrderedMap<std::string, bool>;
    // Heading -> titles, in order.
    using Groups = std::vector<std::pair<std::string, std::vector<std::string>>>;

    // NullReferenceError for a missing child or template, InvalidCastError
    // for a child of the wrong class; then starts the detection.
    SourceInstallPanel(WidgetNode& widget, LayoutContent& content, std::shared_ptr<const ContentDefinition> definition,
                       std::shared_ptr<const ContentSourceTable> sources);
    ~SourceInstallPanel() override;

    static std::unique_ptr<SourceInstallPanel> Create(WidgetNode& widget, LayoutContent& content,
                                                      const std::shared_ptr<const ContentDefinition>& definition,
                                                      const std::shared_ptr<const ContentSourceTable>& sources) {
        return std::make_unique<SourceInstallPanel>(widget, content, definition, sources);
    }

    void DetectSources();
    void InstallFromSource(const std::string& path, std::shared_ptr<const ContentSource> source);

    int32_t Mode() const noexcept { return mode_; }
    const std::vector<std::shared_ptr<const ContentPackageRecord>>& AvailablePackages() const noexcept {
        return available_;
    }
    const SelectionTable& SelectedPackages() const noexcept { return selected_; }
    SelectionTable& SelectedPackages() noexcept { return selected_; }
    // The status line's current text.
    std::string CurrentMessage() const;

    // The install entries a run takes, in order: the first "before" entry,
    // each package entry whose package is selected, the first "after" entry.
    static std::vector<const TextEntry*> EntriesToRun(std::span<const TextEntry> entries,
                                                      const SelectionTable& selected);
    // The package identifier of an install entry; empty when it has none.
    static std::string PackageIdOf(const TextEntry& entry);
    // Whether an action may have written the file: inside the support
    // directory or a content folder.
    static bool IsInsideInstallRoots(const std::filesystem::path& file);
    // Deletes the recorded files, in order, each logged first; a link is
    // deleted itself, and a file outside the install roots is left alone.
    static void RollBack(const std::vector<std::string>& files);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    struct SharedState;

    void StartWorker(std::function<void(std::stop_token, uint64_t)> body);
    void ShowProgress(std::string_view title);
    void ShowMessage(const std::string& title, const std::string& message);
    void ShowPackageSelection(const std::shared_ptr<const ContentSource>& source, const std::string& message);
    void ShowGroupedList(const std::string& title, const std::string& message, const Groups& groups);
    void ShowContinueCancel(std::function<void()> onContinue);
    void ShowRetryBack(std::function<void()> onRetry);
    void LockButtons();
    void FitTo(WidgetNode& container);
    void SourceFound(const std::shared_ptr<const ContentSource>& source, const std::string& path,
                     std::vector<std::shared_ptr<const ContentPackageRecord>> available, SelectionTable selected);

    LayoutContent& context_;
    std::shared_ptr<const ContentDefinition> content_;
    std::shared_ptr<const ContentSourceTable> sources_;
    WidgetNode* panel_ = nullptr;
    TextLabelControl* titleLabel_ = nullptr;
    ClickableControl* primaryButton_ = nullptr;
    ClickableControl* secondaryButton_ = nullptr;
    WidgetNode* progressContainer_ = nullptr;
    ProgressBarControl* progressBar_ = nullptr;
    TextLabelControl* progressMessageLabel_ = nullptr;
    WidgetNode* messageContainer_ = nullptr;
    TextLabelControl* messageLabel_ = nullptr;
    WidgetNode* listContainer_ = nullptr;
    ScrollAreaControl* list_ = nullptr;
    std::shared_ptr<WidgetNode> listHeaderTemplate_;
    std::shared_ptr<WidgetNode> listLabelTemplate_;
    std::shared_ptr<WidgetNode> listCheckboxRowTemplate_;
    TextLabelControl* listMessageLabel_ = nullptr;
    std::vector<std::shared_ptr<const ContentPackageRecord>> available_;
    SelectionTable selected_;
    int32_t mode_ = Progress;
    std::shared_ptr<SharedState> shared_;
};

} // namespace Veltor::Common
