#pragma once

// Makes sure the retail game files are in the set-up folder and prepared
// before the launch goes on. A small state machine behind the overlay:
// probe the content folder; when complete, prepare it on a worker and
// finish; otherwise show what is missing and offer the folder picker,
// whose files go to the installer. Overlay changes happen on the main
// thread; the three flags change only by compare-and-swap or exchange.

#include "Veltor.Game/Content/RetailImport/ContentImportOutcome.h"
#include "Veltor.Game/Content/RetailImport/ContentStatusProbe.h"
#include "Veltor.Game/Content/RetailImport/RetailContentInstaller.h"
#include "Veltor.iOS/Application/AsyncOperation.h"
#include "Veltor.iOS/Application/IosRetailContentPicker.h"
#include "Veltor.iOS/Application/PreparationResult.h"
#include "Veltor.iOS/Application/SetupStatus.h"
#include "Veltor.iOS/Application/SetupTexts.h"
#include "Veltor.iOS/Application/WorkerThreads.h"

#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::iOS {

class ViewController;

class RetailContentSetup : public std::enable_shared_from_this<RetailContentSetup> {
public:
    static constexpr const char* SetupFolderName = "Setup";
    static constexpr const char* SearchPattern = "*";

    // ArgumentNullError for no texts or controller.
    RetailContentSetup(std::shared_ptr<ViewController> viewController, std::string bundleResources,
                       const std::string& supportFolder, std::function<void()> onCompleted,
                       std::shared_ptr<const SetupTexts> texts);
    ~RetailContentSetup();

    const std::string& SetupFolder() const noexcept { return setupFolder_; }
    std::string ContentFolder() const;
    bool IsFinished() const noexcept { return finished_.load(std::memory_order_acquire) != 0; }
    bool IsPickerActive() const noexcept { return pickerActive_.load(std::memory_order_acquire) != 0; }
    bool IsPreparing() const noexcept { return preparing_.load(std::memory_order_acquire) != 0; }
    IosRetailContentPicker& Picker() noexcept { return picker_; }

    void Start();
    void OnChooseFolder();
    static bool FileHasContent(const std::string& folder, const std::string& name);
    // The files below each path (directories into all subfolders, links
    // skipped, unreadable entries an error) that are candidates, in order.
    static std::vector<std::string> CollectCandidateFiles(const std::vector<std::string>& paths);

    void Refresh();
    bool IsContentReady() const;
    // Why the last import or preparation failed, as its outcome said; empty
    // until one failed. Main thread.
    const std::string& FailureReason() const noexcept { return failureReason_; }
    void Finish();

    // Waits for the worker threads (tests).
    void JoinWorkersForTesting() { workers_.JoinAll(); }

private:
    friend class PickerSession;
    void BeginPreparation();
    void HandlePreparationDone(const AsyncOperation<PreparationResult>& task);
    void ShowPicker();
    AsyncOperation<std::shared_ptr<const ContentImportOutcome>>
    ImportPickedAsync(const std::vector<std::string>& paths);
    std::shared_ptr<const ContentImportOutcome> ImportFolder(const std::string& folder);
    void OnPickerOutcome(const ContentImportOutcome& outcome);
    void ShowStatus(SetupState state, const std::string& message, std::any detail);

    std::shared_ptr<ViewController> viewController_;
    const std::string bundleResources_;
    const std::string setupFolder_;
    const std::function<void()> onCompleted_;
    const std::shared_ptr<const SetupTexts> texts_;
    ContentStatusProbe probe_;
    RetailContentInstaller installer_{false};
    IosRetailContentPicker picker_;
    std::string failureReason_;
    std::atomic<int32_t> finished_{0};
    std::atomic<int32_t> pickerActive_{0};
    std::atomic<int32_t> preparing_{0};
    WorkerThreads workers_;
};

} // namespace Veltor::iOS
