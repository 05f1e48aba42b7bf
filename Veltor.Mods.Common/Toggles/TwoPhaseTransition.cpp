/*
 * Switches an entity between two modes, tracked in mode_, with a state flag for each settled mode.
 * A command queues a ComponentAction, whose step drives the switch, while WrapMove and ReadyToMove
 * bring the entity back to the first mode around movement. SwitchToSecond and SwitchToFirst start
 * a change and hand it to the listeners, or settle it at once when there are none; EnterFirst and
 * EnterSecond settle it. Most of this needs entity_, so OnCreated must have run before.
 */
#include "Veltor.Mods.Common/Toggles/TwoPhaseTransition.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Movement/Air/FlightSounds.h"
#include "Veltor.Mods.Common/Toggles/ComponentAction.h"
#include "Veltor.Mods.Common/Toggles/ModeListener.h"

#include <algorithm>

namespace Veltor::Common {

// The start mode is only stored here; its flag or switch waits for OnCreated. An empty
// AllowedTerrain means no terrain limit.
TwoPhaseTransition::TwoPhaseTransition(const TwoPhaseTransitionConfig& config, int32_t initialMode)
    : ConditionalComponentOf(&config), terrainRestricted_(!config.AllowedTerrain.empty()), mode_(initialMode) {}

TwoPhaseTransition::Stage TwoPhaseTransition::CurrentStage() const {
    switch (mode_) {
    case 1: return Running;
    case 2: return Done;
    case 3: return RunningBack;
    default: return Idle;
    }
}

void TwoPhaseTransition::OnCreated(SimEntity& entity) {
    // Set before the mode is applied, because the switch and enter methods do nothing without an
    // entity.
    entity_ = &entity;
    listeners_.clear();
    // Gathered before the switch below, which would take an empty list to mean that nobody needs
    // time. The clear above keeps a repeated call from listing a listener twice.
    for (ModeListener& listener : entity.All<ModeListener>()) listeners_.push_back(&listener);
    ConditionalComponentOf::OnCreated(entity);
    // An entity that starts in the first mode keeps its own facing.
    if (Config().SetFacing && mode_ != 0)
        if (FacingMover* facing = entity.GetOrDefault<FacingMover>()) facing->SetFacing(Config().Facing);
    switch (mode_) {
    case 0: EnterFirst(); break;
    // mode_ already holds 1 here, so the switch must be forced past its test for mode 0.
    case 1: SwitchToSecond(true); break;
    case 2: EnterSecond(); break;
    case 3: SwitchToFirst(true); break;
    default: break;
    }
}

Generator<std::shared_ptr<CommandTargetRule>> TwoPhaseTransition::GetTargetRules(const SimEntity&) {
    if (IsDisabled()) co_return;
    std::shared_ptr<CommandTargetRule> rule =
        std::make_shared<ImmediateCommandRule>(*this, std::string(CommandName), ImmediateCommandRule::DefaultPriority);
    co_yield rule;
}

std::optional<CommandRecord> TwoPhaseTransition::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                              const CommandTarget& target, bool queued) {
    if (rule.CommandName() != CommandName) return std::nullopt;
    return CommandRecord::CreateWithTarget(std::string(CommandName), entity.shared_from_this(), target, queued);
}

CommandRecord TwoPhaseTransition::MakeCommand(SimEntity& subject, bool queued) {
    return CommandRecord::CreateBasic(std::string(CommandName), subject.shared_from_this(), queued);
}

std::optional<std::string> TwoPhaseTransition::GetCommandFeedback(const SimEntity&,
                                                                  const CommandRecord& command) const {
    if (command.Name() != CommandName) return std::nullopt;
    return Config().CommandFeedback;
}

const std::string& TwoPhaseTransition::CommandCursor() const {
    return CanSwitch() ? Config().ReadyCursor : Config().BlockedPointer;
}

void TwoPhaseTransition::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (!IsActive() || command.Name() != CommandName) return;
    // An unqueued command becomes an action too, unlike a direct toggle. Passing false for
    // skipTurn lets it switch either way and turn first.
    entity.QueueAction(command.Queued(), std::make_shared<ComponentAction>(entity, *this, false));
}

bool TwoPhaseTransition::CanSwitch() const {
    if (!IsActive() || entity_ == nullptr) return false;
    // Leaving the second mode does not depend on the cell, as SwitchToFirst tests none.
    return CanSwitchAt(entity_->Location()) || mode_ == 2;
}

