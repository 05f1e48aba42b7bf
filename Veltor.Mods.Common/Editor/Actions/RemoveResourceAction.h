#pragma once

// Clears the resource of one cell. What the cell held is read when the
// action runs, so undo puts back that type and density.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ResourceLayer;

class RemoveResourceAction final : public IUndoableEdit {
public:
    // The layer must outlive the action.
    RemoveResourceAction(ResourceLayer& layer, PackedCell cell, std::string_view type);

    void Execute() override { Reapply(); }
    void Reapply() override;
    void Revert() override;
    const std::string& Description() const override { return description_; }

private:
    std::string description_;
    ResourceLayer* layer_;
    std::string savedType_;
    int32_t savedDensity_ = 0;
    PackedCell cell_;
};

} // namespace Veltor::Common
