/*
 * Decides which registered entries are available and which are hidden, from a table of names the
 * participant's entities offer. World events lead through EntityChanged to Update, which gathers
 * the table once and runs Evaluate on the entries; Evaluate compares the result with the state
 * stored in the entry and tells the watcher only of differences. HasPrerequisites answers a single
 * question from a table of its own and touches no entry. Until Created has set entity_ there is no
 * participant, so Update does nothing.
 */
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteProvider.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistryConfig.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteSourceConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleComponent.h"

#include <algorithm>

namespace Veltor::Common {

std::unique_ptr<Object> PrerequisiteRegistryConfig::Create(EntityInitContext& context) const {
    return std::make_unique<PrerequisiteRegistry>(context.World());
}

const TypeInfo& PrerequisiteRegistryConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PrerequisiteRegistryConfig>("PrerequisiteRegistryConfig")
                                      .Base<ComponentConfig>()
                                      .Creatable();
    return info;
}

ParticipantObject* PrerequisiteRegistry::Participant() const noexcept {
    return entity_ != nullptr ? entity_->Owner() : nullptr;
}

void PrerequisiteRegistry::Created(SimEntity& entity) {
    // The owner is read when needed: a participant's entity built from its
    // components is owned only after it is created.
    entity_ = &entity;
    // A second call must not add the handlers again, or the first ids would be lost and those
    // handlers never removed; 0 stands for not subscribed.
    if (addedId_ != 0) return;
    addedId_ = world_->EntityAdded().Add([this](SimEntity& e) { EntityChanged(e); });
    removedId_ = world_->EntityRemoved().Add([this](SimEntity& e) { EntityChanged(e); });
}

void PrerequisiteRegistry::Disposing(SimEntity&) { Unsubscribe(); }

void PrerequisiteRegistry::Unsubscribe() noexcept {
    if (addedId_ != 0) world_->EntityAdded().Remove(addedId_);
    if (removedId_ != 0) world_->EntityRemoved().Remove(removedId_);
    // With both ids back at 0, a second call removes nothing and Created could subscribe again.
    addedId_ = removedId_ = 0;
}

void PrerequisiteRegistry::Add(const std::string& key, const std::vector<std::string>& prerequisites, int32_t limit,
                               EntryRegistryListener& watcher) {
    // The values follow the order of Entry's fields, so a reordering there must be matched here. A
    // key added twice gives two entries, each evaluated on its own.
    entries_.push_back(Entry{key, &watcher, prerequisites, false, limit, false, false});
}

void PrerequisiteRegistry::RemoveFor(const std::string& key) {
    std::erase_if(entries_, [&](const Entry& e) { return e.Key == key; });
}

void PrerequisiteRegistry::RemoveFor(const EntryRegistryListener& watcher) {
    std::erase_if(entries_, [&](const Entry& e) { return e.Watcher == &watcher; });
}

// "~!a" and "!~a" both shrink to "!a", then to "a" with negate set: they are met while "a" is
// absent from the table. Only presence counts, not the number.
bool PrerequisiteRegistry::Met(std::string_view name, const OwnedNames& owned) {
    std::string plain;
    plain.reserve(name.size());
    for (char c : name)
        if (c != '~') plain.push_back(c);
    const bool negate = !plain.empty() && plain.front() == '!';
    std::erase(plain, '!');
    return owned.contains(plain) != negate;
}

bool PrerequisiteRegistry::HasPrerequisites(const std::vector<std::string>& names) const {
    // An empty list is met even without a participant, so this test has to come before the owner
    // lookup.
    if (names.empty()) return true;
    const ParticipantObject* participant = Participant();
    if (participant == nullptr) return false;
    const OwnedNames owned = GatherOwned(*participant);
    return std::all_of(names.begin(), names.end(), [&](const std::string& n) { return Met(n, owned); });
}

