#pragma once

// The input mode through which the local player aims an area flag-grant
// ability: a press of the primary button on a cell whose footprint holds at
// least one target gives one command of the ability's key (the
// participant's own entity as the subject, the cell as the target, not
// queued, the silent flag set); any other press or release ends the mode
// without one. Pointer moves and scrolls change nothing. The mode also ends
// when the ability's timer is gone or no longer ready.
//
// Over the world it shows a tile on every footprint cell around the cell
// under the pointer, and highlights the entities there that would be
// affected. The commands are lazy: the mode ends itself at their first
// advance.

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/World/CommandInputMode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class GridMap;
class SpriteFrame;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class AreaFlagGrantAbility;
class ChargeTimerManager;

class FootprintTargetInputMode final : public CommandInputMode {
public:
    static constexpr int32_t PrimaryButton = 1;
    static constexpr ArgbColor HighlightColour{0xFFFF0000u};
    static constexpr int32_t TileDepthOffset = -511;
    static constexpr std::string_view TilePalette = "terrain";

    // With the left-button command style set, the world's selection is
    // cleared first. The tile is frame 0 of the configuration's footprint
    // sequence; none when the world shows no sprites or the image lacks
    // it. The manager and the ability must outlive the mode.
    FootprintTargetInputMode(SimulationWorld& world, std::string commandName, ChargeTimerManager& manager,
                             const AreaFlagGrantAbility& ability);

    const AreaFlagGrantAbility& Ability() const noexcept { return *ability_; }
    const std::string& CommandName() const noexcept { return commandName_; }
    const std::string& FootprintCharacters() const noexcept { return footprint_; }
    Int2Pair FootprintSize() const noexcept { return footprintSize_; }
    const std::shared_ptr<const SpriteFrame>& TileSprite() const noexcept { return tile_; }
    float TileAlpha() const noexcept { return tileAlpha_; }

    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    void Tick(SimulationWorld& world) override;
    // The target cursor where the footprint holds a target, the blocked one
    // elsewhere.
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;
    bool ClicksGiveOrders() const override { return true; }
    bool DragSelects() const override { return false; }

    // The highlights of the targets around the cell under the pointer: each
    // target's coloured decorations, target by target.
    Generator<RenderablePtr> TargetHighlights(WorldRenderer& renderer) const;
    // One tile on each footprint cell around the cell under the pointer;
    // nothing without a tile.
    Generator<RenderablePtr> FootprintTiles(WorldRenderer& renderer) const;
    // The same around the cell of the map, drawn with the palette.
    Generator<RenderablePtr> FootprintTilesAt(const GridMap& map, std::optional<PaletteReference> palette,
                                              PackedCell cell) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const AreaFlagGrantAbility* ability_;
    std::string footprint_;
    std::shared_ptr<const SpriteFrame> tile_;
    ChargeTimerManager* manager_;
    std::string commandName_;
    Int2Pair footprintSize_;
    float tileAlpha_ = 1.0f;
};

} // namespace Veltor::Common
