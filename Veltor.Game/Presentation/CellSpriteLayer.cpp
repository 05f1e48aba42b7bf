/*
 * Keeps a CPU copy of every cell's quad and mirrors it into a vertex buffer by rows. Sprite
 * changes go through UpdateSprite to UpdateAt, which picks sheet slots, writes the quad, remembers
 * the palette and flags the row; palette and tint events later patch the same vertices in place.
 * Draw uploads only flagged rows in its range, so edits elsewhere wait until they scroll in. The
 * quad indices are shared by the layers of a world and counted in a locked table, which the
 * constructor joins and Dispose leaves.
 */
#include "Veltor.Game/Presentation/CellSpriteLayer.h"

#include "Veltor.Game/Graphics/GraphicsUtil.h"
#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrameWithSecondary.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapCellView.h"
#include "Veltor.Game/Platform/GraphicsApi.h"
#include "Veltor.Game/Platform/IndexBufferApi.h"
#include "Veltor.Game/Platform/VertexBufferApi.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Presentation/WorldTintProvider.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace Veltor {

// Held by the table as well as by the layers, so the pointer's own use count is not the number of
// layers. ReferenceCount is, and its reaching 0 frees the GPU buffer. It changes only under the
// table's lock.
struct CellSpriteLayer::SharedQuadIndices {
    std::unique_ptr<IndexBufferApi> IndexBuffer;
    int32_t ReferenceCount = 0;
};

namespace {

// The shared quad indices of every world that has layers, keyed by the
// world's address (the table does not keep a world alive), with the lock
// that guards the table and the reference counts.
struct SharedIndexTable {
    std::mutex Lock;
    // Typed as void because SharedQuadIndices is a private type of the layer, which code at
    // namespace scope cannot name. The shared_ptr still keeps the right deleter, and users cast
    // back with static_pointer_cast.
    std::map<const SimulationWorld*, std::shared_ptr<void>> Entries;
};

SharedIndexTable& IndexTable() {
    static SharedIndexTable table;
    return table;
}

QuadBatchRenderer& RequireRenderer() {
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer == nullptr) throw NullReferenceError("A cell sprite layer needs an installed renderer.");
    return *renderer;
}

GridMap& RequireMap(const SimulationWorld& world) {
    GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("A cell sprite layer needs a world with a map.");
    return *map;
}

// The centre height of the cell's ramp; 0 where the ramp layer does not
// hold the cell (such a cell lies outside the map and is not written) or
// the ramp type is not in the grid's table.
int32_t RampCentreHeight(const GridMap& map, PackedCell cell) {
    uint8_t ramp = 0;
    if (map.Ramps().Contains(cell)) ramp = map.Ramps()[cell];
    std::span<const RampShape> ramps = map.Shape().Ramps();
    return ramp < ramps.size() ? ramps[ramp].CentreHeight() : 0;
}

} // namespace

CellSpriteLayer::CellSpriteLayer(SimulationWorld& world, WorldRenderer& worldRenderer, SpriteFrame emptySprite,
                                 uint8_t blendMode, bool restrictToMapBounds, WorldTintProvider* tintProvider)
    : emptySprite_(std::move(emptySprite)), world_(&world), worldRenderer_(&worldRenderer), tintProvider_(tintProvider),
      map_(&RequireMap(world)), blendMode_(blendMode), restrictToMapBounds_(restrictToMapBounds) {
    GraphicsApi& context = RequireRenderer().Context();
    mapWidth_ = map_->Width();
    mapHeight_ = map_->Height();
    dirtyRows_.assign(static_cast<std::size_t>(mapHeight_), 0);
    // Four vertices and six indices for each cell: a 128 x 96 map has 512 vertices a row, 49152 in
    // all, and 768 indices a row.
    verticesPerRow_ = 4 * mapWidth_;
    const int32_t vertexCount = verticesPerRow_ * mapHeight_;
    vertices_ = VertexArray::Of<SpriteVertex>(vertexCount);
    vertexBuffer_ = context.CreateVertexBuffer<SpriteVertex>(vertexCount);
    indicesPerRow_ = 6 * mapWidth_;
    {
        SharedIndexTable& table = IndexTable();
        std::lock_guard lock(table.Lock);
        // For the first layer of a world operator[] adds a null entry, so the catch below must
        // erase it, or SharedIndexUsers would find an entry with nothing behind it.
        std::shared_ptr<void>& entry = table.Entries[world_];
        if (entry == nullptr) {
            auto shared = std::make_shared<SharedQuadIndices>();
            try {
                shared->IndexBuffer =
                    context.CreateIndexBuffer(GraphicsUtil::CreateQuadIndices(mapWidth_ * mapHeight_));
            } catch (...) {
                table.Entries.erase(world_);
                // The destructor does not run for a constructor that throws, so the vertex buffer
                // made above is disposed here.
                vertexBuffer_->Dispose();
                throw;
            }
            entry = shared;
        }
        sharedIndices_ = std::static_pointer_cast<SharedQuadIndices>(entry);
        sharedIndices_->ReferenceCount += 1;
    }
    cellPalettes_.resize(static_cast<std::size_t>(mapWidth_) * static_cast<std::size_t>(mapHeight_));
    palettesChangedId_ = worldRenderer_->PalettesChanged().Add([this] { RefreshPaletteIndices(); });
    if (tintProvider_ != nullptr) {
        // Left empty without a provider; the other methods test for emptiness to skip the tint
        // work.
        ignoresTint_.assign(static_cast<std::size_t>(vertexCount), 0);
        tintChangedId_ = tintProvider_->AddTintChanged([this](MapCoord mc) { UpdateCellTint(mc); });
    }
}

