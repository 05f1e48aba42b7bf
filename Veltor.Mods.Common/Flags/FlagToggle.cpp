/*
 * Ties toggles on entities to key groups held on their owner's participant entity. A FlagToggle
 * looks up its FlagPerKeyComponent when it is created or its owner changes, and registers there on
 * entering the world. That component files it under a key built from the names, asks the entry
 * registry for the current state, and later forwards the registry's on and off calls to the
 * toggles of the key. Both the first answer and the later calls end in FlagToggle::SetActive, the
 * one place that obtains or gives back the flag.
 */
#include "Veltor.Mods.Common/Flags/FlagToggle.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// A missing owner, participant entity or component gives null, which Register and Unregister take
// as nothing to do.
FlagPerKeyComponent* SwitchOf(const ParticipantObject* owner) {
    const SimEntity* own = owner != nullptr ? owner->ParticipantEntity() : nullptr;
    return own != nullptr ? own->GetOrDefault<FlagPerKeyComponent>() : nullptr;
}

} // namespace

std::unique_ptr<Object> FlagToggleConfig::Create(EntityInitContext&) const {
    return std::make_unique<FlagToggle>(*this);
}

const TypeInfo& FlagToggleConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FlagToggleConfig>("FlagToggleConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FlagName", &FlagToggleConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("Keys", &FlagToggleConfig::Keys)
                                      .Creatable();
    return info;
}

void FlagToggle::Created(SimEntity& entity) { registry_ = SwitchOf(entity.Owner()); }

void FlagToggle::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    registry_ = SwitchOf(newOwner);
}

void FlagToggle::Register(SimEntity& entity) {
    if (config_.Keys.empty() || registry_ == nullptr) return;
    registry_->Grant(entity, *this, config_.Keys);
}

// Leaves active_ and the flag as they are. When the entity enters the world again, Grant calls
// SetActive and brings both in line with the key's state at that time.
void FlagToggle::Unregister(SimEntity& entity) {
    if (config_.Keys.empty() || registry_ == nullptr) return;
    registry_->Revoke(entity, *this, config_.Keys);
}

void FlagToggle::SetActive(SimEntity& entity, bool active) {
    // A repeated state changes nothing, so the answer from Grant followed by a Switch to the same
    // state does not obtain a second token.
    if (active == active_) return;
    if (active) {
        if (token_ == NoFlagToken && !config_.FlagName.empty())
            ConditionalComponent::ObtainFlag(entity, config_.FlagName, token_);
    } else {
        ConditionalComponent::GiveBackFlag(entity, token_);
    }
    // Set even when FlagName is empty and no token was taken, so IsActive follows the key rather
    // than the flag.
    active_ = active;
}

const TypeInfo& FlagToggle::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FlagToggle>("FlagToggle")
                                      .Interface<CreatedListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>();
    return info;
}

std::unique_ptr<Object> FlagPerKeyComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<FlagPerKeyComponent>();
}

const TypeInfo& FlagPerKeyComponentConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FlagPerKeyComponentConfig>("FlagPerKeyComponentConfig").Base<ComponentConfig>().Creatable();
    return info;
}

std::string FlagPerKeyComponent::KeyFor(const std::vector<std::string>& names) {
    // Ordered by bytes, never by locale, so that every peer and every order
    // of the same names gives one key; each name with its length in front,
    // so that no name can pass for a separator.
    std::vector<std::string> ordered = names;
    std::sort(ordered.begin(), ordered.end());
    std::string key = "flag-per-key";
    // The names "b" and "a" give "flag-per-key:1:a:1:b", while the single name "a:1:b" gives
    // "flag-per-key:5:a:1:b". Duplicates are kept, so "a" twice is another key than "a" once.
    for (const std::string& name : ordered) key += fmt::format(":{}:{}", name.size(), name);
    return key;
}

void FlagPerKeyComponent::Created(SimEntity& entity) { registry_ = entity.GetOrDefault<EntryRegistry>(); }

void FlagPerKeyComponent::Grant(SimEntity& entity, FlagToggle& toggle, const std::vector<std::string>& names) {
    const std::string key = KeyFor(names);
    // Only the first toggle of a key registers it, and Revoke undoes this when the list runs
    // empty. The key is filed before the registry hears of it, so a Switch arriving during Add
    // would find it, with no toggles yet.
    if (!togglesByKey_.Contains(key)) {
        togglesByKey_.Add(key, {});
        if (registry_ != nullptr) registry_->Add(key, names, 0, *this);
    }
    togglesByKey_.Get(key).push_back({entity.weak_from_this(), &toggle});
    // Without a registry the state is false, which also switches off a toggle still active from an
    // earlier registration.
    const bool state = registry_ != nullptr && registry_->ForEachMatching(names);
    toggle.SetActive(entity, state);
}

void FlagPerKeyComponent::Revoke(SimEntity& entity, FlagToggle& toggle, const std::vector<std::string>& names) {
    const std::string key = KeyFor(names);
    std::vector<Registration>* list = togglesByKey_.Find(key);
    if (list == nullptr) throw KeyNotFoundError(fmt::format("No flag toggle was registered under '{}'.", key));
    // An expired entity matches on the toggle alone: locking it gives null, which never equals the
    // entity, so the pair would otherwise stay and keep the key registered.
    std::erase_if(*list, [&](const Registration& r) {
        return r.Toggle == &toggle && (r.Entity.expired() || r.Entity.lock().get() == &entity);
    });
    if (!list->empty()) return;
    togglesByKey_.Remove(key);
    if (registry_ != nullptr) registry_->RemoveFor(key);
}

void FlagPerKeyComponent::Switch(const std::string& key, bool on) {
    const std::vector<Registration>* list = togglesByKey_.Find(key);
    // An unknown key is ignored here, whereas Revoke throws for one.
    if (list == nullptr) return;
    // A copy: switching may register or unregister toggles.
    const std::vector<Registration> toggles = *list;
    // The raw toggle pointer is used only after its entity could be locked, and the lock keeps
    // that entity alive through SetActive.
    for (const Registration& r : toggles)
        if (std::shared_ptr<SimEntity> entity = r.Entity.lock()) r.Toggle->SetActive(*entity, on);
}

const TypeInfo& FlagPerKeyComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FlagPerKeyComponent>("FlagPerKeyComponent").Interface<CreatedListener>();
    return info;
}

} // namespace Veltor::Common
