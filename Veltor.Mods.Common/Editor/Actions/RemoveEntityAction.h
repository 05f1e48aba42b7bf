#pragma once

// Takes a placed entity off the map. The action keeps the record, so undo
// files the very same record (its name included) again.

#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class EditorPlacedEntity;
class MapEntityRegistry;

class RemoveEntityAction final : public IUndoableEdit {
public:
    // The registry must outlive the action.
    RemoveEntityAction(MapEntityRegistry& registry, std::shared_ptr<EditorPlacedEntity> record);

    void Execute() override { Reapply(); }
    void Reapply() override;
    void Revert() override;
    const std::string& Description() const override { return description_; }

    const std::shared_ptr<EditorPlacedEntity>& Record() const noexcept { return record_; }

private:
    std::string description_;
    MapEntityRegistry* registry_;
    std::shared_ptr<EditorPlacedEntity> record_;
};

} // namespace Veltor::Common
