#pragma once

// A participant's supply balance for scripts: what its entities provide
// and demand, the state that follows, an outage, and whether the balance
// gives its notices.

#include "Veltor.Game/Scripting/ParticipantScriptProperties.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class SupplyBalanceComponent;

class BalanceGroup final : public ParticipantScriptProperties {
public:
    // NullReferenceError for a participant without a supply balance.
    BalanceGroup(ScriptContext& context, ParticipantObject& participant);
    static std::unique_ptr<BalanceGroup> Make(ScriptContext& context, ParticipantObject& participant);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    int32_t ProvidedAmount() const;
    int32_t DemandedAmount() const;
    // "Normal" when the supply covers the demand, "Low" above half of it,
    // else "Critical".
    std::string BalanceStateName() const;
    // An outage of that many ticks from now.
    void StartShortage(int32_t ticks);
    bool BalanceFlag() const;
    void SetBalanceFlag(bool value);

    // The state of a supply against a demand.
    static std::string StateNameFor(int32_t provided, int32_t demanded);

private:
    SupplyBalanceComponent* balance_;
};

} // namespace Veltor::Common
