#pragma once

// See AcceptanceGateConfig. Never accepts while disabled; accepts anything
// when the entity has no filtered acceptors, or when the other entity lives
// and its kind carries an acceptor override; otherwise accepts when any
// acceptor is disabled or agrees.

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Markers/AcceptanceGateConfig.h"
#include "Veltor.Mods.Common/Markers/FilteredAcceptorList.h"

#include <cstddef>

namespace Veltor::Common {

class AcceptanceGate final : public ConditionalComponentOf<AcceptanceGateConfig> {
public:
    explicit AcceptanceGate(const AcceptanceGateConfig* config) : ConditionalComponentOf(config) {}

    const IntRect& GateArea() const noexcept { return Config().GateArea; }
    bool GateFlag() const noexcept { return Config().GateFlag; }
    std::size_t FilterCount() const noexcept { return filters_.Count(); }

    // `value` is what the acceptors judge, `other` the entity offering it.
    bool Accepts(const SimEntity& value, const SimEntity& other) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Takes the entity's acceptors, in component order.
    void OnCreated(SimEntity& entity) override;

private:
    FilteredAcceptorList filters_;
};

} // namespace Veltor::Common
