/*
 * Connects the selection tool's state to the panel's labels, buttons and filter boxes. Visibility
 * and disabled states ask the tool afresh through callbacks, while the area's texts are made in
 * OnSelectionChanged and then only read. Copy captures the selected area into clipboard_, and
 * Paste hands that content to a stamp brush that becomes the view's current tool. The filter bits
 * in copyFilter_ steer copying, pasting and deleting alike.
 */
#include "Veltor.Mods.Common/Editor/Layers/EditedResourceLayer.h"
#include "Veltor.Mods.Common/Editor/Panels/EditorSelectionPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Economy/EditorResourceField.h"
#include "Veltor.Mods.Common/Editor/Actions/EditorClipboard.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelectTool.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelection.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorStampBrush.h"
#include "Veltor.Mods.Common/Editor/EditorWorldPart.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <fmt/format.h>

#include <cmath>

namespace Veltor::Common {

namespace {

constexpr std::string_view SelectionPanelName = "The editor's selection panel";

// Null both when the world has no entity of its own and when that entity lacks the part, for parts
// the panel can do without.
template <class T>
T* SelectionPanelPart(SimulationWorld& world) {
    SimEntity* entity = world.WorldEntity();
    return entity != nullptr ? entity->GetOrDefault<T>() : nullptr;
}

// What the area's labels show, made once per selection change.
struct SelectionPanelTexts {
    std::string Summary;
    double Diagonal = 0.0;
    int32_t Value = 0;
};

std::string SelectionPanelCellText(PackedCell cell, char separator) {
    const int32_t bits = cell.Bits();
    // X sits in the top 12 bits and Y in the 12 below. The right shift of a signed value carries
    // the sign along, so negative coordinates survive.
    const int32_t x = bits >> 20;
    // Moves Y to the top, which pushes X out, then shifts it down with its sign. For X 3 and Y 5
    // the bits are 3 << 20 | 5 << 8; the left shift leaves 5 << 20, the right shift 5. The left
    // shift is done unsigned so that bits may fall off the top.
    const int32_t y = static_cast<int32_t>(static_cast<uint32_t>(bits) << 12) >> 20;
    return fmt::format("{}{}{}", x, separator, y);
}

} // namespace

EditorSelectionPanel::EditorSelectionPanel(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer)
    : view_(&EditorWorldViewControl::FindAbove(widget)), renderer_(&renderer), map_(renderer.World().Map()),
      registry_(&RequireWorldEntityPart<MapEntityRegistry>(world, SelectionPanelName)),
      resources_(EditedResourceLayer(world)), resourceField_(SelectionPanelPart<EditorResourceField>(world)) {
    viewHold_ = view_->weak_from_this().lock();
    widget.GetByIdOrFail(EntityPartId).IsVisible = [this] { return HasEntity(); };
    widget.GetByIdOrFail(AreaPartId).IsVisible = [this] { return HasArea(); };
    summaryLabel_ = &widget.GetByIdOrFail<TextLabelControl>(SummaryLabelId);
    diagonalLabel_ = &widget.GetByIdOrFail<TextLabelControl>(DiagonalLabelId);
    valueLabel_ = &widget.GetByIdOrFail<TextLabelControl>(ValueLabelId);
    // The labels have no text until the first selection change that yields an area's values.
    for (TextLabelControl* label : {summaryLabel_, diagonalLabel_, valueLabel_})
        label->TextSource = []() -> std::optional<std::string> { return std::nullopt; };

    auto& copy = widget.GetByIdOrFail<ClickableControl>(CopyButtonId);
    copy.Activated = [this] { Copy(); };
    // Copying needs an area and pasting needs a clipboard: content copied earlier can still be
    // pasted after the area is deselected.
    copy.IsDisabled = [this] { return !HasArea(); };
    auto& paste = widget.GetByIdOrFail<ClickableControl>(PasteButtonId);
    paste.Activated = [this] { Paste(); };
    paste.IsDisabled = [this] { return !clipboard_.has_value(); };
    paste.EmphasisCheck = [this] { return Pasting(); };
    widget.GetByIdOrFail<ClickableControl>(DeleteAreaButtonId).Activated = [this] { DeleteArea(); };
    widget.GetByIdOrFail<ClickableControl>(ClearSelectionButtonId).Activated = [this] { ClearSelection(); };

    // FilterBits and FilterBoxIds are read by the same index, so their orders must match.
    for (std::size_t i = 0; i < FilterBits.size(); ++i)
        BindEntry(FilterBits[i], &widget.GetByIdOrFail<ToggleBoxControl>(FilterBoxIds[i]));
    // Last: a construction that fails leaves no handler behind.
    selectionHandler_ = view_->DefaultTool()->SelectionChanged().Add([this] { OnSelectionChanged(); });
}

EditorSelectionPanel::~EditorSelectionPanel() { Detach(); }

void EditorSelectionPanel::Dispose(bool) { Detach(); }

void EditorSelectionPanel::Detach() {
    // Zero means not subscribed, which makes the second call from Dispose or the destructor
    // harmless.
    if (selectionHandler_ == 0) return;
    view_->DefaultTool()->SelectionChanged().Remove(selectionHandler_);
    selectionHandler_ = 0;
}

const TypeInfo& EditorSelectionPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<EditorSelectionPanel>("EditorSelectionPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument, RendererArgument}, &EditorSelectionPanel::Create);
    return info;
}

std::string_view EditorSelectionPanel::FilterName(int32_t bit) {
    // Only single bits have a name; a combination such as 3 gives an empty one.
    switch (bit) {
    case EditorSelectTool::TilesMask: return "Tiles";
    case EditorSelectTool::ResourcesMask: return "Resources";
    case EditorSelectTool::EntitiesMask: return "Actors";
    default: return "";
    }
}

const std::function<bool()>& EditorSelectionPanel::FilterBoxVisible() {
    static const std::function<bool()> visible = [] { return true; };
    return visible;
}

void EditorSelectionPanel::BindEntry(int32_t bit, ToggleBoxControl* box) {
    if (box == nullptr)
        throw NullReferenceError(fmt::format("{} has no filter box for the bit {}.", SelectionPanelName, bit));
    const std::string name(FilterName(bit));
    box->LabelTextSource = [name]() -> std::optional<std::string> { return name; };
    // The callbacks read copyFilter_ when asked, so a box shows the current bit however it was
    // changed.
    box->CheckedSource = [this, bit] { return (copyFilter_ & bit) == bit; };
    box->IsVisible = FilterBoxVisible();
    // Flips just this bit: a filter of 7 becomes 5 when the bit 2 is clicked, and 7 again on the
    // next click.
    box->Activated = [this, bit] { copyFilter_ ^= bit; };
    // Keeps clicks from changing the filter under a stamp brush, which reads it through
    // filterSource_.
    box->IsDisabled = [this] { return Pasting(); };
}

std::string EditorSelectionPanel::FormatCellPair(PackedCell cell) { return SelectionPanelCellText(cell, ','); }
std::string EditorSelectionPanel::FormatCellSize(PackedCell cell) { return SelectionPanelCellText(cell, 'x'); }

// Both corners belong to the area, hence the added cell: corners 2,3 and 5,5 differ by 3,2 and
// give a size of 4x3, and a single cell gives 1x1.
PackedCell EditorSelectionPanel::AreaSize(const Veltor::CellRegion& area) {
    const CellOffset difference = area.BottomRight().Difference(area.TopLeft());
    return PackedCell(difference.X, difference.Y).Add(CellOffset(1, 1));
}

// Scaling by 1000 before rounding keeps three places: for 2x3 the root is 3.60555..., which
// becomes 3605.55..., then 3606 and finally 3.606.
double EditorSelectionPanel::RoundedDiagonal(PackedCell size) {
    const double w = size.X();
    const double h = size.Y();
    // nearbyint rounds half to even in the default rounding mode.
    return std::nearbyint(std::sqrt(w * w + h * h) * 1000.0) / 1000.0;
}

bool EditorSelectionPanel::HasArea() const { return view_->DefaultTool()->Selection()->Area != nullptr; }
bool EditorSelectionPanel::HasEntity() const { return view_->DefaultTool()->Selection()->Entity != nullptr; }
// The type of the current tool is the only sign of a paste in progress, so choosing another tool
// ends it without any flag to reset.
bool EditorSelectionPanel::Pasting() const {
    return dynamic_cast<const EditorStampBrush*>(view_->CurrentTool().get()) != nullptr;
}

ClipboardContent EditorSelectionPanel::CaptureClipboard() const {
    const std::shared_ptr<const CellRegion>& area = view_->DefaultTool()->Selection()->Area;
    if (area == nullptr) throw NullReferenceError(fmt::format("{} has no selected area to copy.", SelectionPanelName));
    return EditorClipboard::CaptureRegion(*map_, *registry_, resources_, *area, copyFilter_);
}

void EditorSelectionPanel::Copy() {
    // Returns before the capture, which throws without an area; an earlier clipboard is kept.
    if (!HasArea()) return;
    clipboard_ = CaptureClipboard();
}

void EditorSelectionPanel::Paste() {
    if (!clipboard_) return;
    // Made once and used for each later paste. It returns the filter's value at the time of the
    // call, not at the time Paste ran.
    if (!filterSource_) filterSource_ = [this] { return copyFilter_; };
    view_->SetCurrentTool(
        std::make_shared<EditorStampBrush>(*view_, *renderer_, *clipboard_, resources_, filterSource_));
}

void EditorSelectionPanel::DeleteArea() { view_->DefaultTool()->DeleteSelectedArea(copyFilter_); }
void EditorSelectionPanel::ClearSelection() { view_->DefaultTool()->ClearSelection(true); }

void EditorSelectionPanel::OnSelectionChanged() {
    auto texts = std::make_shared<SelectionPanelTexts>();
    const std::shared_ptr<const CellRegion> area = view_->DefaultTool()->Selection()->Area;
    // Without a resource field the area has no value to show, so none of the three texts is set.
    if (area == nullptr || resourceField_ == nullptr) return;
    const PackedCell size = AreaSize(*area);
    texts->Diagonal = RoundedDiagonal(size);
    texts->Value = resourceField_->ValueInRegion(*area);
    texts->Summary = fmt::format("{}: {} at {}-{}", LocalizeText(SummaryCaptionKey), FormatCellSize(size),
                                 FormatCellPair(area->TopLeft()), FormatCellPair(area->BottomRight()));
    // The three callbacks share one texts object. The next change with an area installs callbacks
    // over a new object, and the old one goes when the last callback holding it is replaced.
    summaryLabel_->TextSource = [texts]() -> std::optional<std::string> { return texts->Summary; };
    diagonalLabel_->TextSource = [texts]() -> std::optional<std::string> { return fmt::format("{}", texts->Diagonal); };
    valueLabel_->TextSource = [texts]() -> std::optional<std::string> { return fmt::format("${}", texts->Value); };
}

} // namespace Veltor::Common
