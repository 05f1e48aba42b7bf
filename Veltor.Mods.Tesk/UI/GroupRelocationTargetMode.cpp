/*
 * Turns a fixed origin and the pointer's cell into one relocation command, and previews the
 * result. A destination is handled as an offset from the origin that is added to each group
 * member's cell; the cursor and the command share ValidDestination, while the preview judges tile
 * by tile. Order wraps the lazy CommandsAt in GroupRelocationCommand, which closes the mode only
 * on a cancel or once a command exists. WorldInteraction draws the landing side and
 * OverlayInteraction the origin side. Order, Tick, CursorAt and both interaction methods check
 * LostItsEntity before relying on the ability or the timers.
 */
#include "Veltor.Mods.Tesk/UI/GroupRelocationTargetMode.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ColouredDecorationSource.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Movement/Cells/CellPredicates.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"
#include "Veltor.Mods.Common/UI/Aiming/AbilityAiming.h"
#include "Veltor.Mods.Common/World/AimingSupport.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/GroupRelocationAbility.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Veltor::Tesk {

namespace {

// The full entry test of a positioning component.
constexpr int32_t GroupLandingCheck = 3;

// Compares names exactly, including case. Both callers ask this before HasSequence, so that call
// is made only for a listed image.
bool OverlayHasImage(const SequenceCache& sequences, std::string_view image) {
    const std::vector<std::string> images = sequences.ImageNames();
    return std::find(images.begin(), images.end(), image) != images.end();
}

// An entity without an owner never belongs, even if the timers' entity has none either.
bool GroupMemberOfTimersOwner(const SimEntity& entity, const SimEntity& timersEntity) {
    return entity.Owner() != nullptr && entity.Owner() == timersEntity.Owner();
}

// Map bounds are tested first, so the later tests see only cells on the map. Exploration is judged
// for the timers' entity, but entry for the group member itself, so members can differ on the same
// cell.
bool GroupMemberCanLand(const SimEntity& entity, const SimEntity& timersEntity, const GridMap& map,
                        PackedCell landing) {
    return map.Contains(landing) && Common::IsExploredByOwner(&timersEntity, landing) &&
           Common::PositionerCanEnter(entity, landing, nullptr, GroupLandingCheck);
}

// The candidates hold copies of what they need, as the mode is gone once
// it has been cancelled.
Generator<CommandRecord> GroupRelocationCommand(SimulationWorld& world, Generator<CommandRecord> candidates,
                                                bool cancels) {
    // A cancel never walks the candidates, so no destination is tested and no command can come
    // out, even over a valid cell.
    if (cancels) {
        Common::CommandInputMode::CancelWorldInputMode(world);
        co_return;
    }
    // The candidates are walked before the mode is cancelled because CommandsAt reads the mode's
    // fields in its body; cancelling first could leave it reading a destroyed mode. One candidate
    // is enough, so the loop stops at the first.
    std::optional<CommandRecord> command;
    for (const CommandRecord& c : candidates) {
        command = c;
        break;
    }
    // An invalid destination ends here with the mode still open, so the player can click again.
    if (!command) co_return;
    // Cancelling before the yield means the mode has ended even if the caller takes the command
    // and never resumes the sequence.
    Common::CommandInputMode::CancelWorldInputMode(world);
    const CommandRecord issued = *command;
    co_yield issued;
}

Generator<CommandRecord> NoGroupRelocation() { co_return; }

} // namespace

