#pragma once

// The undoable placement of one entity: each run files a new record of its
// own copy of the definition under the name that is free at that moment;
// undo takes the record out again.

#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class EditorPlacedEntity;
class MapEntityRegistry;

class AddEntityAction final : public IUndoableEdit {
public:
    // Keeps a copy of the definition. The registry must outlive the action.
    AddEntityAction(MapEntityRegistry& registry, const EntityInitValues& definition);

    void Execute() override { Reapply(); }
    void Reapply() override;
    void Revert() override;
    const std::string& Description() const override { return description_; }

    const EntityInitValues& Definition() const noexcept { return definition_; }
    // The record of the last run; null before the first.
    const std::shared_ptr<EditorPlacedEntity>& Added() const noexcept { return added_; }

private:
    std::string description_;
    MapEntityRegistry* registry_;
    EntityInitValues definition_;
    std::shared_ptr<EditorPlacedEntity> added_;
};

} // namespace Veltor::Common
