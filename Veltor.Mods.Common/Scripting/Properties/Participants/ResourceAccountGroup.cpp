/*
 * Exposes a participant's stored resources and cash to scripts. Construction finds the account on
 * the participant's own entity and fails without one; later reads go straight to it. Writes are
 * first forced into range, so a script's out-of-range number is adjusted and not rejected.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Participants/ResourceAccountGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"

#include <algorithm>

namespace Veltor::Common {
namespace {

// Throws alike for a missing entity and for an entity without an account, so callers get a usable
// pointer or no return at all.
ResourceAccount* RequireScriptAccount(const ParticipantObject& participant) {
    const SimEntity* own = participant.ParticipantEntity();
    ResourceAccount* account = own != nullptr ? own->GetOrDefault<ResourceAccount>() : nullptr;
    if (account == nullptr) throw NullReferenceError(participant.ToString() + " keeps no resource account.");
    return account;
}

} // namespace

// The account is looked up once and borrowed. Since a failed lookup ends construction, the methods
// below use account_ without a null check.
ResourceAccountGroup::ResourceAccountGroup(ScriptContext& context, ParticipantObject& participant)
    : ParticipantScriptProperties(context, participant), account_(RequireScriptAccount(participant)) {}

std::unique_ptr<ResourceAccountGroup> ResourceAccountGroup::Make(ScriptContext& context,
                                                                 ParticipantObject& participant) {
    return std::make_unique<ResourceAccountGroup>(context, participant);
}

int32_t ResourceAccountGroup::Resources() const { return account_->Resources(); }

// With a capacity of 100, 150 is stored as 100 and -5 as 0. With a capacity of -20 the upper bound
// becomes 0, so any value is stored as 0. std::clamp is undefined when its lower bound exceeds its
// upper one.
void ResourceAccountGroup::SetResources(int32_t value) {
    // A capacity below 0 would make the bounds cross: it holds nothing.
    account_->SetResources(std::clamp(value, 0, std::max(account_->Capacity(), 0)));
}

int32_t ResourceAccountGroup::ResourceCapacity() const { return account_->Capacity(); }

int32_t ResourceAccountGroup::Cash() const { return account_->Cash(); }

// Cash has a floor but, unlike resources, no ceiling here.
void ResourceAccountGroup::SetCash(int32_t value) { account_->SetCash(std::max(value, 0)); }

const TypeInfo& ResourceAccountGroup::StaticType() {
    using T = ResourceAccountGroup;
    // ResourceCapacity has no setter, so scripts can read the limit but not move it.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ResourceAccountGroup")
            .Base<ParticipantScriptProperties>()
            .Marker(FieldDocumentationText{"Resources", "The resources it has stored."})
            .Marker(FieldDocumentationText{"ResourceCapacity", "The most resources it can store."})
            .Marker(FieldDocumentationText{"Cash", "Its cash; setting it changes the cash."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<ResourceAccountConfig>())
            .Property("Resources", &T::Resources, &T::SetResources)
            .Property("ResourceCapacity", &T::ResourceCapacity)
            .Property("Cash", &T::Cash, &T::SetCash);
    return info;
}

} // namespace Veltor::Common
