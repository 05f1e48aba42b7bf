#pragma once

// Flags that read the owner's participant entity: its stored resources, and
// how well its supply covers its demand. Both take the owner's component
// again at every owner change.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class ResourceAccount;
class SupplySource;

class StoredResourcesFlagConfig final : public ComponentConfig {
public:
    std::string FlagName;
    int32_t Threshold = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// Held, tested every tick, while the owner's stored resources exceed the threshold.
class StoredResourcesFlag final : public Object,
                                  public CreatedListener,
                                  public OwnerChangedListener,
                                  public TickingComponent {
public:
    explicit StoredResourcesFlag(const StoredResourcesFlagConfig& config) : config_(config) {}

    int32_t Token() const noexcept { return token_; }
    void Created(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const StoredResourcesFlagConfig& config_;
    ResourceAccount* account_ = nullptr;
    int32_t token_ = NoFlagToken;
};

class SupplyStateFlagConfig final : public ConditionalComponentConfig {
public:
    std::string FlagName;
    // Bits of the states that hold the flag: 1 supply covers demand, 2 it
    // covers more than half, 4 less.
    int32_t StateMask = 6;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class SupplyStateFlag final : public ConditionalComponent, public OwnerChangedListener {
public:
    explicit SupplyStateFlag(const SupplyStateFlagConfig& config) : ConditionalComponent(&config), config_(config) {}

    // 1 when supply covers demand, 2 when it is above half of it, else 4.
    static int32_t SupplyState(int32_t supply, int32_t demand) noexcept;

    int32_t Token() const noexcept { return token_; }
    bool StateMatches() const noexcept { return stateMatches_; }
    void Update(SimEntity& entity);
    // The supply component's notification.
    void OnSupplyChanged(SimEntity& entity) { Update(entity); }
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    const SupplyStateFlagConfig& config_;
    const SupplySource* supply_ = nullptr;
    bool stateMatches_ = false;
    int32_t token_ = NoFlagToken;
};

} // namespace Veltor::Common
