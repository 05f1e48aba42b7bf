/*
 * Handles the origin pick that precedes the destination pick of a group relocation. BeginAiming
 * installs the mode, and Order turns a button event into a lazy sequence whose walk closes it and,
 * for a primary press on the map, installs GroupRelocationTargetMode with the same key, timers and
 * ability. No path here yields a command record. Tick closes the mode when its timer stops being
 * ready, and OverlayInteraction draws it. Order, Tick, CursorAt and OverlayInteraction ask
 * LostItsEntity before they use the ability or the timers, which are held as raw pointers.
 */
#include "Veltor.Mods.Tesk/UI/GroupRelocationSourceMode.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ColouredDecorationSource.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/UI/Aiming/AbilityAiming.h"
#include "Veltor.Mods.Common/World/AimingSupport.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/GroupRelocationAbility.h"

#include <memory>

namespace Veltor::Tesk {

namespace {

// Ends the source pick; a primary press opens the destination pick from the
// cell. Holds copies: the source pick is gone once it has ended.
Generator<CommandRecord> PickGroupOrigin(SimulationWorld& world, std::string key, Common::ChargeTimerManager* timers,
                                         const GroupRelocationAbility* ability, std::shared_ptr<SimEntity> keep,
                                         PackedCell cell, bool primary) {
    // The cancel has to come before SetInputMode; in the other order it would take away the
    // destination pick just opened.
    Common::CommandInputMode::CancelWorldInputMode(world);
    // A primary press outside the map, or in a world without one, still ends the pick but opens
    // nothing.
    if (primary && world.Map() != nullptr && world.Map()->Contains(cell))
        world.SetInputMode(std::make_unique<GroupRelocationTargetMode>(world, std::move(key), *timers, *ability, cell));
    (void)keep;
    co_return;
}

// Yields nothing and, unlike PickGroupOrigin, changes nothing when walked.
Generator<CommandRecord> NoGroupOrigin() { co_return; }

} // namespace

GroupRelocationSourceMode::GroupRelocationSourceMode(SimulationWorld& world, std::string timerKey,
                                                     Common::ChargeTimerManager& timers,
                                                     const GroupRelocationAbility& ability)
    : ability_(&ability), timers_(&timers), timerKey_(std::move(timerKey)) {
    // Both entities are held, as nothing here requires the ability and the timers to sit on the
    // same one.
    HoldEntity(ability.Entity());
    HoldEntity(timers.Entity());
    Common::ClearSelectionForLeftButtonCommands(world);
    const GroupRelocationAbilityConfig& config = ability.GroupConfig();
    footprint_ = ability.FootprintCharacters();
    footprintSize_ = config.FootprintSize;
    // Without shown sequences the tile stays empty, and TileItem later gives null for it.
    source_ = GroupRelocationTargetMode::ResolveTile(Common::ShownSequences(world), config.OverlayImage,
                                                     config.SourceTileSequence);
}

Generator<CommandRecord> GroupRelocationSourceMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                          const PointerInput& input) {
    // Other pointer events stop here, or merely moving the pointer would end the pick.
    if (!Common::IsPointerButtonEvent(input)) return NoGroupOrigin();
    // This path cancels at once instead of waiting for a walk. The cancel may destroy the mode, so
    // no member is touched after it.
    if (LostItsEntity()) {
        CancelWorldInputMode(world);
        return NoGroupOrigin();
    }
    // Button events that fail this test still go on, with primary false: a secondary press, for
    // example, ends the pick and opens no successor.
    const bool primary = IsModeClick(input) && ButtonOf(input) == GroupRelocationTargetMode::PrimaryButton;
    // The shared reference to the ability's entity is stored in the coroutine frame, so that
    // entity lives until the sequence is destroyed, even after the mode has gone.
    return PickGroupOrigin(world, timerKey_, timers_, ability_, ability_->Entity().shared_from_this(), cell, primary);
}

