#pragma once

// The document picker of the headless view model. Once presented it
// answers by itself, on the main queue, as configured: the folder that the
// user would pick (its URL with access granted or not), a cancellation, or
// nothing at all (Hold, where a test delivers the answer). The delegate is
// not owned by the picker.

#include "Veltor.iOS/UIKit/SecurityScopedUrl.h"
#include "Veltor.iOS/UIKit/UiViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::iOS {

class UiDocumentPickerViewController;

class DocumentPickerDelegate {
public:
    virtual ~DocumentPickerDelegate() = default;
    virtual void DidPickDocumentsAtUrls(UiDocumentPickerViewController& controller,
                                        std::vector<std::shared_ptr<SecurityScopedUrl>> urls) = 0;
    virtual void WasCancelled(UiDocumentPickerViewController& controller) = 0;
};

struct DocumentPickerAnswer {
    enum class Kind { Hold, Cancel, PickFolder };
    Kind Answer = Kind::Hold;
    std::string Folder;
    bool AccessGranted = true;
};

class UiDocumentPickerViewController final : public UiViewController {
public:
    // The folder content type's identifier.
    static constexpr const char* FolderTypeIdentifier = "public.folder";
    static constexpr int OpenMode = 1;

    UiDocumentPickerViewController(std::vector<std::string> documentTypes, int mode)
        : DocumentTypes(std::move(documentTypes)), Mode(mode) {}

    const std::vector<std::string> DocumentTypes;
    const int Mode;
    bool AllowsMultipleSelection = true;

    void SetDelegate(std::weak_ptr<DocumentPickerDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<DocumentPickerDelegate> Delegate() const { return delegate_.lock(); }

    // How every picker presented from now on answers. Process-wide.
    static void SetAnswer(DocumentPickerAnswer answer);
    static DocumentPickerAnswer CurrentAnswer();
    // Delivers an answer to this picker's delegate now (tests with Hold).
    void Deliver(const DocumentPickerAnswer& answer);

private:
    std::weak_ptr<DocumentPickerDelegate> delegate_;
};

} // namespace Veltor::iOS
