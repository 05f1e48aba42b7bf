#pragma once

// A component of the world entity that shows short-lived cell paths: other
// components hand it a path with an owner and a colour, and for
// MarkerLifetime drawn frames it yields an end mark on the path's last cell
// and a step mark on each cell, the steps fading from the first cell to the
// last and the whole path fading out over its lifetime. Frames drawn while
// the world is paused repeat the same alphas and count nothing.
//
// The marks are computed while they are consumed: a path counts a frame
// once its last step has been consumed, and the paths whose frames have run
// out are dropped when the whole sequence has been consumed, never after a
// pass that stopped early.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class FadingPathMarkersConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    // Drawn frames (while not paused) that a path stays visible.
    int32_t MarkerLifetime = 25;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // ContentError for a lifetime below 1 (the alpha divides by it).
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class FadingPathMarkers final : public Object, public OverlayProvider {
public:
    struct PathMarker {
        std::vector<PackedCell> Cells;
        const Object* Owner = nullptr;
        int32_t OwnerValue = 0;
        // Only its red, green and blue are used.
        ArgbColor Colour;
        // Drawn frames left.
        int32_t Remaining = 0;
    };

    // The configuration and the world must outlive the markers.
    FadingPathMarkers(const FadingPathMarkersConfig& config, SimulationWorld& world);

    // Appends the path (first cell to last) with the full lifetime; a path
    // without cells has nothing to mark and is ignored.
    void AddPath(const Object* owner, int32_t ownerValue, std::vector<PackedCell> cells, ArgbColor colour);
    const std::vector<PathMarker>& Paths() const noexcept { return paths_; }

    // One drawing pass over the paths in the order they were added.
    Generator<RenderablePtr> Render();

    // OverlayProvider: drawn whole, not by area.
    bool Partitioned() const override { return false; }
    RenderableList OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const FadingPathMarkersConfig* config_;
    SimulationWorld* world_;
    std::vector<PathMarker> paths_;
};

} // namespace Veltor::Common