void GroupRelocationSourceMode::Tick(SimulationWorld& world) {
    // The order of the tests matters: the timers are only consulted while the held entities are
    // still there.
    if (LostItsEntity() || !Common::AimingTimerReady(*timers_, timerKey_)) CancelWorldInputMode(world);
}

std::optional<std::string> GroupRelocationSourceMode::CursorAt(SimulationWorld&, PackedCell, Int2Pair,
                                                               const PointerInput&) {
    if (LostItsEntity()) return std::nullopt;
    return ability_->GroupConfig().SourceCursor;
}

Generator<RenderablePtr> GroupRelocationSourceMode::OverlayItems(WorldRenderer& renderer) const {
    const SimulationWorld& world = renderer.World();
    const SimEntity& timersEntity = timers_->Entity();
    // The group is queried afresh around the pointer's cell on each walk, so the highlights follow
    // the pointer.
    for (SimEntity* entity : ability_->CollectQueryResults(Common::CellUnderPointer(renderer))) {
        // The null test keeps ownerless entities out even when the timers' entity has no owner
        // either, where comparing the two nulls would match.
        if (world.HiddenFromViewer(*entity) || entity->Owner() == nullptr || entity->Owner() != timersEntity.Owner())
            continue;
        if (Common::ColouredDecorationSource* decorations = entity->GetOrDefault<Common::ColouredDecorationSource>())
            for (RenderablePtr& item :
                 decorations->ColouredDecorations(*entity, renderer, GroupRelocationTargetMode::HighlightColour))
                co_yield std::move(item);
    }
}

Generator<RenderablePtr> GroupRelocationSourceMode::AnnotationItems(WorldRenderer& renderer) const {
    return AnnotationItemsAt(Common::EffectPalette(renderer, ability_->GroupConfig().OverlayPalette),
                             Common::CellUnderPointer(renderer));
}

Generator<RenderablePtr> GroupRelocationSourceMode::AnnotationItemsAt(std::optional<PaletteReference> palette,
                                                                      PackedCell cell) const {
    // The map comes from the timers' entity rather than from a renderer, so the tiles can be
    // produced for a given cell and palette alone.
    const GridMap* map = timers_->Entity().World().Map();
    if (map == nullptr) throw NullReferenceError("A group relocation's source area is drawn without a map.");
    for (PackedCell at : Common::ChargedAbility::FootprintCells(cell, footprint_, footprintSize_)) {
        // TileItem gives null when source_ holds no sprite; such cells are skipped, so null items
        // never reach the list.
        RenderablePtr tile = GroupRelocationTargetMode::TileItem(source_, *map, at, palette);
        if (tile != nullptr) co_yield tile;
    }
}

RenderableList GroupRelocationSourceMode::OverlayInteraction(WorldRenderer& renderer, SimulationWorld&) {
    RenderableList items;
    // The generators below use the ability and the timers without a check of their own, so this
    // test must stay ahead of them.
    if (LostItsEntity()) return items;
    for (RenderablePtr& item : OverlayItems(renderer)) items.push_back(std::move(item));
    for (RenderablePtr& item : AnnotationItems(renderer)) items.push_back(std::move(item));
    return items;
}

const TypeInfo& GroupRelocationSourceMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<GroupRelocationSourceMode>("GroupRelocationSourceMode").Base<Common::CommandInputMode>();
    return info;
}

// The ability's aiming hook is defined here, beside the mode it opens: the
// interface stands above the rules, which cannot include it.
void GroupRelocationAbility::BeginAiming(const std::string& commandName, Common::ChargeTimerManager& manager) {
    SimulationWorld& world = Entity().World();
    // The command name becomes the timer key, which the destination pick later uses as the key of
    // its command.
    world.SetInputMode(std::make_unique<GroupRelocationSourceMode>(world, commandName, manager, *this));
}

} // namespace Veltor::Tesk
