#pragma once

// Deletes the selected entity: the selection is cleared and the record
// taken off the map. Undo files the same record again and selects it alone,
// whatever else was selected before.

#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class EditorPlacedEntity;
class EditorSelectTool;
class MapEntityRegistry;
struct EditorSelection;

class DeleteEntityAction final : public IUndoableEdit {
public:
    // Tool and registry must outlive the action.
    DeleteEntityAction(EditorSelectTool& tool, MapEntityRegistry& registry, std::shared_ptr<EditorPlacedEntity> record);

    void Execute() override { Reapply(); }
    void Reapply() override;
    void Revert() override;
    const std::string& Description() const override { return description_; }

private:
    std::string description_;
    std::shared_ptr<const EditorSelection> saved_;
    EditorSelectTool* tool_;
    MapEntityRegistry* registry_;
    std::shared_ptr<EditorPlacedEntity> record_;
};

} // namespace Veltor::Common
