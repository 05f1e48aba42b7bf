#pragma once

// A paste of the clipboard as an undoable edit: undo puts back what the
// paste overwrote, redo pastes again (with fresh names for the entities).

#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class ClipboardPaste;

class PasteAction final : public IUndoableEdit {
public:
    explicit PasteAction(std::shared_ptr<ClipboardPaste> paste);

    void Execute() override { Reapply(); }
    void Reapply() override;
    void Revert() override;
    const std::string& Description() const override { return description_; }

    ClipboardPaste& Paste() const noexcept { return *paste_; }

private:
    std::string description_;
    std::shared_ptr<ClipboardPaste> paste_;
};

} // namespace Veltor::Common
