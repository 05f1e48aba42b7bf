#pragma once

// The cell decoration layer of one kind of mark: one decoration per map
// cell, all drawn through one sprite layer over the terrain. Adding at a
// cell starts a random sequence of the image at frame 0, or advances the
// cell's decoration by a frame up to its sequence's last; it may also play
// an effect near the cell (drawn from the process's generator, like every
// choice here: decorations are cosmetic). Changes wait as pending until the
// cell is in the viewer's sight, so nothing is revealed of cells out of
// sight; each tick applies those of cells in sight.
//
// A world that shows no sprites (no sequences on its world entity) keeps no
// decorations. Game thread only.

#include "Veltor.Game/Presentation/TerrainOverlay.h"
#include "Veltor.Game/Presentation/WorldShownListener.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Combat/Warheads/CellDecorationLayer.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellDecorationLayerConfig.h"
#include "Veltor.Mods.Common/Terrain/CellDecoration.h"

#include <memory>
#include <string>
#include <utility>

namespace Veltor {
class CellSpriteLayer;
class GridMap;
class MtRandom;
class PaletteReference;
class SequenceCache;
class SimulationWorld;
class SpriteSequenceBase;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class CellDecorationSpriteLayer : public Object,
                                  public CellDecorationLayer,
                                  public TickingComponent,
                                  public WorldShownListener,
                                  public TerrainOverlay,
                                  public EntityDisposingListener {
public:
    // Takes every sequence of the image from the sequences (none without
    // them; the cache's error for an image it does not define).
    // ContentError naming the layer for a negative EffectOffset. The world
    // and the sequences must outlive the layer.
    CellDecorationSpriteLayer(SimulationWorld& world, const CellDecorationLayerConfig& config,
                              const SequenceCache* sequences);
    ~CellDecorationSpriteLayer() override;
    CellDecorationSpriteLayer(const CellDecorationSpriteLayer&) = delete;
    CellDecorationSpriteLayer& operator=(const CellDecorationSpriteLayer&) = delete;

    // Once: makes the sprite layer and places the initial decorations
    // (those naming a sequence the image lacks are skipped). ContentError
    // naming the layer for an image without frames, frames of more than
    // one blend mode, or an initial frame outside its sequence;
    // InvalidOperationError the second time.
    virtual void WorldLoaded(SimulationWorld& world, WorldRenderer& renderer);
    // Adds or deepens the cell's decoration (pending until seen); nothing
    // for a cell outside the map.
    void AddAtCell(PackedCell cell) override;
    // Records the removal of the cell's decoration (pending until seen),
    // also where there is none; nothing for a cell outside the map.
    void RemoveAtCell(PackedCell cell);
    // Applies the pending changes of the cells in sight, in the order they
    // were made; the others stay pending. Nothing before WorldLoaded.
    void ApplyPending();
    void Render(WorldRenderer& renderer);
    // Frees the sprite layer; nothing the second time.
    void Dispose();
    bool IsDisposed() const noexcept { return disposed_; }

    const std::string& DecorationType() const override { return config_->DecorationType; }
    const OrderedMap<PackedCell, CellDecoration>& Placed() const noexcept { return placed_; }
    const OrderedMap<PackedCell, CellDecoration>& Pending() const noexcept { return pending_; }
    const OrderedMap<std::string, std::shared_ptr<SpriteSequenceBase>>& Sequences() const noexcept {
        return sequences_;
    }
    bool HasEffect() const noexcept { return hasEffect_; }
    // The generator of the layer's choices and effects: the process's own
    // unless tests or tools fix the draws with one that outlives the layer.
    void UseRandom(MtRandom& random) noexcept { random_ = &random; }
    CellSpriteLayer* Layer() const noexcept { return layer_.get(); }

    void Tick(SimEntity& entity) override;
    void WorldShown(SimulationWorld& world, WorldRenderer& renderer) override { WorldLoaded(world, renderer); }
    void DrawOverTerrain(WorldRenderer& renderer) override { Render(renderer); }
    void Disposing(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The sequence a new decoration at the cell starts, by name: by default
    // one of the image's drawn with the layer's generator. Called only when
    // the image has sequences.
    virtual std::pair<std::string, std::shared_ptr<SpriteSequenceBase>> PickSequence(PackedCell cell);
    const CellDecorationLayerConfig& Config() const noexcept { return *config_; }
    MtRandom& Random() const noexcept { return *random_; }
    GridMap& Map() const noexcept { return *map_; }
    const SequenceCache* SequenceSource() const noexcept { return sequenceCache_; }
    std::string LayerName() const;

private:
    void SpawnEffect(PackedCell cell);

    const CellDecorationLayerConfig* config_;
    OrderedMap<PackedCell, CellDecoration> placed_;
    OrderedMap<PackedCell, CellDecoration> pending_;
    OrderedMap<std::string, std::shared_ptr<SpriteSequenceBase>> sequences_;
    SimulationWorld* world_;
    GridMap* map_;
    const SequenceCache* sequenceCache_;
    MtRandom* random_;
    std::unique_ptr<CellSpriteLayer> layer_;
    std::shared_ptr<PaletteReference> palette_;
    bool hasEffect_;
    bool disposed_ = false;
};

} // namespace Veltor::Common
