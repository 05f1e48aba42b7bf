#pragma once

// The second step of aiming a group relocation: the source area around the
// origin is fixed, and the pointer picks where it goes. A secondary click
// ends the aim; a primary click on a valid destination ends it with one
// command of the ability's key for the timers' entity: the destination as
// the target, the origin as the extra cell, not queued, silent. A click on
// an invalid destination changes nothing. The mode ends itself once the
// ability's timer is gone or no longer ready.
//
// A destination is valid when some entity of the group would land (its own
// cell moved by destination - origin) on a cell its owner's side has
// explored and it could enter; when none would, an empty group makes it
// invalid and otherwise the ability's own destination test decides.
//
// The commands are lazy and keep copies of what they need: the mode is gone
// once it has ended itself. The tile sprites are resolved once, here; in a
// world that shows sprites a missing sequence is a NullReferenceError.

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
class SequenceCache;
class SpriteFrame;
class WorldDrawView;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {
class ChargeTimerManager;
}

namespace Veltor::Tesk {

class GroupRelocationAbility;

class GroupRelocationTargetMode final : public Common::CommandInputMode {
public:
    static constexpr int32_t PrimaryButton = 1;
    static constexpr int32_t SecondaryButton = 2;
    static constexpr ArgbColor HighlightColour{0xFFFF0000u};
    static constexpr int32_t TileDepthOffset = -511;

    // Frame 0 of a sequence and its alpha; no sprite in a world that shows
    // none.
    struct Tile {
        std::shared_ptr<const SpriteFrame> Sprite;
        float Alpha = 1.0f;
    };

    // The manager and the ability must outlive the mode.
    GroupRelocationTargetMode(SimulationWorld& world, std::string timerKey, Common::ChargeTimerManager& timers,
                              const GroupRelocationAbility& ability, PackedCell origin);

    const GroupRelocationAbility& Ability() const noexcept { return *ability_; }
    const std::string& TimerKey() const noexcept { return timerKey_; }
    PackedCell Origin() const noexcept { return origin_; }
    const std::string& FootprintCharacters() const noexcept { return footprint_; }
    Int2Pair FootprintSize() const noexcept { return footprintSize_; }
    const Tile& ValidTile() const noexcept { return valid_; }
    const Tile& BlockedTile() const noexcept { return blocked_; }
    const Tile& SourceTile() const noexcept { return source_; }

    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    // Ends the mode unless the timer of the key is active and ready.
    void Tick(SimulationWorld& world) override;
    // The ability's target cursor over a valid destination, its blocked
    // cursor elsewhere.
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;
    bool ClicksGiveOrders() const override { return true; }
    bool DragSelects() const override { return false; }

    // The command a valid destination gives; nothing for another cell.
    Generator<CommandRecord> CommandsAt(PackedCell cell) const;
    bool IsValidDestination(PackedCell cell) const;

    // Where the footprint and each entity of the group would land with the
    // pointer's cell as the destination (valid or blocked tiles), with the
    // entities' own items moved along.
    Generator<RenderablePtr> WorldItems(WorldRenderer& renderer) const;
    // The same for a destination cell, the tiles in the palette.
    Generator<RenderablePtr> WorldItemsAt(const WorldDrawView& view, std::optional<PaletteReference> palette,
                                          PackedCell destination) const;
    // The highlights of the owner's entities of the group.
    Generator<RenderablePtr> OverlayItems(WorldRenderer& renderer) const;
    // The source area's tiles around the origin.
    Generator<RenderablePtr> AnnotationItems(WorldRenderer& renderer) const;
    Generator<RenderablePtr> AnnotationItemsAt(std::optional<PaletteReference> palette) const;
    // The world pass: the landing tiles and the moved entities among the
    // world's items; the highlights and the source tiles among the overlays.
    RenderableList WorldInteraction(WorldRenderer& renderer, SimulationWorld& world) override;
    RenderableList OverlayInteraction(WorldRenderer& renderer, SimulationWorld& world) override;

    // Frame 0 of the image's sequence; an empty tile without sequences,
    // NullReferenceError when the image or the sequence is missing.
    static Tile ResolveTile(const SequenceCache* sequences, std::string_view image, std::string_view sequence);
    // One tile's draw item at the centre of the cell.
    static RenderablePtr TileItem(const Tile& tile, const GridMap& map, PackedCell cell,
                                  std::optional<PaletteReference> palette);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    static bool ValidDestination(const GroupRelocationAbility& ability, const SimEntity& timersEntity,
                                 PackedCell origin, PackedCell cell);

    const GroupRelocationAbility* ability_;
    std::string footprint_;
    Tile valid_;
    Tile blocked_;
    Tile source_;
    Common::ChargeTimerManager* timers_;
    std::string timerKey_;
    PackedCell origin_;
    Int2Pair footprintSize_;
};

} // namespace Veltor::Tesk
