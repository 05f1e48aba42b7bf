#pragma once

// A tooltip line for the entity's owner with the owner's supply demand and
// supply ("Power Usage: 40 / 100"); in unlimited-supply mode it ends after
// the demand.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Markers/ExtraTooltipSource.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class DeveloperOptions;
class SupplyBalanceComponent;

class SupplyUsageTooltipConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class SupplyUsageTooltip final : public Object,
                                 public ExtraTooltipSource,
                                 public CreatedListener,
                                 public AddedToWorldListener,
                                 public OwnerChangedListener {
public:
    static constexpr std::string_view Caption = "Power Usage: ";
    static constexpr std::string_view Separator = " / ";

    // Only the owner sees it.
    bool IsVisibleTo(const ParticipantObject* viewer) const override;
    // The caption alone while the owner has no balance.
    std::string Text() const override;

    void Created(SimEntity& entity) override;
    void AddedToWorld(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void TakeOwner(const ParticipantObject* owner);

    const SimEntity* entity_ = nullptr;
    const SupplyBalanceComponent* balance_ = nullptr;
    const DeveloperOptions* debugOptions_ = nullptr;
};

} // namespace Veltor::Common
