/*
 * Runs children that wait docked, out of the world, leave one at a time when the parent attacks,
 * and come back to reload. An attack launches the first ready entry through ReleaseChild and gives
 * it its target at the end of the frame; OnChildDocked takes it back and starts its cooldown. Tick
 * counts down cooldowns, the launching flag and the rebuilding of lost children. Launched and the
 * docked tokens must change together: building or docking obtains a token, a launch gives one
 * back.
 */
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawner.h"

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Yarv2/Children/ReturningChildLink.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

DockingChildSpawner::DockingChildSpawner(const DockingChildSpawnerConfig* config, SimEntity& owner)
    : ChildSpawner(config, owner, [] { return std::make_unique<DockingEntry>(); }), config_(config) {
    // The maker above builds nothing but DockingEntry, which is what makes the static_cast valid.
    // These plain pointers stay good because the base owns the entries and adds none after its
    // constructor.
    for (const std::unique_ptr<SpawnEntry>& entry : Entries())
        dockingEntries_.push_back(static_cast<DockingEntry*>(entry.get()));
}

void DockingChildSpawner::OnCreated(SimEntity& entity) {
    // The base must run first: it collects the reload modifiers that ScaledDelay reads.
    ChildSpawner::OnCreated(entity);
    const int32_t count =
        config_->InitialCount == -1 ? static_cast<int32_t>(dockingEntries_.size()) : config_->InitialCount;
    // Each pass builds one child, so an InitialCount of 2 fills two entries. With ReplenishAll the
    // first pass fills them all and later passes find none missing; a count of 0 builds none.
    for (int32_t i = 0; i < count; ++i) Replenish(entity);
}

void DockingChildSpawner::SpawnChild(SimEntity& parent, SpawnEntry& entry) {
    // If the base throws because the old child still lives, no token is obtained for a child that
    // was not built.
    ChildSpawner::SpawnChild(parent, entry);
    // A new child starts docked: built, and in no world until it is launched.
    dockedTokens_.Obtain(parent, config_->DockedFlag);
}

void DockingChildSpawner::InitEntry(std::shared_ptr<SimEntity> child, SpawnEntry& entry) {
    // Looked up before the base takes the child over, as child is null after the move.
    ReturningChildLink* link = child->GetOrDefault<ReturningChildLink>();
    ChildSpawner::InitEntry(std::move(child), entry);
    if (auto* docking = dynamic_cast<DockingEntry*>(&entry)) {
        // The entry is reused for each new child, so what the lost one left behind is reset: a
        // child lost while launched must not leave its successor marked as out.
        docking->Cooldown = 0;
        docking->Launched = false;
        docking->ReturningLink = link;
    }
}

void DockingChildSpawner::OnChildLost(SimEntity&, SimEntity&) {
    // A countdown already running is kept: a second loss with 40 ticks left still waits 40, not
    // the full delay. A ReplenishDelay of 0 leaves the countdown at 0, and Tick then rebuilds
    // nothing.
    if (replenishCountdown_ < 1) replenishCountdown_ = config_->ReplenishDelay;
}

void DockingChildSpawner::OnAttacking(SimEntity& parent, const CommandTarget& target, Common::WeaponMount& armament) {
    const std::string& name = armament.MountConfig().GroupName;
    if (IsDisabled() || !config_->Armaments.contains(name)) return;
    // Children already out are turned to the new target first. The one launched below is not
    // marked yet, so it is not reached here and gets its target in the frame-end task.
    for (DockingEntry* entry : dockingEntries_)
        if (entry->Launched && entry->IsValid() && entry->ReturningLink != nullptr)
            entry->ReturningLink->SetTarget(*entry->Child, target);

    // The first ready entry in order goes, and at most one per call. Entries that are cooling
    // down, out or without a valid child are passed over.
    DockingEntry* launched = nullptr;
    for (DockingEntry* entry : dockingEntries_)
        if (entry->Cooldown < 1 && !entry->Launched && entry->IsValid()) {
            launched = entry;
            break;
        }
    if (launched == nullptr) return;
    // Set before the release, so that a further attack in the same frame picks another entry.
    launched->Launched = true;
    if (!config_->LaunchingFlag.empty()) {
        ConditionalComponent::ObtainFlag(parent, config_->LaunchingFlag, launchingToken_);
        // Another launch while the flag is held starts its ticks afresh.
        launchingTicks_ = config_->LaunchingFlagTicks;
    }
    ReleaseChild(parent, *launched->Child, parent.CenterPosition());
    Common::MatchActivity::Note(parent, Common::MatchActivity::Launch);
    if (auto it = tokensByArmament_.find(name); it != tokensByArmament_.end()) it->second.GiveBackTop(parent);
    // The counterpart of the Obtain made when this child was built or last docked.
    dockedTokens_.GiveBackTop(parent);

    // The orders reach the child once it is out, at the end of the frame.
    parent.World().AddFrameEndTask([weakParent = parent.weak_from_this(), weakChild = launched->Child->weak_from_this(),
                                    target](SimulationWorld&) {
        // This task was queued after the one from ReleaseChild and relies on that order: the child
        // should be placed and in the world by now.
        std::shared_ptr<SimEntity> parent = weakParent.lock();
        std::shared_ptr<SimEntity> child = weakChild.lock();
        if (parent == nullptr || parent->IsDead() || child == nullptr || child->IsDead()) return;
        auto* link = child->GetOrDefault<ReturningChildLink>();
        if (link == nullptr) return;
        // Stop comes before SetTarget so that the target is the last order the link gets.
        link->Stop(*child);
        link->SetTarget(*child, target);
    });
}

