#pragma once

// The map editor's palette of named brushes: a preview row for every name
// the components of the world's entity offer (BrushNameSource), in their
// order; a click arms the named brush of the row's name, and a row shows
// as selected while that brush is the view's tool. The rows are built
// once: other names need a new palette.
//
// Game thread only. The view and the world renderer must outlive the
// panel, and the panel its rows.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class WidgetNode;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class EditorWorldViewControl;
class ListRowControl;
class ScrollAreaControl;

class NamedBrushPalettePanel final : public WidgetLogic {
public:
    static constexpr std::string_view RendererArgument = "worldRenderer";
    static constexpr std::string_view ListId = "BRUSHES_LIST";
    static constexpr std::string_view ItemTemplateId = "BRUSH_TEMPLATE";
    // A row's preview: a RenderablePreviewControl.
    static constexpr std::string_view PreviewId = "BRUSH_PREVIEW";

    // The lookup's error for a missing view, list or template.
    NamedBrushPalettePanel(WidgetNode& widget, WorldRenderer& renderer);

    static std::unique_ptr<NamedBrushPalettePanel> Create(WidgetNode& widget, WorldRenderer& renderer) {
        return std::make_unique<NamedBrushPalettePanel>(widget, renderer);
    }

    EditorWorldViewControl& View() const noexcept { return *view_; }
    ScrollAreaControl& ItemList() const noexcept { return *itemList_; }
    WidgetNode& ItemTemplate() const noexcept { return *itemTemplate_; }

    void RebuildItems();
    // Whether the view's current tool is the named brush of the name.
    bool Paints(std::string_view name) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<ListRowControl> MakeRow(const std::string& name);

    EditorWorldViewControl* view_;
    WorldRenderer* renderer_;
    ScrollAreaControl* itemList_;
    std::shared_ptr<WidgetNode> itemTemplate_;
};

} // namespace Veltor::Common
