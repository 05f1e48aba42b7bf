#pragma once

// Runs a TransformToCommandConfig: the tests the components giving the
// orders ask before they queue them behind the footprint action.

#include "Veltor.Game/Simulation/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Commands/TransformToCommandConfig.h"

#include <vector>

namespace Veltor::Common {

class FootprintActionComponent;

class TransformToCommand final : public ConditionalComponentOf<TransformToCommandConfig> {
public:
    TransformToCommand(const TransformToCommandConfig* config, SimEntity& entity);

    bool CanStart() const;
    bool CanTargetWith(int32_t modifiers) const;
    const std::vector<FootprintActionComponent*>& Providers() const noexcept { return providers_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    SimEntity* entity_;
    std::vector<FootprintActionComponent*> providers_;
};

} // namespace Veltor::Common
