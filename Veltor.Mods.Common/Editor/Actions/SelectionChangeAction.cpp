/*
 * Turns a selection change into a history entry by handing the tool either the new selection or
 * the replaced one. Both are held as shared records, so they stay alive as long as the action
 * does.
 */
#include "Veltor.Mods.Common/Editor/Actions/SelectionChangeAction.h"

#include "Veltor.Mods.Common/Editor/History/EditorActionText.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelectTool.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelection.h"

#include <utility>

namespace Veltor::Common {

namespace {

// An area wins over an entity when both are set; with neither, the text says that the selection
// was cleared.
std::string SelectionChangeText(const EditorSelection& selection) {
    if (selection.Area != nullptr) return EditorActionText::Area(EditorActionText::SelectedArea, *selection.Area);
    if (selection.Entity != nullptr)
        return EditorActionText::Id(EditorActionText::SelectedEntity, selection.Entity->Name());
    return EditorActionText::Plain(EditorActionText::SelectionCleared);
}

} // namespace

// selection is dereferenced for the text before it is moved, so it must not be null.
SelectionChangeAction::SelectionChangeAction(EditorSelectTool& tool, std::shared_ptr<const EditorSelection> selection,
                                             const EditorSelection& previous)
    : description_(SelectionChangeText(*selection)), selection_(std::move(selection)),
      previous_(std::make_shared<const EditorSelection>(previous)), tool_(&tool) {}

void SelectionChangeAction::Reapply() { tool_->SetSelection(selection_); }

void SelectionChangeAction::Revert() { tool_->SetSelection(previous_); }

} // namespace Veltor::Common