bool TwoPhaseTransition::CellAllowed(PackedCell cell) const {
    const GridMap* map = entity_ != nullptr ? entity_->World().Map() : nullptr;
    // Comes before the unrestricted case, so a cell off the map is refused even when any terrain
    // will do.
    if (map == nullptr || !map->Contains(cell)) return false;
    if (!terrainRestricted_) return true;
    const std::string_view type = map->Rules()->TileSet().TerrainTypeName(map->TerrainTypeIndexOfCell(cell));
    const std::vector<std::string>& allowed = Config().AllowedTerrain;
    return std::find(allowed.begin(), allowed.end(), type) != allowed.end();
}

bool TwoPhaseTransition::CellNotBlocked(PackedCell cell) const {
    if (Config().IgnoreRamps) return true;
    const GridMap* map = entity_ != nullptr ? entity_->World().Map() : nullptr;
    // Missing ramp data counts as no obstacle, whereas CellAllowed refuses when there is no map.
    if (map == nullptr || !map->Ramps().Contains(cell)) return true;
    return map->Ramps()[cell] == 0;
}

void TwoPhaseTransition::SwitchToSecond(bool force) {
    if (entity_ == nullptr || (!force && mode_ != 0)) return;
    const PackedCell cell = entity_->Location();
    // Tested before the sound and the flag, so a refused switch leaves no trace. force does not
    // skip these tests.
    if (!CellAllowed(cell) || !CellNotBlocked(cell)) return;
    PlayOneOf(*entity_, Config().SwitchToSecondSounds);
    if (!force) {
        // The first flag goes now and the second comes in EnterSecond, so neither is held while
        // the listeners work.
        GiveBackFlag(*entity_, firstToken_);
        mode_ = 1;
    }
    if (listeners_.empty()) {
        EnterSecond();
        return;
    }
    // mode_ is set before this loop because a listener asked to skip may complete the switch
    // within its call.
    for (ModeListener* listener : listeners_) listener->SwitchingToSecond(*entity_, Config().SkipTransition);
}

void TwoPhaseTransition::SwitchToFirst(bool force) {
    if (entity_ == nullptr || (!force && mode_ != 2)) return;
    PlayOneOf(*entity_, Config().SwitchToFirstSounds);
    if (!force) {
        // The second mode's flag ends when the switch starts, not when the listeners are done.
        GiveBackFlag(*entity_, secondToken_);
        mode_ = 1;
    }
    if (listeners_.empty()) {
        EnterFirst();
        return;
    }
    for (ModeListener* listener : listeners_) listener->SwitchingToFirst(*entity_, Config().SkipTransition);
}

void TwoPhaseTransition::EnterFirst() {
    if (entity_ == nullptr) return;
    ObtainFlag(*entity_, Config().FirstModeFlag, firstToken_);
    mode_ = 0;
}

void TwoPhaseTransition::EnterSecond() {
    if (entity_ == nullptr) return;
    ObtainFlag(*entity_, Config().SecondModeFlag, secondToken_);
    mode_ = 2;
}

std::shared_ptr<EntityAction> TwoPhaseTransition::WrapMove(std::shared_ptr<EntityAction> move) {
    if (!Config().SwitchBackBeforeMove || entity_ == nullptr) return move;
    // With skipTurn true the wrapper adds a step only at Done; in the first mode it adds nothing
    // and the move follows.
    auto switchBack = std::make_shared<ComponentAction>(*entity_, *this, true);
    switchBack->Queue(std::move(move));
    return switchBack;
}

bool TwoPhaseTransition::ReadyToMove() {
    if (!Config().SwitchBackOnQuery) return true;
    // A disabled component does not hold the entity back, whatever its mode.
    if (mode_ == 0 || IsDisabled()) return true;
    // The query itself starts the way back, so callers must ask again until mode_ is 0. While the
    // second condition is met nothing is requested, yet the answer stays false.
    if (mode_ == 2 && !SecondConditionMet()) RequestFirst();
    return false;
}

const TypeInfo& TwoPhaseTransition::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TwoPhaseTransition>("TwoPhaseTransition")
                                      .Base<TwoConditionComponent>()
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>();
    return info;
}

} // namespace Veltor::Common
