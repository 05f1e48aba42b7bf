/*
 * Resolves a movement class by name, shows a pointer for each terrain cell, and relays accepted
 * move commands. The name is resolved twice: the configuration finds the class's settings when the
 * rules load, and each relay finds the world's live terrain rules when its entity is created.
 * CursorAt uses both to choose a pointer, while OnCommand tests only the target's validity and
 * whether its cell is explored. Stop commands take a separate path that cancels the entity's
 * action directly instead of relaying.
 */
#include "Veltor.Mods.Common/Commands/Transforms/MoveRelay.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/DescriptorName.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/StopExemptAction.h"
#include "Veltor.Mods.Common/Movement/Cells/MoverIdentityOf.h"
#include "Veltor.Mods.Common/Movement/Docking/DockAtEntityAction.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor::Common {

MoveRelayConfig::MoveRelayConfig() {
    // Assigned in the constructor body, after the base constructor has run, so these defaults
    // replace whatever it left in the two fields.
    TargetCursor = DefaultTargetCursor;
    BlockedTargetCursor = DefaultBlockedTargetCursor;
}

void MoveRelayConfig::ResolveMovementClass(std::span<const TerrainMovementRulesConfig* const> movementClasses) {
    const TerrainMovementRulesConfig* found = nullptr;
    for (const TerrainMovementRulesConfig* c : movementClasses) {
        // The loop does not stop at the first match, because a later duplicate has to be noticed.
        // Given "foot", "wheel", "foot", the name "wheel" resolves to the second entry, while
        // "foot" throws at the third. Null entries are skipped.
        if (c == nullptr || c->Name != MovementClassName) continue;
        if (found != nullptr)
            throw ContentError(
                fmt::format("More than one movement class is named '{}' for a move relay.", MovementClassName));
        found = c;
    }
    if (found == nullptr)
        throw ContentError(fmt::format("The move relay's movement class '{}' is not defined.", MovementClassName));
    // Stored only after both checks have passed, so a throw leaves MovementClass unchanged.
    MovementClass = found;
    EvaluateDefaultCondition();
}

void MoveRelayConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner&) {
    std::vector<const TerrainMovementRulesConfig*> classes;
    // If the rules have no world descriptor the list stays empty, and ResolveMovementClass then
    // reports the class as undefined.
    if (const EntityDescriptor* world =
            rules.Descriptors().TryGetValue(AsciiLowerCase(DescriptorNameText(DescriptorName::World))))
        for (const TerrainMovementRulesConfig* config : world->Configs().All<TerrainMovementRulesConfig>())
            classes.push_back(config);
    ResolveMovementClass(classes);
}

bool MoveRelayConfig::AllowsUnexplored() const noexcept {
    // Until the class is resolved the answer is false, so unexplored cells are refused by default.
    return MovementClass != nullptr && MovementClass->MayTargetUnexplored;
}

std::unique_ptr<Object> MoveRelayConfig::Create(EntityInitContext&) const { return std::make_unique<MoveRelay>(*this); }

const TypeInfo& MoveRelayConfig::StaticType() {
    using C = MoveRelayConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("MoveRelayConfig")
                                      .Base<FootprintRelayConfig>()
                                      .Field("MovementClassName", &C::MovementClassName)
                                      .Field("TerrainCursors", &C::TerrainCursors)
                                      .Creatable();
    return info;
}

// Besides offering the move, this type is the mark by which IssueCommand knows the relay's own
// rule. It holds a reference to the relay and must not outlive it.
class MoveRelay::TerrainRule final : public CommandTargetRule {
public:
    explicit TerrainRule(const MoveRelay& relay)
        : CommandTargetRule(std::string(CommandNames::Move), RulePriority, relay.config_->TargetCursor, true, true),
          relay_(relay) {}

    bool TargetsEntities() const override { return false; }
    bool TargetsTerrain() const override { return true; }

    bool CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                   std::string& pointer) override {
        // The relay may have been disabled after the rule was handed out, so this is tested again
        // on each call.
        if (target.Kind() != TargetKind::Terrain || relay_.IsDisabled()) return false;
        if (!ForceAllows(relay_.config_->ForceOnly, modifiers)) return false;
        SetQueued((modifiers & QueueModifier) != 0);
        const GridMap* map = subject.World().Map();
        // A cell that cannot be entered changes only the pointer; the rule still accepts the
        // target and returns true.
        pointer = map == nullptr ? relay_.config_->BlockedTargetCursor
                                 : relay_.CursorAt(map->CellOfPosition(target.CenterPosition()));
        return true;
    }

private:
    const MoveRelay& relay_;
};

MoveRelay::MoveRelay(const MoveRelayConfig& config) : FootprintRelay(&config), config_(&config) {}

