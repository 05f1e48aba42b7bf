/*
 * Leads the user from missing game files to a finished set-up: it checks the content folder,
 * offers the picker, imports the chosen folder and prepares the content. Refresh is the hub, since
 * the start, a cancellation and a successful import all come back to it, and it either begins the
 * preparation or asks for the files. Imports and preparations run on worker threads and post their
 * results to the main queue, where the status is shown. Atomic flags allow one open picker, one
 * running preparation and one completion.
 */
#include "Veltor.iOS/Application/RetailContentSetup.h"

#include "Veltor.Game/Content/RetailImport/RetailContentFiles.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.iOS/Application/IosAppServices.h"
#include "Veltor.iOS/Application/SetupTextTables.h"
#include "Veltor.iOS/Application/ViewController.h"
#include "Veltor.iOS/UIKit/Console.h"
#include "Veltor.iOS/UIKit/MainQueue.h"

#include <fmt/format.h>

#include <filesystem>
#include <ios>
#include <system_error>

namespace Veltor::iOS {

namespace fs = std::filesystem;

namespace {

constexpr const char* UnusableFolderMessage =
    "The game files are complete, but the set-up folder cannot be written. Check the storage of the device.";
constexpr const char* PreparingMessage = "Preparing the game files for the first start.";
constexpr const char* PreparationFailedMessage = "The game files could not be prepared.";
constexpr const char* NotOneFolderMessage = "Choose exactly one folder.";
constexpr const char* NotAFolderMessage = "The chosen item is not a folder.";
constexpr const char* NoCandidatesMessage = "The chosen folder holds none of the game files.";

std::shared_ptr<const ContentImportOutcome> Outcome(bool success, int32_t code, std::string message) {
    return std::make_shared<const ContentImportOutcome>(success, code, std::move(message));
}

} // namespace

// One presentation of the picker: its outcome is handled once, whichever
// way it comes.
class PickerSession : public std::enable_shared_from_this<PickerSession> {
public:
    // Holds the setup weakly, so a picker still open does not keep it alive.
    explicit PickerSession(std::weak_ptr<RetailContentSetup> setup) : setup_(std::move(setup)) {}

