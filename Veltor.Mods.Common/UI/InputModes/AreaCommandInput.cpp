/*
 * Gathers the entities and the two end cells of a corridor, previews it as tiles and issues one
 * grouped command for it. Begin opens the mode or adds an entity to the current one, and Tick then
 * drops entities that no longer qualify. CursorAt stores the cell under the pointer and
 * WorldRenderables reads it, so no tile is drawn before the first cursor query. Order builds the
 * final record from the stored start cell, the clicked cell and the entities that still exist.
 */
#include "Veltor.Mods.Common/UI/InputModes/AreaCommandInput.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Commands/AreaCellMarks.h"
#include "Veltor.Mods.Common/Commands/CellSetAction.h"
#include "Veltor.Mods.Common/Commands/CellTargetCommand.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/DrawItems/SpriteItemListProducer.h"
#include "Veltor.Mods.Common/Movement/Cells/CorridorCells.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// The mode dereferences its command without a test everywhere, so an entity without one is refused
// while the mode is being constructed.
const CellTargetCommand& RequireCommand(const SimEntity& entity) {
    const CellTargetCommand* command = entity.GetOrDefault<CellTargetCommand>();
    if (command == nullptr)
        throw NullReferenceError(fmt::format("{} has no cell-target command to mark an area for.", entity.ToString()));
    return *command;
}

// Takes copies: the mode is gone once it has ended itself.
Generator<CommandRecord> LeaveMode(SimulationWorld& world) {
    CommandInputMode::CancelWorldInputMode(world);
    co_return;
}

Generator<CommandRecord> AreaCommand(CommandRecord command) { co_yield command; }

Generator<CommandRecord> NoAreaCommands() { co_return; }

} // namespace

void AreaCommandInput::Begin(SimulationWorld& world, SimEntity& entity, const CommandRecord& start) {
    // Only the entity is taken from a later record; its cell and queued flag are ignored. If the
    // first record starts at cell A and a second one names cell B, both entities work from A.
    if (auto* mode = TypeCast<AreaCommandInput>(world.InputMode())) {
        mode->AddEntity(entity);
        return;
    }
    const std::optional<PackedCell>& cell = start.Target().Cell();
    if (!cell) throw ArgumentError("A start-area record names no cell to start at.", "start");
    world.SetInputMode(std::make_unique<AreaCommandInput>(entity, *cell, start.Queued()));
}

// Members are initialised in the order the class declares them, so command_ must stay declared
// before cursor_, which reads through it. The command remains that of this first entity even after
// Tick has dropped the entity from the list.
AreaCommandInput::AreaCommandInput(SimEntity& entity, PackedCell startCell, bool queued)
    : command_(&RequireCommand(entity)), cursor_(command_->Config().TargetCursor), startCell_(startCell),
      queued_(queued) {
    const SimulationWorld& world = entity.World();
    const CellTargetCommandConfig& config = command_->Config();
    // Scale, alpha and tint flags come from this sequence alone but apply to all three kinds of
    // tile. Without it they keep their defaults of 1, 1 and 0, and valid cells are left undrawn.
    if (std::shared_ptr<SpriteSequenceBase> valid = command_->OverlaySequence(world, config.OverlayImage)) {
        validSprite_ = valid->GetSprite(0, TurnAngle::Zero);
        tileScale_ = valid->Scale();
        tileAlpha_ = valid->AlphaForFrame(0);
        tileTintFlags_ = valid->IgnoresWorldTint() ? SpriteDrawItem::IgnoreWorldTint : 0;
    }
    if (std::shared_ptr<SpriteSequenceBase> alt = command_->OverlaySequence(world, config.OverlayImageB))
        altSprite_ = alt->GetSprite(0, TurnAngle::Zero);
    if (std::shared_ptr<SpriteSequenceBase> invalid = command_->OverlaySequence(world, config.OverlayImageC))
        invalidSprite_ = invalid->GetSprite(0, TurnAngle::Zero);
    AddEntity(entity);
    // The command is a component of this entity.
    HoldEntity(entity);
}

void AreaCommandInput::AddEntity(SimEntity& entity) {
    // An expired entry locks to null and so never equals the address of a living entity. The list
    // holds weak pointers, so joining does not keep an entity alive.
    for (const std::weak_ptr<SimEntity>& joined : entities_)
        if (joined.lock().get() == &entity) return;
    entities_.push_back(entity.weak_from_this());
}

bool AreaCommandInput::StillTakesPart(const SimulationWorld& world, const SimEntity& entity) const {
    // The owner is tested for null before the comparison, because an ownerless entity would
    // otherwise match a world without a local participant.
    return entity.InWorld() && !entity.IsDead() && entity.Owner() != nullptr &&
           entity.Owner() == world.LocalParticipant() && entity.GetOrDefault<CellTargetCommand>() != nullptr;
}

void AreaCommandInput::Tick(SimulationWorld& world) {
    // The remaining entities keep their joining order, so the earliest one still taking part leads
    // the group in Order.
    std::erase_if(entities_, [&](const std::weak_ptr<SimEntity>& joined) {
        const std::shared_ptr<SimEntity> entity = joined.lock();
        return entity == nullptr || !StillTakesPart(world, *entity);
    });
    // This has to stay the last step, as cancelling can destroy the mode.
    if (entities_.empty()) CancelWorldInputMode(world);
}

