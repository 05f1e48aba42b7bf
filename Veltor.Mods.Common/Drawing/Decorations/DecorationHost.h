#pragma once

// The selection feedback of an entity, asked for in each drawn frame (for
// entities in view only). It yields, each part in full before the next:
// 1. the selection box, while the entity is selected and the box is drawn;
// 2. the status bars (health, and the value bars of the entity's progress
//    displays);
// 3. the green target line through what the selected entity's current
//    action aims at, while the local participant's developer options show
//    target lines and the compact layout is not in use;
// 4. unless the view is zoomed out past its normal limit, the renderables
//    of the entity's decorations: all of them while it is selected, else
//    those that do not require selection.
// The bars follow the selection, and Alt (only in a match world): with
// neither, a world that is no match shows none, and a match the user's
// status-bar setting (2 all, 1 the health of damaged entities and the value
// bars, 0 none). An entity the user highlights shows both. An entity the
// world hides from its viewer shows nothing at all.
//
// A concrete host measures the entity and builds the box and bar items;
// decorations ask it where their anchors lie (DecorationOrigin). The five
// anchor names are shared by every decoration; any other name means the
// centre.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string_view>
#include <vector>

namespace Veltor {
class SimEntity;
class SimulationWorld;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class DecorationHostConfig;
class DeveloperOptions;
class EntityDecoration;

class DecorationHost : public Object, public ScreenProvider, public CreatedListener {
public:
    static constexpr std::string_view TopLeft = "TopLeft";
    static constexpr std::string_view TopRight = "TopRight";
    static constexpr std::string_view BottomLeft = "BottomLeft";
    static constexpr std::string_view BottomRight = "BottomRight";
    static constexpr std::string_view Top = "Top";

    // The green of the target line, and its thickness and end size.
    static constexpr uint32_t TargetLineColour = 0xFF008000u;
    static constexpr int32_t TargetLineThickness = 1;
    static constexpr int32_t TargetLineEndSize = 2;

    struct Shown {
        bool Selected = false;
        bool SelectionBox = false;
        bool Health = false;
        bool ValueBars = false;
    };

    const DecorationHostConfig& Config() const noexcept { return *config_; }
    const std::vector<EntityDecoration*>& AllDecorations() const noexcept { return all_; }
    const std::vector<EntityDecoration*>& AlwaysShownDecorations() const noexcept { return alwaysShown_; }

    // Takes the entity's decorations, in component order.
    void Created(SimEntity& entity) override;

    // Steps 1 and 2 above decided now.
    Shown ShownNow(const SimEntity& entity) const;
    // The lazy sequence above; the flags are decided at its first step. The
    // entity and the renderer must outlive it.
    Generator<RenderablePtr> RenderAll(const SimEntity& entity, WorldRenderer& renderer);

    bool Partitioned() const override { return true; }
    RenderableList ScreenRenderables(const SimEntity& entity, WorldRenderer& renderer) override;

    virtual Generator<RenderablePtr> RenderSelectionBox(const SimEntity& entity, const WorldRenderer& renderer,
                                                        ArgbColor colour) const = 0;
    // Nothing when both flags are false.
    virtual Generator<RenderablePtr> RenderBars(const SimEntity& entity, const WorldRenderer& renderer, bool showHealth,
                                                bool showExtra) const = 0;
    // The rectangle the entity is measured by, once.
    virtual Generator<IntRect> ScreenBounds(const SimEntity& entity, const WorldRenderer& renderer) const = 0;
    // Where a decoration anchored at the named position with the margin
    // goes, in view pixels: the anchor point through the viewport, moved
    // by DecorationMarginOffset.
    virtual Int2Pair DecorationOrigin(const SimEntity& entity, const WorldRenderer& renderer, std::string_view position,
                                      Int2Pair margin) const = 0;

    // The margin mirrored inward for the corner: (mx, my) at the top left,
    // (-mx, my) top right, (mx, -my) bottom left, (-mx, -my) bottom right,
    // (0, my) at the top, (0, 0) for any other name.
    static Int2Pair DecorationMarginOffset(std::string_view position, Int2Pair margin) noexcept;
    // The entity's centre, then the position of every valid target of the
    // target lines of its current action (the first not done); nothing for
    // an entity out of the world, dead or idle. The entity must outlive the
    // sequence.
    static Generator<Int3Position> TargetLinePositions(const SimEntity& entity);

    // The local participant's developer options, kept once found; null
    // while there are none.
    const DeveloperOptions* ViewerOptions(const SimulationWorld& world) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The configuration must outlive the host.
    explicit DecorationHost(const DecorationHostConfig& config) noexcept : config_(&config) {}

private:
    Generator<RenderablePtr> TargetLine(const SimEntity& entity) const;

    const DecorationHostConfig* config_;
    std::vector<EntityDecoration*> all_;
    std::vector<EntityDecoration*> alwaysShown_;
    mutable const DeveloperOptions* viewerOptions_ = nullptr;
};

} // namespace Veltor::Common