GroupRelocationTargetMode::GroupRelocationTargetMode(SimulationWorld& world, std::string timerKey,
                                                     Common::ChargeTimerManager& timers,
                                                     const GroupRelocationAbility& ability, PackedCell origin)
    : ability_(&ability), footprint_(ability.FootprintCharacters()), timers_(&timers), timerKey_(std::move(timerKey)),
      origin_(origin), footprintSize_(ability.GroupConfig().FootprintSize) {
    // The ability and the timers may belong to different entities, so both are held.
    HoldEntity(ability.Entity());
    HoldEntity(timers.Entity());
    const GroupRelocationAbilityConfig& config = ability.GroupConfig();
    const SequenceCache* sequences = Common::ShownSequences(world);
    // Only the valid tile has a variant per tile set: with a TileSetId of "SNOW", the name tried
    // is the base sequence, the separator and "snow". If the image lacks it, or there is no map,
    // the base name stays.
    std::string valid = config.ValidTileSequence;
    if (sequences != nullptr && world.Map() != nullptr && OverlayHasImage(*sequences, config.OverlayImage)) {
        const std::string variant = config.ValidTileSequence +
                                    std::string(GroupRelocationAbilityConfig::TileSetSeparator) +
                                    AsciiLowerCase(world.Map()->TileSetId);
        if (sequences->HasSequence(config.OverlayImage, variant)) valid = variant;
    }
    // The base names are checked here: a missing blocked or source sequence throws from the
    // constructor, before the mode can be installed.
    valid_ = ResolveTile(sequences, config.OverlayImage, valid);
    blocked_ = ResolveTile(sequences, config.OverlayImage, config.BlockedTileSequence);
    source_ = ResolveTile(sequences, config.OverlayImage, config.SourceTileSequence);
}

GroupRelocationTargetMode::Tile GroupRelocationTargetMode::ResolveTile(const SequenceCache* sequences,
                                                                       std::string_view image,
                                                                       std::string_view sequence) {
    // No sequences means a world that shows no sprites: the empty tile is a valid result, not an
    // error.
    if (sequences == nullptr) return {};
    if (!OverlayHasImage(*sequences, image) || !sequences->HasSequence(image, sequence))
        throw NullReferenceError(
            fmt::format("The image '{}' has no sequence '{}' for the group relocation's tiles.", image, sequence));
    std::shared_ptr<SpriteSequenceBase> found = sequences->GetSequence(image, sequence);
    // The alpha is taken along with the sprite because the tile does not keep the sequence it came
    // from.
    return {found->GetSprite(0, TurnAngle::Zero), found->AlphaForFrame(0)};
}

RenderablePtr GroupRelocationTargetMode::TileItem(const Tile& tile, const GridMap& map, PackedCell cell,
                                                  std::optional<PaletteReference> palette) {
    // Callers test for this null and skip the item. The cell is not checked against the map here,
    // as WorldItemsAt also draws blocked tiles for landings outside it.
    if (tile.Sprite == nullptr) return nullptr;
    return SpriteDrawItemRenderable::Make(SpriteDrawItem(tile.Sprite, map.CellCentre(cell), Int3Offset::Zero,
                                                         TileDepthOffset, palette, 1.0f, tile.Alpha, Float3Vector::One,
                                                         SpriteDrawItem::IgnoreWorldTint, true));
}

// Works from its arguments alone, so CommandsAt can call it with its own copies. With origin
// (10,10) and cell (14,8) the offset is (4,-2), and a member at (11,10) is tested at (15,8).
bool GroupRelocationTargetMode::ValidDestination(const GroupRelocationAbility& ability, const SimEntity& timersEntity,
                                                 PackedCell origin, PackedCell cell) {
    const GridMap* map = timersEntity.World().Map();
    if (map == nullptr)
        throw NullReferenceError("A group relocation's destination is picked in a world without a map.");
    const CellOffset offset = cell - origin;
    const std::vector<SimEntity*> group = ability.CollectQueryResults(origin);
    for (const SimEntity* entity : group)
        if (GroupMemberCanLand(*entity, timersEntity, *map, entity->Location() + offset)) return true;
    // Reached when no member can land. An empty group gives false without asking the ability;
    // with, say, three blocked members, AcceptsDestination decides.
    return !group.empty() && ability.AcceptsDestination(origin, cell);
}

bool GroupRelocationTargetMode::IsValidDestination(PackedCell cell) const {
    return ValidDestination(*ability_, timers_->Entity(), origin_, cell);
}

