#pragma once

// Draws a world's terrain: one sprite per map cell in a cell sprite layer,
// filled when the world has loaded and kept up to date as cells change
// tile or height, then every terrain overlay of the world's own entity. It
// also answers the pixel bounds of a template and the draw items that
// preview one in the world. Works only on maps whose tile set is a
// TerrainTileSet. Game thread only.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Map/TerrainTileRef.h"
#include "Veltor.Game/Presentation/TerrainLayer.h"
#include "Veltor.Game/Presentation/WorldShownListener.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Terrain/TemplateTileSprites.h"
#include "Veltor.Mods.Common/Terrain/TileEntryTable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor {
class CellSpriteLayer;
class GridMap;
class MapRules;
class SimEntity;
class SimulationWorld;
class SpriteFrame;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class SpriteTileTemplate;
class TerrainTileSet;
class TileTemplate;

class TerrainTileRenderer final : public Object,
                                  public EntityDisposingListener,
                                  public TerrainLayer,
                                  public WorldShownListener,
                                  public TemplateTileSprites {
public:
    // Over the world's map and its tile set, whose sprites come from the
    // frames. NullReferenceError for a world without a map; NotSupportedError
    // when the tile set is no TerrainTileSet; the tile table's errors pass
    // out (no image may fail to load).
    TerrainTileRenderer(SimulationWorld& world, const TileEntryTable::FrameSource& frames);
    ~TerrainTileRenderer() override;

    // Once, after the world has loaded and before the first Render: makes
    // the sprite layer (blend mode 1; restricted to the map's bounds except
    // in the map editor's world), writes every cell and follows the map's
    // tile and height changes. InvalidOperationError the second time.
    void WorldLoaded(SimulationWorld& world, WorldRenderer& worldRenderer);
    // The cell's sprite and palette again; a tile of several variants shows
    // the one its cell's position and the map pick.
    void RefreshCell(PackedCell cell);
    // The tiles in the presenter's view, then the world entity's terrain
    // overlays. Nothing before WorldLoaded or after Dispose.
    void Render(WorldRenderer& worldRenderer);
    // Stops following the map, frees the layer and the tile sheets. Nothing
    // the second time.
    void Dispose();
    bool IsDisposed() const noexcept { return disposed_; }
    // The world entity goes with the world: Dispose, while the presenter
    // still stands.
    void Disposing(SimEntity& entity) override;
    // The world pass's terrain: Render.
    void Draw(WorldRenderer& worldRenderer, Viewport& viewport) override;
    // A presenter shows the world: WorldLoaded.
    void WorldShown(SimulationWorld& world, WorldRenderer& worldRenderer) override;

    const SpriteFrame& FallbackTileSprite() const noexcept { return table_->MissingEntry(); }
    const SpriteFrame& TileSprite(TerrainTileRef tile, std::optional<int32_t> variant = std::nullopt) override;
    // The union of the template's tile sprites in pixels around the
    // template's origin; empty when none of its tiles is in the tile set.
    IntRect TemplatePixelBounds(const TileTemplate& tileTemplate);
    // One item per tile of the template that the tile set has, in row
    // order, placed from the world position; none for a template that is
    // no SpriteTileTemplate.
    std::vector<SpriteDrawItem> TemplatePreviewInWorld(WorldRenderer& worldRenderer, const TileTemplate& tileTemplate,
                                                       Int3Position position) override;
    // The same as screen sprites from the screen origin at the scale, each
    // tile centred on its pixel centre (its sprite offset left out).
    RenderableList TemplatePreviewOnScreen(WorldRenderer& worldRenderer, const TileTemplate& tileTemplate,
                                           Int2Pair origin, float scale);

    const TerrainTileSet& TileSet() const noexcept { return *tileSet_; }
    CellSpriteLayer* Layer() const noexcept { return layer_.get(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // The name of the palette the tile is drawn with.
    const std::string& PaletteNameOf(TerrainTileRef tile) const;
    std::shared_ptr<PaletteReference> PaletteFor(WorldRenderer& worldRenderer, const std::string& name) const;

    SimulationWorld* world_;
    GridMap* map_;
    std::unique_ptr<CellSpriteLayer> layer_;
    std::shared_ptr<const MapRules> rules_;
    const TerrainTileSet* tileSet_;
    std::unique_ptr<TileEntryTable> table_;
    WorldRenderer* worldRenderer_ = nullptr;
    uint32_t variantSalt_ = 0;
    EventHandlerId tilesChangedId_ = 0;
    EventHandlerId heightsChangedId_ = 0;
    bool disposed_ = false;
};

} // namespace Veltor::Common
