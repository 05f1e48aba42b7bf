#pragma once

// The control over the map in the map editor. It does not draw the world
// (the world renderer does): it owns the editor's current tool, hands it
// the pointer events and the ticks, zooms the view with the wheel while the
// zoom modifiers of the game settings are held, and shows the hover tooltip
// that a tool reports for what lies under the pointer.
//
// The current tool is the selection tool the view makes for itself unless
// another tool is set; a tool hands control back by setting none. Every
// change of tool is told to the world's EditorRenderRelay (so the tool
// draws with the world) and raises ToolChanged. A tool that is replaced by
// a different one is disposed; the default tool lives as long as the view.
//
// Hover tooltips are off until EnableHoverTooltips; while they are on, any
// move of the view (a pan or a zoom that moves its centre) hides the hover
// tooltip.
//
// The widget loader makes it with the world renderer under the window's
// "worldRenderer" argument; the layout names the tooltip host and the
// tooltip's template:
//
//     EditorWorldViewControl@editor-view:
//         TooltipHostWidgetId: tooltip-host
//         TooltipLayoutId: EDITOR_TOOLTIP
//
// Game thread only.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostLookup.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class WorldRenderer;
}

namespace Veltor::Common {

class EditorRenderRelay;
class EditorSelectTool;
class EditorTool;

class EditorWorldViewControl final : public WidgetNode {
public:
    // The window's argument the layout finds the world renderer under.
    static constexpr std::string_view RendererArgument = "worldRenderer";
    // The lowest zoom, as a share of the default one, the editor allows.
    static constexpr float MinimumZoomScale = 0.25f;
    // The view's id in the editor's layouts.
    static constexpr std::string_view WidgetId = "MAP_EDITOR";

    // The view of the editor a panel's widget belongs to: the first one
    // with WidgetId under the nearest ancestor (the widget included) that
    // holds one. None is the lookup's InvalidOperationError.
    static EditorWorldViewControl& FindAbove(WidgetNode& widget);

    // Finds the world's EditorRenderRelay on the world's own entity and
    // gives it the default tool; NullReferenceError when the world has none.
    // Lets the view zoom out to MinimumZoomScale. The renderer and its world
    // must outlive the control.
    explicit EditorWorldViewControl(WorldRenderer& renderer);
    // Disposes a current tool other than the default one, and takes the
    // view's tools back from the relay.
    ~EditorWorldViewControl() override;

    // Layout fields: the id of the TooltipHostControl under the root, and
    // the widget template of the hover tooltip.
    std::optional<std::string> TooltipHostWidgetId;
    std::optional<std::string> TooltipLayoutId;

    // Read by the tools' area outlines.
    ArgbColor Colour1{0xFFFFFFFF};
    ArgbColor Colour2{0xFF000000};
    ArgbColor Colour3{0xFF4CFF00};

    WorldRenderer& Renderer() const noexcept { return *renderer_; }
    const std::shared_ptr<EditorTool>& CurrentTool() const noexcept { return currentTool_; }
    const std::shared_ptr<EditorSelectTool>& DefaultTool() const noexcept { return defaultTool_; }
    // Disposes the current tool when it is not the default one and a
    // different tool replaces it, installs the tool (none: the default
    // tool), raises ToolChanged and tells the relay.
    void SetCurrentTool(std::shared_ptr<EditorTool> tool);
    void ClearTool() { SetCurrentTool(nullptr); }
    // Raised after every SetCurrentTool.
    Event<>& ToolChanged() noexcept { return toolChanged_; }

    // The step between neighbouring cells of the map's grid in cell
    // coordinates: (1, 1) on a rectangular grid, (0, 1) on a diamond grid.
    Int2Pair CellStep() const noexcept { return cellStep_; }

    bool HoverTooltipsEnabled() const noexcept { return hoverTooltipsEnabled_; }
    void EnableHoverTooltips() noexcept { hoverTooltipsEnabled_ = true; }
    // Hides the host's current tooltip, then turns hover tooltips off.
    void DisableHoverTooltips();
    // For the tools: shows the text as the hover tooltip, or hides the
    // host's current tooltip for none; nothing while hover tooltips are off.
    // NullReferenceError when TooltipHostWidgetId names no tooltip host.
    void SetHoverTooltipText(const std::optional<std::string>& text);
    // The viewport centre the last tick saw.
    Int3Position LastViewportCentre() const noexcept { return lastViewportCentre_; }

    // A scroll with every zoom modifier held zooms the view around the
    // pointer (the zoom speed times the vertical scroll); any other event
    // goes to the current tool, whose answer this is.
    bool HandleMouse(const PointerInput& input) override;
    // Hides the hover tooltip when the view moved since the last tick, then
    // ticks the current tool.
    void Tick() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    TooltipHostControl& TooltipHost();

    WorldRenderer* renderer_;
    EditorRenderRelay* toolHolder_;
    std::shared_ptr<EditorSelectTool> defaultTool_;
    std::shared_ptr<EditorTool> currentTool_;
    Event<> toolChanged_;
    TooltipHostLookup tooltipHost_;
    Int2Pair cellStep_{1, 1};
    bool hoverTooltipsEnabled_ = false;
    Int3Position lastViewportCentre_;
};

} // namespace Veltor::Common
