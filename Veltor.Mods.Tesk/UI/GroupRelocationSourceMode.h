#pragma once

// The first step of aiming a group relocation: the footprint follows the
// pointer, and the owner's entities of the group standing in it are
// highlighted. Any press or release ends the step; a primary press opens
// the destination pick (GroupRelocationTargetMode) with the clicked cell as
// the origin. Pointer moves and scrolls change nothing. The mode ends
// itself once the ability's timer is gone or no longer ready. With the
// left-button command style set, the world's selection is cleared first.
//
// The tile sprite is resolved once, here; in a world that shows sprites a
// missing sequence is a NullReferenceError.

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/World/CommandInputMode.h"
#include "Veltor.Mods.Tesk/UI/GroupRelocationTargetMode.h"

#include <optional>
#include <string>

namespace Veltor {
class WorldRenderer;
}

namespace Veltor::Common {
class ChargeTimerManager;
}

namespace Veltor::Tesk {

class GroupRelocationAbility;

class GroupRelocationSourceMode final : public Common::CommandInputMode {
public:
    // The manager and the ability must outlive the mode.
    GroupRelocationSourceMode(SimulationWorld& world, std::string timerKey, Common::ChargeTimerManager& timers,
                              const GroupRelocationAbility& ability);

    const GroupRelocationAbility& Ability() const noexcept { return *ability_; }
    const std::string& TimerKey() const noexcept { return timerKey_; }
    const std::string& FootprintCharacters() const noexcept { return footprint_; }
    const GroupRelocationTargetMode::Tile& SourceTile() const noexcept { return source_; }

    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    // Ends the mode unless the timer of the key is active and ready.
    void Tick(SimulationWorld& world) override;
    // Always the ability's source cursor.
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;
    bool ClicksGiveOrders() const override { return true; }
    bool DragSelects() const override { return false; }

    // The highlights of the owner's shown entities of the group under the
    // pointer.
    Generator<RenderablePtr> OverlayItems(WorldRenderer& renderer) const;
    // The source tiles on the footprint around the pointer's cell.
    Generator<RenderablePtr> AnnotationItems(WorldRenderer& renderer) const;
    // The same around a cell, in the palette.
    Generator<RenderablePtr> AnnotationItemsAt(std::optional<PaletteReference> palette, PackedCell cell) const;
    // The world pass's overlays: the highlights, then the source tiles.
    RenderableList OverlayInteraction(WorldRenderer& renderer, SimulationWorld& world) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const GroupRelocationAbility* ability_;
    std::string footprint_;
    GroupRelocationTargetMode::Tile source_;
    Common::ChargeTimerManager* timers_;
    std::string timerKey_;
    Int2Pair footprintSize_;
};

} // namespace Veltor::Tesk
