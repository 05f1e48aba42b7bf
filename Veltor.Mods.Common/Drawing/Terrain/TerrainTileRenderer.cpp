/*
 * Draws the map's terrain through a sprite layer that holds one sprite per cell, and builds
 * previews of single templates from the same frame table. The constructor settles the map, rules,
 * tile set and table; WorldLoaded then makes the layer, fills it and subscribes to tile and height
 * changes, so that a later edit refreshes just its own cell. Render draws the layer and then the
 * world entity's terrain overlays. Template bounds and previews use the table and not the layer,
 * so they do not depend on WorldLoaded, but they do need a renderer that is not disposed.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/TerrainTileRenderer.h"

#include "Veltor.Game/Presentation/TerrainOverlay.h"

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Rendering/ScreenSpriteRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Presentation/CellSpriteLayer.h"
#include "Veltor.Game/Presentation/WorldPaletteBank.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Terrain/SpriteTileTemplate.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// The sprite layer's blend mode: premultiplied alpha, whatever the frames say.
constexpr uint8_t TileBlendMode = 1;

// Lets the constructor's initialiser list report a missing map before anything is read through it.
GridMap& TerrainTileRendererRequireMap(SimulationWorld& world) {
    if (world.Map() == nullptr) throw NullReferenceError("The terrain renderer needs a world with a map.");
    return *world.Map();
}

// Every position of the template, row by row, with its running tile index
// (holes included) and its tile reference; f(x, y, tile, info) for each
// position the tile set has.
template <class F>
void ForEachUsedTile(const TerrainTileSet& tileSet, const TileTemplate& tileTemplate, F&& f) {
    // The index advances with every position, used or not, so it equals y * width + x: in a
    // template 3 wide, the tile at (1, 1) has index 4 even if an earlier position is a hole.
    int32_t index = 0;
    for (int32_t y = 0; y < tileTemplate.TemplateSize.Height; ++y)
        for (int32_t x = 0; x < tileTemplate.TemplateSize.Width; ++x, ++index) {
            const TerrainTileRef tile(tileTemplate.TemplateId, static_cast<uint8_t>(index & 0xFF));
            const TileInfo* info = nullptr;
            if (tileSet.TryGetTileInfo(tile, info)) f(x, y, tile, *info);
        }
}

// The map's own salt for the cells' variants: its identifier, which every
// program that shows the map shares.
uint32_t TerrainVariantSalt(const GridMap& map) {
    // A 32-bit FNV-1a hash over the identifier's bytes. The cast to uint8_t keeps the result the
    // same whether the platform's char is signed or not. Maps without an identifier all share the
    // start value as their salt.
    uint32_t hash = 2166136261u;
    for (const char c : map.Uid.value_or(std::string())) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return hash;
}

// The cell's variant among count, mixed from its position and the salt, so
// that a neighbourhood of one tile does not show a regular pattern.
int32_t TerrainCellVariant(PackedCell cell, uint32_t salt, int32_t count) {
    // Unsigned arithmetic makes negative coordinates and overflow wrap in a defined way. The two
    // axes use different multipliers so that (x, y) and (y, x) do not simply mix to the same
    // value.
    uint32_t h =
        salt ^ (static_cast<uint32_t>(cell.X()) * 0x9E3779B1u) ^ (static_cast<uint32_t>(cell.Y()) * 0x85EBCA77u);
    // The shifts fold the high bits into the low ones, on which the remainder below depends
    // strongly when count is small.
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The remainder is taken while the value is still unsigned, so the result lies in 0 to count -
    // 1; a hash of 10 with 4 variants gives 2. The count must be at least 1, and RefreshCell calls
    // this only from 2 up.
    return static_cast<int32_t>(h % static_cast<uint32_t>(count));
}

} // namespace

// Members are initialised in the order of their declaration, so map_ has to be declared before
// rules_, which is read through it.
TerrainTileRenderer::TerrainTileRenderer(SimulationWorld& world, const TileEntryTable::FrameSource& frames)
    : world_(&world), map_(&TerrainTileRendererRequireMap(world)), rules_(map_->Rules()) {
    if (rules_ == nullptr) throw NullReferenceError("The terrain renderer needs a map with rules.");
    // Templates, palettes and frames are looked up through the concrete tile set type, so another
    // kind is refused here, before the table is built.
    tileSet_ = dynamic_cast<const TerrainTileSet*>(&rules_->TileSet());
    if (tileSet_ == nullptr)
        throw NotSupportedError(fmt::format("The terrain renderer draws terrain tile sets only, not the tile set {}.",
                                            rules_->TileSet().Id()));
    table_ = std::make_unique<TileEntryTable>(*tileSet_, frames);
    variantSalt_ = TerrainVariantSalt(*map_);
}

TerrainTileRenderer::~TerrainTileRenderer() {
    // The map's change handlers capture this object, so they must be removed even when the owner
    // never called Dispose.
    if (!disposed_) Dispose();
}

void TerrainTileRenderer::WorldLoaded(SimulationWorld& world, WorldRenderer& worldRenderer) {
    // The layer also serves as the mark that the world has loaded. Dispose does not reset it, so a
    // renderer that was loaded and then disposed gets this error and not the one below.
    if (layer_ != nullptr)
        throw InvalidOperationError("The terrain renderer has been told of the loaded world already.");
    if (disposed_) throw ObjectDisposedError("TerrainTileRenderer");
    worldRenderer_ = &worldRenderer;
    layer_ = std::make_unique<CellSpriteLayer>(world, worldRenderer, table_->MissingEntry(), TileBlendMode,
                                               world.Kind() != WorldKind::MapEditing);
    // The layer has to exist by now, since RefreshCell does nothing without it.
    for (PackedCell cell : map_->AllCells()) RefreshCell(cell);
    tilesChangedId_ = map_->Tiles().AddCellChanged([this](PackedCell cell) { RefreshCell(cell); });
    // RefreshCell reads no height itself: after a height change it hands the layer the same tile
    // and variant again.
    heightsChangedId_ = map_->Heights().AddCellChanged([this](PackedCell cell) { RefreshCell(cell); });
}

const std::string& TerrainTileRenderer::PaletteNameOf(TerrainTileRef tile) const {
    // The default palette applies in three cases: the tile set lacks the template, the template is
    // not a sprite template, or it names no palette.
    if (const std::shared_ptr<const TileTemplate>* found = tileSet_->Templates().Find(tile.TemplateId)) {
        const auto* sprites = TypeCast<SpriteTileTemplate>(found->get());
        if (sprites != nullptr && sprites->Palette.has_value()) return *sprites->Palette;
    }
    return tileSet_->DefaultPalette();
}

std::shared_ptr<PaletteReference> TerrainTileRenderer::PaletteFor(WorldRenderer& worldRenderer,
                                                                  const std::string& name) const {
    // Full-colour tiles need no palette: a presenter without one draws them
    // with row 0.
    WorldPaletteBank* bank = worldRenderer.Palettes();
    // Null stands for both a missing bank and an unknown name, so callers must test the result
    // before they dereference it.
    if (bank == nullptr || !bank->Contains(name)) return nullptr;
    return worldRenderer.CachedPaletteRef(name);
}

void TerrainTileRenderer::RefreshCell(PackedCell cell) {
    if (layer_ == nullptr || disposed_) return;
    const TerrainTileRef tile = map_->Tiles()[cell];
    std::shared_ptr<PaletteReference> palette = PaletteFor(*worldRenderer_, PaletteNameOf(tile));
    // The variant comes from the map, not from the table's own generator:
    // every program that shows the map, and every refresh of the cell,
    // draws the same shade.
    const int32_t variants = table_->VariantCount(tile.TemplateId);
    // With fewer than two variants there is nothing to choose, and a count of 0 would make the
    // remainder in TerrainCellVariant divide by zero.
    const std::optional<int32_t> variant =
        variants >= 2 ? std::optional<int32_t>(TerrainCellVariant(cell, variantSalt_, variants)) : std::nullopt;
    const SpriteFrame& sprite = table_->EntryForTile(tile, variant);
    layer_->UpdateSprite(cell, &sprite, std::move(palette), false, 1.0f, 1.0f);
}

void TerrainTileRenderer::Render(WorldRenderer& worldRenderer) {
    // Before loading and after disposal the overlays are skipped together with the terrain.
    if (layer_ == nullptr || disposed_) return;
    layer_->Draw(worldRenderer.Viewport());
    if (SimEntity* worldEntity = world_->WorldEntity())
        for (TerrainOverlay& overlay : worldEntity->All<TerrainOverlay>()) overlay.DrawOverTerrain(worldRenderer);
}

void TerrainTileRenderer::Dispose() {
    if (disposed_) return;
    // Set before the teardown, so that a cell change or a second Dispose arriving meanwhile
    // returns at once.
    disposed_ = true;
    // The handler ids are assigned in the same call that makes the layer, so without a layer there
    // is nothing to unsubscribe.
    if (layer_ != nullptr) {
        map_->Tiles().RemoveCellChanged(tilesChangedId_);
        map_->Heights().RemoveCellChanged(heightsChangedId_);
        layer_->Dispose();
    }
    // The table comes from the constructor and is released even if the world never loaded. It goes
    // after the layer, which shows its frames.
    table_->Dispose();
}

// Whichever entity is reported, the renderer ends; if Dispose has run already, this does nothing.
void TerrainTileRenderer::Disposing(SimEntity&) { Dispose(); }

const SpriteFrame& TerrainTileRenderer::TileSprite(TerrainTileRef tile, std::optional<int32_t> variant) {
    return table_->EntryForTile(tile, variant);
}

namespace {

// The pixel centre of the template's tile at (x, y) raised by its height.
Float2Vector TileCentre(const GridMap& map, int32_t x, int32_t y, uint8_t height) {
    const Int2Size tileSize = map.Shape().TileSize();
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // On a map that is not rectangular, a step in x goes half a tile right and down, and a step in
    // y half a tile left and down. With tiles of 64 by 32, position (2, 1) gives fx 0.5 and fy
    // 1.5.
    if (!map.IsRectangular()) {
        fx = static_cast<float>(x - y) * 0.5f;
        fy = static_cast<float>(x + y) * 0.5f;
    }
    // Each height level raises the tile by half a tile height. Continuing the example, height 1
    // gives (0.5 * 64, (1.5 - 0.5) * 32), which is (32, 32), measured from the centre of tile (0,
    // 0) at height 0.
    return {fx * static_cast<float>(tileSize.Width),
            (fy - static_cast<float>(height) * 0.5f) * static_cast<float>(tileSize.Height)};
}

} // namespace

IntRect TerrainTileRenderer::TemplatePixelBounds(const TileTemplate& tileTemplate) {
    // Starts without a value so that the first tile's rectangle begins the union; an empty
    // rectangle at the origin could otherwise stretch the bounds. A template with no used tile
    // yields the empty rectangle.
    std::optional<IntRect> bounds;
    ForEachUsedTile(*tileSet_, tileTemplate, [&](int32_t x, int32_t y, TerrainTileRef tile, const TileInfo& info) {
        const SpriteFrame& sprite = table_->EntryForTile(tile);
        const Float2Vector c = TileCentre(*map_, x, y, info.Height);
        const Float3Vector size = sprite.Size(), offset = sprite.Offset();
        // The corner is the centre plus the sprite's offset less half its size: centre 32, offset
        // 4 and width 48 give a left edge of 12. The casts drop fractions towards zero.
        const IntRect rect(static_cast<int32_t>(c.X + offset.X - size.X / 2),
                           static_cast<int32_t>(c.Y + offset.Y - size.Y / 2), static_cast<int32_t>(size.X),
                           static_cast<int32_t>(size.Y));
        bounds = bounds ? IntRect::Union(*bounds, rect) : rect;
    });
    return bounds.value_or(IntRect::Empty);
}

std::vector<SpriteDrawItem> TerrainTileRenderer::TemplatePreviewInWorld(WorldRenderer& worldRenderer,
                                                                        const TileTemplate& tileTemplate,
                                                                        Int3Position position) {
    std::vector<SpriteDrawItem> items;
    const auto* sprites = TypeCast<SpriteTileTemplate>(&tileTemplate);
    if (sprites == nullptr) return items;
    // The same fallback as in PaletteNameOf, but read from the template passed in, which need not
    // be found in the tile set by its id.
    std::shared_ptr<PaletteReference> palette =
        PaletteFor(worldRenderer, sprites->Palette.has_value() ? *sprites->Palette : tileSet_->DefaultPalette());
    ForEachUsedTile(*tileSet_, tileTemplate, [&](int32_t x, int32_t y, TerrainTileRef tile, const TileInfo& info) {
        // Variant 0 is fixed so that the preview keeps its look from one call to the next. The
        // item shares ownership of the frame.
        std::shared_ptr<const SpriteFrame> sprite = table_->SharedEntryForTile(tile, 0);
        const Int3Offset offset = map_->OffsetToWorld(CellOffset(x, y), info.Height);
        items.emplace_back(std::move(sprite), position, offset, 0,
                           palette != nullptr ? std::optional<PaletteReference>(*palette) : std::nullopt, 1.0f, 1.0f,
                           Float3Vector::One, 0, false);
    });
    return items;
}

RenderableList TerrainTileRenderer::TemplatePreviewOnScreen(WorldRenderer& worldRenderer,
                                                            const TileTemplate& tileTemplate, Int2Pair origin,
                                                            float scale) {
    RenderableList items;
    const auto* sprites = TypeCast<SpriteTileTemplate>(&tileTemplate);
    if (sprites == nullptr) return items;
    std::shared_ptr<PaletteReference> palette =
        PaletteFor(worldRenderer, sprites->Palette.has_value() ? *sprites->Palette : tileSet_->DefaultPalette());
    ForEachUsedTile(*tileSet_, tileTemplate, [&](int32_t x, int32_t y, TerrainTileRef tile, const TileInfo& info) {
        std::shared_ptr<const SpriteFrame> sprite = table_->SharedEntryForTile(tile, 0);
        // The sprite's own offset is not applied on the screen.
        const Float2Vector c = TileCentre(*map_, x, y, info.Height);
        // Read before the sprite is moved into the renderable below, which leaves the pointer
        // null.
        const Float3Vector size = sprite->Size();
        // The scale applies to the distance from the origin, not to the origin itself: a centre of
        // 64, a width of 48 and a scale of 0.5 put the left edge 20 pixels right of it.
        const Int2Pair p(static_cast<int32_t>((c.X - size.X / 2) * scale),
                         static_cast<int32_t>((c.Y - size.Y / 2) * scale));
        items.push_back(std::make_shared<ScreenSpriteRenderable>(
            std::move(sprite), Int3Position::Zero, origin + p, 0,
            palette != nullptr ? std::optional<PaletteReference>(*palette) : std::nullopt, scale, 1.0f, 0.0f));
    });
    return items;
}

// The viewport argument is not used, because Render takes the viewport from the world renderer.
void TerrainTileRenderer::Draw(WorldRenderer& worldRenderer, Viewport&) { Render(worldRenderer); }

void TerrainTileRenderer::WorldShown(SimulationWorld& world, WorldRenderer& worldRenderer) {
    WorldLoaded(world, worldRenderer);
}

const TypeInfo& TerrainTileRenderer::StaticType() {
    // Not marked creatable, since the constructor needs a world and a frame source from its
    // caller.
    static const TypeInfo& info = TypeInfo::Describe<TerrainTileRenderer>("TerrainTileRenderer")
                                      .Interface<EntityDisposingListener>()
                                      .Interface<TerrainLayer>()
                                      .Interface<WorldShownListener>()
                                      .Interface<TemplateTileSprites>();
    return info;
}

} // namespace Veltor::Common
