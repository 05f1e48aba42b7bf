#pragma once

// The map editor's paste brush: stamps a clipboard content with its top-left
// cell at the cell clicked, once per left press, each paste an undoable
// edit; what it writes is the mask its panel reports at the time. It
// outlines the content's region at the cell under the pointer. The right
// button's release hands the view back to the selection tool.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Editor/Actions/ClipboardContent.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorOutlineStyle.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorStampBrushState.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorTool.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Veltor {
class WorldRenderer;
}

namespace Veltor::Common {

class EditHistory;
class EditorWorldViewControl;
class MapEntityRegistry;
class ResourceLayer;

class EditorStampBrush final : public EditorTool, public EditorStampBrushState {
public:
    using MaskProvider = std::function<int32_t()>;

    // Finds the registry and the history on the world's own entity
    // (NullReferenceError without either, or without a mask provider). The
    // view, the renderer and the layer (optional) must outlive the brush.
    EditorStampBrush(EditorWorldViewControl& view, WorldRenderer& renderer, ClipboardContent content,
                     ResourceLayer* resources, MaskProvider maskProvider);

    bool HandleMouse(const PointerInput& input) override;
    // The preview cell follows the pointer.
    void Tick() override;
    std::shared_ptr<DrawItemProducer> SecondItems() const override;

    const std::optional<PackedCell>& PreviewCell() const noexcept { return previewCell_; }
    void SetPreviewCell(std::optional<PackedCell> cell) noexcept { previewCell_ = cell; }
    const ClipboardContent& Content() const noexcept { return content_; }
    // The content kinds a paste takes now, as the provider answers.
    int32_t CurrentMask() const { return maskProvider_(); }

    const EditorOutlineStyle& OutlineStyle() const override { return style_; }
    const GridMap& Map() const override;
    std::shared_ptr<const Veltor::CellRegion> ClipboardRegion() const override { return region_; }
    std::optional<PackedCell> TargetCell() const override { return previewCell_; }

private:
    WorldRenderer* renderer_;
    EditorWorldViewControl* view_;
    MapEntityRegistry* registry_;
    EditHistory* history_;
    ClipboardContent content_;
    std::shared_ptr<const Veltor::CellRegion> region_;
    ResourceLayer* resources_;
    MaskProvider maskProvider_;
    EditorOutlineStyle style_;
    std::optional<PackedCell> previewCell_;
};

} // namespace Veltor::Common