CellSpriteLayer::~CellSpriteLayer() {
    if (!disposed_) Dispose();
}

void CellSpriteLayer::Update(PackedCell cell, const SpriteSequenceBase& sequence,
                             std::shared_ptr<PaletteReference> palette, int32_t frame) {
    UpdateSprite(cell, &sequence.SpriteForFrame(frame), std::move(palette), sequence.IgnoresWorldTint(),
                 sequence.Scale(), sequence.AlphaForFrame(frame));
}

void CellSpriteLayer::Clear(PackedCell cell) { UpdateSprite(cell, nullptr, nullptr, true, 1.0f, 1.0f); }

void CellSpriteLayer::UpdateSprite(PackedCell cell, const SpriteFrame* sprite,
                                   std::shared_ptr<PaletteReference> palette, bool ignores, float scale, float alpha) {
    Float3Vector pos = Float3Vector::Zero;
    if (sprite != nullptr) {
        Int3Position base = map_->CellCentre(cell) - Int3Offset(0, 0, RampCentreHeight(*map_, cell));
        Float3Vector p = worldRenderer_->ScreenPositionWithDepth(base);
        // Goes from the centre to the top-left corner, with the sprite's offset scaled too. A
        // sprite 24 wide with no offset at scale 2 starts (0 - 12) * 2, that is 24 to the left of
        // the centre.
        pos = p + (sprite->Offset() - sprite->Size() * 0.5f) * scale;
    }
    UpdateAt(cell.ToMapCoord(map_->GridTypeValue()), sprite, std::move(palette), pos, ignores, scale, alpha);
}

