/*
 * Keeps one entry per configured child type and fills the missing ones with children built in no
 * world, each linked to the parent. Replenish chooses entries, SpawnChild builds the child, and
 * InitEntry stores it with its link. The parent's events (attack stopped, death, new owner) are
 * then passed on through those links, to entries with a valid child only. At the parent's end
 * Disposing must come before ReleaseEntityReferences, since the latter drops the pointers that the
 * former works on. Launching is left to derived classes, which call ReleaseChild.
 */
#include "Veltor.Mods.Yarv2/Children/OffsetChildSpawner.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponModifierSources.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawning.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildLink.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

// Entries are made here once, in the order of ChildTypes, and hold no child yet. Type names are
// lower-cased, and code that compares against ChildType must do the same. With three child types
// and one spawn offset, entry 0 takes the offset and entries 1 and 2 keep their default.
OffsetChildSpawner::OffsetChildSpawner(const OffsetChildSpawnerConfig* config, SimEntity& owner)
    : ConditionalComponentOf(config), owner_(&owner) {
    for (std::size_t i = 0; i < config->ChildTypes.size(); ++i) {
        auto entry = std::make_unique<OffsetSpawnEntry>();
        entry->ChildType = AsciiLowerCase(config->ChildTypes[i]);
        if (i < config->SpawnOffsets.size()) entry->SpawnOffset = config->SpawnOffsets[i];
        entries_.push_back(std::move(entry));
    }
}

// The modifier sources are components of the parent itself, gathered once; one added to the parent
// later would not be seen by ScaledDelay.
void OffsetChildSpawner::OnCreated(SimEntity& entity) {
    TwoConditionComponent::OnCreated(entity);
    delayModifiers_.clear();
    for (Common::ReloadModifierSource& source : entity.All<Common::ReloadModifierSource>())
        delayModifiers_.push_back(&source);
}

// The percentages are asked for anew at each call, so a delay reflects the modifiers at the moment
// it is started and does not change while it runs down.
int32_t OffsetChildSpawner::ScaledDelay(int32_t ticks) const {
    std::vector<int32_t> percents;
    for (const Common::ReloadModifierSource* source : delayModifiers_) percents.push_back(source->ReloadPercent());
    return Common::ApplyPercentModifiers(ticks, percents);
}

// With ReplenishAll one call fills every missing entry; otherwise it fills at most one, and does
// nothing when no entry is picked.
void OffsetChildSpawner::Replenish(SimEntity& parent) {
    if (Config().ReplenishAll) {
        for (const std::unique_ptr<OffsetSpawnEntry>& entry : entries_)
            if (!entry->IsValid()) SpawnChild(parent, *entry);
        return;
    }
    if (OffsetSpawnEntry* entry = PickEntryToReplenish()) SpawnChild(parent, *entry);
}

// Only chooses and builds nothing, so null can also serve as the answer that nothing is missing.
// The choice is handed the world's shared random, so an extra call may shift later draws. The cast
// back holds because only OffsetSpawnEntry objects go into the list.
OffsetSpawnEntry* OffsetChildSpawner::PickEntryToReplenish() {
    std::vector<SpawnEntry*> entries;
    for (const std::unique_ptr<OffsetSpawnEntry>& entry : entries_) entries.push_back(entry.get());
    return static_cast<OffsetSpawnEntry*>(ChildSpawning::PickMissing(entries, owner_->World().SharedRandom()));
}

void OffsetChildSpawner::SpawnChild(SimEntity& parent, OffsetSpawnEntry& entry) {
    if (entry.IsValid())
        throw InvalidOperationError(
            fmt::format("The child spawner of {} still has a live '{}'; it builds no second one.", parent.ToString(),
                        entry.ChildType));
    // InitEntry has to run first: it fills the Child and Link that the next line uses. An override
    // must fill them too.
    InitEntry(ChildSpawning::CreateChild(parent, entry.ChildType, Config().AttachParent), entry);
    if (entry.Link != nullptr) entry.Link->LinkToParent(*entry.Child, parent, this);
}

