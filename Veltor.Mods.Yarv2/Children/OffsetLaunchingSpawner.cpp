/*
 * Keeps children loaded in the parent, sends one out when a fitting armament attacks, and builds
 * replacements after a countdown. Filling an entry takes state flag tokens for the parent in
 * SpawnChild, and launching its child in OnAttacking gives them back, so the parent's flags follow
 * what is loaded. The launched child leaves its entry only at the end of the frame, which makes
 * the entry missing. Tick then runs down the countdown and calls Replenish, which leads back to
 * SpawnChild.
 */
#include "Veltor.Mods.Yarv2/Children/OffsetLaunchingSpawner.h"

#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Yarv2/Children/ChildFlagGranter.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildLink.h"

namespace Veltor::Yarv2 {

OffsetLaunchingSpawner::OffsetLaunchingSpawner(const OffsetLaunchingSpawnerConfig* config, SimEntity& owner)
    : OffsetChildSpawner(config, owner), config_(config) {}

// An InitialCount of -1 stands for all entries. With four child types and a count of 2, two calls
// build two children; under ReplenishAll the first call already builds all four and the second
// finds nothing missing.
void OffsetLaunchingSpawner::OnCreated(SimEntity& entity) {
    OffsetChildSpawner::OnCreated(entity);
    const int32_t count =
        config_->InitialCount == -1 ? static_cast<int32_t>(config_->ChildTypes.size()) : config_->InitialCount;
    for (int32_t i = 0; i < count; ++i) Replenish(entity);
}

// Entry types were lower-cased by the base constructor, so the key is lower-cased to match: a key
// "Rocket" fits the type "rocket". The key is returned in its own spelling, because the lookups in
// LoadedFlagsByKey and keyTokens_ use that; null means the type has no flag of its own.
const std::string* OffsetLaunchingSpawner::KeyOf(const std::string& childType) const {
    for (const auto& [key, flag] : config_->LoadedFlagsByKey)
        if (AsciiLowerCase(key) == childType) return &key;
    return nullptr;
}

const FlagTokenStack* OffsetLaunchingSpawner::KeyTokens(const std::string& key) const {
    auto it = keyTokens_.find(key);
    return it != keyTokens_.end() ? &it->second : nullptr;
}

void OffsetLaunchingSpawner::SpawnChild(SimEntity& parent, OffsetSpawnEntry& entry) {
    // The base comes first because it throws when the entry still has a live child; no token has
    // been taken by then. The lookup below can be dereferenced since KeyOf took the key from that
    // same map.
    OffsetChildSpawner::SpawnChild(parent, entry);
    if (const std::string* key = KeyOf(entry.ChildType))
        keyTokens_[*key].Obtain(parent, *config_->LoadedFlagsByKey.Find(*key));
    loadedTokens_.Obtain(parent, config_->LoadedFlag);
    // A child loaded while the parent grants its flag holds it from the start.
    if (ChildFlagGranter* granter = parent.GetOrDefault<ChildFlagGranter>())
        if (!granter->IsDisabled() && entry.IsValid()) granter->GrantTo(parent, *entry.Child);
}

void OffsetLaunchingSpawner::OnAttacking(SimEntity& parent, const CommandTarget& target,
                                         Common::WeaponMount& armament) {
    if (target.Kind() == TargetKind::None || IsDisabled() || IsPaused()) return;
    // An empty Armaments list lets every armament launch.
    if (!config_->Armaments.empty() && !config_->Armaments.contains(armament.MountConfig().GroupName)) return;
    // One pass does two things: all valid children are given the target, and the first valid one
    // in entry order is chosen to leave.
    OffsetSpawnEntry* launched = nullptr;
    for (const std::unique_ptr<OffsetSpawnEntry>& entry : Entries()) {
        if (!entry->IsValid()) continue;
        if (entry->Link != nullptr) entry->Link->SetTarget(*entry->Child, target);
        if (launched == nullptr) launched = entry.get();
    }
    if (launched == nullptr) return;

    // A launch while the flag is still held starts its time afresh.
    if (!config_->LaunchingFlag.empty()) {
        ConditionalComponent::ObtainFlag(parent, config_->LaunchingFlag, launchingToken_);
        launchingTicks_ = config_->LaunchingFlagTicks;
    }
    SimEntity& child = *launched->Child;
    // The child that leaves is given the target's present centre as a fixed position, in place of
    // the target itself that the loop above handed it.
    if (launched->Link != nullptr) launched->Link->SetTarget(child, CommandTarget::Position(target.CenterPosition()));
    ReleaseChild(parent, child, parent.CenterPosition() + launched->SpawnOffset.Rotate(parent.Orientation()));
    Common::MatchActivity::Note(parent, Common::MatchActivity::Launch);
    // The loaded flags of the launched child go back: the one of its type,
    // and one of LoadedFlag.
    if (const std::string* key = KeyOf(launched->ChildType))
        if (auto it = keyTokens_.find(*key); it != keyTokens_.end()) it->second.GiveBackTop(parent);
    loadedTokens_.GiveBackTop(parent);

    // From the end of the frame the child is out in the world and no longer
    // the entry's: the entry is missing, and the countdown builds it again.
    // The entry belongs to this component, which lives as long as the parent.
    parent.World().AddFrameEndTask(
        [weakParent = parent.weak_from_this(), weakChild = child.weak_from_this(), launched](SimulationWorld&) {
            std::shared_ptr<SimEntity> parent = weakParent.lock();
            if (parent == nullptr || parent->Disposed()) return;
            // Clears the entry only if it still holds the child of this launch, so a different
            // child put there in the meantime stays.
            if (launched->Child != nullptr && launched->Child == weakChild.lock()) {
                launched->Child.reset();
                launched->Link = nullptr;
            }
        });
    // A countdown already running is left alone, so further launches do not put it off: with a
    // delay of 150, a second launch 40 ticks after the first still leaves 110 to go.
    if (respawnCountdown_ <= 0) respawnCountdown_ = config_->ReplenishDelay;
}

// While disabled or paused both counters stand still and go on later from where they were.
void OffsetLaunchingSpawner::Tick(SimEntity& entity) {
    if (IsDisabled() || IsPaused()) return;
    // The flag goes back when the counter drops below zero, not at zero: a value of 15 lasts
    // through 15 ticks and ends on the 16th.
    if (launchingToken_ != NoFlagToken && --launchingTicks_ < 0)
        ConditionalComponent::GiveBackFlag(entity, launchingToken_);
    // Zero means no countdown is running. A value of 3 goes to 2, 1 and 0, and the third tick
    // replenishes.
    if (respawnCountdown_ > 0 && --respawnCountdown_ == 0) {
        Replenish(entity);
        // If entries are still missing, the next round starts at once, with the reload modifiers
        // applied to the delay.
        if (PickEntryToReplenish() != nullptr) respawnCountdown_ = ScaledDelay(config_->ReplenishDelay);
    }
}

// Each key's text is added ahead of its tokens, so the same token under another key changes the
// value.
int32_t OffsetLaunchingSpawner::LaunchingSyncValue() const {
    SyncDigest digest;
    digest.Add(respawnCountdown_).Add(launchingToken_).Add(launchingTicks_);
    for (int32_t token : loadedTokens_.Tokens()) digest.Add(token);
    for (const auto& [key, stack] : keyTokens_) {
        digest.AddText(key);
        for (int32_t token : stack.Tokens()) digest.Add(token);
    }
    return digest.Value();
}

// LaunchingSyncValue covers the countdowns and tokens only; the children themselves are covered by
// the base's ChildrenSyncValue.
const TypeInfo& OffsetLaunchingSpawner::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OffsetLaunchingSpawner>("OffsetLaunchingSpawner")
                                      .Base<OffsetChildSpawner>()
                                      .Interface<TickingComponent>()
                                      .Interface<Common::AttackNotice>()
                                      .Property("LaunchingSyncValue", &OffsetLaunchingSpawner::LaunchingSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
