/*
 * Presents the system's folder picker and carries its one answer back to the caller's callbacks. A
 * chosen folder goes to the import function while its security-scoped access is held; when the
 * import ends, the main thread releases the access, lets go of the delegate and then reports a
 * result or an error. A cancellation takes a shorter path through the same release of the
 * delegate. Exceptions thrown by the callbacks are caught and logged here instead of reaching the
 * system's picker code.
 */
#include "Veltor.iOS/Application/IosRetailContentPicker.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.iOS/UIKit/Console.h"
#include "Veltor.iOS/UIKit/MainQueue.h"

namespace Veltor::iOS {

std::string ErrorTypeName(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return ErrorKindName(e);
    } catch (...) {
    }
    return "unknown error";
}

// A null pointer and an exception not derived from std::exception both end at the fixed text.
std::string ErrorMessage(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "An error of an unknown kind.";
}

PickerDelegate::PickerDelegate(ImportFunction importFolder, ResultCallback onResult, std::function<void()> onCancelled,
                               ErrorCallback onError, std::function<void(PickerDelegate&)> onDone)
    : importFolder_(std::move(importFolder)), onResult_(std::move(onResult)), onCancelled_(std::move(onCancelled)),
      onError_(std::move(onError)), onDone_(std::move(onDone)) {}

void PickerDelegate::DidPickDocumentsAtUrls(UiDocumentPickerViewController& /*controller*/,
                                            std::vector<std::shared_ptr<SecurityScopedUrl>> urls) {
    auto pick = std::make_shared<Pick>();
    try {
        // Only URLs whose start call returned true are remembered, since each successful start
        // must be matched by one stop. The paths below are taken from all URLs, with or without
        // that access.
        for (const auto& url : urls)
            if (url->StartAccessingSecurityScopedResource()) pick->accessed.push_back(url);
        std::vector<std::string> paths;
        for (const auto& url : urls) paths.push_back(url->Path());
        AsyncOperation<std::shared_ptr<const ContentImportOutcome>> operation = importFolder_(paths);
        // Resume on the main thread whichever thread finishes the import.
        std::shared_ptr<PickerDelegate> self = shared_from_this();
        // The lambdas hold self and pick, so the delegate and the list of open URLs live until the
        // import is done, even if the picker has dropped the delegate by then.
        operation.Then([self, pick](const auto& done) {
            MainQueue::Post([self, pick, done] {
                try {
                    pick->outcome = done.Get();
                } catch (...) {
                    pick->error = std::current_exception();
                }
                self->FinishPick(pick);
            });
        });
        // From here the posted task finishes the pick. Falling through would finish it twice.
        return;
    } catch (...) {
        pick->error = std::current_exception();
    }
    FinishPick(pick);
}

// Access ends before any callback runs, so the callbacks cannot rely on reading the folder.
void PickerDelegate::FinishPick(const std::shared_ptr<Pick>& pick) {
    for (const auto& url : pick->accessed) {
        try {
            url->StopAccessingSecurityScopedResource();
        } catch (...) {
            // The first error wins: a failure of the import is not replaced by a later failure to
            // release a URL.
            if (!pick->error) pick->error = std::current_exception();
        }
    }
    // Comes before the report, so a callback that presents a new picker does not have its delegate
    // cleared by this one.
    NotifyDone();
    if (pick->error)
        ReportError(pick->error);
    else if (pick->outcome)
        DeliverResult(*pick->outcome);
    else
        ReportError(std::make_exception_ptr(InvalidOperationError("The folder import returned no result.")));
}

void PickerDelegate::WasCancelled(UiDocumentPickerViewController& /*controller*/) {
    try {
        NotifyDone();
        if (onCancelled_) onCancelled_();
    } catch (...) {
        ReportError(std::current_exception());
    }
}

void PickerDelegate::DeliverResult(const ContentImportOutcome& outcome) {
    try {
        if (onResult_) onResult_(outcome);
    } catch (...) {
        ReportError(std::current_exception());
    }
}

// The last stop for errors: if the error callback itself throws, that is only logged, not reported
// again.
void PickerDelegate::ReportError(std::exception_ptr error) {
    try {
        Console::WriteLine("Folder picker error: " + ErrorTypeName(error));
        if (onError_) onError_(error);
    } catch (...) {
        Console::WriteLine("Folder picker error while reporting an error: " + ErrorTypeName(std::current_exception()));
    }
}

void PickerDelegate::NotifyDone() {
    try {
        if (onDone_) onDone_(*this);
    } catch (...) {
        Console::WriteLine("Folder picker error while closing: " + ErrorTypeName(std::current_exception()));
    }
}

void IosRetailContentPicker::Present(UiViewController& presenter, PickerDelegate::ImportFunction importFolder,
                                     PickerDelegate::ResultCallback onResult, std::function<void()> onCancelled,
                                     PickerDelegate::ErrorCallback onError) {
    std::vector<std::string> types = {UiDocumentPickerViewController::FolderTypeIdentifier};
    auto picker =
        std::make_shared<UiDocumentPickerViewController>(std::move(types), UiDocumentPickerViewController::OpenMode);
    picker->AllowsMultipleSelection = false;
    picker->ModalPresentationStyle = 2;
    // The delegate is kept in active_ for as long as the picker is open. Its done callback holds a
    // plain this, so this object must outlive the delegate's use of it.
    active_ = std::make_shared<PickerDelegate>(std::move(importFolder), std::move(onResult), std::move(onCancelled),
                                               std::move(onError), [this](PickerDelegate& d) { Forget(d); });
    picker->SetDelegate(active_);
    presenter.PresentViewController(picker, true, nullptr);
}

// Compares identity, so a late call from an earlier delegate does not drop the one of a newer
// presentation.
void IosRetailContentPicker::Forget(const PickerDelegate& delegate) {
    if (active_.get() == &delegate) active_.reset();
}

} // namespace Veltor::iOS
