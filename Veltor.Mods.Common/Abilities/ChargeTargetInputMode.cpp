/*
 * Lets the local player pick a map cell for a charged ability and turns the click into a command
 * for the ability's timer. A button press or release ends the mode, and the matching button on a
 * map cell also yields the command. Each tick the mode looks its timer up again and ends itself
 * once the timer is no longer ready. The cursor uses the same map test as the click.
 */
#include "Veltor.Mods.Common/Abilities/ChargeTargetInputMode.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

namespace Veltor::Common {

namespace {

// Other pointer events, such as movement, must not reach AimedCommand, which would end the mode.
bool IsButtonEvent(const PointerInput& input) noexcept {
    return input.Kind == PointerEventKind::Down || input.Kind == PointerEventKind::Up;
}

// Takes copies: the mode is gone once it has ended itself.
Generator<CommandRecord> AimedCommand(SimulationWorld& world, PackedCell cell, PointerInput input, std::string key,
                                      int32_t button, std::shared_ptr<SimEntity> subject) {
    // Cancelled before any test, so another button or a click off the map ends the aiming without
    // a command.
    CommandInputMode::CancelWorldInputMode(world);
    if (CommandInputMode::ButtonOf(input) != button) co_return;
    const GridMap* map = world.Map();
    if (map == nullptr || !map->Contains(cell)) co_return;
    // The key becomes the command's name, by which ChargeTimerManager::ReceiveCommand finds the
    // timer; the subject is the manager's entity.
    CommandRecord command =
        CommandRecord::CreateWithTarget(std::move(key), std::move(subject), CommandTarget::Cell(*map, cell, 0), false);
    command.SetSilent(true);
    co_yield command;
}

Generator<CommandRecord> NoCommands() { co_return; }

} // namespace

// With left-button commands on, starting to aim drops the current selection. A world without a
// world entity or selection set is left as it is.
ChargeTargetInputMode::ChargeTargetInputMode(std::string key, ChargeTimerManager& manager,
                                             const ChargedAbilityConfig& config, int32_t button)
    : manager_(&manager), config_(&config), key_(std::move(key)), button_(button) {
    SimulationWorld& world = manager.Entity().World();
    if (world.GameSettingsSection().LeftButtonCommands)
        if (SimEntity* worldEntity = world.WorldEntity())
            if (SelectionSet* selection = worldEntity->GetOrDefault<SelectionSet>()) selection->Clear();
}

Generator<CommandRecord> ChargeTargetInputMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                      const PointerInput& input) {
    if (!IsButtonEvent(input)) return NoCommands();
    // The shared pointer keeps the manager's entity alive for as long as the generator holds it.
    return AimedCommand(world, cell, input, key_, button_, manager_->Entity().shared_from_this());
}

// The timer is looked up by key instead of being kept, because the manager destroys a timer whose
// last source has left. Cancelling may destroy this mode, so nothing may follow it.
void ChargeTargetInputMode::Tick(SimulationWorld& world) {
    const ChargeTimer* timer = manager_->TimerFor(key_);
    if (timer != nullptr && timer->Active() && timer->IsReady()) return;
    CancelWorldInputMode(world);
}

// Without a map every cell counts as blocked, just as AimedCommand then gives no command.
std::optional<std::string> ChargeTargetInputMode::CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                           const PointerInput&) {
    const GridMap* map = world.Map();
    return map != nullptr && map->Contains(cell) ? config_->TargetCursor : config_->BlockedTargetCursor;
}

const TypeInfo& ChargeTargetInputMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ChargeTargetInputMode>("ChargeTargetInputMode").Base<CommandInputMode>();
    return info;
}

} // namespace Veltor::Common
