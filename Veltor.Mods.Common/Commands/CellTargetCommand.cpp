/*
 * Offers two ways to work cells with an entity, on its own cell or along a band, and turns the
 * resulting commands into CellSetAction work. GetTargetRules offers the rules, IssueCommand makes
 * a record from the chosen one, and OnCommand acts on the record: a start cell is only stored,
 * while the other two commands queue an action. CanTargetCell is the map and terrain test shared
 * by the pointer, the here command and CellSetAction::QueryCell. Created supplies the entity that
 * the pointer and the overlay sprite depend on.
 */
#include "Veltor.Mods.Common/Commands/CellTargetCommand.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Commands/CellSetAction.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Commands/CellTargetRule.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Movement/LineCellSelection.h"

namespace Veltor::Common {

// PlacedType is compared with descriptor names and PoolName with the names of the entity's
// ammunition pools, so by default placements draw on the pool named after the primary weapon
// group.
CellTargetCommandConfig::CellTargetCommandConfig()
    : PlacedType("cell-work"), PoolName(WeaponMountConfig::PrimaryGroup),
      CommandFeedback(CommandNames::DefaultFeedback), OverlayImage("cell-marker"), OverlayImageB("cell-marker-start"),
      OverlayImageC("cell-marker-end"), ReadyCursor(CommandNames::DefaultPointer),
      BlockedPointer(CommandNames::DefaultBlockedPointer), TargetCursor(CommandNames::DefaultPointer) {}

std::unique_ptr<Object> CellTargetCommandConfig::Create(EntityInitContext&) const {
    return std::make_unique<CellTargetCommand>(*this);
}

const TypeInfo& CellTargetCommandConfig::StaticType() {
    using C = CellTargetCommandConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("CellTargetCommandConfig")
                                      .Base<ComponentConfig>()
                                      .Field("PlacedType", &C::PlacedType)
                                      .Field("PoolName", &C::PoolName)
                                      .Field("CommandFeedback", &C::CommandFeedback)
                                      .Field("OverlayImage", &C::OverlayImage)
                                      .Field("OverlayImageB", &C::OverlayImageB)
                                      .Field("OverlayImageC", &C::OverlayImageC)
                                      .Field("TerrainTypes", &C::TerrainTypes)
                                      .Field("ReadyCursor", &C::ReadyCursor)
                                      .Field("BlockedPointer", &C::BlockedPointer)
                                      .Field("TargetCursor", &C::TargetCursor)
                                      .Field("BandWidth", &C::BandWidth)
                                      .Field("LineColor", &C::LineColor)
                                      .Field("UsesPerPlacement", &C::UsesPerPlacement)
                                      .Field("PrePlacementWait", &C::PrePlacementWait)
                                      .Field("PostPlacementWait", &C::PostPlacementWait)
                                      .Creatable();
    return info;
}

// entity_ has to be set first, because ResolveOverlaySprite reaches the world through it.
void CellTargetCommand::Created(SimEntity& entity) {
    entity_ = &entity;
    ResolveOverlaySprite();
}

// Prefers a sequence made for the map's tile set: for the base name cell-marker, that is
// cell-marker, the separator and the tile set id in lower case. If the collection has no such
// sequence, the plain base name is used. The result is null when the world has no shown sequences
// or no map.
std::shared_ptr<SpriteSequenceBase> CellTargetCommand::OverlaySequence(const SimulationWorld& world,
                                                                       const std::string& baseName) {
    const SequenceCache* sequences = ShownSequences(world);
    if (sequences == nullptr || world.Map() == nullptr) return nullptr;
    const std::string own = baseName + std::string(OverlaySeparator) + AsciiLowerCase(world.Map()->TileSetId);
    const std::string& name = sequences->HasSequence(OverlayCollection, own) ? own : baseName;
    return sequences->GetSequence(OverlayCollection, name);
}

void CellTargetCommand::ResolveOverlaySprite() {
    if (std::shared_ptr<SpriteSequenceBase> sequence = OverlaySequence(entity_->World(), config_->OverlayImage))
        overlaySprite_ = sequence->GetSprite(0, TurnAngle::Zero);
}

// Both rules have the same priority; IssueCommand tells them apart by their command names.
Generator<std::shared_ptr<CommandTargetRule>> CellTargetCommand::GetTargetRules(const SimEntity&) {
    std::shared_ptr<CommandTargetRule> start =
        std::make_shared<CellTargetRule>(std::string(StartCellCommand), RulePriority, config_->TargetCursor);
    co_yield start;
    std::shared_ptr<CommandTargetRule> here =
        std::make_shared<ImmediateCommandRule>(*this, std::string(HereCommand), RulePriority);
    co_yield here;
}

std::optional<CommandRecord> CellTargetCommand::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                             const CommandTarget& target, bool queued) {
    if (rule.CommandName() == StartCellCommand) return BeginBand(entity, target, queued);
    if (rule.CommandName() == HereCommand) return IssueHereCommand(entity, queued);
    return std::nullopt;
}

