/*
 * Routes pointer events and ticks to one current tool, and keeps the world's relay pointing at
 * that tool. Tool changes, including a return to the default tool, pass through SetCurrentTool,
 * which disposes the old tool, raises the event and updates the relay. Tooltip requests from tools
 * and from Tick meet in SetHoverTooltipText, which does nothing until hover tooltips are enabled.
 */
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/EditorRenderRelay.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelectTool.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <fmt/format.h>

#include <functional>
#include <utility>

namespace Veltor::Common {

namespace {

std::unique_ptr<EditorWorldViewControl> MakeEditorWorldViewControl(WorldRenderer& renderer) {
    return std::make_unique<EditorWorldViewControl>(renderer);
}

EditorRenderRelay& EditorViewToolHolder(const WorldRenderer& renderer) {
    const SimulationWorld& world = renderer.World();
    SimEntity* worldEntity = world.WorldEntity();
    EditorRenderRelay* holder = worldEntity != nullptr ? worldEntity->GetOrDefault<EditorRenderRelay>() : nullptr;
    if (holder == nullptr)
        throw NullReferenceError("The editor world view needs an EditorRenderRelay on the world's own entity.");
    return *holder;
}

} // namespace

// Searches the subtree of each level in turn while climbing. At the root the failed search is
// repeated with the failing lookup, just to raise its error. The climb keeps bare pointers, so the
// widget tree must keep the ancestors alive meanwhile.
EditorWorldViewControl& EditorWorldViewControl::FindAbove(WidgetNode& widget) {
    WidgetNode* level = &widget;
    while (true) {
        if (auto* view = level->GetById<EditorWorldViewControl>(WidgetId)) return *view;
        std::shared_ptr<WidgetNode> parent = level->Parent();
        if (parent == nullptr) return level->GetByIdOrFail<EditorWorldViewControl>(WidgetId);
        level = parent.get();
    }
}

// Members are initialised in declaration order: the relay is found before a tool is made, and the
// default tool receives this view while later members, such as toolChanged_ and cellStep_, are not
// yet constructed. The tool's constructor must not use those.
EditorWorldViewControl::EditorWorldViewControl(WorldRenderer& renderer)
    : renderer_(&renderer), toolHolder_(&EditorViewToolHolder(renderer)),
      defaultTool_(std::make_shared<EditorSelectTool>(*this, renderer)), currentTool_(defaultTool_) {
    toolHolder_->SetInner(currentTool_);
    renderer.Viewport().UnlockMinimumZoom(MinimumZoomScale);
    const GridMap* map = renderer.World().Map();
    if (map == nullptr) throw NullReferenceError("The editor world view needs a world with a map.");
    cellStep_ = map->IsRectangular() ? Int2Pair(1, 1) : Int2Pair(0, 1);
}

EditorWorldViewControl::~EditorWorldViewControl() {
    // The relay is cleared only if it still holds one of this view's tools; a drawing set by
    // someone else, such as a newer view, stays. This comes before the disposal so that the relay
    // no longer refers to the tool being disposed.
    const std::shared_ptr<EditorDrawing>& held = toolHolder_->Inner();
    if (held == currentTool_ || held == defaultTool_) toolHolder_->SetInner(nullptr);
    if (currentTool_ != defaultTool_) currentTool_->Dispose();
}

void EditorWorldViewControl::SetCurrentTool(std::shared_ptr<EditorTool> tool) {
    // From here on no tool means the default one, so clearing while the default is current
    // disposes nothing but still raises the event.
    std::shared_ptr<EditorTool> next = tool != nullptr ? std::move(tool) : defaultTool_;
    // Setting the tool in use again keeps it alive: only a tool that goes is disposed.
    if (currentTool_ != defaultTool_ && currentTool_ != next) currentTool_->Dispose();
    currentTool_ = std::move(next);
    // Handlers already see the new tool through CurrentTool, while the relay still holds the
    // former one. If a handler sets yet another tool, the next line reads the member afresh and so
    // leaves the relay with the latest.
    toolChanged_.Raise();
    toolHolder_->SetInner(currentTool_);
}

TooltipHostControl& EditorWorldViewControl::TooltipHost() {
    if (!TooltipHostWidgetId)
        throw NullReferenceError(fmt::format("{} names no tooltip host (TooltipHostWidgetId).", Label()));
    return tooltipHost_.Get(*this, *TooltipHostWidgetId);
}

void EditorWorldViewControl::DisableHoverTooltips() {
    // Hides through the host directly, which works even if hover tooltips are already off, but
    // needs a valid host id.
    TooltipHost().HideCurrent();
    hoverTooltipsEnabled_ = false;
}

void EditorWorldViewControl::SetHoverTooltipText(const std::optional<std::string>& text) {
    if (!hoverTooltipsEnabled_) return;
    TooltipHostControl& host = TooltipHost();
    if (!text) {
        host.HideCurrent();
        return;
    }
    if (!TooltipLayoutId)
        throw NullReferenceError(fmt::format("{} names no tooltip template (TooltipLayoutId).", Label()));
    WidgetArgs arguments;
    // The callback owns a copy of the text, since the tooltip may ask for it after the caller's
    // string is gone.
    const std::function<std::optional<std::string>()> callback = [shown = *text]() -> std::optional<std::string> {
        return shown;
    };
    arguments.Set(std::string(TooltipHostControl::TextArgument), callback);
    host.ShowTooltip(*TooltipLayoutId, std::move(arguments));
}

bool EditorWorldViewControl::HandleMouse(const PointerInput& input) {
    if (input.Kind == PointerEventKind::Scroll) {
        const GameSettings& settings = renderer_->World().GameSettingsSection();
        const auto held = static_cast<int32_t>(input.Modifiers);
        // All modifier bits must be held, and extra ones do no harm: with a setting of 6, held 2
        // fails (2 & 6 = 2) and held 7 passes (7 & 6 = 6). A setting of 0 makes every scroll zoom.
        if ((held & settings.ZoomModifier) == settings.ZoomModifier) {
            renderer_->Viewport().AdjustZoomAt(input.Position, settings.ZoomSpeed * static_cast<float>(input.Offset.Y));
            return true;
        }
    }
    return currentTool_->HandleMouse(input);
}

void EditorWorldViewControl::Tick() {
    const Int3Position centre = renderer_->Viewport().CentrePosition();
    // Hiding comes before the tool's tick, so a tooltip the tool shows in that tick is not hidden
    // at once.
    if (centre != lastViewportCentre_) SetHoverTooltipText(std::nullopt);
    lastViewportCentre_ = centre;
    currentTool_->Tick();
}

const TypeInfo& EditorWorldViewControl::StaticType() {
    using T = EditorWorldViewControl;
    // The field names are the keys a layout uses, so renaming one breaks layouts that set it.
    static const TypeInfo& info = TypeInfo::Describe<T>("EditorWorldViewControl")
                                      .Base<WidgetNode>()
                                      .Field("TooltipHostWidgetId", &T::TooltipHostWidgetId)
                                      .Field("TooltipLayoutId", &T::TooltipLayoutId)
                                      .Constructor({RendererArgument}, &MakeEditorWorldViewControl);
    return info;
}

} // namespace Veltor::Common
