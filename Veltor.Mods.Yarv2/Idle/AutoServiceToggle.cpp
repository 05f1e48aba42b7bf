/*
 * Counts down while switched on and, each time the countdown runs out, starts one repair for the
 * entity's owner. ReceiveCommand flips the switch, Tick keeps the time and StartFirstRepair walks
 * the world's repair components for the first one that qualifies. Several damaged entities are
 * therefore taken up one scan at a time.
 */
#include "Veltor.Mods.Yarv2/Idle/AutoServiceToggle.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Economy/ParticipantRepair.h"

#include <algorithm>
#include <memory>

namespace Veltor::Yarv2 {

namespace {

// The damage state of an entity without damage.
constexpr int32_t UndamagedState = 1;

} // namespace

void AutoServiceToggle::ReceiveCommand(SimEntity&, const CommandRecord& command) {
    if (command.Name() != ToggleCommand) return;
    countdown_ = 0;
    enabled_ = !enabled_;
}

void AutoServiceToggle::Tick(SimEntity& entity) {
    const ParticipantObject* participant = entity.Owner();
    if (!enabled_ || participant == nullptr || participant->Outcome() != 0) return;
    // After a toggle the countdown goes from 0 to -1 and scans at once. With an Interval of 10 it
    // is then reset to 10 and reaches 0 again ten ticks later.
    countdown_ -= 1;
    if (countdown_ > 0) return;
    countdown_ = config_->Interval;
    StartFirstRepair(entity);
}

void AutoServiceToggle::StartFirstRepair(SimEntity& entity) {
    ParticipantObject* participant = entity.Owner();
    std::shared_ptr<SimEntity> chosen;
    Common::ParticipantRepair* repair = nullptr;
    for (const auto& [served, component] : entity.World().Components().All<Common::ParticipantRepair>()) {
        if (served->Owner() != participant || served->IsDead() || !served->InWorld()) continue;
        if (component->IsDisabled() || served->DamageState() == UndamagedState) continue;
        const std::vector<ParticipantObject*>& repairers = component->Repairers();
        // A repair the participant has already joined is passed over, because the call below is a
        // toggle and not a plain start.
        if (std::find(repairers.begin(), repairers.end(), participant) != repairers.end()) continue;
        // The shared pointer keeps the entity alive from the walk to the call after it.
        chosen = served->shared_from_this();
        repair = component;
        break;
    }
    // Started once the walk is over: the start may raise flags, which may
    // change the registry being walked.
    if (repair != nullptr) repair->ToggleRepairBy(*chosen, *participant);
}

const TypeInfo& AutoServiceToggle::StaticType() {
    using C = AutoServiceToggle;
    static const TypeInfo& info = TypeInfo::Describe<C>("AutoServiceToggle")
                                      .Interface<CommandReceiver>()
                                      .Interface<TickingComponent>()
                                      .Interface<SyncedComponent>()
                                      .Property("ToggleSyncValue", &C::ToggleSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
