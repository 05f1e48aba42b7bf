/*
 * Gives scripts a view of one participant's supply balance and two ways to act on it, an outage
 * and the switch for its notices. The component is found once at construction and read anew on
 * each call, so the amounts and the state follow the simulation. The state name is worked out here
 * from supply and demand and is not stored.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Participants/BalanceGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/Economy/SupplyState.h"

namespace Veltor::Common {
namespace {

// Runs in the constructor's initialiser list, so a participant without a balance never gets a
// finished group, and the other methods can use balance_ untested.
SupplyBalanceComponent* RequireBalance(const ParticipantObject& participant) {
    SupplyBalanceComponent* balance = SupplyBalanceComponent::Of(&participant);
    if (balance == nullptr) throw NullReferenceError(participant.ToString() + " keeps no supply balance.");
    return balance;
}

} // namespace

BalanceGroup::BalanceGroup(ScriptContext& context, ParticipantObject& participant)
    : ParticipantScriptProperties(context, participant), balance_(RequireBalance(participant)) {}

std::unique_ptr<BalanceGroup> BalanceGroup::Make(ScriptContext& context, ParticipantObject& participant) {
    return std::make_unique<BalanceGroup>(context, participant);
}

int32_t BalanceGroup::ProvidedAmount() const { return balance_->Supply(); }

int32_t BalanceGroup::DemandedAmount() const { return balance_->Demand(); }

// Static, so that a state can be worked out for any pair of amounts. With a demand of 100, a
// supply of 100 is Normal, 99 down to 51 is Low, and 50 is Critical, since exactly half is not
// enough.
std::string BalanceGroup::StateNameFor(int32_t provided, int32_t demanded) {
    SupplyState state = SupplyState::Critical;
    // Tested first, so a demand of 0 with a supply of 0 is Normal and never reaches the half test.
    if (provided >= demanded)
        state = SupplyState::Normal;
    else if (provided > demanded / 2)
        state = SupplyState::Low;
    // Critical leaves the switch for the return below it, which also gives the compiler a result
    // on every path.
    switch (state) {
    case SupplyState::Normal: return "Normal";
    case SupplyState::Low: return "Low";
    case SupplyState::Critical: break;
    }
    return "Critical";
}

// Uses the same two amounts that ProvidedAmount and DemandedAmount report, so a script that reads
// all three in one go sees them agree.
std::string BalanceGroup::BalanceStateName() const { return StateNameFor(balance_->Supply(), balance_->Demand()); }

void BalanceGroup::StartShortage(int32_t ticks) { balance_->StartOutage(ticks); }

bool BalanceGroup::BalanceFlag() const { return balance_->NoticesEnabled(); }

void BalanceGroup::SetBalanceFlag(bool value) { balance_->SetNoticesEnabled(value); }

const TypeInfo& BalanceGroup::StaticType() {
    using T = BalanceGroup;
    // Only BalanceFlag is registered with a setter; the other properties can be read but not
    // assigned. StateNameFor is not registered, so scripts get the name only for the current
    // amounts.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("BalanceGroup")
            .Base<ParticipantScriptProperties>()
            .Marker(FieldDocumentationText{"ProvidedAmount", "The supply its entities provide."})
            .Marker(FieldDocumentationText{"DemandedAmount", "The supply its entities demand."})
            .Marker(FieldDocumentationText{
                "BalanceStateName",
                "Normal when the supply covers the demand, Low when it covers more than half, else Critical."})
            .Marker(FieldDocumentationText{"StartShortage", "Starts a shortage of supply that lasts the ticks."})
            .Marker(FieldDocumentationText{
                "BalanceFlag", "Whether its supply balance gives its notices; setting it turns them on or off."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<SupplyBalanceComponentConfig>())
            .Property("ProvidedAmount", &T::ProvidedAmount)
            .Property("DemandedAmount", &T::DemandedAmount)
            .Property("BalanceStateName", &T::BalanceStateName)
            .Method("StartShortage", &T::StartShortage, {Param("ticks")})
            .Property("BalanceFlag", &T::BalanceFlag, &T::SetBalanceFlag);
    return info;
}

} // namespace Veltor::Common
