/*
 * Wraps a ClipboardPaste as a history entry whose text counts the pasted cells; running and
 * redoing call Do, undoing calls Undo.
 */
#include "Veltor.Mods.Common/Editor/Actions/PasteAction.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/Actions/ClipboardPaste.h"
#include "Veltor.Mods.Common/Editor/History/EditorActionText.h"

#include <utility>

namespace Veltor::Common {

namespace {

const std::shared_ptr<ClipboardPaste>& RequiredPaste(const std::shared_ptr<ClipboardPaste>& paste) {
    if (paste == nullptr) throw ArgumentNullError("paste");
    return paste;
}

} // namespace

// description_ is declared before paste_, so the null check and the cell count happen while the
// parameter still holds the pointer.
PasteAction::PasteAction(std::shared_ptr<ClipboardPaste> paste)
    : description_(EditorActionText::Count(EditorActionText::Pasted, RequiredPaste(paste)->CellCount())),
      paste_(std::move(paste)) {}

void PasteAction::Reapply() { paste_->Do(); }

void PasteAction::Revert() { paste_->Undo(); }

} // namespace Veltor::Common
