/*
 * Runs the aiming step of an ability that acts on an area described by a footprint: button events
 * become a command for the chosen cell, and the area and its targets are drawn meanwhile. The
 * cursor, the highlights and the command all ask the ability's TargetsAt, so what the player sees
 * and what a click may do follow one test. The mode lasts until a button event arrives or Tick
 * finds the charge timer no longer ready. It reaches the ability and the timer manager through
 * plain pointers, so both must outlive it.
 */
#include "Veltor.Mods.Common/Abilities/FootprintTargetInputMode.h"

#include "Veltor.Game/Graphics/SequenceCache.h"
#include "Veltor.Game/Graphics/SpriteDrawItem.h"
#include "Veltor.Game/Graphics/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Graphics/SpriteSequenceBase.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Abilities/AimingSupport.h"
#include "Veltor.Mods.Common/Abilities/AreaFlagGrantAbility.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Combat/ProjectileLook.h"
#include "Veltor.Mods.Common/Rendering/ColouredDecorationSource.h"
#include "Veltor.Mods.Common/Rendering/EffectPalette.h"

namespace Veltor::Common {

namespace {

// Other pointer events, such as plain movement, must be kept from FootprintCommand, which ends the
// mode for whatever event it is given.
bool IsButtonEvent(const PointerInput& input) noexcept {
    return input.Kind == PointerEventKind::Down || input.Kind == PointerEventKind::Up;
}

// Takes copies and keeps the ability's entity alive: the mode is gone once
// it has ended itself.
Generator<CommandRecord> FootprintCommand(SimulationWorld& world, PackedCell cell, int32_t button, std::string key,
                                          std::shared_ptr<SimEntity> subject, const AreaFlagGrantAbility* ability,
                                          std::shared_ptr<SimEntity> abilityEntity) {
    (void)abilityEntity;
    // The mode ends whichever button was used and whether or not the cell is valid. A primary
    // click on a cell without targets therefore sends nothing, and the ability has to be chosen
    // again.
    CommandInputMode::CancelWorldInputMode(world);
    if (button != FootprintTargetInputMode::PrimaryButton) co_return;
    const GridMap* map = world.Map();
    // Targets are worked out afresh for the clicked cell instead of relying on what was last
    // drawn. The map is tested first because the command's target is built from it.
    if (map == nullptr || ability->TargetsAt(cell).empty()) co_return;
    CommandRecord command =
        CommandRecord::CreateWithTarget(std::move(key), std::move(subject), CommandTarget::Cell(*map, cell, 0), false);
    command.SetSilent(true);
    co_yield command;
}

Generator<CommandRecord> NoCommands() { co_return; }

} // namespace

FootprintTargetInputMode::FootprintTargetInputMode(SimulationWorld& world, std::string commandName,
                                                   ChargeTimerManager& manager, const AreaFlagGrantAbility& ability)
    : ability_(&ability), footprint_(ability.FootprintCharacters()), manager_(&manager),
      commandName_(std::move(commandName)), footprintSize_(ability.GrantConfig().FootprintSize) {
    ClearSelectionForLeftButtonCommands(world);
    const AreaFlagGrantAbilityConfig& config = ability.GrantConfig();
    // If the world shows no sprites or the sequence is missing, no tile is fetched, and
    // FootprintTiles draws nothing while tile_ is null. Otherwise frame 0 at facing zero serves
    // for every cell.
    if (const SequenceCache* sequences = ShownSequences(world))
        if (sequences->HasSequence(config.FootprintImage, config.FootprintSequence)) {
            std::shared_ptr<SpriteSequenceBase> sequence =
                sequences->GetSequence(config.FootprintImage, config.FootprintSequence);
            tile_ = sequence->GetSprite(0, TurnAngle::Zero);
            tileAlpha_ = sequence->AlphaForFrame(0);
        }
}

Generator<CommandRecord> FootprintTargetInputMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                         const PointerInput& input) {
    if (!IsButtonEvent(input)) return NoCommands();
    // The command's subject is the timer manager's entity, which need not be the entity that
    // carries the ability, so each is passed as its own owning handle.
    return FootprintCommand(world, cell, ButtonOf(input), commandName_, manager_->Entity().shared_from_this(),
                            ability_, ability_->Entity().shared_from_this());
}

void FootprintTargetInputMode::Tick(SimulationWorld& world) {
    const ChargeTimer* timer = manager_->TimerFor(commandName_);
    // A missing timer is treated like an inactive or uncharged one: in each case aiming stops, so
    // the mode cannot linger once the ability is no longer ready.
    if (timer != nullptr && timer->Active() && timer->IsReady()) return;
    CancelWorldInputMode(world);
}

std::optional<std::string> FootprintTargetInputMode::CursorAt(SimulationWorld&, PackedCell cell, Int2Pair,
                                                              const PointerInput&) {
    const ChargedAbilityConfig& config = ability_->Config();
    // The blocked cursor marks exactly the cells where a primary click would end the mode without
    // a command.
    return ability_->TargetsAt(cell).empty() ? config.BlockedTargetCursor : config.TargetCursor;
}

Generator<RenderablePtr> FootprintTargetInputMode::TargetHighlights(WorldRenderer& renderer) const {
    for (SimEntity* target : ability_->TargetsAt(CellUnderPointer(renderer)))
        if (ColouredDecorationSource* decorations = target->GetOrDefault<ColouredDecorationSource>())
            for (RenderablePtr& item : decorations->ColouredDecorations(*target, renderer, HighlightColour))
                co_yield std::move(item);
}

Generator<RenderablePtr> FootprintTargetInputMode::FootprintTiles(WorldRenderer& renderer) const {
    if (tile_ == nullptr) co_return;
    const GridMap* map = renderer.World().Map();
    const std::optional<PaletteReference> palette = EffectPalette(renderer, TilePalette);
    // The cells come from the footprint alone, not from TargetsAt, so tiles also cover cells that
    // hold no target.
    for (PackedCell cell : ChargedAbility::FootprintCells(CellUnderPointer(renderer), footprint_, footprintSize_))
        co_yield SpriteDrawItemRenderable::Make(SpriteDrawItem(tile_, map->CellCentre(cell), Int3Offset::Zero,
                                                               TileDepthOffset, palette, 1.0f, tileAlpha_,
                                                               Float3Vector::One, SpriteDrawItem::IgnoreWorldTint,
                                                               true));
}

const TypeInfo& FootprintTargetInputMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FootprintTargetInputMode>("FootprintTargetInputMode").Base<CommandInputMode>();
    return info;
}

} // namespace Veltor::Common