Generator<CommandRecord> GroupRelocationTargetMode::CommandsAt(PackedCell cell) const {
    // Copies: the mode may be gone by the time the sequence is walked.
    const GroupRelocationAbility* ability = ability_;
    // Shared references to both entities stay in the coroutine frame, so they outlive the mode
    // while the sequence exists.
    const std::shared_ptr<SimEntity> subject = timers_->Entity().shared_from_this();
    const std::string key = timerKey_;
    const PackedCell origin = origin_;
    const std::shared_ptr<SimEntity> keep = ability->Entity().shared_from_this();
    // This call also throws when the world has no map, which is why the map can be dereferenced
    // for the target below.
    if (!ValidDestination(*ability, *subject, origin, cell)) co_return;
    // The target is the clicked cell itself, not a member's landing cell; the origin goes along
    // separately, so the offset can be worked out from the command.
    CommandRecord command(key, subject, CommandTarget::Cell(*subject->World().Map(), cell, 0), std::nullopt, false,
                          nullptr, origin, 0, nullptr);
    command.SetSilent(true);
    co_yield command;
}

Generator<CommandRecord> GroupRelocationTargetMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                          const PointerInput& input) {
    // Events that are not mode clicks leave the aim as it is, so moving the pointer neither ends
    // it nor gives a command.
    if (!IsModeClick(input)) return NoGroupRelocation();
    // A lost entity turns any click into a cancel, which keeps CommandsAt from being walked with a
    // stale ability or timers.
    const bool cancels = ButtonOf(input) == SecondaryButton || LostItsEntity();
    return GroupRelocationCommand(world, CommandsAt(cell), cancels);
}

void GroupRelocationTargetMode::Tick(SimulationWorld& world) {
    // LostItsEntity comes first so that the timers are not read once a held entity is gone.
    if (LostItsEntity() || !Common::AimingTimerReady(*timers_, timerKey_)) CancelWorldInputMode(world);
}

std::optional<std::string> GroupRelocationTargetMode::CursorAt(SimulationWorld&, PackedCell cell, Int2Pair,
                                                               const PointerInput&) {
    // Without its entities the mode names no cursor, since both the configuration and the
    // destination test need the ability.
    if (LostItsEntity()) return std::nullopt;
    const GroupRelocationAbilityConfig& config = ability_->GroupConfig();
    // Runs the same test as the click, so the cursor agrees with what a click on this cell would
    // do at that moment.
    return IsValidDestination(cell) ? config.TargetCursor : config.BlockedCursor;
}

Generator<RenderablePtr> GroupRelocationTargetMode::WorldItems(WorldRenderer& renderer) const {
    return WorldItemsAt(renderer, Common::EffectPalette(renderer, ability_->GroupConfig().TilePalette),
                        Common::CellUnderPointer(renderer));
}

// Draws in two passes: a tile for each footprint cell moved by the offset, then for each owned
// member a tile at its landing cell and its own items moved there. The tiles come from different
// tests, so a landing cell can get a valid footprint tile and a blocked member tile.
Generator<RenderablePtr> GroupRelocationTargetMode::WorldItemsAt(const WorldDrawView& view,
                                                                 std::optional<PaletteReference> palette,
                                                                 PackedCell destination) const {
    const SimEntity& timersEntity = timers_->Entity();
    const GridMap* found = timersEntity.World().Map();
    if (found == nullptr) throw NullReferenceError("A group relocation's destination is drawn without a map.");
    const GridMap& map = *found;
    const CellOffset offset = destination - origin_;
    for (PackedCell cell : Common::ChargedAbility::FootprintCells(origin_, footprint_, footprintSize_)) {
        const PackedCell landing = cell + offset;
        // Footprint cells are judged only by map bounds and exploration. Whether something can
        // enter is asked per member below, as it depends on the entity.
        const bool explored = map.Contains(landing) && Common::IsExploredByOwner(&timersEntity, landing);
        RenderablePtr tile = TileItem(explored ? valid_ : blocked_, map, landing, palette);
        if (tile != nullptr) co_yield tile;
    }
    // The offset counts cells, while draw items need a distance in world positions, so it is taken
    // between the two cell centres. All members share it and keep their arrangement.
    const Int3Offset moved = map.CellCentre(destination) - map.CellCentre(origin_);
    for (SimEntity* entity : ability_->CollectQueryResults(origin_)) {
        if (!GroupMemberOfTimersOwner(*entity, timersEntity)) continue;
        const PackedCell landing = entity->Location() + offset;
        // The tile marks this member alone: a blocked one here does not make the whole destination
        // invalid.
        RenderablePtr tile = TileItem(GroupMemberCanLand(*entity, timersEntity, map, landing) ? valid_ : blocked_, map,
                                      landing, palette);
        if (tile != nullptr) co_yield tile;
        // Each item is shifted into a new one, so the entity's own items are still drawn at its
        // present place.
        for (const RenderablePtr& item : entity->Renderables(view)) {
            RenderablePtr shifted = item->OffsetBy(moved);
            co_yield shifted;
        }
    }
}

