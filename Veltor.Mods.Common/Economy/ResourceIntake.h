#pragma once

// Runs a ResourceIntakeConfig for one structure.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Economy/ResourceIntakeConfig.h"
#include "Veltor.Mods.Common/Interfaces/ResourceAcceptor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class ResourceAccount;

class ResourceIntake final : public Object,
                             public CreatedListener,
                             public TickingComponent,
                             public OwnerChangedListener,
                             public ResourceAcceptor {
public:
    ResourceIntake(const ResourceIntakeConfig* config, SimEntity& entity);

    const ResourceIntakeConfig& Config() const noexcept { return *config_; }
    ResourceAccount* Account() const noexcept { return account_; }
    int32_t PendingDisplayValue() const noexcept { return pendingDisplayValue_; }

    // The amount taken in: 0 for a kind the owner's account puts no value
    // on (nobody is told then), less than offered when storage is short.
    int32_t Deliver(SimEntity& entity, const std::string& kind, int32_t amount);
    // What gatherers unload at the structure is delivered.
    int32_t Accept(SimEntity& hostEntity, const std::string& type, int32_t amount) override {
        return Deliver(hostEntity, type, amount);
    }

    void Created(SimEntity& entity) override;
    void Tick(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t ValueOf(int32_t unitValue, int32_t amount) const;

    const ResourceIntakeConfig* config_;
    ResourceAccount* account_ = nullptr;
    std::vector<int32_t> valueModifiers_;
    int32_t displayCountdown_;
    int32_t pendingDisplayValue_ = 0;
};

} // namespace Veltor::Common