Generator<CommandRecord> AreaCommandInput::Order(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                 const PointerInput& input) {
    if (input.Kind != PointerEventKind::Down) return NoAreaCommands();
    const GameSettings& settings = world.GameSettingsSection();
    const int32_t button = ButtonOf(input);
    // Unswapped, a press of button 2 issues the command and button 1 leaves; with SwapMouseButtons
    // on, 1 issues and 2 leaves. Any other button gives nothing.
    const int32_t acting = settings.SwapMouseButtons ? 1 : 2;
    const int32_t cancelling = settings.SwapMouseButtons ? 2 : 1;
    if (button == cancelling) return LeaveMode(world);
    if (button != acting || world.Map() == nullptr) return NoAreaCommands();

    // Entities are locked again because one may have gone since the last Tick. The group then
    // shares ownership of them for as long as the record exists.
    auto group = std::make_shared<std::vector<std::shared_ptr<SimEntity>>>();
    for (const std::weak_ptr<SimEntity>& joined : entities_)
        if (std::shared_ptr<SimEntity> entity = joined.lock()) group->push_back(std::move(entity));
    if (group->empty()) return NoAreaCommands();
    // Copied out before the group pointer is moved into the record. The leading entity is both the
    // subject of the record and a member of its group.
    std::shared_ptr<SimEntity> first = group->front();
    // The clicked cell is the target and the start cell travels beside it. The queued flag is the
    // one fixed when the mode opened, so holding Shift on this click changes nothing.
    CommandRecord command(std::string(CellTargetCommand::BandCommand), std::move(first),
                          CommandTarget::Cell(*world.Map(), cell, 0), std::nullopt, queued_, nullptr, startCell_, 0,
                          std::move(group));
    return AreaCommand(std::move(command));
}

std::optional<std::string> AreaCommandInput::CursorAt(SimulationWorld&, PackedCell cell, Int2Pair,
                                                      const PointerInput&) {
    // Stored unchecked, even for a cell off the map, since TileAt classes such cells as invalid.
    pointerCell_ = cell;
    return cursor_;
}

AreaCommandInput::Tile AreaCommandInput::TileAt(const SimulationWorld& world, const SimEntity& entity,
                                                PackedCell cell) {
    const GridMap* map = world.Map();
    // Tested first, so an unexplored cell looks the same whatever is marked or standing on it.
    if (map == nullptr || !map->Contains(cell) || world.NotExploredAtCell(cell)) return Tile::Invalid;
    // Marks win over the placement tests below: a marked cell shows as Marked even where the
    // entity's work would be refused.
    if (const SimEntity* worldEntity = world.WorldEntity())
        if (const AreaCellMarks* marks = worldEntity->GetOrDefault<AreaCellMarks>(); marks && marks->MarksCell(cell))
            return Tile::Marked;
    if (!CellSetAction::QueryCell(entity, cell)) return Tile::Invalid;
    // An entity without a ground mover skips this test and is judged by QueryCell alone.
    if (const GroundMover* mover = GroundMover::Of(entity); mover != nullptr && !mover->CanStayInCell(cell))
        return Tile::Invalid;
    return Tile::Valid;
}

std::vector<SpriteDrawItem> AreaCommandInput::RenderTiles(const SimulationWorld& world, PackedCell pointerCell) const {
    std::vector<SpriteDrawItem> tiles;
    std::shared_ptr<SimEntity> entity;
    // The first entity still alive stands for the whole group when cells are classified. If none
    // is left, the last failed lock leaves the pointer null and no tiles are made.
    for (const std::weak_ptr<SimEntity>& joined : entities_)
        if ((entity = joined.lock()) != nullptr) break;
    if (entity == nullptr || world.Map() == nullptr) return tiles;
    const GridMap& map = *world.Map();
    // Named: a range-for would not keep a temporary owner of the walk alive.
    const std::unique_ptr<CorridorCells> corridor =
        CorridorCells::Create(startCell_, pointerCell, command_->CorridorWidth());
    for (PackedCell cell : *corridor) {
        const Tile kind = TileAt(world, *entity, cell);
        const std::shared_ptr<const SpriteFrame>& tile = kind == Tile::Valid    ? validSprite_
                                                         : kind == Tile::Marked ? altSprite_
                                                                                : invalidSprite_;
        // A kind of tile whose overlay sequence was not found leaves a gap in the preview, not an
        // error.
        if (tile == nullptr) continue;
        tiles.emplace_back(tile, map.CellCentre(cell), Int3Offset::Zero, TileDepthOffset, std::nullopt, tileScale_,
                           tileAlpha_, Float3Vector::One, tileTintFlags_, false);
    }
    return tiles;
}

std::shared_ptr<DrawItemProducer> AreaCommandInput::WorldRenderables(SimulationWorld& world) const {
    if (!pointerCell_.has_value()) return std::make_shared<EmptyBoundsProducer>();
    return std::make_shared<SpriteItemListProducer>(RenderTiles(world, *pointerCell_));
}

const TypeInfo& AreaCommandInput::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AreaCommandInput>("AreaCommandInput").Base<CommandInputMode>();
    return info;
}

} // namespace Veltor::Common
