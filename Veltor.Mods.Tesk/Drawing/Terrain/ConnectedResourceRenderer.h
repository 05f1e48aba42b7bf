#pragma once

// Draws one resource type as a connected network. Each cell that holds the
// type shows a body frame picked by its ramp and density; each flat cell
// without it shows an edge frame picked by which of its four neighbours
// belong to the network (a flat cell with the type, or a cell that an
// entity of a source type covers). Changes of the resource field and of the
// source entities only mark cells; a render tick redraws the marked cells
// that are in sight, and their neighbours where a body changed. Frames are
// picked with the world's local generator, never the shared one.
// Cosmetic state, game thread only.

#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Presentation/TerrainOverlay.h"
#include "Veltor.Game/Presentation/WorldShownListener.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceRenderer.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Veltor {
class CellSpriteLayer;
class GridMap;
class PaletteReference;
class SequenceCache;
class SimEntity;
class SimulationWorld;
class SpriteSequenceBase;
} // namespace Veltor

namespace Veltor::Common {
class ResourceField;
}

namespace Veltor::Tesk {

class ConnectedResourceRendererConfig;

class ConnectedResourceRenderer final : public Object,
                                        public WorldShownListener,
                                        public RenderTickingComponent,
                                        public TerrainOverlay,
                                        public EntityDisposingListener,
                                        public Common::ResourceRenderer {
public:
    using FrameList = std::vector<int32_t>;

    // The frame tables every instance shares. Lists are told apart by
    // address: a cell whose list is the same object needs no redraw.
    // The edge frames of a neighbour mask (1..15), three each; null for 0.
    static const FrameList* BorderVariants(uint8_t mask) noexcept;
    static const FrameList& FullVariants() noexcept;
    static const FrameList& PartialVariants() noexcept;
    // The pair of a ramp value 1..4; null for any other.
    static const FrameList* RampVariants(uint8_t ramp) noexcept;
    // One past the highest frame any table names.
    static int32_t FramesNeeded() noexcept;

    // Mask bits of the neighbours.
    static constexpr uint8_t West = 1, East = 2, North = 4, South = 8;

    // Follows the field's changes from now on. The configuration, world,
    // field and sequences (null: a world that shows no sprites) must
    // outlive the renderer. NullReferenceError for a world without a map.
    ConnectedResourceRenderer(const ConnectedResourceRendererConfig& config, SimulationWorld& world,
                              Common::ResourceField& field, const SequenceCache* sequences);
    ~ConnectedResourceRenderer() override;
    ConnectedResourceRenderer(const ConnectedResourceRenderer&) = delete;
    ConnectedResourceRenderer& operator=(const ConnectedResourceRenderer&) = delete;

    // Once: follows the world's entity events (taking the entities already
    // there), makes the sprite layer and draws every cell of the field.
    // ContentError naming image and sequence for a sequence shorter than the
    // frame tables; the sequences' lookup errors pass out;
    // InvalidOperationError the second time or without sequences.
    void OnWorldLoaded(SimulationWorld& world, WorldRenderer& worldRenderer);
    // Redraws the marked cells that are in sight; the others stay marked.
    void Refresh();
    void Draw(WorldRenderer& worldRenderer);
    // Removes every handler this renderer added and frees the layer. Once.
    void Detach();
    bool IsDetached() const noexcept { return detached_; }

    // The field's change handler: a change of another type is ignored, one
    // without a type taken.
    void MarkCellDirty(PackedCell cell, const std::string& type);
    void OnEntityAdded(SimEntity& entity);
    void OnEntityRemoved(SimEntity& entity);

    // The frames of a cell's body; none without the type or density.
    const FrameList* VariantsFor(std::string_view type, int32_t density, PackedCell cell) const;
    bool IsConnectedCell(PackedCell cell) const;
    uint8_t NeighbourMask(PackedCell cell) const;

    std::string GetRenderedKind(PackedCell cell) const override;
    std::optional<std::string> GetRenderedDisplayName(PackedCell cell) const override;
    std::vector<std::string> KindNames() const override;
    Generator<SpriteDrawItem> RenderPreview(WorldRenderer& worldRenderer, std::string kindName,
                                            Int3Position position) const override;
    Generator<RenderablePtr> RenderInterfacePreview(WorldRenderer& worldRenderer, std::string kindName,
                                                    Int2Pair screenPoint, float scale) const override;
    // One handler on both grids (bodies, then edges).
    EventHandlerId AddCellEntryChanged(std::function<void(PackedCell)> handler) override;
    bool RemoveCellEntryChanged(EventHandlerId id) override;
    // Both colours are the type's terrain colour, for a cell showing a body
    // or an edge; false otherwise or when the tile set has no such colour.
    bool TryGetMinimapColours(MapCoord mc, std::pair<ArgbColor, ArgbColor>& colours) const override;

    const FrameList* CellVariants(PackedCell cell) const;
    uint8_t BorderMask(PackedCell cell) const;
    bool IsSourceEntityCell(PackedCell cell) const { return sourceEntityCells_.contains(cell); }
    std::span<const PackedCell> DirtyCells() const noexcept { return dirtyCells_; }
    int32_t MaxDensity() const noexcept { return maxDensity_; }
    CellSpriteLayer* SpriteLayer() const noexcept { return spriteLayer_.get(); }
    const SpriteSequenceBase* SpriteSequence() const noexcept { return sequence_.get(); }
    const ConnectedResourceRendererConfig& Config() const noexcept { return *config_; }

    void WorldShown(SimulationWorld& world, WorldRenderer& worldRenderer) override {
        OnWorldLoaded(world, worldRenderer);
    }
    void RenderTick(WorldDrawView&, SimEntity&) override { Refresh(); }
    void DrawOverTerrain(WorldRenderer& worldRenderer) override { Draw(worldRenderer); }
    void Disposing(SimEntity&) override { Detach(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void MarkDirty(PackedCell cell, bool forced);
    void UpdateResourceCell(PackedCell cell, const FrameList* list);
    void UpdateBorderCell(PackedCell cell);
    void SetCellSprite(PackedCell cell, const FrameList* list);
    bool IsFlat(PackedCell cell) const;
    std::vector<PackedCell> CoveredCells(SimEntity& entity) const;

    const ConnectedResourceRendererConfig* config_;
    SimulationWorld* world_;
    GridMap* map_;
    Common::ResourceField* field_;
    const SequenceCache* sequences_;
    CellValueGrid<const FrameList*> cellVariants_;
    CellValueGrid<uint8_t> borderMasks_;
    // Marked cells in the order they were marked, with a flag per storage
    // index (1 marked, 2 marked by a source entity: redrawn even when the
    // body stays).
    std::vector<PackedCell> dirtyCells_;
    std::vector<uint8_t> dirtyFlags_;
    std::vector<PackedCell> doneCells_;
    std::unordered_set<PackedCell> sourceEntityCells_;
    // The cells each source entity covered when it came, by entity ID.
    std::map<uint32_t, std::vector<PackedCell>> sourceCoverage_;
    std::shared_ptr<SpriteSequenceBase> sequence_;
    std::shared_ptr<PaletteReference> palette_;
    std::unique_ptr<CellSpriteLayer> spriteLayer_;
    int32_t maxDensity_ = 0;
    std::optional<ArgbColor> radarColour_;
    std::map<EventHandlerId, std::pair<EventHandlerId, EventHandlerId>> entryHandlers_;
    EventHandlerId nextEntryHandler_ = 1;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    EventHandlerId fieldChangedId_ = 0;
    EventHandlerId addedId_ = 0;
    EventHandlerId removedId_ = 0;
    bool detached_ = false;
};

} // namespace Veltor::Tesk
