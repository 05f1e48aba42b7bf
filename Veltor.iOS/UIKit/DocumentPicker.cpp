/*
 * Answers a presented document picker without any user. SetAnswer stores one process-wide answer
 * under a mutex and installs a presentation handler; from then on presenting a picker posts that
 * answer to the main queue, and draining the queue calls the picker's delegate.
 */
#include "Veltor.iOS/UIKit/DocumentPicker.h"

#include "Veltor.iOS/UIKit/MainQueue.h"

#include <mutex>

namespace Veltor::iOS {

namespace {

struct AnswerState {
    std::mutex lock;
    DocumentPickerAnswer answer;
};

AnswerState& AnswerStateOf() {
    static AnswerState state;
    return state;
}

} // namespace

void UiDocumentPickerViewController::SetAnswer(DocumentPickerAnswer answer) {
    {
        std::lock_guard lock(AnswerStateOf().lock);
        AnswerStateOf().answer = std::move(answer);
    }
    UiViewController::SetPresentationHandler([](UiViewController&, UiViewController& presented) {
        auto* picker = dynamic_cast<UiDocumentPickerViewController*>(&presented);
        if (picker == nullptr) return;
        // The answer is copied at presentation, so a later SetAnswer does not change one already
        // queued.
        DocumentPickerAnswer now = CurrentAnswer();
        if (now.Answer == DocumentPickerAnswer::Kind::Hold) return;
        // Keeps the picker alive until the queued action has run, even if its presenter drops it
        // first.
        std::shared_ptr<UiViewController> keep = picker->shared_from_this();
        MainQueue::Post([keep, now] { static_cast<UiDocumentPickerViewController&>(*keep).Deliver(now); });
    });
}

DocumentPickerAnswer UiDocumentPickerViewController::CurrentAnswer() {
    std::lock_guard lock(AnswerStateOf().lock);
    return AnswerStateOf().answer;
}

void UiDocumentPickerViewController::Deliver(const DocumentPickerAnswer& answer) {
    // The strong reference keeps the delegate alive through the call; a delegate already gone
    // means no answer.
    std::shared_ptr<DocumentPickerDelegate> delegate = Delegate();
    if (!delegate) return;
    if (answer.Answer == DocumentPickerAnswer::Kind::PickFolder)
        delegate->DidPickDocumentsAtUrls(*this,
                                         {std::make_shared<SecurityScopedUrl>(answer.Folder, answer.AccessGranted)});
    else if (answer.Answer == DocumentPickerAnswer::Kind::Cancel)
        delegate->WasCancelled(*this);
}

} // namespace Veltor::iOS
