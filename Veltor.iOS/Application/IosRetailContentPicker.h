#pragma once

// Shows the document picker for one folder of retail game files, hands its
// path to the caller's import function while the folder's security-scoped
// access is held, and reports the outcome, a cancellation or an error.
// Everything runs on the main thread; the import may finish elsewhere, and
// its result is handled back on the main thread.

#include "Veltor.Game/Content/RetailImport/ContentImportOutcome.h"
#include "Veltor.iOS/Application/AsyncOperation.h"
#include "Veltor.iOS/UIKit/DocumentPicker.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::iOS {

class PickerDelegate final : public DocumentPickerDelegate, public std::enable_shared_from_this<PickerDelegate> {
public:
    using ImportFunction = std::function<AsyncOperation<std::shared_ptr<const ContentImportOutcome>>(
        const std::vector<std::string>& paths)>;
    using ResultCallback = std::function<void(const ContentImportOutcome&)>;
    using ErrorCallback = std::function<void(std::exception_ptr)>;

    PickerDelegate(ImportFunction importFolder, ResultCallback onResult, std::function<void()> onCancelled,
                   ErrorCallback onError, std::function<void(PickerDelegate&)> onDone);

    void DidPickDocumentsAtUrls(UiDocumentPickerViewController& controller,
                                std::vector<std::shared_ptr<SecurityScopedUrl>> urls) override;
    void WasCancelled(UiDocumentPickerViewController& controller) override;

    void DeliverResult(const ContentImportOutcome& outcome);
    void ReportError(std::exception_ptr error);
    void NotifyDone();

private:
    struct Pick {
        std::vector<std::shared_ptr<SecurityScopedUrl>> accessed;
        std::shared_ptr<const ContentImportOutcome> outcome;
        std::exception_ptr error;
    };
    void FinishPick(const std::shared_ptr<Pick>& pick);

    const ImportFunction importFolder_;
    const ResultCallback onResult_;
    const std::function<void()> onCancelled_;
    const ErrorCallback onError_;
    const std::function<void(PickerDelegate&)> onDone_;
};

class IosRetailContentPicker {
public:
    // Errors of the presentation reach the caller.
    void Present(UiViewController& presenter, PickerDelegate::ImportFunction importFolder,
                 PickerDelegate::ResultCallback onResult, std::function<void()> onCancelled,
                 PickerDelegate::ErrorCallback onError);
    void Forget(const PickerDelegate& delegate);
    const std::shared_ptr<PickerDelegate>& ActiveDelegate() const noexcept { return active_; }

private:
    std::shared_ptr<PickerDelegate> active_;
};

// The class name of a thrown error, for console lines.
std::string ErrorTypeName(std::exception_ptr error);
std::string ErrorMessage(std::exception_ptr error);

} // namespace Veltor::iOS
