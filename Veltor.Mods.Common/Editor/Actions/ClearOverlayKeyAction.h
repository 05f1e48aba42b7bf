#pragma once

// Clears every cell of one marker type of the overlay layer; undo gives the
// type exactly the cells it had when the action was made.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class CellOverlayLayer;

class ClearOverlayKeyAction final : public IUndoableEdit {
public:
    // KeyNotFoundError for a type the layer has no cell set of. The layer
    // must outlive the action.
    ClearOverlayKeyAction(CellOverlayLayer& layer, int32_t key);

    void Execute() override { Reapply(); }
    void Reapply() override;
    void Revert() override;
    const std::string& Description() const override { return description_; }

    const std::vector<PackedCell>& SavedCells() const noexcept { return saved_; }

private:
    std::string description_;
    CellOverlayLayer* layer_;
    std::vector<PackedCell> saved_;
    int32_t key_;
};

} // namespace Veltor::Common
