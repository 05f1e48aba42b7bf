#pragma once

// The undoable action that clears an editor object's state: Init keeps the
// object and a copy of its state table, and describes the action with the
// number of entries the copy holds over all keys (the sum of ValueSpan;
// 32-bit wrap-around, 0 for an empty table).
//
// Made over the overlay layer it is the clear-all action of the layer: it
// keeps every marker type's cells, clears the whole layer and on undo puts
// every saved cell back under its type.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Editor/Actions/EditorStateSource.h"
#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class CellOverlayLayer;

class EditorObjectAction final : public IUndoableEdit {
public:
    static constexpr std::string_view DescriptionKey = "editor-action-clear-state";
    static constexpr std::string_view CountArgument = "count";

    EditorObjectAction() = default;
    // The clear-all action of the layer, which must outlive the action.
    explicit EditorObjectAction(CellOverlayLayer& layer);

    // NullReferenceError for no source.
    void Init(const EditorStateSource* source);

    const EditorStateSource* Source() const noexcept { return source_; }
    const EditorStateSource::StateTable& Saved() const noexcept { return saved_; }
    const OrderedMap<int32_t, std::vector<PackedCell>>& SavedCells() const noexcept { return savedCells_; }
    int32_t Total() const noexcept { return total_; }
    const std::string& Description() const noexcept override { return description_; }

    // Clear and restore the layer's cells; without a layer they change
    // nothing.
    void Execute() override { Reapply(); }
    void Reapply() override;
    void Revert() override;

    // What one value of the table holds: given minus taken, wrapping.
    // NullReferenceError for no value.
    static int32_t ValueSpan(const EditorStateTally* value);

private:
    const EditorStateSource* source_ = nullptr;
    CellOverlayLayer* layer_ = nullptr;
    EditorStateSource::StateTable saved_;
    OrderedMap<int32_t, std::vector<PackedCell>> savedCells_;
    int32_t total_ = 0;
    std::string description_;
};

} // namespace Veltor::Common
