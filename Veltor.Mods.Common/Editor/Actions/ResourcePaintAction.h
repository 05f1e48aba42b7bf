#pragma once

// One stroke of the resource brush: the cells it painted with one resource
// type, each at the type's largest density, with what each held before. A
// cell is recorded once per stroke, with what it held before the stroke
// began, so undo puts back the state before the stroke.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"
#include "Veltor.Mods.Common/Editor/Actions/ResourceChange.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class ResourceLayer;

class ResourcePaintAction final : public IUndoableEdit {
public:
    // The layer must outlive the action.
    ResourcePaintAction(std::string type, ResourceLayer& layer);

    // Paints the change's cell with the new type; a cell the stroke painted
    // before keeps its first record.
    void Paint(ResourceChange change);

    // The cells were painted as the stroke went.
    void Execute() override {}
    void Reapply() override;
    void Revert() override;
    const std::string& Description() const override { return description_; }

    bool HasChanges() const noexcept { return !changes_.empty(); }
    const std::vector<ResourceChange>& Changes() const noexcept { return changes_; }
    const std::string& TypeName() const noexcept { return type_; }

private:
    void Fill(const ResourceChange& change);

    std::string description_;
    ResourceLayer* layer_;
    std::string type_;
    std::vector<ResourceChange> changes_;
    OrderedMap<PackedCell, bool> recorded_;
};

} // namespace Veltor::Common