void OffsetChildSpawner::InitEntry(std::shared_ptr<SimEntity> child, OffsetSpawnEntry& entry) {
    // The link is looked up before the move, which leaves child null. It is a bare pointer to the
    // child's component, so it must be cleared whenever Child is.
    entry.Link = child->GetOrDefault<OffsetChildLink>();
    entry.Child = std::move(child);
}

void OffsetChildSpawner::ReleaseChild(SimEntity& parent, SimEntity& child, Int3Position spawnPosition) {
    ChildSpawning::Release(parent, child, spawnPosition, ChildSpawning::ExitTurn::ByOrientation);
}

// Nothing is recorded at a loss, because Replenish asks each entry itself whether its child is
// still valid.
void OffsetChildSpawner::OnChildLost(SimEntity&, SimEntity&) {}

void OffsetChildSpawner::OnStop(SimEntity&) {
    if (IsDisabled() || IsPaused()) return;
    for (const std::unique_ptr<OffsetSpawnEntry>& entry : entries_)
        if (entry->IsValid() && entry->Link != nullptr) entry->Link->Stop(*entry->Child);
}

void OffsetChildSpawner::Killed(SimEntity&, SimEntity* attacker) {
    if (IsDisabled() || IsPaused()) return;
    for (const std::unique_ptr<OffsetSpawnEntry>& entry : entries_)
        if (entry->IsValid() && entry->Link != nullptr)
            entry->Link->OnParentKilled(*entry->Child, attacker, Config().KilledFate);
}

// Whether the spawner is disabled or paused is judged now, but the entries are read at the end of
// the frame, so the children told are those held by then.
void OffsetChildSpawner::OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) {
    if (IsDisabled() || IsPaused()) return;
    // The spawner lives as long as its parent: a parent that can be locked
    // and is not disposed still has it.
    entity.World().AddFrameEndTask([weakParent = entity.weak_from_this(), self = this, oldOwner,
                                    newOwner](SimulationWorld&) {
        std::shared_ptr<SimEntity> parent = weakParent.lock();
        if (parent == nullptr || parent->Disposed()) return;
        for (const std::unique_ptr<OffsetSpawnEntry>& entry : self->entries_)
            if (entry->IsValid() && entry->Link != nullptr)
                entry->Link->OnParentOwnerChanged(*entry->Child, oldOwner, newOwner, self->Config().OwnerChangeFate);
    });
}

// Runs even while disabled or paused. A child in no world is held by its entry and would otherwise
// not be destroyed along with the parent.
void OffsetChildSpawner::Disposing(SimEntity&) {
    for (const std::unique_ptr<OffsetSpawnEntry>& entry : entries_)
        if (entry->IsValid() && !entry->Child->InWorld()) entry->Child->Destroy();
}

void OffsetChildSpawner::ReleaseEntityReferences(SimEntity&) {
    for (const std::unique_ptr<OffsetSpawnEntry>& entry : entries_) {
        entry->Child.reset();
        entry->Link = nullptr;
    }
}

// An entry without a child adds 0, so the position of each child counts: children 7 and 9 around
// an empty entry add 7, 0, 9, which differs from 7, 9, 0.
int32_t OffsetChildSpawner::ChildrenSyncValue() const {
    SyncDigest digest;
    for (const std::unique_ptr<OffsetSpawnEntry>& entry : entries_)
        digest.Add(entry->Child != nullptr ? static_cast<int32_t>(entry->Child->ID()) : 0);
    return digest.Value();
}

const TypeInfo& OffsetChildSpawner::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OffsetChildSpawner>("OffsetChildSpawner")
                                      .Base<Common::TwoConditionComponent>()
                                      .Interface<Common::KilledListener>()
                                      .Interface<Common::DeathListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<Common::AttackListener>()
                                      .Interface<EntityReferenceHolder>()
                                      .Interface<SyncedComponent>()
                                      .Property("ChildrenSyncValue", &OffsetChildSpawner::ChildrenSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