    // Delivers through the main queue in each case, so the handling never runs inside the picker's
    // own callback. The captured self keeps the session alive until then.
    void PostOutcome(std::shared_ptr<const ContentImportOutcome> outcome) {
        std::shared_ptr<PickerSession> self = shared_from_this();
        MainQueue::Post([self, outcome] { self->DeliverOnce(*outcome); });
    }
    void OnPickerCancelled() {
        std::shared_ptr<RetailContentSetup> setup = setup_.lock();
        PostOutcome(Outcome(false, ContentImportOutcome::Cancelled, setup ? setup->texts_->CancelledMessage : ""));
    }
    void OnPickerError(std::exception_ptr error) {
        Console::WriteLine("The folder import failed: " + ErrorTypeName(error));
        PostOutcome(Outcome(false, ContentImportOutcome::Failed, ErrorMessage(error)));
    }
    void Arm() { once_.store(0); }
    // The exchange lets only the first outcome through; a second one, such as an error after a
    // result, is dropped.
    void DeliverOnce(const ContentImportOutcome& outcome) {
        if (once_.exchange(1) != 0) return;
        std::shared_ptr<RetailContentSetup> setup = setup_.lock();
        if (!setup) return;
        // Cleared before the outcome is handled, because Finish refuses to complete while a picker
        // counts as active and ShowPicker would refuse to open another.
        setup->pickerActive_.exchange(0);
        setup->OnPickerOutcome(outcome);
    }

private:
    std::weak_ptr<RetailContentSetup> setup_;
    std::atomic<int32_t> once_{0};
};

RetailContentSetup::RetailContentSetup(std::shared_ptr<ViewController> viewController, std::string bundleResources,
                                       const std::string& supportFolder, std::function<void()> onCompleted,
                                       std::shared_ptr<const SetupTexts> texts)
    : viewController_(std::move(viewController)), bundleResources_(std::move(bundleResources)),
      setupFolder_((fs::path(supportFolder) / SetupFolderName).string()), onCompleted_(std::move(onCompleted)),
      texts_(std::move(texts)) {
    // Refused here because ShowStatus uses both pointers without checking them.
    if (!texts_) throw ArgumentNullError("texts");
    if (!viewController_) throw ArgumentNullError("viewController");
}

// The import worker uses this object through a plain pointer, so the destructor waits for it.
// Destroying the setup during an import therefore blocks until the import ends.
RetailContentSetup::~RetailContentSetup() { workers_.JoinAll(); }

std::string RetailContentSetup::ContentFolder() const {
    return (fs::path(setupFolder_) / std::string(RetailContentInstaller::ContentFolderName)).string();
}

bool RetailContentSetup::FileHasContent(const std::string& folder, const std::string& name) {
    return RetailContentFiles::FileHasContent(folder, name);
}

// The file flags are read from disk at each call, so the overlay shows what is in the content
// folder now, in the order of RequiredNames.
void RetailContentSetup::ShowStatus(SetupState state, const std::string& message, std::any detail) {
    const std::string folder = ContentFolder();
    std::array<bool, 6> present{};
    for (std::size_t i = 0; i < present.size(); ++i)
        present[i] = FileHasContent(folder, std::string(RetailContentFiles::RequiredNames[i]));
    SetupStatus status(static_cast<int32_t>(state), SetupTextTables::TitleFor(*texts_, static_cast<int32_t>(state)),
                       message, std::move(detail), present);
    // The setup owns the view controller; a strong pointer in the overlay's callback could close a
    // cycle and keep both alive.
    std::weak_ptr<RetailContentSetup> weak = weak_from_this();
    viewController_->ShowOverlay(
        status,
        [weak] {
            if (auto setup = weak.lock()) setup->OnChooseFolder();
        },
        nullptr);
}

void RetailContentSetup::Start() {
    ShowStatus(SetupState::Checking, texts_->CheckingMessage, {});
    Refresh();
}

void RetailContentSetup::OnChooseFolder() { ShowPicker(); }

// Complete files alone are not enough, as the preparation writes into the set-up folder. Complete
// files in an unusable folder show the same state as missing ones, but with their own message, so
// the user is not told to choose the files again.
void RetailContentSetup::Refresh() {
    const bool usable = IsSetupFolderUsable(setupFolder_);
    ContentStatusInfo info = probe_.Inspect(ContentFolder());
    if (info.Status == ContentStatusInfo::Complete && usable) {
        BeginPreparation();
        return;
    }
    if (info.Status == ContentStatusInfo::Complete)
        ShowStatus(SetupState::ContentMissing, UnusableFolderMessage, info);
    else
        ShowStatus(SetupState::ContentMissing, texts_->ContentMissingMessage, info);
}

bool RetailContentSetup::IsContentReady() const {
    if (!IsSetupFolderUsable(setupFolder_)) return false;
    return probe_.Inspect(ContentFolder()).Status == ContentStatusInfo::Complete;
}

void RetailContentSetup::BeginPreparation() {
    int32_t expected = 0;
    // A Refresh during a running preparation does nothing more; the result of the running one
    // serves it too.
    if (!preparing_.compare_exchange_strong(expected, 1)) return;
    ShowStatus(SetupState::Checking, PreparingMessage, {});
    AsyncOperation<PreparationResult> task;
    std::weak_ptr<RetailContentSetup> weak = weak_from_this();
    // Registered before the worker starts. If the setup is gone when the posted task runs, the
    // result is dropped.
    task.Then([weak](const AsyncOperation<PreparationResult>& done) {
        MainQueue::Post([weak, done] {
            if (auto setup = weak.lock()) setup->HandlePreparationDone(done);
        });
    });
    // The worker gets copies and does not touch the setup's members.
    const std::string bundle = bundleResources_;
    const std::string data = fs::path(setupFolder_).lexically_normal().string();
    workers_.Run("ContentPrepare", [task, bundle, data]() mutable {
        try {
            // The empty stop token means that this preparation cannot be cancelled.
            task.Complete(IosAppServices::PrepareContent(bundle, data, {}));
        } catch (...) {
            task.Fail(std::current_exception());
        }
    });
}

void RetailContentSetup::HandlePreparationDone(const AsyncOperation<PreparationResult>& task) {
    // Reset first, so that a Refresh after a failure can start another attempt.
    preparing_.exchange(0);
    std::string message = PreparationFailedMessage;
    try {
        PreparationResult result = task.Get();
        if (result.Success) {
            Finish();
            return;
        }
        // No exception, but nothing was prepared: the reason from PrepareContent becomes the
        // message on the screen.
        message = result.Message;
    } catch (...) {
        Console::WriteLine("The content preparation failed: " + ErrorTypeName(std::current_exception()) + ": " +
                           ErrorMessage(std::current_exception()));
        // The screen shows the general message only; the error's own text is kept in
        // failureReason_ and the console.
        failureReason_ = message + " " + ErrorMessage(std::current_exception());
        ShowStatus(SetupState::Failed, message, {});
        return;
    }
    failureReason_ = message;
    ShowStatus(SetupState::Failed, message, {});
}

void RetailContentSetup::Finish() {
    // If the preparation ends while the picker is open, completion waits. The picker's outcome
    // leads back to Refresh while the content is ready, which prepares again, finds the marker and
    // gets here with the flag cleared.
    if (pickerActive_.load(std::memory_order_acquire) != 0) return;
    // Makes onCompleted_ run at most once, however many preparations succeed.
    if (finished_.exchange(1) != 0) return;
    if (const std::shared_ptr<UiView>& overlay = viewController_->OverlayView()) overlay->RemoveFromSuperview();
    viewController_->ClearOverlayView();
    if (onCompleted_) onCompleted_();
}

void RetailContentSetup::ShowPicker() {
    auto session = std::make_shared<PickerSession>(weak_from_this());
    int32_t expected = 0;
    // A second tap while a picker is open or its import is running ends here; DeliverOnce clears
    // the flag.
    if (!pickerActive_.compare_exchange_strong(expected, 1)) return;
    try {
        session->Arm();
        std::weak_ptr<RetailContentSetup> weak = weak_from_this();
        picker_.Present(
            *viewController_,
            [weak](const std::vector<std::string>& paths) {
                // Reached after the user has picked. If the setup is gone, an already completed
                // cancellation is returned, so the delegate still finishes and releases the
                // folder.
                if (auto setup = weak.lock()) return setup->ImportPickedAsync(paths);
                return AsyncOperation<std::shared_ptr<const ContentImportOutcome>>::Completed(
                    Outcome(false, ContentImportOutcome::Cancelled, ""));
            },
            [session](const ContentImportOutcome& outcome) {
                // Copied, because the reference belongs to the delegate's pick and the posted
                // delivery may run after that is gone.
                session->PostOutcome(std::make_shared<const ContentImportOutcome>(outcome));
            },
            [session] { session->OnPickerCancelled(); },
            [session](std::exception_ptr error) { session->OnPickerError(error); });
    } catch (...) {
        // When the presentation itself fails, no callback may come, so the outcome is posted here;
        // otherwise the flag would stay set and block later pickers.
        session->PostOutcome(Outcome(false, ContentImportOutcome::Failed, ErrorMessage(std::current_exception())));
    }
}

AsyncOperation<std::shared_ptr<const ContentImportOutcome>>
RetailContentSetup::ImportPickedAsync(const std::vector<std::string>& paths) {
    // None or several paths are refused before any worker starts, and the shown status does not
    // change to importing.
    if (paths.size() != 1)
        return AsyncOperation<std::shared_ptr<const ContentImportOutcome>>::Completed(
            Outcome(false, ContentImportOutcome::UnusableSelection, NotOneFolderMessage));
    ShowStatus(SetupState::Importing, texts_->ImportingMessage, {});
    AsyncOperation<std::shared_ptr<const ContentImportOutcome>> result;
    const std::string folder = paths.front();
    // The setup joins its workers before it goes, so the worker may use it.
    workers_.Run("ContentImport", [this, result, folder]() mutable {
        try {
            result.Complete(ImportFolder(folder));
        } catch (...) {
            result.Fail(std::current_exception());
        }
    });
    return result;
}

// Runs on the worker and blocks until the installation is done. Errors while listing the folder
// become outcomes with a message; errors of the installer go to the caller, which fails the
// operation, and arrive through OnPickerError.
std::shared_ptr<const ContentImportOutcome> RetailContentSetup::ImportFolder(const std::string& folder) {
    std::vector<std::string> candidates;
    try {
        std::error_code error;
        if (!fs::is_directory(folder, error))
            return Outcome(false, ContentImportOutcome::UnusableSelection, NotAFolderMessage);
        candidates = CollectCandidateFiles({folder});
    } catch (const fs::filesystem_error& error) {
        Console::WriteLine("The chosen folder could not be read: filesystem_error");
        return Outcome(false, ContentImportOutcome::Failed, error.what());
    } catch (const IoError& error) {
        Console::WriteLine("The chosen folder could not be read: " + ErrorKindName(error));
        return Outcome(false, ContentImportOutcome::Failed, error.what());
    } catch (const std::ios_base::failure& error) {
        Console::WriteLine("The chosen folder could not be read: ios_base::failure");
        return Outcome(false, ContentImportOutcome::Failed, error.what());
    }
    if (candidates.empty()) return Outcome(false, ContentImportOutcome::UnusableSelection, NoCandidatesMessage);
    RetailImportRequest request(std::move(candidates), setupFolder_, RetailImportRequest::Options{}, folder);
    return std::make_shared<const ContentImportOutcome>(installer_.InstallAsync(request, {}).get());
}

std::vector<std::string> RetailContentSetup::CollectCandidateFiles(const std::vector<std::string>& paths) {
    std::vector<std::string> found;
    for (const std::string& path : paths) {
        std::error_code error;
        // Looks at the path itself and not at a link's target, so a path that is a link is neither
        // directory nor file here and adds nothing. A path that cannot be examined is passed over
        // as well.
        const fs::file_status status = fs::symlink_status(path, error);
        if (fs::is_directory(status)) {
            // Links are not followed and not taken; an entry that cannot be
            // read stops the walk with the file system's error.
            for (auto it = fs::recursive_directory_iterator(path); it != fs::recursive_directory_iterator(); ++it) {
                if (it->is_symlink()) {
                    it.disable_recursion_pending();
                    continue;
                }
                if (IsCandidateFile(it->path())) found.push_back(it->path().string());
            }
        } else if (fs::is_regular_file(status) && IsCandidateFile(path)) {
            found.push_back(path);
        }
    }
    return found;
}

// A cancellation is no failure: the state is simply worked out again and no error is shown.
void RetailContentSetup::OnPickerOutcome(const ContentImportOutcome& outcome) {
    if (outcome.Code == ContentImportOutcome::Cancelled || outcome.Success) {
        Refresh();
        return;
    }
    Console::WriteLine(fmt::format("The folder import ended with code {}: {}", outcome.Code, outcome.Message));
    failureReason_ = outcome.Message;
    // A failed import does not matter if complete files are already in place, so the set-up goes
    // on with them. The reason stays in failureReason_.
    if (IsContentReady()) {
        Refresh();
        return;
    }
    ShowStatus(SetupState::Failed, SetupTextTables::ErrorTextFor(*texts_, outcome.Code), outcome.Detail);
}

} // namespace Veltor::iOS
