#pragma once

// Covers with one sprite every map cell whose terrain type is not allowed
// and every ramp of an allowed type. The sprite layer is built when the
// world has loaded and follows the map's tile and forced-terrain changes
// (as the map editor makes them) whether or not it is shown; it is drawn
// over the terrain only while Enabled, which the user interface sets.
// Game thread only.

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Presentation/TerrainOverlay.h"
#include "Veltor.Game/Presentation/WorldShownListener.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/Terrain/RestrictedTerrainOverlayConfig.h"

#include <memory>

namespace Veltor {
class CellSpriteLayer;
class GridMap;
class PaletteReference;
class SequenceCache;
class SimulationWorld;
class SpriteSequenceBase;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class RestrictedTerrainOverlay final : public Object,
                                       public WorldShownListener,
                                       public TerrainOverlay,
                                       public EntityDisposingListener {
public:
    // The layer's blend mode; the sprite must have it.
    static constexpr uint8_t BlendMode = 1;

    // Frame 0 of the configured sequence (none without sequences; the
    // cache's error when the image or sequence is missing). The world and
    // the sequences must outlive the overlay.
    RestrictedTerrainOverlay(SimulationWorld& world, const RestrictedTerrainOverlayConfig& config,
                             const SequenceCache* sequences);
    ~RestrictedTerrainOverlay() override;
    RestrictedTerrainOverlay(const RestrictedTerrainOverlay&) = delete;
    RestrictedTerrainOverlay& operator=(const RestrictedTerrainOverlay&) = delete;

    // Once: builds the layer (kept to the map's bounds except in the map
    // editor's world), marks the cells and follows the map.
    // InvalidOperationError the second time or without a sprite,
    // ContentError for a sprite of another blend mode.
    void WorldLoaded(SimulationWorld& world, WorldRenderer& renderer);
    // The cell's mark again; nothing outside the map or before WorldLoaded.
    void UpdateCell(PackedCell cell);
    // Whether the cell's terrain asks for the mark.
    bool NeedsMark(PackedCell cell) const;
    void Render(WorldRenderer& renderer);
    // Stops following the map and frees the layer; nothing the second time.
    void Dispose();

    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled) noexcept { enabled_ = enabled; }
    bool IsDisposed() const noexcept { return disposed_; }
    const SpriteFrame* MarkSprite() const noexcept { return markSprite_; }
    float SpriteScale() const noexcept { return spriteScale_; }
    CellSpriteLayer* Layer() const noexcept { return layer_.get(); }

    void WorldShown(SimulationWorld& world, WorldRenderer& renderer) override { WorldLoaded(world, renderer); }
    void DrawOverTerrain(WorldRenderer& renderer) override { Render(renderer); }
    void Disposing(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const RestrictedTerrainOverlayConfig* config_;
    GridMap* map_;
    std::shared_ptr<SpriteSequenceBase> sequence_;
    const SpriteFrame* markSprite_ = nullptr;
    std::unique_ptr<CellSpriteLayer> layer_;
    std::shared_ptr<PaletteReference> palette_;
    float spriteScale_ = 1.0f;
    EventHandlerId tilesChangedId_ = 0;
    EventHandlerId terrainChangedId_ = 0;
    bool enabled_ = false;
    bool disposed_ = false;
};

} // namespace Veltor::Common
