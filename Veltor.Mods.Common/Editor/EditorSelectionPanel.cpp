/*
 * Connects the selection widgets to the view's default tool, the clipboard and the stamp brush.
 * Most callbacks query the tool or panel when called, so visibility and disabled states follow the
 * current selection without being pushed. Only the summary and diagonal texts are pushed, by the
 * selection-changed handler. One bit filter is shared by copying, pasting and deleting. Copying
 * fills the clipboard, which pasting needs before it can make a brush the current tool.
 */
#include "Veltor.Mods.Common/Editor/EditorSelectionPanel.h"

#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Editor/EditorClipboard.h"
#include "Veltor.Mods.Common/Editor/EditorSelectTool.h"
#include "Veltor.Mods.Common/Editor/EditorSelection.h"
#include "Veltor.Mods.Common/Editor/EditorStampBrush.h"
#include "Veltor.Mods.Common/Editor/EditorWorldPart.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/Editor/MapEntityRegistry.h"
#include "Veltor.Mods.Common/UI/ClickableControl.h"
#include "Veltor.Mods.Common/UI/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/ToggleBoxControl.h"

#include <fmt/format.h>

#include <cmath>

namespace Veltor::Common {

namespace {

constexpr std::string_view SelectionPanelName = "The editor's selection panel";

// Null without a world entity or without the layer. Resources are optional here, unlike the entity
// registry, which the constructor requires.
ResourceLayer* SelectionPanelResources(SimulationWorld& world) {
    SimEntity* entity = world.WorldEntity();
    return entity != nullptr ? entity->GetOrDefault<ResourceLayer>() : nullptr;
}

} // namespace

EditorSelectionPanel::EditorSelectionPanel(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer)
    : view_(&EditorWorldViewControl::FindAbove(widget)), renderer_(&renderer), map_(renderer.World().Map()),
      registry_(&RequireWorldEntityPart<MapEntityRegistry>(world, SelectionPanelName)),
      resources_(SelectionPanelResources(world)) {
    // The callback captures this panel, so the handle is kept for the destructor to remove it.
    selectionHandler_ = view_->DefaultTool()->SelectionChanged().Add([this] { OnSelectionChanged(); });

    widget.GetByIdOrFail(EntityPartId).IsVisible = [this] { return HasEntity(); };
    widget.GetByIdOrFail(AreaPartId).IsVisible = [this] { return HasArea(); };
    summaryLabel_ = &widget.GetByIdOrFail<TextLabelControl>(SummaryLabelId);
    diagonalLabel_ = &widget.GetByIdOrFail<TextLabelControl>(DiagonalLabelId);
    valueLabel_ = &widget.GetByIdOrFail<TextLabelControl>(ValueLabelId);
    // No text until the first change that brings an area.
    for (TextLabelControl* label : {summaryLabel_, diagonalLabel_, valueLabel_})
        label->TextSource = []() -> std::optional<std::string> { return std::nullopt; };

    auto& copy = widget.GetByIdOrFail<ClickableControl>(CopyButtonId);
    copy.Activated = [this] { Copy(); };
    copy.IsDisabled = [this] { return !HasArea(); };
    auto& paste = widget.GetByIdOrFail<ClickableControl>(PasteButtonId);
    paste.Activated = [this] { Paste(); };
    paste.IsDisabled = [this] { return !clipboard_.has_value(); };
    paste.EmphasisCheck = [this] { return Pasting(); };
    widget.GetByIdOrFail<ClickableControl>(DeleteAreaButtonId).Activated = [this] { DeleteArea(); };
    widget.GetByIdOrFail<ClickableControl>(ClearSelectionButtonId).Activated = [this] { ClearSelection(); };

    // Bits and box ids are paired by index, so both arrays must keep the same order.
    for (std::size_t i = 0; i < FilterBits.size(); ++i)
        BindEntry(FilterBits[i], widget.GetByIdOrFail<ToggleBoxControl>(FilterBoxIds[i]));
}

// Needs the view and its default tool to be still alive. Without the removal, a later selection
// change would call into a destroyed panel.
EditorSelectionPanel::~EditorSelectionPanel() { view_->DefaultTool()->SelectionChanged().Remove(selectionHandler_); }

// Matches a single mask exactly; a combination of masks falls through to the empty name.
std::string_view EditorSelectionPanel::FilterName(int32_t bit) {
    switch (bit) {
    case EditorSelectTool::TilesMask: return "Tiles";
    case EditorSelectTool::ResourcesMask: return "Resources";
    case EditorSelectTool::EntitiesMask: return "Actors";
    default: return "";
    }
}

void EditorSelectionPanel::BindEntry(int32_t bit, ToggleBoxControl& box) {
    const std::string name(FilterName(bit));
    box.LabelTextSource = [name]() -> std::optional<std::string> { return name; };
    // Compares with the whole bit rather than with zero, so a mask of several bits would count as
    // checked only when all of them are set.
    box.CheckedSource = [this, bit] { return (copyFilter_ & bit) == bit; };
    // Exclusive or flips this bit and leaves the others: were the bit 2, a filter of 3 would
    // become 1, and the next click would make it 3 again.
    box.Activated = [this, bit] { copyFilter_ ^= bit; };
    // The stamp brush reads the same filter, so the boxes are locked while it is the current tool.
    box.IsDisabled = [this] { return Pasting(); };
}

bool EditorSelectionPanel::HasArea() const { return view_->DefaultTool()->Selection()->Area != nullptr; }
bool EditorSelectionPanel::HasEntity() const { return view_->DefaultTool()->Selection()->Entity != nullptr; }
// Derived from the type of the current tool, so there is no flag to reset when another tool takes
// over. With no current tool the cast yields null and the answer is false.
bool EditorSelectionPanel::Pasting() const {
    return dynamic_cast<const EditorStampBrush*>(view_->CurrentTool().get()) != nullptr;
}

void EditorSelectionPanel::Copy() {
    const std::shared_ptr<const CellRegion>& area = view_->DefaultTool()->Selection()->Area;
    if (area == nullptr) return;
    // Replaces the former clipboard, using the filter as it stands now. Without an area the method
    // has already returned and the former clipboard stays.
    clipboard_ = EditorClipboard::CaptureRegion(*map_, *registry_, resources_, *area, copyFilter_);
}

void EditorSelectionPanel::Paste() {
    if (!clipboard_) return;
    // Made at the first paste and handed to every later brush. It reads copyFilter_ when called,
    // not when the brush is made.
    if (!filterSource_) filterSource_ = [this] { return copyFilter_; };
    view_->SetCurrentTool(
        std::make_shared<EditorStampBrush>(*view_, *renderer_, *clipboard_, resources_, filterSource_));
}

void EditorSelectionPanel::DeleteArea() { view_->DefaultTool()->DeleteSelectedArea(copyFilter_); }
void EditorSelectionPanel::ClearSelection() { view_->DefaultTool()->ClearSelection(true); }

// With no area it returns early and the labels keep their last text.
void EditorSelectionPanel::OnSelectionChanged() {
    const std::shared_ptr<const CellRegion> area = view_->DefaultTool()->Selection()->Area;
    if (area == nullptr) return;
    const PackedCell start = area->TopLeft();
    const PackedCell end = area->BottomRight();
    // Both corners belong to the area, hence the one added: columns 2 to 5 give a width of 4.
    const int32_t width = end.X() - start.X() + 1;
    const int32_t height = end.Y() - start.Y() + 1;
    const std::string summary =
        fmt::format("{}x{} ({},{})-({},{})", width, height, start.X(), start.Y(), end.X(), end.Y());
    // Rounds to three decimals by scaling: a 2x2 area has a diagonal of 2.8284..., which becomes
    // 2828 and then 2.828. The squares are computed as doubles, so large sides can't overflow 32
    // bits.
    const double diagonal =
        std::nearbyint(std::sqrt(double(width) * width + double(height) * height) * 1000.0) / 1000.0;
    // The callbacks capture the finished values, not the area, so the texts stay fixed until the
    // next change.
    summaryLabel_->TextSource = [summary]() -> std::optional<std::string> { return summary; };
    diagonalLabel_->TextSource = [diagonal]() -> std::optional<std::string> { return fmt::format("{}", diagonal); };
}

} // namespace Veltor::Common