PrerequisiteRegistry::OwnedNames PrerequisiteRegistry::GatherOwned(const ParticipantObject& participant) {
    OwnedNames owned;
    SimulationWorld& world = participant.World();
    auto counts = [&](const SimEntity& e) { return e.Owner() == &participant && e.InWorld() && !e.IsDead(); };
    for (const auto& [entity, provider] : world.Components().All<PrerequisiteProvider>()) {
        if (!counts(*entity)) continue;
        // Two providers that both offer "a" bring its count to 2; an inactive one returns an empty
        // span and adds nothing.
        for (const std::string& name : provider->OfferedNames())
            if (!name.empty()) owned[name] += 1;
    }
    // Build-limited types count once each, also when nothing offers their
    // name: the limit needs only to know whether one is owned.
    for (const auto& [entity, producible] : world.Components().All<ProducibleComponent>()) {
        if (!counts(*entity) || !producible->Config().HasBuildLimit()) continue;
        const std::string& name = entity->DescriptorName();
        if (!owned.contains(name)) owned[name] += 1;
    }
    return owned;
}

void PrerequisiteRegistry::Update() {
    const ParticipantObject* participant = Participant();
    if (participant == nullptr) return;
    // One table serves the entire pass, so what a watcher changes during it shows only in a table
    // gathered later.
    const OwnedNames owned = GatherOwned(*participant);
    // By index: a watcher may add or remove entries while it is told.
    for (std::size_t i = 0; i < entries_.size(); ++i) Evaluate(entries_[i], owned);
}

void PrerequisiteRegistry::Evaluate(Entry& entry, const OwnedNames& owned) {
    bool metAll = true;
    // A limit below 1 means none. With Limit 1, a count of 1 for the key already makes the entry
    // unavailable, whatever its prerequisites say.
    if (entry.Limit >= 1) {
        auto it = owned.find(entry.Key);
        if (it != owned.end() && it->second >= entry.Limit) metAll = false;
    }
    if (metAll)
        metAll = std::all_of(entry.Prerequisites.begin(), entry.Prerequisites.end(),
                             [&](const std::string& n) { return Met(n, owned); });
    // The limit plays no part here, so an entry at its limit can be unavailable and still shown.
    // For {"~a", "b"} with only "a" owned the entry is shown but unavailable; with only "b" owned
    // it is hidden too.
    const bool hidden = std::any_of(entry.Prerequisites.begin(), entry.Prerequisites.end(),
                                    [&](const std::string& n) { return Hides(n) && !Met(n, owned); });
    if (!entry.Evaluated) {
        // The first evaluation reports both states.
        entry.Evaluated = true;
        // The opposites are stored so that both comparisons below find a change.
        entry.Available = !metAll;
        entry.Hidden = !hidden;
    }
    const bool hiddenChanged = hidden != entry.Hidden;
    const bool availableChanged = metAll != entry.Available;
    // The new state is stored before the watcher is called, because afterwards the reference may
    // no longer point at this entry; the calls below use only copies and locals.
    entry.Hidden = hidden;
    entry.Available = metAll;
    // Copies: the entry may move while the watcher is told.
    const std::string key = entry.Key;
    EntryRegistryListener* watcher = entry.Watcher;
    if (hiddenChanged) {
        if (hidden)
            watcher->Hidden(key);
        else
            watcher->Shown(key);
    }
    if (availableChanged) {
        if (metAll)
            watcher->SwitchOn(key);
        else
            watcher->SwitchOff(key);
    }
}

// Entities that belong to others or carry neither kind of config are dropped early, since an
// Update walks the providers and producibles of the whole world.
void PrerequisiteRegistry::EntityChanged(SimEntity& entity) {
    const ParticipantObject* participant = Participant();
    if (participant == nullptr || entity.Owner() != participant) return;
    const EntityDescriptor* descriptor = entity.Descriptor();
    if (descriptor == nullptr) return;
    bool relevant = descriptor->HasConfig<PrerequisiteSourceConfig>();
    if (!relevant)
        if (const ProducibleConfig* producible = descriptor->GetConfigOrDefault<ProducibleConfig>())
            relevant = producible->HasBuildLimit();
    if (relevant) Update();
}

const TypeInfo& PrerequisiteRegistry::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PrerequisiteRegistry>("PrerequisiteRegistry")
                                      .Interface<EntryRegistry>()
                                      .Interface<CreatedListener>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Common
