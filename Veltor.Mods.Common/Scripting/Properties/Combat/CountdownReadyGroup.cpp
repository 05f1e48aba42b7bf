/*
 * Tells a script whether at least one of an entity's periodic weapons is ready, by testing the
 * weapons gathered at construction anew on every read. It only reads them, hence the pointers to
 * const.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Combat/CountdownReadyGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Reactions/PeriodicWeapon.h"
#include "Veltor.Mods.Common/Combat/Reactions/PeriodicWeaponConfig.h"

#include <algorithm>

namespace Veltor::Common {

CountdownReadyGroup::CountdownReadyGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self) {
    for (const PeriodicWeapon& weapon : self.All<PeriodicWeapon>()) weapons_.push_back(&weapon);
}

std::unique_ptr<CountdownReadyGroup> CountdownReadyGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<CountdownReadyGroup>(context, self);
}

bool CountdownReadyGroup::AnyReady() const {
    // A single weapon has to pass all three tests. A disabled weapon at countdown 0 beside an
    // enabled one at 5 gives false; once the second reaches 0 with its second condition unmet, the
    // answer is true. A countdown of 1 is not ready yet, and an empty list gives false.
    return std::any_of(weapons_.begin(), weapons_.end(), [](const PeriodicWeapon* weapon) {
        return !weapon->IsDisabled() && !weapon->SecondConditionMet() && weapon->Countdown() < 1;
    });
}

const TypeInfo& CountdownReadyGroup::StaticType() {
    using T = CountdownReadyGroup;
    // Bound as a property, so a script reads it as a value without calling it.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("CountdownReadyGroup")
            .Base<EntityScriptProperties>()
            .Marker(
                FieldDocumentationText{"AnyReady", "Whether one of its weapons has counted down and is ready to fire."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<PeriodicWeaponConfig>())
            .Property("AnyReady", &T::AnyReady);
    return info;
}

} // namespace Veltor::Common
