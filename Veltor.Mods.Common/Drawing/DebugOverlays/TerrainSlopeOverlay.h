#pragma once

// A developer overlay of the world entity: while enabled (its text command
// toggles it) it outlines the ramp shape of every visible, explored cell,
// each line running between the colours of its two corners' height levels
// (the cell's level plus the corner's rise in steps of 512), three pixels
// wide around the cell under the pointer and one elsewhere. It never draws
// while the compact interface layout is in use, and a world loaded under
// that layout starts with it off.
//
// The height colours are the tile set's height shade colours; a line with
// an end at a level beyond them is left out. The lines are computed while
// they are consumed.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Map/MapCellView.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Tools/TextCommandRegistry.h"

#include <span>
#include <string_view>

namespace Veltor {
class GridMap;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class TerrainSlopeOverlayConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class TerrainSlopeOverlay final : public Object,
                                  public OverlayProvider,
                                  public TextCommandHandler,
                                  public WorldLoadedListener {
public:
    static constexpr std::string_view CommandName = "terrain-slopes";
    static constexpr std::string_view HelpText = "toggles the outlines of the terrain ramps";
    static constexpr int32_t LevelStep = 512;
    static constexpr float PointerWidth = 3;
    static constexpr float LineWidth = 1;

    // The world must outlive the overlay.
    explicit TerrainSlopeOverlay(SimulationWorld& world) : world_(&world) {}

    bool Enabled() const noexcept { return enabled_; }
    // The map editor's view options switch it too.
    void SetEnabled(bool enabled) noexcept { enabled_ = enabled; }

    void WorldLoaded(SimulationWorld& world) override;
    // The overlay's command toggles it (also under the compact layout);
    // others leave it.
    void HandleCommand(std::string_view name, std::string_view arguments) override;

    // The outlines of the visible cells in the view's order; empty while
    // off or under the compact layout. The colours must outlive the
    // sequence.
    Generator<RenderablePtr> RenderItems(MapCellView visible, MapCoord pointer,
                                         std::span<const ArgbColor> heightColours) const;
    // The height shade colours of the map's tile set; none for a tile set
    // that has none.
    static std::span<const ArgbColor> HeightColoursOf(const GridMap& map);

    // OverlayProvider: drawn whole, not by area.
    bool Partitioned() const override { return false; }
    RenderableList OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimulationWorld* world_;
    bool enabled_ = false;
};

} // namespace Veltor::Common
