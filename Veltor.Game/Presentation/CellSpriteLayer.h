#pragma once

// One sprite per map cell (a terrain tile layer, for example), drawn with
// one call per frame. The layer keeps four vertices for every cell, row by
// row in storage order (cell (u, v) owns the four from 4 W v + 4 u, W the
// map width), and a GPU vertex buffer of the same size. Writing a cell
// rewrites its four vertices and marks its row dirty; drawing uploads the
// dirty rows that are in view and draws the visible rows through the world
// batch, with a quad index buffer that all layers of one world share.
//
// A cell's sprite sits at the cell centre, lifted by its ramp's centre
// height, and uses a palette of its own. With a tint provider its corners
// are tinted by the light there, unless the cell ignores the provider.
//
// Vertex and index buffers come from the graphics context of the installed
// batch renderer, which must outlive the layer (Dispose it first). Game
// thread only; the shared index table has its own lock.

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Shaders/SpriteVertex.h"
#include "Veltor.Game/Platform/VertexArray.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Event.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Veltor {

class GridMap;
class IndexBufferApi;
class PaletteReference;
class Sheet;
class SimulationWorld;
class SpriteSequenceBase;
class VertexBufferApi;
class Viewport;
class WorldRenderer;
class WorldTintProvider;

class CellSpriteLayer {
public:
    static constexpr int32_t SheetSlots = 8;

    // The layer of the world's map (NullReferenceError for a world without
    // one); every sprite put in must have the blend mode. With
    // restrictToMapBounds the drawn rows are those of the view's cells
    // clamped to the map, otherwise all cells the view covers. The world,
    // the presenter and the tint provider (may be null) must outlive the
    // layer. NullReferenceError without an installed batch renderer.
    CellSpriteLayer(SimulationWorld& world, WorldRenderer& worldRenderer, SpriteFrame emptySprite, uint8_t blendMode,
                    bool restrictToMapBounds, WorldTintProvider* tintProvider = nullptr);
    // Disposes the layer when Dispose has not run.
    ~CellSpriteLayer();
    CellSpriteLayer(const CellSpriteLayer&) = delete;
    CellSpriteLayer& operator=(const CellSpriteLayer&) = delete;

    // The sequence's sprite for the frame, with its scale, its alpha for
    // the frame and whether it ignores the world's tint.
    void Update(PackedCell cell, const SpriteSequenceBase& sequence, std::shared_ptr<PaletteReference> palette,
                int32_t frame);
    // Writes the empty sprite at (0, 0, 0), untinted.
    void Clear(PackedCell cell);
    // Writes the sprite (null: the empty sprite) into the cell. A cell
    // whose map coordinate lies outside the map is ignored. InvalidOperationError
    // for a sprite of another blend mode or a ninth sheet; the cell is left
    // as it was.
    void UpdateSprite(PackedCell cell, const SpriteFrame* sprite, std::shared_ptr<PaletteReference> palette,
                      bool ignoresTint, float scale, float alpha);
    // As UpdateSprite, but the sprite's top-left corner (with its depth) is
    // the caller's drawing position instead of the cell centre's.
    void UpdateAt(MapCoord mc, const SpriteFrame* sprite, std::shared_ptr<PaletteReference> palette,
                  Float3Vector position, bool ignoresTint, float scale, float alpha);

    // Uploads the dirty rows in view and draws the visible rows.
    void Draw(Viewport& viewport);

    // Every vertex takes its cell's palette row again (upper 16 bits of the
    // attribute word); every row becomes dirty. Runs when the presenter's
    // palettes change.
    void RefreshPaletteIndices();
    // The tint of the cell's four corners from the tint provider (or none
    // when the cell ignores it). Runs when the provider reports a change.
    void UpdateCellTint(MapCoord mc);

    // Removes the registrations, frees the vertex buffer and lets go of the
    // shared index buffer, which the last layer of the world frees. Nothing
    // the second time.
    void Dispose();
    bool IsDisposed() const noexcept { return disposed_; }

    std::span<const SpriteVertex> Vertices() const { return vertices_.As<SpriteVertex>(); }
    int32_t VerticesPerRow() const noexcept { return verticesPerRow_; }
    int32_t IndicesPerRow() const noexcept { return indicesPerRow_; }
    bool IsRowDirty(int32_t row) const noexcept;
    // Null for a cell without a palette; IndexOutOfRangeError outside the map.
    const std::shared_ptr<PaletteReference>& CellPalette(MapCoord mc) const;
    const std::array<std::shared_ptr<Sheet>, SheetSlots>& Sheets() const noexcept { return sheets_; }
    bool HasTintProvider() const noexcept { return tintProvider_ != nullptr; }
    VertexBufferApi& VertexBuffer() const noexcept { return *vertexBuffer_; }
    IndexBufferApi& IndexBuffer() const noexcept;

    // How many layers use the world's shared index buffer (0 when no entry).
    static int32_t SharedIndexUsers(const SimulationWorld& world);

private:
    struct SharedQuadIndices;

    int32_t SlotFor(const std::shared_ptr<Sheet>& sheet, std::array<std::shared_ptr<Sheet>, SheetSlots>& slots) const;
    void MarkDirty(int32_t row) noexcept { dirtyRows_[static_cast<std::size_t>(row)] = 1; }

    std::shared_ptr<SharedQuadIndices> sharedIndices_;
    std::array<std::shared_ptr<Sheet>, SheetSlots> sheets_;
    SpriteFrame emptySprite_;
    std::unique_ptr<VertexBufferApi> vertexBuffer_;
    VertexArray vertices_;
    // Per vertex; only the entry at a cell's first vertex is used.
    std::vector<uint8_t> ignoresTint_;
    // One flag per row.
    std::vector<uint8_t> dirtyRows_;
    const SimulationWorld* world_;
    WorldRenderer* worldRenderer_;
    WorldTintProvider* tintProvider_;
    GridMap* map_;
    std::vector<std::shared_ptr<PaletteReference>> cellPalettes_;
    EventHandlerId palettesChangedId_ = 0;
    EventHandlerId tintChangedId_ = 0;
    uint8_t blendMode_;
    int32_t indicesPerRow_ = 0;
    int32_t verticesPerRow_ = 0;
    int32_t mapWidth_ = 0;
    int32_t mapHeight_ = 0;
    bool restrictToMapBounds_;
    bool disposed_ = false;
};

} // namespace Veltor
