/*
 * Lets an entity move, or enter certain other entities, after its change of form. Two rules are
 * offered, one for entities that can be entered and a TransformMoveTargeter for cells, and
 * IssueCommand makes a record from either. ReceiveCommand repeats the checks on the target and
 * hands the command to the footprint queue. The exploration and enter tests live on the component,
 * so that the targeter and the resolution share them.
 */
#include "Veltor.Mods.Common/Commands/Transforms/TransformToMove.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionProvider.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintCommandQueue.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformMoveTargeter.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Movement/Air/LandingReservation.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/CommandTargeter.h"
#include "Veltor.Mods.Common/Orders/RuleOffer.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"

namespace Veltor::Common {

std::unique_ptr<Object> TransformToMoveConfig::Create(EntityInitContext& context) const {
    return std::make_unique<TransformToMove>(this, context.Entity());
}

const TypeInfo& TransformToMoveConfig::StaticType() {
    using C = TransformToMoveConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("TransformToMoveConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("EnterKinds", &C::EnterKinds)
                                      .Field("Voice", &C::Voice)
                                      .Field("MoveCursor", &C::MoveCursor)
                                      .Field("MoveBlockedCursor", &C::MoveBlockedCursor)
                                      .Field("EntryCursor", &C::EntryCursor)
                                      .Field("EntryBlockedCursor", &C::EntryBlockedCursor)
                                      .Field("MoveIntoUnexplored", &C::MoveIntoUnexplored)
                                      .Field("RequiresForceModifier", &C::RequiresForceModifier)
                                      .Field("LineColour", &C::LineColour)
                                      .Creatable();
    return info;
}

TransformToMove::TransformToMove(const TransformToMoveConfig* config, SimEntity& entity)
    : TransformComponentOf(config, entity) {}

// A target that appears hostile is refused even when its kind is listed. Kinds are compared by
// descriptor name, and an empty EnterKinds accepts nothing.
bool TransformToMove::IsValidEnterTarget(const SimEntity& target) const {
    if (AppearsHostileTo(OwnEntity(), target)) return false;
    return Config().EnterKinds.contains(target.DescriptorName());
}

// Adds the force modifier to the target test, for the offered rule only. ReceiveCommand has no
// modifiers to look at and calls IsValidEnterTarget directly.
bool TransformToMove::CanEnter(const SimEntity& target, int32_t modifiers) const {
    if (Config().RequiresForceModifier && (modifiers & CommandTargetRule::ForceAltModifier) == 0) return false;
    return IsValidEnterTarget(target);
}

// MoveIntoUnexplored settles the answer without a look at the map; otherwise the cell must be
// explored by the owner of this entity.
bool TransformToMove::IsExploredOrAllowed(PackedCell cell) const {
    return Config().MoveIntoUnexplored || IsExploredByOwner(&OwnEntity(), cell);
}

// The tests hold a pointer to this component and are evaluated when the rule is asked, so the
// rules must not outlive it.
std::vector<std::shared_ptr<CommandTargetRule>> TransformToMove::CommandTargeters() {
    std::vector<std::shared_ptr<CommandTargetRule>> targeters;
    // An entity whose landing place is reserved for another still passes the first test and fails
    // only the second. That keeps "may never be entered" apart from "taken at the moment".
    targeters.push_back(std::make_shared<CommandTargeter>(
        std::string(TransformToMoveConfig::EnterCommand), TransformToMoveConfig::EnterPriority, Config().EntryCursor,
        Config().EntryBlockedCursor,
        [this](const SimEntity& target, int32_t modifiers) { return CanStart() && CanEnter(target, modifiers); },
        [this](const SimEntity& target) { return LandingReservation::IsFreeFor(target, OwnEntity()); }));
    targeters.push_back(std::make_shared<TransformMoveTargeter>(*this));
    return targeters;
}

Generator<std::shared_ptr<CommandTargetRule>> TransformToMove::GetTargetRules(const SimEntity&) {
    return RuleOffer::Each([this] { return CommandTargeters(); });
}

std::optional<CommandRecord> TransformToMove::IssueCommand(SimEntity& entity, const CommandTargetRule& targeter,
                                                           const CommandTarget& target, bool queued) {
    const std::string_view name = targeter.CommandName();
    // Only the names of the two rules above are answered; a rule of another component gets no
    // record. ReceiveCommand chooses its branch by the same name.
    if (name != CommandNames::Move && name != TransformToMoveConfig::EnterCommand) return std::nullopt;
    return CommandRecord::CreateWithTarget(std::string(name), entity.shared_from_this(), target, queued);
}

std::optional<std::string> TransformToMove::VoiceFor(const SimEntity& entity, const CommandRecord& command) const {
    // The enter command is voiced without a look at its target; the checks below concern moves
    // only.
    if (command.Name() == TransformToMoveConfig::EnterCommand) return Config().Voice;
    if (command.Name() != CommandNames::Move) return std::nullopt;
    const CommandTarget& target = command.Target();
    // These cases return before the position is read, so a move without a target needs no map.
    // Past this point a missing map or an unexplored cell means no voice.
    if (Config().MoveIntoUnexplored || target.Kind() == TargetKind::None) return Config().Voice;
    const GridMap* map = entity.World().Map();
    if (map != nullptr && IsExploredByOwner(&entity, map->CellOfPosition(target.CenterPosition())))
        return Config().Voice;
    return std::nullopt;
}

void TransformToMove::ReceiveCommand(SimEntity& entity, const CommandRecord& command) {
    if (IsDisabled() || command.Subject().get() != &entity) return;
    const CommandTarget& target = command.Target();
    if (command.Name() == CommandNames::Move) {
        // Validity is judged for the entity's owner, and before the position is read, because the
        // target may have lapsed since the command was given.
        if (!target.IsValidFor(entity.Owner())) return;
        const GridMap* map = entity.World().Map();
        if (map == nullptr) return;
        // A position off the map is tested at the map cell it is clamped to: if the last column is
        // 63, a position in column 70 is tested in column 63. The clamped cell serves this test
        // only, and the command keeps its original target.
        if (!IsExploredOrAllowed(map->ClampCell(map->CellOfPosition(target.CenterPosition())))) return;
    } else if (command.Name() == TransformToMoveConfig::EnterCommand) {
        // The kind comes first because TargetEntity is dereferenced right after it. The landing
        // reservation is not asked about here, so a target in use can still be queued for.
        if (target.Kind() != TargetKind::Entity || !IsValidEnterTarget(*target.TargetEntity())) return;
    } else {
        return;
    }
    // Reached only by a move or enter command that passed its checks; other names have returned
    // without effect.
    QueueBehindFootprintAction(entity, Providers(), command, Config().LineColour);
}

const TypeInfo& TransformToMove::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TransformToMove>("TransformToMove")
                                      .Base<ConditionalComponent>()
                                      .Interface<CommandReceiver>()
                                      .Interface<CommandIssuer>();
    return info;
}

// The rule carries the move command's name, which is how the component's IssueCommand recognises
// it as its own.
TransformMoveTargeter::TransformMoveTargeter(const TransformToMove& component)
    : CommandTargetRule(std::string(CommandNames::Move), TransformToMoveConfig::MovePriority, std::string(), true,
                        true),
      component_(&component) {}

// False means that the rule does not apply: the target is no terrain, or the required force
// modifier is missing. A blocked cell still returns true, so this rule claims it and shows the
// blocked cursor.
bool TransformMoveTargeter::CanTarget(const SimEntity& self, const CommandTarget& target, int32_t& modifiers,
                                      std::string& cursor) {
    if (target.Kind() != TargetKind::Terrain) return false;
    const TransformToMoveConfig& config = component_->Config();
    if (config.RequiresForceModifier && (modifiers & ForceAltModifier) == 0) return false;
    const GridMap* map = self.World().Map();
    // Without a map the cell is only a placeholder. onMap is then false, and the short-circuit
    // below keeps that cell away from the exploration test.
    const PackedCell cell = map != nullptr ? map->CellOfPosition(target.CenterPosition()) : PackedCell();
    const bool onMap = map != nullptr && map->Contains(cell);
    // Set after the early returns, so a refused target leaves the rule's queued state as it was.
    SetQueued((modifiers & QueueModifier) != 0);
    // All three conditions together choose the cursor. An unexplored cell on the map, with a
    // transformation able to start and MoveIntoUnexplored off, fails the last one and gets
    // MoveBlockedCursor.
    cursor = onMap && component_->CanStart() && component_->IsExploredOrAllowed(cell) ? config.MoveCursor
                                                                                      : config.MoveBlockedCursor;
    return true;
}

} // namespace Veltor::Common
