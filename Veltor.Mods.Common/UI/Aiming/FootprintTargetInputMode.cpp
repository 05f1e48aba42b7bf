/*
 * Aims at a cell whose footprint must hold a target, and supplies the preview drawn meanwhile. One
 * query, TargetsAt, decides whether a press is accepted, which cursor shows and which entities are
 * highlighted, so the three agree for the same cell. The drawing generators take the pointer's
 * cell from the renderer and need no state from Order. The constructor looks up the tile once, and
 * a null tile_ afterwards means that no tiles are drawn.
 */
#include "Veltor.Mods.Common/UI/Aiming/FootprintTargetInputMode.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Abilities/AreaFlagGrantAbility.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ColouredDecorationSource.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/UI/Aiming/AbilityAiming.h"
#include "Veltor.Mods.Common/World/AimingSupport.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {

FootprintTargetInputMode::FootprintTargetInputMode(SimulationWorld& world, std::string commandName,
                                                   ChargeTimerManager& manager, const AreaFlagGrantAbility& ability)
    : ability_(&ability), footprint_(ability.FootprintCharacters()), manager_(&manager),
      commandName_(std::move(commandName)), footprintSize_(ability.GrantConfig().FootprintSize) {
    HoldEntity(ability.Entity());
    HoldEntity(manager.Entity());
    ClearSelectionForLeftButtonCommands(world);
    const AreaFlagGrantAbilityConfig& config = ability.GrantConfig();
    const SequenceCache* sequences = ShownSequences(world);
    // tile_ stays null on this path and on the missing-art one below, which FootprintTilesAt
    // treats as nothing to draw.
    if (sequences == nullptr) return;
    // Missing art costs the tiles only: aiming itself still works.
    const std::vector<std::string> images = sequences->ImageNames();
    if (std::find(images.begin(), images.end(), config.FootprintImage) == images.end() ||
        !sequences->HasSequence(config.FootprintImage, config.FootprintSequence)) {
        WriteLogLine("debug", fmt::format("The footprint image '{}' has no sequence '{}': no footprint tiles.",
                                          config.FootprintImage, config.FootprintSequence));
        return;
    }
    std::shared_ptr<SpriteSequenceBase> sequence =
        sequences->GetSequence(config.FootprintImage, config.FootprintSequence);
    // The sprite and its alpha both come from frame 0, so a change of frame must be made to both.
    tile_ = sequence->GetSprite(0, TurnAngle::Zero);
    tileAlpha_ = sequence->AlphaForFrame(0);
}

Generator<CommandRecord> FootprintTargetInputMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                         const PointerInput& input) {
    // Moves and scrolls leave here, before the path that can end the mode.
    if (!IsPointerButtonEvent(input)) return NoAimedCommands();
    // The test keeps the ability's entity, and so the ability, alive.
    auto accepts = [primary = ButtonOf(input) == PrimaryButton, ability = ability_,
                    keep = ability_->Entity().shared_from_this()](SimulationWorld&, PackedCell at) {
        // The button was judged when the event arrived, but the targets are looked up when the
        // test runs. Nothing here uses the mode itself, so the test still works once the mode has
        // gone.
        return primary && !ability->TargetsAt(at).empty();
    };
    return AimedCellCommand(world, cell, commandName_, manager_->Entity().shared_from_this(), std::move(accepts));
}

void FootprintTargetInputMode::Tick(SimulationWorld& world) {
    if (LostItsEntity() || !AimingTimerReady(*manager_, commandName_)) CancelWorldInputMode(world);
}

std::optional<std::string> FootprintTargetInputMode::CursorAt(SimulationWorld&, PackedCell cell, Int2Pair,
                                                              const PointerInput&) {
    const ChargedAbilityConfig& config = ability_->Config();
    return ability_->TargetsAt(cell).empty() ? config.BlockedTargetCursor : config.TargetCursor;
}

Generator<RenderablePtr> FootprintTargetInputMode::TargetHighlights(WorldRenderer& renderer) const {
    // As a coroutine this reads the pointer's cell and the targets once, when the body starts, and
    // keeps that list across the yields. The renderer must stay alive until the generator is
    // finished. Targets without a coloured decoration source are passed over.
    for (SimEntity* target : ability_->TargetsAt(CellUnderPointer(renderer)))
        if (ColouredDecorationSource* decorations = target->GetOrDefault<ColouredDecorationSource>())
            for (RenderablePtr& item : decorations->ColouredDecorations(*target, renderer, HighlightColour))
                co_yield std::move(item);
}

Generator<RenderablePtr> FootprintTargetInputMode::FootprintTiles(WorldRenderer& renderer) const {
    // Not a coroutine itself: the palette and the cell are settled at the call, and only the tiles
    // are made lazily.
    return FootprintTilesAt(*renderer.World().Map(), EffectPalette(renderer, TilePalette), CellUnderPointer(renderer));
}

Generator<RenderablePtr> FootprintTargetInputMode::FootprintTilesAt(const GridMap& map,
                                                                    std::optional<PaletteReference> palette,
                                                                    PackedCell cell) const {
    // The body reads tile_, footprint_ and footprintSize_ through the mode, so the mode must
    // outlive the generator, and so must the map.
    if (tile_ == nullptr) co_return;
    for (PackedCell at : ChargedAbility::FootprintCells(cell, footprint_, footprintSize_))
        co_yield SpriteDrawItemRenderable::Make(
            SpriteDrawItem(tile_, map.CellCentre(at), Int3Offset::Zero, TileDepthOffset, palette, 1.0f, tileAlpha_,
                           Float3Vector::One, SpriteDrawItem::IgnoreWorldTint, true));
}

const TypeInfo& FootprintTargetInputMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FootprintTargetInputMode>("FootprintTargetInputMode").Base<CommandInputMode>();
    return info;
}

} // namespace Veltor::Common
