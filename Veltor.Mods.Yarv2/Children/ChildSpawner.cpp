/*
 * Keeps one entry per configured child type and passes the parent's events on to the children in
 * them. Replenish fills entries through SpawnChild, which builds the child, stores it with
 * InitEntry and only then links it to the parent. The entries are the state the handlers share:
 * most events skip an entry without a valid child or a link. Stop, kill and capture do nothing
 * while the spawner is disabled, but disposal and the dropping of references still run.
 */
#include "Veltor.Mods.Yarv2/Children/ChildSpawner.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponModifierSources.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Yarv2/Children/ChildLink.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawning.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

ChildSpawner::ChildSpawner(const ChildSpawnerConfig* config, SimEntity& owner)
    : ChildSpawner(config, owner, [] { return std::make_unique<SpawnEntry>(); }) {}

// Derived spawners pass a maker that returns their own entry type, and the base stores the results
// without knowing it. A type listed twice gets two entries, each with a child of its own.
ChildSpawner::ChildSpawner(const ChildSpawnerConfig* config, SimEntity& owner, const EntryMaker& makeEntry)
    : ConditionalComponentOf(config), owner_(&owner) {
    for (const std::string& type : config->ChildTypes) {
        entries_.push_back(makeEntry());
        // CheckChildTypes looks types up in lower case as well, so the name kept here is the one
        // that was checked.
        entries_.back()->ChildType = AsciiLowerCase(type);
    }
}

void ChildSpawner::OnCreated(SimEntity& entity) {
    ConditionalComponent::OnCreated(entity);
    delayModifiers_.clear();
    for (Common::ReloadModifierSource& source : entity.All<Common::ReloadModifierSource>())
        delayModifiers_.push_back(&source);
}

// The percentages are read anew on each call, so the result follows what the sources say at that
// moment. A countdown already started from an earlier result is not rescaled.
int32_t ChildSpawner::ScaledDelay(int32_t ticks) const {
    std::vector<int32_t> percents;
    for (const Common::ReloadModifierSource* source : delayModifiers_) percents.push_back(source->ReloadPercent());
    return Common::ApplyPercentModifiers(ticks, percents);
}

// Without ReplenishAll one call builds at most one child, so filling three empty entries takes
// three calls. With it no random number is drawn.
void ChildSpawner::Replenish(SimEntity& parent) {
    if (Config().ReplenishAll) {
        for (const std::unique_ptr<SpawnEntry>& entry : entries_)
            if (!entry->IsValid()) SpawnChild(parent, *entry);
        return;
    }
    if (SpawnEntry* entry = PickEntryToReplenish()) SpawnChild(parent, *entry);
}

// The generator is shared by the whole world, so an extra or a dropped call can shift the results
// of later draws elsewhere.
SpawnEntry* ChildSpawner::PickEntryToReplenish() {
    std::vector<SpawnEntry*> entries;
    for (const std::unique_ptr<SpawnEntry>& entry : entries_) entries.push_back(entry.get());
    return ChildSpawning::PickMissing(entries, owner_->World().SharedRandom());
}

void ChildSpawner::SpawnChild(SimEntity& parent, SpawnEntry& entry) {
    if (entry.IsValid())
        throw InvalidOperationError(
            fmt::format("The child spawner of {} still has a live '{}'; it builds no second one.", parent.ToString(),
                        entry.ChildType));
    // The child is not told its parent at creation (attachParent is false); it learns it from
    // LinkToParent. That call must follow InitEntry, which fills both the Link and the Child it
    // uses.
    InitEntry(ChildSpawning::CreateChild(parent, entry.ChildType, false), entry);
    if (entry.Link != nullptr) entry.Link->LinkToParent(*entry.Child, parent, this);
}

// The link is looked up before the move, since child is null afterwards. Storing the new child
// also lets go of a dead one that the entry still held.
void ChildSpawner::InitEntry(std::shared_ptr<SimEntity> child, SpawnEntry& entry) {
    entry.Link = child->GetOrDefault<ChildLink>();
    entry.Child = std::move(child);
}

void ChildSpawner::ReleaseChild(SimEntity& parent, SimEntity& child, Int3Position spawnPosition) {
    ChildSpawning::Release(parent, child, spawnPosition, ChildSpawning::ExitTurn::ByFacing);
}

// The base starts nothing on a loss: the entry waits for the next Replenish. Spawners that pace
// the building override this.
void ChildSpawner::OnChildLost(SimEntity&, SimEntity&) {}

void ChildSpawner::OnStop(SimEntity&) {
    if (IsDisabled()) return;
    for (const std::unique_ptr<SpawnEntry>& entry : entries_)
        if (entry->IsValid() && entry->Link != nullptr) entry->Link->Stop(*entry->Child);
}

void ChildSpawner::Killed(SimEntity&, SimEntity* attacker) {
    if (IsDisabled()) return;
    for (const std::unique_ptr<SpawnEntry>& entry : entries_)
        if (entry->IsValid() && entry->Link != nullptr)
            entry->Link->OnParentKilled(*entry->Child, attacker, Config().KilledFate);
}

// Whether the spawner is disabled is asked now, but the entries and the configured fate are read
// at the end of the frame, so a child that died in between is passed over.
void ChildSpawner::OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) {
    if (IsDisabled()) return;
    // The spawner is a component of the parent: while the parent can be
    // locked and is not disposed, the spawner is there too.
    entity.World().AddFrameEndTask([weakParent = entity.weak_from_this(), self = this, oldOwner,
                                    newOwner](SimulationWorld&) {
        std::shared_ptr<SimEntity> parent = weakParent.lock();
        if (parent == nullptr || parent->Disposed()) return;
        for (const std::unique_ptr<SpawnEntry>& entry : self->entries_)
            if (entry->IsValid() && entry->Link != nullptr)
                entry->Link->OnParentOwnerChanged(*entry->Child, oldOwner, newOwner, self->Config().OwnerChangeFate);
    });
}

void ChildSpawner::Disposing(SimEntity&) {
    for (const std::unique_ptr<SpawnEntry>& entry : entries_)
        if (entry->IsValid() && !entry->Child->InWorld()) entry->Child->Destroy();
}

// Link points to a component of the child, so it is cleared together with the reference that keeps
// the child alive.
void ChildSpawner::ReleaseEntityReferences(SimEntity&) {
    for (const std::unique_ptr<SpawnEntry>& entry : entries_) {
        entry->Child.reset();
        entry->Link = nullptr;
    }
}

// This asks for a held child, not a valid one, so a dead child counts with its ID until its entry
// is refilled or cleared. Children 7 and 9 around an empty entry add 7, 0, 9.
int32_t ChildSpawner::ChildrenSyncValue() const {
    SyncDigest digest;
    for (const std::unique_ptr<SpawnEntry>& entry : entries_)
        digest.Add(entry->Child != nullptr ? static_cast<int32_t>(entry->Child->ID()) : 0);
    return digest.Value();
}

const TypeInfo& ChildSpawner::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ChildSpawner>("ChildSpawner")
                                      .Base<ConditionalComponent>()
                                      .Interface<Common::KilledListener>()
                                      .Interface<Common::DeathListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<Common::AttackListener>()
                                      .Interface<EntityReferenceHolder>()
                                      .Interface<SyncedComponent>()
                                      .Property("ChildrenSyncValue", &ChildSpawner::ChildrenSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
