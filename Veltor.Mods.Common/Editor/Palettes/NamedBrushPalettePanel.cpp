/*
 * Fills the palette's list once, at construction, with a clone of the row template per brush name.
 * Each row's callbacks capture the panel and a copy of the name: one compares the name with the
 * view's current tool, the other replaces that tool by a new brush.
 */
#include "Veltor.Mods.Common/Editor/Palettes/NamedBrushPalettePanel.h"

#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorListBrush.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/Interfaces/Tools/BrushNameSource.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Previews/RenderablePreviewControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/WrappingGridLayout.h"

#include <vector>

namespace Veltor::Common {

NamedBrushPalettePanel::NamedBrushPalettePanel(WidgetNode& widget, WorldRenderer& renderer)
    : view_(&EditorWorldViewControl::FindAbove(widget)), renderer_(&renderer),
      itemList_(&widget.GetByIdOrFail<ScrollAreaControl>(ListId)),
      itemTemplate_(itemList_->GetByIdOrFail(ItemTemplateId).shared_from_this()) {
    itemList_->Layout = std::make_shared<WrappingGridLayout>(*itemList_);
    RebuildItems();
}

// The cast gives null both for no tool and for a tool of another kind, so neither selects a row.
bool NamedBrushPalettePanel::Paints(std::string_view name) const {
    const auto* brush = dynamic_cast<const EditorListBrush*>(view_->CurrentTool().get());
    return brush != nullptr && brush->Name() == name;
}

// Emptying the list also removes the row template, which survives because itemTemplate_ shares its
// ownership. Without a world entity the list stays empty, and a name offered by two sources gets
// two rows.
void NamedBrushPalettePanel::RebuildItems() {
    itemList_->RemoveChildren();
    SimEntity* worldEntity = renderer_->World().WorldEntity();
    if (worldEntity == nullptr) return;
    for (const BrushNameSource& source : worldEntity->All<BrushNameSource>())
        for (const std::string& name : source.BrushNames()) itemList_->AddChild(MakeRow(name));
}

std::shared_ptr<ListRowControl> NamedBrushPalettePanel::MakeRow(const std::string& name) {
    auto row = ListRowControl::FromTemplate(
        itemTemplate_.get(), [this, name] { return Paints(name); },
        [this, name] { view_->SetCurrentTool(std::make_shared<EditorListBrush>(*view_, name, *renderer_)); });
    // The clone starts with the template's position, which is cleared here before the layout
    // places the row.
    row->Bounds.X = 0;
    row->Bounds.Y = 0;
    auto& preview = row->GetDescendantAs<RenderablePreviewControl>(PreviewId);
    // The size is read before the set-up, which measures for the item.
    const Int2Pair ideal = preview.IdealSize();
    preview.IsVisible = [] { return true; };
    preview.SetItem(name);
    // The size read before SetItem is written back, so the preview's bounds do not depend on the
    // item shown.
    preview.Bounds.Width = ideal.X;
    preview.Bounds.Height = ideal.Y;
    // The preview's offset serves as margin on both sides: a preview 48 wide at X 4 gives a row 48
    // + 2 * 4 = 56 wide.
    row->Bounds.Width = preview.Bounds.Width + 2 * preview.Bounds.X;
    row->Bounds.Height = preview.Bounds.Height + 2 * preview.Bounds.Y;
    row->IsVisible = [] { return true; };
    row->HintTextSource = [name]() -> std::optional<std::string> { return name; };
    return row;
}

const TypeInfo& NamedBrushPalettePanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<NamedBrushPalettePanel>("NamedBrushPalettePanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, RendererArgument}, &NamedBrushPalettePanel::Create);
    return info;
}

} // namespace Veltor::Common