// Only makes the record; startCell_ changes when OnCommand receives it. The target is reduced to
// the cell under its centre, so two targets whose centres lie in the same cell give the same
// start.
CommandRecord CellTargetCommand::BeginBand(SimEntity& entity, const CommandTarget& target, bool queued) {
    SimulationWorld& world = entity.World();
    const GridMap& map = *world.Map();
    const PackedCell cell = map.CellOfPosition(target.CenterPosition());
    return CommandRecord::CreateWithTarget(std::string(StartCellCommand), entity.shared_from_this(),
                                           CommandTarget::Cell(map, cell, 0), queued);
}

CommandRecord CellTargetCommand::IssueHereCommand(SimEntity& entity, bool queued) const {
    return CommandRecord::CreateWithTarget(std::string(HereCommand), entity.shared_from_this(),
                                           CommandTarget::Cell(*entity.World().Map(), entity.Location(), 0), queued);
}

// A cell off the map is refused before its terrain is read. An empty TerrainTypes allows every
// terrain; with only Road listed, a cell of terrain Rough is refused. Occupants are not considered
// here, CellSetAction::QueryCell adds that test.
bool CellTargetCommand::CanTargetCell(const SimEntity& entity, PackedCell cell) const {
    const GridMap* map = entity.World().Map();
    if (map == nullptr || !map->Contains(cell)) return false;
    if (config_->TerrainTypes.empty()) return true;
    const std::string_view terrain = map->Rules()->TileSet().TerrainTypeName(map->TerrainTypeIndexOfCell(cell));
    return config_->TerrainTypes.contains(std::string(terrain));
}

bool CellTargetCommand::CanTargetOwnCell(const SimEntity& entity) const {
    return CanTargetCell(entity, entity.Location());
}

// Until Created has run there is no entity to ask, and the blocked pointer is given.
std::string CellTargetCommand::CommandCursor() const {
    return entity_ != nullptr && CanTargetOwnCell(*entity_) ? config_->ReadyCursor : config_->BlockedPointer;
}

bool CellTargetCommand::MayIssueCommand(const SimEntity& entity, bool) const { return CanTargetOwnCell(entity); }

std::string CellTargetCommand::CommandPointer(const SimEntity&, bool) const { return CommandCursor(); }

// Picking a start cell gives no feedback, as it queues no work.
std::optional<std::string> CellTargetCommand::GetCommandFeedback(const SimEntity&, const CommandRecord& command) const {
    if (command.Name() != HereCommand && command.Name() != BandCommand) return std::nullopt;
    return config_->CommandFeedback;
}

void CellTargetCommand::OnCommand(SimEntity& entity, const CommandRecord& command) {
    const std::string& name = command.Name();
    if (name != StartCellCommand && name != BandCommand && name != HereCommand) return;
    if (command.Subject().get() != &entity || !command.Target().IsValidFor(entity.Owner())) return;
    const GridMap* map = entity.World().Map();
    if (map == nullptr) return;
    const PackedCell cell = map->CellOfPosition(command.Target().CenterPosition());
    if (name == StartCellCommand) {
        startCell_ = cell.Bits();
    } else if (name == HereCommand) {
        // The test is on the command's cell, but the action gets no set and takes the entity's
        // cell when it first runs. For a queued command that may be another cell, which QueryCell
        // then tests.
        if (CanTargetCell(entity, cell))
            entity.QueueAction(command.Queued(), std::make_shared<CellSetAction>(entity, std::nullopt));
    } else {
        // For a band, cell is the end, and the start comes from the extra data. It is stored
        // before AcceptedLineCells is called because that helper is handed this command and the
        // end cell, but not the start.
        startCell_ = command.ExtraCell().Bits();
        entity.QueueAction(command.Queued(),
                           std::make_shared<CellSetAction>(entity, AcceptedLineCells(*this, entity, cell)));
        IssueCommandFollowUp(entity);
    }
}

// An idle entity has no current action, so the operation is not called. An action that has not yet
// fixed its own cell has no set and adds nothing.
void CellTargetCommand::ForEachQueuedCell(const SimEntity& entity, const CellSetAction::CellOperation& operation) {
    const std::shared_ptr<EntityAction> current = entity.CurrentAction();
    if (current == nullptr) return;
    for (CellSetAction* action : current->ActionsOfType<CellSetAction>())
        CellSetAction::ForEachCell(*action, entity, operation);
}

const TypeInfo& CellTargetCommand::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellTargetCommand>("CellTargetCommand")
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>()
                                      .Interface<CreatedListener>();
    return info;
}

} // namespace Veltor::Common
