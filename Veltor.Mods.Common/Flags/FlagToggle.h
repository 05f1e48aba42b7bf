#pragma once

// Keyed flag switches. A FlagToggle holds its flag while the
// FlagPerKeyComponent of its owner's participant says its key is active; it
// registers there under its key names while its entity is in the world. The
// FlagPerKeyComponent groups the toggles by key, registers each key once
// with the participant's entry registry, and switches every toggle of a key
// when the registry reports the key's names satisfied or not.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Accounts/EntryRegistry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class FlagPerKeyComponent;

class FlagToggleConfig final : public ComponentConfig {
public:
    std::string FlagName;
    // Empty: the toggle never registers.
    std::vector<std::string> Keys;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class FlagToggle final : public Object,
                         public CreatedListener,
                         public OwnerChangedListener,
                         public AddedToWorldListener,
                         public RemovedFromWorldListener {
public:
    explicit FlagToggle(const FlagToggleConfig& config) : config_(config) {}

    void Created(SimEntity& entity) override;
    // Later registrations go to the new owner's switch; those made with the
    // old one are left to the leaving notice.
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    void AddedToWorld(SimEntity& entity) override { Register(entity); }
    void RemovedFromWorld(SimEntity& entity) override { Unregister(entity); }

    void Register(SimEntity& entity);
    void Unregister(SimEntity& entity);
    // Takes the flag on the first activation, gives it back on the first
    // deactivation.
    void SetActive(SimEntity& entity, bool active);

    bool IsActive() const noexcept { return active_; }
    int32_t Token() const noexcept { return token_; }
    FlagPerKeyComponent* Registry() const noexcept { return registry_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const FlagToggleConfig& config_;
    FlagPerKeyComponent* registry_ = nullptr;
    bool active_ = false;
    int32_t token_ = NoFlagToken;
};

class FlagPerKeyComponentConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class FlagPerKeyComponent final : public Object, public CreatedListener, public EntryRegistryListener {
public:
    struct Registration {
        std::weak_ptr<SimEntity> Entity;
        FlagToggle* Toggle;
    };

    // The same names in any order give the same key, and different ones
    // different keys.
    static std::string KeyFor(const std::vector<std::string>& names);

    // Finds the participant entity's entry registry; without one no key is
    // ever satisfied.
    void Created(SimEntity& entity) override;

    // Files the pair under the names' key (registering a new key), then
    // tells the toggle the key's state now.
    void Grant(SimEntity& entity, FlagToggle& toggle, const std::vector<std::string>& names);
    // Drops every equal pair; the last one gone unregisters the key. The
    // toggle keeps its flag. KeyNotFoundError for a key never granted.
    void Revoke(SimEntity& entity, FlagToggle& toggle, const std::vector<std::string>& names);

    void SwitchOn(const std::string& key) override { Switch(key, true); }
    void SwitchOff(const std::string& key) override { Switch(key, false); }

    const OrderedMap<std::string, std::vector<Registration>>& TogglesByKey() const noexcept { return togglesByKey_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Switch(const std::string& key, bool on);

    EntryRegistry* registry_ = nullptr;
    OrderedMap<std::string, std::vector<Registration>> togglesByKey_;
};

} // namespace Veltor::Common