Generator<RenderablePtr> GroupRelocationTargetMode::OverlayItems(WorldRenderer& renderer) const {
    const SimEntity& timersEntity = timers_->Entity();
    // Queries around the fixed origin, not the pointer, so the highlights stay on the members
    // while the destination moves.
    for (SimEntity* entity : ability_->CollectQueryResults(origin_)) {
        if (!GroupMemberOfTimersOwner(*entity, timersEntity)) continue;
        // Entities without a decoration source are passed over and get no highlight.
        if (Common::ColouredDecorationSource* decorations = entity->GetOrDefault<Common::ColouredDecorationSource>())
            for (RenderablePtr& item : decorations->ColouredDecorations(*entity, renderer, HighlightColour))
                co_yield std::move(item);
    }
}

Generator<RenderablePtr> GroupRelocationTargetMode::AnnotationItems(WorldRenderer& renderer) const {
    return AnnotationItemsAt(Common::EffectPalette(renderer, ability_->GroupConfig().TilePalette));
}

Generator<RenderablePtr> GroupRelocationTargetMode::AnnotationItemsAt(std::optional<PaletteReference> palette) const {
    const GridMap* map = timers_->Entity().World().Map();
    if (map == nullptr) throw NullReferenceError("A group relocation's source area is drawn without a map.");
    // Uses the footprint copied at construction, the same one WorldItemsAt moves, so source and
    // landing areas have the same shape.
    for (PackedCell cell : Common::ChargedAbility::FootprintCells(origin_, footprint_, footprintSize_)) {
        RenderablePtr tile = TileItem(source_, *map, cell, palette);
        if (tile != nullptr) co_yield tile;
    }
}

RenderableList GroupRelocationTargetMode::WorldInteraction(WorldRenderer& renderer, SimulationWorld&) {
    RenderableList items;
    // WorldItems reaches through the ability and the timers unchecked, so a lost entity has to
    // give an empty list before it is called.
    if (LostItsEntity()) return items;
    for (RenderablePtr& item : WorldItems(renderer)) items.push_back(std::move(item));
    return items;
}

RenderableList GroupRelocationTargetMode::OverlayInteraction(WorldRenderer& renderer, SimulationWorld&) {
    RenderableList items;
    if (LostItsEntity()) return items;
    for (RenderablePtr& item : OverlayItems(renderer)) items.push_back(std::move(item));
    // The source tiles are appended after the highlights, and that order is kept in the returned
    // list.
    for (RenderablePtr& item : AnnotationItems(renderer)) items.push_back(std::move(item));
    return items;
}

const TypeInfo& GroupRelocationTargetMode::StaticType() {
    // The description is built on the first call and the same reference is returned from then on.
    static const TypeInfo& info =
        TypeInfo::Describe<GroupRelocationTargetMode>("GroupRelocationTargetMode").Base<Common::CommandInputMode>();
    return info;
}

} // namespace Veltor::Tesk
