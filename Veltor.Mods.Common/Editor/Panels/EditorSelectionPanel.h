#pragma once

// The map editor's panel of the selection tool's selection: a part shown
// while an entity is selected, a part shown while an area is, with the
// area's size and corners, its diagonal and the value of the resources in
// it, a copy filter of three check boxes (the content kinds of the
// clipboard), copy and paste buttons, and buttons that delete the area's
// content and clear the selection.
//
// The area's texts are made once per selection change and kept until the
// next change with an area; a change without one leaves them as they are.
//
// A widget logic: layouts make it with the window's "world" and
// "worldRenderer" arguments. Game thread only. The world, the renderer and
// the panel's widgets must outlive the panel; it keeps its subscription to
// the selection tool until it is disposed or destroyed.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Mods.Common/Editor/Actions/ClipboardContent.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class CellRegion;
class GridMap;
class SimulationWorld;
class WidgetNode;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class EditorResourceField;
class EditorWorldViewControl;
class MapEntityRegistry;
class ResourceLayer;
class TextLabelControl;
class ToggleBoxControl;

class EditorSelectionPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view RendererArgument = "worldRenderer";

    static constexpr std::string_view EntityPartId = "ACTOR_EDIT_PANEL";
    static constexpr std::string_view AreaPartId = "AREA_EDIT_PANEL";
    static constexpr std::string_view SummaryLabelId = "AREA_INFO";
    static constexpr std::string_view DiagonalLabelId = "DIAGONAL_INFO";
    static constexpr std::string_view ValueLabelId = "RESOURCES_INFO";
    static constexpr std::string_view CopyButtonId = "COPY_BUTTON";
    static constexpr std::string_view PasteButtonId = "PASTE_BUTTON";
    static constexpr std::string_view DeleteAreaButtonId = "DELETE_AREA_BUTTON";
    static constexpr std::string_view ClearSelectionButtonId = "DESELECT_BUTTON";
    // The filter boxes, in the order of the bits they hold.
    static constexpr std::array<std::string_view, 3> FilterBoxIds{
        "COPY_FILTER_TERRAIN_CHECKBOX", "COPY_FILTER_RESOURCES_CHECKBOX", "COPY_FILTER_ACTORS_CHECKBOX"};
    static constexpr std::array<int32_t, 3> FilterBits{1, 2, 4};
    static constexpr int32_t AllContent = 7;
    // The summary's caption.
    static constexpr std::string_view SummaryCaptionKey = "editor-selection-area";

    // The lookup's error for a missing view or control; NullReferenceError
    // when the world's own entity has no entity registry. The resource
    // layer of the clipboard and the resource field that values an area
    // are both optional.
    EditorSelectionPanel(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer);
    ~EditorSelectionPanel() override;
    EditorSelectionPanel(const EditorSelectionPanel&) = delete;
    EditorSelectionPanel& operator=(const EditorSelectionPanel&) = delete;

    static std::unique_ptr<EditorSelectionPanel> Create(WidgetNode& widget, SimulationWorld& world,
                                                        WorldRenderer& renderer) {
        return std::make_unique<EditorSelectionPanel>(widget, world, renderer);
    }

    EditorWorldViewControl& View() const noexcept { return *view_; }
    int32_t CopyFilter() const noexcept { return copyFilter_; }
    const std::optional<ClipboardContent>& Clipboard() const noexcept { return clipboard_; }
    bool HasClipboard() const noexcept { return clipboard_.has_value(); }

    // Binds a filter box to one bit of the copy filter: its label is the
    // bit's content kind, it shows as checked while the filter has the bit
    // and a click toggles it. It is disabled while a paste is in progress.
    // NullReferenceError for no box.
    void BindEntry(int32_t bit, ToggleBoxControl* box);

    // What the selected area holds, by the copy filter. NullReferenceError
    // without a selected area.
    ClipboardContent CaptureClipboard() const;
    // The clipboard becomes CaptureClipboard; nothing without a selected
    // area.
    void Copy();
    // Makes a paste brush of the copied content the view's current tool;
    // its mask is the copy filter when it pastes. Nothing before a copy.
    void Paste();
    // Deletes the selected area's content by the copy filter.
    void DeleteArea();
    void ClearSelection();
    bool HasArea() const;
    bool HasEntity() const;
    bool Pasting() const;

    // The content kind a filter bit names.
    static std::string_view FilterName(int32_t bit);
    // The one visibility test every filter box shares: always true.
    static const std::function<bool()>& FilterBoxVisible();

    // A cell's X and Y, read from its packed bits with arithmetic shifts:
    // "x,y" for a position, "wxh" for a width and height.
    static std::string FormatCellPair(PackedCell cell);
    static std::string FormatCellSize(PackedCell cell);
    // The area's width and height as a cell: the corners' difference plus
    // one column and one row, in the packed cell arithmetic.
    static PackedCell AreaSize(const Veltor::CellRegion& area);
    // The length of a w x h diagonal, rounded half to even to 3 places.
    static double RoundedDiagonal(PackedCell size);

    void OnSelectionChanged();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    // Lets go of the selection tool; nothing the second time.
    void Detach();

    EditorWorldViewControl* view_;
    WorldRenderer* renderer_;
    GridMap* map_;
    MapEntityRegistry* registry_;
    ResourceLayer* resources_;
    EditorResourceField* resourceField_;
    TextLabelControl* summaryLabel_;
    TextLabelControl* diagonalLabel_;
    TextLabelControl* valueLabel_;
    std::optional<ClipboardContent> clipboard_;
    int32_t copyFilter_ = AllContent;
    std::function<int32_t()> filterSource_;
    EventHandlerId selectionHandler_ = 0;
    // The view, kept for as long as the panel lets go of its events: a
    // layout's widgets may go in any order (a window whose load failed).
    std::shared_ptr<WidgetNode> viewHold_;
};

} // namespace Veltor::Common
