#pragma once

// One stroke of the overlay brush: the cells it painted with one marker
// type (none erases), each with what it held before. A cell is recorded
// once per stroke, with what it held before the stroke began, so undo puts
// back the state before the stroke.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"
#include "Veltor.Mods.Common/Editor/Actions/OverlayChange.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

class CellOverlayLayer;

class OverlayPaintAction final : public IUndoableEdit {
public:
    // The layer must outlive the action.
    OverlayPaintAction(CellOverlayLayer& layer, std::optional<int32_t> value);

    // Paints the cells the layer covers at the cell (the cell and its
    // mirrored partners); cells that already carry the value are skipped.
    void Paint(PackedCell cell);

    // The cells were painted as the stroke went.
    void Execute() override {}
    void Reapply() override;
    void Revert() override;
    const std::string& Description() const override { return description_; }

    bool HasChanges() const noexcept { return !changes_.empty(); }
    const std::vector<OverlayChange>& Changes() const noexcept { return changes_; }
    const std::optional<int32_t>& Value() const noexcept { return value_; }

private:
    std::string description_;
    CellOverlayLayer* layer_;
    std::vector<OverlayChange> changes_;
    OrderedMap<PackedCell, bool> recorded_;
    std::optional<int32_t> value_;
};

} // namespace Veltor::Common
