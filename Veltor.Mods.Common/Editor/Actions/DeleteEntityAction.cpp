/*
 * Redo and undo mirror each other: the selection is dropped before the record leaves the registry,
 * and the record is back before it is selected again. The action shares ownership of the record,
 * which keeps it alive while unregistered.
 */
#include "Veltor.Mods.Common/Editor/Actions/DeleteEntityAction.h"

#include "Veltor.Mods.Common/Editor/History/EditorActionText.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelectTool.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelection.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"

#include <utility>

namespace Veltor::Common {

// The description reads the record before the last initializer moves it away. The tool must have a
// selection object here, since it is dereferenced.
DeleteEntityAction::DeleteEntityAction(EditorSelectTool& tool, MapEntityRegistry& registry,
                                       std::shared_ptr<EditorPlacedEntity> record)
    : description_(EditorActionText::Record(EditorActionText::RemovedEntity, *record)),
      saved_(std::make_shared<const EditorSelection>(EditorSelection{nullptr, tool.Selection()->Entity})), tool_(&tool),
      registry_(&registry), record_(std::move(record)) {}

void DeleteEntityAction::Reapply() {
    tool_->SetSelection(std::make_shared<const EditorSelection>());
    registry_->Unregister(*record_);
}

void DeleteEntityAction::Revert() {
    registry_->Register(record_, false);
    tool_->SetSelection(saved_);
}

} // namespace Veltor::Common