void MoveRelay::OnCreated(SimEntity& entity) {
    // Cleared first, so a world without the named class leaves a null that CursorAt answers with
    // the blocked pointer. The search is finished before the base hook runs, so anything that hook
    // reaches already sees the result.
    rules_ = nullptr;
    if (SimEntity* world = entity.World().WorldEntity())
        for (TerrainMovementRules& rules : world->All<TerrainMovementRules>())
            if (rules.Config().Name == config_->MovementClassName) {
                rules_ = &rules;
                break;
            }
    FootprintRelay::OnCreated(entity);
}

std::string MoveRelay::CursorAt(PackedCell cell) const {
    const MoveRelayConfig& c = *config_;
    const SimEntity* entity = Entity();
    if (entity == nullptr) return c.BlockedTargetCursor;
    const GridMap* map = entity->World().Map();
    // The cell must be on the map before the exploration, cost and terrain lookups below use it.
    if (map == nullptr || !map->Contains(cell) || !CanAct()) return c.BlockedTargetCursor;
    // Unexplored cells are answered before any terrain is read, so the pointer there depends only
    // on the class's flag and gives away nothing about the ground.
    if (!IsExploredByOwner(entity, cell)) return c.AllowsUnexplored() ? c.TargetCursor : c.BlockedTargetCursor;
    if (rules_ == nullptr || rules_->MovementCost(cell) == TerrainMovementRules::Impassable)
        return c.BlockedTargetCursor;
    const MoverIdentity identity = MoverIdentityOf(*entity);
    if (!rules_->CanEnter(&identity, cell, 0, 3, nullptr, false)) return c.BlockedTargetCursor;
    const std::string_view terrain = map->Rules()->TileSet().TerrainTypeName(map->TerrainTypeIndexOfCell(cell));
    // A terrain type's own pointer applies only to cells that passed every check above. If
    // TerrainCursors maps "Water" to "swim", an enterable water cell shows "swim", a blocked one
    // shows the blocked pointer, and unlisted terrain shows TargetCursor.
    if (const std::string* own = c.TerrainCursors.Find(std::string(terrain))) return *own;
    return c.TargetCursor;
}

Generator<std::shared_ptr<CommandTargetRule>> MoveRelay::GetTargetRules(const SimEntity&) {
    if (IsDisabled()) co_return;
    std::shared_ptr<CommandTargetRule> rule = std::make_shared<TerrainRule>(*this);
    co_yield rule;
}

std::optional<CommandRecord> MoveRelay::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                     const CommandTarget& target, bool queued) {
    // Matched by type and not by name, so another rule that also carries the move command is
    // declined.
    if (dynamic_cast<const TerrainRule*>(&rule) == nullptr) return std::nullopt;
    return CommandRecord::CreateWithTarget(std::string(CommandNames::Move), entity.shared_from_this(), target, queued);
}

bool MoveRelay::AimsAtKnownCell(const SimEntity& entity, const CommandTarget& target) const {
    const GridMap* map = entity.World().Map();
    if (map == nullptr) return false;
    // Clamping lets a position off the map be judged by a cell on it, whereas CursorAt shows such
    // a position as blocked.
    return IsExploredByOwner(&entity, map->ClampCell(map->CellOfPosition(target.CenterPosition())));
}

std::optional<std::string> MoveRelay::GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const {
    if (command.Name() == CommandNames::Stop) return config_->CommandFeedback;
    if (command.Name() != CommandNames::Move) return std::nullopt;
    const CommandTarget& target = command.Target();
    // The order matters: a target of kind None passes before AimsAtKnownCell would read its
    // position. For a class that may aim at unexplored cells, exploration is not looked up at all.
    if (config_->AllowsUnexplored() || target.Kind() == TargetKind::None || AimsAtKnownCell(entity, target))
        return config_->CommandFeedback;
    return std::nullopt;
}

void MoveRelay::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (IsOwn(entity, command, CommandNames::Stop)) {
        const std::shared_ptr<EntityAction> current = entity.CurrentAction();
        // A stop leaves a stop-exempt action or a docking in progress alone. Only the current
        // action is examined, and with none running the cancel call is still made.
        if (current != nullptr &&
            (TypeCast<StopExemptAction>(current.get()) != nullptr || IsOfType<DockAtEntityAction>(current.get())))
            return;
        entity.CancelCurrentAction();
        return;
    }
    if (!IsOwn(entity, command, CommandNames::Move)) return;
    const CommandTarget& target = command.Target();
    if (!target.IsValidFor(entity.Owner())) return;
    // The exploration rule is enforced here too, since the targeting rule accepts unexplored cells
    // and merely changes the pointer. Terrain cost and CanEnter are not consulted at this point.
    if (!config_->AllowsUnexplored() && !AimsAtKnownCell(entity, target)) return;
    Relay(entity, command, config_->TargetLineColor);
}

const TypeInfo& MoveRelay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MoveRelay>("MoveRelay").Base<FootprintRelay>();
    return info;
}

} // namespace Veltor::Common
