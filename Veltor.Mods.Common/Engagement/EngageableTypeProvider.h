#pragma once

// The kinds its entity counts as for the engage rules of others, while the
// provider is enabled.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Engagement/EngageTypes.h"

#include <memory>

namespace Veltor::Common {

class RelationEventReactor;

class EngageableTypeProviderConfig final : public ConditionalComponentConfig {
public:
    EngageTypeSet Types;
    bool CancelActionsOnEngaged = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class EngageableTypeProvider final : public ConditionalComponent {
public:
    explicit EngageableTypeProvider(const EngageableTypeProviderConfig& config)
        : ConditionalComponent(&config), config_(config) {}

    const EngageableTypeProviderConfig& Settings() const noexcept { return config_; }
    RelationEventReactor* Reactor() const noexcept { return reactor_; }
    // Stops what the entity was doing, when the settings say so.
    void OnEngaged(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    const EngageableTypeProviderConfig& config_;
    RelationEventReactor* reactor_ = nullptr;
};

} // namespace Veltor::Common
