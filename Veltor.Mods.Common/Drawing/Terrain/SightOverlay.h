#pragma once

// Covers the map with two sprite layers for the viewing participant: the
// unexplored layer over cells it has never explored and, below it, the
// out-of-sight layer over cells explored but not in sight now. A cell next
// to differently flagged cells shows an edge frame picked by which of its
// eight neighbours lack the flag, so borders look soft; every cell has a
// variant, drawn once when the world loads from the process's generator,
// that picks one sequence per layer.
//
// The overlay follows the viewer's visibility layer: each cell it reports
// marks that cell and its neighbours dirty, and the next render refreshes
// only the dirty cells. A change of viewer refreshes the whole map at once.
// A change of viewer before the world has loaded is only recorded; the
// layers are filled when the world has loaded.
//
// Game thread only.

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Presentation/WorldShownListener.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/Terrain/SightOverlayConfig.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Veltor {
class CellSpriteLayer;
class GridMap;
class PaletteReference;
class ParticipantObject;
class SequenceCache;
class SimulationWorld;
class SpriteSequenceBase;
class VisibilityLayer;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class SightOverlay final : public Object,
                           public WorldShownListener,
                           public AfterWorldDrawer,
                           public EntityDisposingListener {
public:
    // Visibility flags of a map coordinate: bit 0 explored, bit 1 in sight.
    using VisibilityFunction = std::function<int32_t(MapCoord)>;

    // One frame a layer may draw, with its sequence's scale and its alpha.
    struct FrameEntry {
        const SpriteFrame* Frame = nullptr;
        float Scale = 1.0f;
        float Alpha = 1.0f;
    };

    // Checks the configuration (ArgumentError: sequence lists of different
    // lengths, only one full sequence, more than 255 variants, more than
    // 254 edge indexes; IndexOutOfRangeError: an edge index or the full
    // index outside the index table), builds the frame tables from the
    // sequences (none without sequences: such an overlay cannot be shown;
    // the cache's lookup errors pass out) and follows the world's viewer.
    // The world and the sequences must outlive the overlay.
    SightOverlay(SimulationWorld& world, const SightOverlayConfig& config, const SequenceCache* sequences);
    ~SightOverlay() override;
    SightOverlay(const SightOverlay&) = delete;
    SightOverlay& operator=(const SightOverlay&) = delete;

    // Once: per-cell screen positions and variants, the two sprite layers
    // and the world's viewer. InvalidOperationError the second time, or for
    // an overlay built without sequences (or with no frames); ContentError
    // when a layer's frames mix blend modes.
    void WorldLoaded(SimulationWorld& world, WorldRenderer& renderer);
    // Refreshes the dirty cells, then draws the out-of-sight layer and the
    // unexplored layer over it. Nothing before WorldLoaded or once disposed.
    void Render(WorldRenderer& renderer);
    // Stops following the viewer and frees both layers; nothing the second
    // time.
    void Dispose();
    bool IsDisposed() const noexcept { return disposed_; }

    // Follows the participant's visibility layer (null: everything inside
    // the map counts as explored and in sight) and redraws every cell.
    void SetViewer(ParticipantObject* participant);
    // The cell and its eight neighbours inside the map need a redraw.
    void MarkDirty(MapCoord mc);
    // Redraws those of the coordinates, in order, that are marked dirty.
    void RefreshCells(std::span<const MapCoord> coordinates);

    // The edge index of a cell from its neighbours' flags (in the order
    // N, E, S, W, NW, NE, SE, SW) for the flag mask (1 explored, 2 in sight).
    static uint8_t EdgeIndex(std::span<const uint8_t, 8> neighbourFlags, int32_t mask, bool extendedEdges);
    // (unexplored index, out-of-sight index) of the coordinate as the
    // visibility function answers now.
    std::pair<uint8_t, uint8_t> CellIndexes(MapCoord mc);
    // The frame of the table for the edge index and variant; none (scale
    // and alpha 1) for index 0.
    FrameEntry PickFrame(std::span<const FrameEntry> table, uint8_t edgeIndex, uint8_t variant) const;

    std::span<const uint8_t> IndexTable() const noexcept { return indexTable_; }
    std::span<const FrameEntry> UnexploredFrames() const noexcept { return unexploredFrames_; }
    std::span<const FrameEntry> OutOfSightFrames() const noexcept { return outOfSightFrames_; }
    uint8_t Stride() const noexcept { return stride_; }
    uint8_t UnexploredFullIndex() const noexcept { return unexploredFullIndex_; }
    uint8_t OutOfSightFullIndex() const noexcept { return outOfSightFullIndex_; }
    const VisibilityLayer* Source() const noexcept { return source_; }
    ParticipantObject* RecordedViewer() const noexcept { return recordedViewer_; }
    bool AnyDirty() const noexcept { return anyDirty_; }
    // False outside the map or before WorldLoaded.
    bool IsDirty(MapCoord mc) const;
    // IndexOutOfRangeError outside the map or before WorldLoaded.
    uint8_t Variant(MapCoord mc) const;
    Float3Vector CellScreenPosition(MapCoord mc) const;
    CellSpriteLayer* UnexploredLayer() const noexcept { return unexploredLayer_.get(); }
    CellSpriteLayer* OutOfSightLayer() const noexcept { return outOfSightLayer_.get(); }
    const SightOverlayConfig& Config() const noexcept { return *config_; }

    void WorldShown(SimulationWorld& world, WorldRenderer& renderer) override { WorldLoaded(world, renderer); }
    void DrawAfterWorld(WorldRenderer& renderer) override { Render(renderer); }
    void Disposing(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    struct CellInfo {
        Float3Vector ScreenPosition;
        uint8_t Variant = 0;
    };

    int32_t CellIndex(MapCoord mc) const noexcept { return mc.V * width_ + mc.U; }
    bool InMap(MapCoord mc) const noexcept { return mc.U >= 0 && mc.U < width_ && mc.V >= 0 && mc.V < height_; }
    void RefreshCell(MapCoord mc);
    void RefreshAll();
    void Unsubscribe();

    const SightOverlayConfig* config_;
    SimulationWorld* world_;
    GridMap* map_;
    std::vector<uint8_t> indexTable_;
    std::array<uint8_t, 8> neighbourFlags_{};
    std::vector<CellInfo> cells_;
    std::vector<uint8_t> dirty_;
    std::vector<FrameEntry> outOfSightFrames_;
    std::vector<FrameEntry> unexploredFrames_;
    // Keep the frames of both tables alive.
    std::vector<std::shared_ptr<SpriteSequenceBase>> sequences_;
    VisibilityLayer* source_ = nullptr;
    ParticipantObject* recordedViewer_ = nullptr;
    VisibilityFunction visibility_;
    std::unique_ptr<CellSpriteLayer> unexploredLayer_;
    std::unique_ptr<CellSpriteLayer> outOfSightLayer_;
    std::shared_ptr<PaletteReference> unexploredPalette_;
    std::shared_ptr<PaletteReference> outOfSightPalette_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    EventHandlerId viewerChangedId_ = 0;
    EventHandlerId sourceChangedId_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t gridType_ = 0;
    uint8_t unexploredFullIndex_;
    uint8_t outOfSightFullIndex_;
    uint8_t stride_ = 0;
    bool hasSequences_ = false;
    bool loaded_ = false;
    bool anyDirty_ = true;
    bool disposed_ = false;
};

} // namespace Veltor::Common