void CellSpriteLayer::UpdateAt(MapCoord mc, const SpriteFrame* sprite, std::shared_ptr<PaletteReference> palette,
                               Float3Vector pos, bool ignores, float scale, float alpha) {
    if (sprite == nullptr) pos = Float3Vector::Zero;
    std::pair<int32_t, int32_t> slots{0, 0};
    if (sprite != nullptr) {
        if (sprite->BlendMode() != blendMode_)
            throw InvalidOperationError("A cell layer only takes sprites of its own blend mode.");
        // Slots are taken only once both sheets have one.
        std::array<std::shared_ptr<Sheet>, SheetSlots> sheets = sheets_;
        // Works on the copy: the second call sees the slot the first one took, so two new sheets
        // get different slots and a common sheet gets the same one. A throw from either leaves
        // sheets_ alone.
        slots.first = SlotFor(sprite->GetSheet(), sheets);
        const SpriteFrameWithSecondary* secondary = sprite->Secondary();
        slots.second = SlotFor(secondary != nullptr ? secondary->SecondarySheet() : nullptr, sheets);
        sheets_ = std::move(sheets);
        // A full-colour sprite keeps its palette only when that palette has parameters; otherwise
        // the cell stores null and its vertices get index 0, which RefreshPaletteIndices repeats
        // later.
        if (sprite->Channel() == SpriteFrame::FullColourChannel && palette != nullptr && !palette->HasParameters())
            palette = nullptr;
    } else {
        sprite = &emptySprite_;
    }
    if (mc.U < 0 || mc.U >= mapWidth_ || mc.V < 0 || mc.V >= mapHeight_) return;

    // Vertices and palettes share the row-by-row order. In a map 128 wide, cell (3, 2) starts at
    // vertex 512 * 2 + 4 * 3 = 1036, and its palette sits at 128 * 2 + 3 = 259, a quarter of that.
    const int32_t n = verticesPerRow_ * mc.V + 4 * mc.U;
    const Float3Vector tint(alpha, alpha, alpha);
    GraphicsUtil::WriteSpriteQuad(vertices_.As<SpriteVertex>(), pos, *sprite, slots,
                                  palette != nullptr ? palette->Index() : 0, n, sprite->Size() * scale, tint, alpha,
                                  0.0f);
    cellPalettes_[static_cast<std::size_t>(mapWidth_) * mc.V + mc.U] = std::move(palette);
    if (!ignoresTint_.empty()) {
        ignoresTint_[static_cast<std::size_t>(n)] = ignores ? 1 : 0;
        // Must come after the quad is written: writing resets the colours, and the tint is scaled
        // by the vertex alpha.
        UpdateCellTint(mc);
    }
    MarkDirty(mc.V);
}

// Slots fill from the front and are not given back, so the first null ends the search: no later
// slot can hold the sheet. With two slots in use, the second sheet gives 1 and a new one takes 2.
// A null sheet, as for a sprite without a secondary, gives 0 and takes nothing.
int32_t CellSpriteLayer::SlotFor(const std::shared_ptr<Sheet>& sheet,
                                 std::array<std::shared_ptr<Sheet>, SheetSlots>& slots) const {
    if (sheet == nullptr) return 0;
    for (int32_t i = 0; i < SheetSlots; ++i) {
        if (slots[i] == sheet) return i;
        if (slots[i] == nullptr) {
            slots[i] = sheet;
            return i;
        }
    }
    throw InvalidOperationError(fmt::format("A cell layer draws from at most {} sheets.", SheetSlots));
}

void CellSpriteLayer::UpdateCellTint(MapCoord mc) {
    if (ignoresTint_.empty() || mc.U < 0 || mc.U >= mapWidth_ || mc.V < 0 || mc.V >= mapHeight_) return;
    const int32_t n = verticesPerRow_ * mc.V + 4 * mc.U;
    std::span<SpriteVertex> v = vertices_.As<SpriteVertex>().subspan(static_cast<std::size_t>(n), 4);
    if (ignoresTint_[static_cast<std::size_t>(n)] != 0) {
        for (SpriteVertex& vertex : v) vertex.R = vertex.G = vertex.B = vertex.A;
        return;
    }
    const Int3Position c = map_->CellCentre(mc.ToCell(map_->GridTypeValue()));
    const int32_t d = map_->Shape().TileScale() / 2;
    // Corner i lights vertex i, going round the tile from its (-d, -d) corner. For a tile scale of
    // 1024 the corners lie 512 either side of the centre.
    const Int3Offset corners[4] = {{-d, -d, 0}, {d, -d, 0}, {d, d, 0}, {-d, d, 0}};
    for (int32_t i = 0; i < 4; ++i) {
        Float3Vector light = tintProvider_->TintAt(c + corners[i]) * v[i].A;
        v[i].R = light.X;
        v[i].G = light.Y;
        v[i].B = light.Z;
    }
    MarkDirty(mc.V);
}

// Reads the index afresh from each stored reference, so no sprite has to be written again. Only
// the upper half of the word is replaced: with index 5, 0x00030021 becomes 0x00050021.
void CellSpriteLayer::RefreshPaletteIndices() {
    std::span<SpriteVertex> vertices = vertices_.As<SpriteVertex>();
    for (std::size_t cell = 0; cell < cellPalettes_.size(); ++cell) {
        const std::shared_ptr<PaletteReference>& palette = cellPalettes_[cell];
        const uint32_t row = palette != nullptr ? static_cast<uint32_t>(palette->Index()) << 16 : 0u;
        for (std::size_t j = cell * 4; j < cell * 4 + 4; ++j)
            vertices[j].Attributes = (vertices[j].Attributes & 0xFFFFu) | row;
    }
    std::fill(dirtyRows_.begin(), dirtyRows_.end(), 1);
}

