#pragma once

// The history descriptions of the map editor's changes. Each kind of change
// has one message; the messages share their argument names, so a count, a
// type, an identifier, an area and a move are named alike in every one.

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class CellRegion;
class PackedCell;
} // namespace Veltor

namespace Veltor::Common {

class EditorPlacedEntity;

struct EditorActionText {
    static constexpr std::string_view CountArgument = "count";
    static constexpr std::string_view TypeArgument = "type";
    static constexpr std::string_view IdArgument = "id";
    static constexpr std::string_view XArgument = "x";
    static constexpr std::string_view YArgument = "y";
    static constexpr std::string_view WidthArgument = "width";
    static constexpr std::string_view HeightArgument = "height";
    static constexpr std::string_view FromXArgument = "from-x";
    static constexpr std::string_view FromYArgument = "from-y";
    static constexpr std::string_view ToXArgument = "to-x";
    static constexpr std::string_view ToYArgument = "to-y";

    static constexpr std::string_view SelectedArea = "editor-history-selected-area";
    static constexpr std::string_view SelectedEntity = "editor-history-selected-entity";
    static constexpr std::string_view SelectionCleared = "editor-history-selection-cleared";
    static constexpr std::string_view ClearedArea = "editor-history-cleared-area";
    static constexpr std::string_view Pasted = "editor-history-pasted";
    static constexpr std::string_view RemovedEntity = "editor-history-removed-entity";
    static constexpr std::string_view MovedEntity = "editor-history-moved-entity";
    static constexpr std::string_view RemovedResource = "editor-history-removed-resource";
    static constexpr std::string_view PaintedOverlay = "editor-history-painted-overlay";
    static constexpr std::string_view ErasedOverlay = "editor-history-erased-overlay";
    static constexpr std::string_view ClearedOverlayType = "editor-history-cleared-overlay-type";
    static constexpr std::string_view PlacedTemplate = "editor-history-placed-template";
    static constexpr std::string_view FilledTemplate = "editor-history-filled-template";
    static constexpr std::string_view AddedEntity = "editor-history-added-entity";
    static constexpr std::string_view PaintedResource = "editor-history-painted-resource";

    // Corner and size of the area; the size is the difference of the
    // corners, so one cell is 0 wide and 0 high.
    static std::string Area(std::string_view key, const Veltor::CellRegion& area);
    // The record's kind and name.
    static std::string Record(std::string_view key, const EditorPlacedEntity& record);
    static std::string Plain(std::string_view key);
    static std::string Id(std::string_view key, std::string_view id);
    static std::string Count(std::string_view key, int32_t count);
    static std::string Type(std::string_view key, std::string_view type);
    static std::string CountAndType(std::string_view key, int32_t count, std::string_view type);
    static std::string Move(std::string_view id, PackedCell from, PackedCell to);
};

} // namespace Veltor::Common
