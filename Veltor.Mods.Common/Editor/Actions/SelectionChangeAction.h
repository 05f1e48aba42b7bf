#pragma once

// A change of the selection tool's selection, so that selecting can be
// undone like an edit. The selection replaced is kept as a copy, which the
// tool sees as a new record on undo and tells its listeners of again.

#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class EditorSelectTool;
struct EditorSelection;

class SelectionChangeAction final : public IUndoableEdit {
public:
    // The tool must outlive the action.
    SelectionChangeAction(EditorSelectTool& tool, std::shared_ptr<const EditorSelection> selection,
                          const EditorSelection& previous);

    void Execute() override { Reapply(); }
    void Reapply() override;
    void Revert() override;
    const std::string& Description() const override { return description_; }

    const std::shared_ptr<const EditorSelection>& Selection() const noexcept { return selection_; }
    const std::shared_ptr<const EditorSelection>& Previous() const noexcept { return previous_; }

private:
    std::string description_;
    std::shared_ptr<const EditorSelection> selection_;
    std::shared_ptr<const EditorSelection> previous_;
    EditorSelectTool* tool_;
};

} // namespace Veltor::Common