void CellSpriteLayer::Draw(Viewport& viewport) {
    const MapCellView& region = restrictToMapBounds_ ? viewport.VisibleCells() : viewport.AllVisibleCells();
    // Clamping to mapHeight_ and not mapHeight_ - 1 lets a view beyond the map come out empty. On
    // 96 rows, a view of rows 100 to 110 gives first = last = 96, and one of rows -5 to -2 gives 0
    // and 0, so no indices are drawn.
    const int32_t first = std::clamp(region.MapTopLeft().V, 0, mapHeight_);
    const int32_t last = std::clamp(region.MapBottomRight().V + 1, first, mapHeight_);

    QuadBatchRenderer& renderer = RequireRenderer();
    renderer.SetCurrentBatch(nullptr);
    // Rows first..last (last included: it is drawn with a raised cell's
    // neighbours in mind); runs of dirty rows go up in one copy each.
    const int32_t end = std::min(last + 1, mapHeight_);
    for (int32_t i = first; i < end;) {
        if (dirtyRows_[static_cast<std::size_t>(i)] == 0) {
            ++i;
            continue;
        }
        // With rows 5, 6 and 8 dirty, the first run is 5 to 6 and the second is 8 alone. The flags
        // are cleared while the run is measured.
        int32_t j = i;
        while (j < end && dirtyRows_[static_cast<std::size_t>(j)] != 0) dirtyRows_[static_cast<std::size_t>(j++)] = 0;
        const int32_t start = verticesPerRow_ * i;
        vertexBuffer_->SetData(vertices_, start, start, verticesPerRow_ * (j - i));
        i = j;
    }
    renderer.WorldBatch().DrawVertexBuffer(*vertexBuffer_, *sharedIndices_->IndexBuffer, indicesPerRow_ * first,
                                           indicesPerRow_ * (last - first), sheets_, blendMode_);
    renderer.SetCurrentBatch(nullptr);
}

void CellSpriteLayer::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    // The handlers capture this, so both registrations go before the buffers they would write for
    // are freed.
    worldRenderer_->PalettesChanged().Remove(palettesChangedId_);
    if (tintProvider_ != nullptr) tintProvider_->RemoveTintChanged(tintChangedId_);
    vertexBuffer_->Dispose();
    SharedIndexTable& table = IndexTable();
    std::lock_guard lock(table.Lock);
    if (--sharedIndices_->ReferenceCount == 0) {
        sharedIndices_->IndexBuffer->Dispose();
        // A later layer of this world, or of a world at the same address,
        // must build a buffer of its own.
        auto it = table.Entries.find(world_);
        if (it != table.Entries.end() && it->second.get() == sharedIndices_.get()) table.Entries.erase(it);
    }
}

bool CellSpriteLayer::IsRowDirty(int32_t row) const noexcept {
    return row >= 0 && row < mapHeight_ && dirtyRows_[static_cast<std::size_t>(row)] != 0;
}

const std::shared_ptr<PaletteReference>& CellSpriteLayer::CellPalette(MapCoord mc) const {
    if (mc.U < 0 || mc.U >= mapWidth_ || mc.V < 0 || mc.V >= mapHeight_)
        throw IndexOutOfRangeError(
            fmt::format("({}, {}) lies outside the {}x{} layer.", mc.U, mc.V, mapWidth_, mapHeight_));
    return cellPalettes_[static_cast<std::size_t>(mapWidth_) * mc.V + mc.U];
}

IndexBufferApi& CellSpriteLayer::IndexBuffer() const noexcept { return *sharedIndices_->IndexBuffer; }

// Uses find, not operator[], so asking does not add an empty entry for the world.
int32_t CellSpriteLayer::SharedIndexUsers(const SimulationWorld& world) {
    SharedIndexTable& table = IndexTable();
    std::lock_guard lock(table.Lock);
    auto it = table.Entries.find(&world);
    return it == table.Entries.end() ? 0 : std::static_pointer_cast<SharedQuadIndices>(it->second)->ReferenceCount;
}

} // namespace Veltor