// True means the child was taken back in; false means that nothing was changed here, either
// because the child is unknown to this spawner or because it is already docked.
bool DockingChildSpawner::OnChildDocked(SimEntity& parent, SimEntity& child) {
    DockingEntry* docked = nullptr;
    for (DockingEntry* entry : dockingEntries_)
        if (entry->Child.get() == &child) {
            docked = entry;
            break;
        }
    if (docked == nullptr) {
        WriteLogLine("debug", fmt::format("{} docked at {}, whose spawner never built it; it stays where it is.",
                                          child.ToString(), parent.ToString()));
        return false;
    }
    // Docked already: a second return that arrived in the same frame.
    if (!docked->Launched) return false;
    if (config_->RepairOnDock)
        if (auto* health = child.GetOrDefault<Common::Health>())
            health->ApplyDamage(child, &child, DamageRecord({}, -health->MaxHitPoints()), true);
    docked->Launched = false;
    Common::MatchActivity::Note(parent, Common::MatchActivity::Recover);
    // Scaled once, when the child docks; modifiers that change later do not alter a cooldown
    // already running.
    docked->Cooldown = ScaledDelay(config_->ReloadDelay);
    dockedTokens_.Obtain(parent, config_->DockedFlag);
    return true;
}

// Works while the spawner is disabled too, and leaves Launched set: only docking clears it.
void DockingChildSpawner::RecallLaunched() {
    for (DockingEntry* entry : dockingEntries_)
        if (entry->Launched && entry->IsValid() && entry->ReturningLink != nullptr)
            entry->ReturningLink->ReturnToParent(*entry->Child);
}

// Docked children still cooling down are counted, so this can be more than the number ready to
// launch.
int32_t DockingChildSpawner::DockedCount() const {
    int32_t count = 0;
    for (const DockingEntry* entry : dockingEntries_)
        if (entry->IsValid() && !entry->Launched) ++count;
    return count;
}

std::vector<ListedSlot> DockingChildSpawner::Slots() const {
    std::vector<ListedSlot> slots;
    slots.reserve(dockingEntries_.size());
    // Entries without a child are listed as well, so a slot's index matches its entry.
    for (const DockingEntry* entry : dockingEntries_) slots.push_back({entry->Child, entry->Launched});
    return slots;
}

void DockingChildSpawner::Tick(SimEntity& entity) {
    // While disabled, everything below stands still and goes on later from where it stopped.
    if (IsDisabled()) return;
    // The token test comes first, so the ticks run down only while the flag is held. Set to 2,
    // they go 1, 0, -1, and the flag is given back on the third tick.
    if (launchingToken_ != NoFlagToken && --launchingTicks_ < 0)
        ConditionalComponent::GiveBackFlag(entity, launchingToken_);
    if (replenishCountdown_ > 0 && --replenishCountdown_ == 0) {
        Replenish(entity);
        // Restarts the wait while something is still missing. The pick is used only as a test, but
        // it draws from the shared generator when several entries are missing, so replacing it
        // would change later random results.
        if (PickEntryToReplenish() != nullptr) replenishCountdown_ = ScaledDelay(config_->ReplenishDelay);
    }
    for (DockingEntry* entry : dockingEntries_)
        if (entry->Cooldown > 0) --entry->Cooldown;
}

int32_t DockingChildSpawner::DockingSyncValue() const {
    SyncDigest digest;
    // Values are added in a fixed order. State that steers launching or rebuilding belongs in
    // here, so that a difference between two simulations shows.
    for (const DockingEntry* entry : dockingEntries_) digest.Add(entry->Cooldown).AddFlag(entry->Launched);
    digest.Add(replenishCountdown_).Add(launchingToken_).Add(launchingTicks_);
    for (int32_t token : dockedTokens_.Tokens()) digest.Add(token);
    return digest.Value();
}

const TypeInfo& DockingChildSpawner::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DockingChildSpawner>("DockingChildSpawner")
                                      .Base<ChildSpawner>()
                                      .Interface<TickingComponent>()
                                      .Interface<Common::AttackNotice>()
                                      .Interface<SlotListComponent>()
                                      .Property("DockingSyncValue", &DockingChildSpawner::DockingSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
