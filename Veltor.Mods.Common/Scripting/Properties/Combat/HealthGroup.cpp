/*
 * Lets scripts read and change an entity's hit points through its Health component. The
 * constructor looks the component up once and refuses an entity without it, so the methods use the
 * stored pointer with no check of their own. Setting hit points and killing both end in
 * Health::ApplyDamage with the entity as its own source; neither writes a hit point value
 * directly. StaticType ties the methods to the names scripts use.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Combat/HealthGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Scripting/ScriptValue.h"
#include "Veltor.Game/Scripting/ScriptValueConversions.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace {

// Only kinds the rules know: a name no rule registered can match no
// modifier or listener, and scripts must not fill the table of kind names.
DamageKindSet ScriptDamageKinds(const ScriptValue& kinds) {
    if (kinds.Kind() == ScriptValueKind::String)
        return DamageKindSet::FromKnownNames({std::string_view(kinds.AsString())});
    if (kinds.Kind() != ScriptValueKind::Table) return {};
    std::vector<std::string> names;
    try {
        // Failure arrives as false or as a ScriptError. Either way the names gathered so far are
        // dropped, so a list that fails part way gives no kinds rather than some.
        if (!ScriptValueConversions::TryGetHostValueAs(kinds, names)) return {};
    } catch (const ScriptError&) {
        return {}; // a list of something other than names
    }
    return DamageKindSet::FromKnownNames(names);
}

} // namespace

HealthGroup::HealthGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), health_(self.GetOrDefault<Health>()) {
    if (health_ == nullptr) throw NullReferenceError(self.ToString() + " has no hit points.");
}

std::unique_ptr<HealthGroup> HealthGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<HealthGroup>(context, self);
}

int32_t HealthGroup::HitPoints() const { return health_->HitPoints(); }

int32_t HealthGroup::MaxHitPoints() const { return health_->MaxHitPoints(); }

void HealthGroup::SetHitPoints(int32_t value) {
    // Held in range first: current - value must not wrap a kill into a heal.
    const int32_t wanted = std::clamp(value, 0, health_->MaxHitPoints());
    // Above 0 is damage, below 0 a heal. At 30 of 100 hit points, a value of 250 gives wanted 100
    // and amount -70; a value of -5 gives wanted 0 and amount 30.
    const int64_t amount = int64_t{health_->HitPoints()} - wanted;
    // Matters only when the current hit points are below 0: -2 less a wanted 2147483647 is
    // -2147483649, one below INT32_MIN.
    const int32_t clamped = static_cast<int32_t>(std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX));
    health_->ApplyDamage(Self(), &Self(), DamageRecord({}, clamped), true);
}

void HealthGroup::KillWith(const ScriptValue& kinds) {
    // The amount is the maximum, not what is left: at 30 of 100 it deals 100.
    health_->ApplyDamage(Self(), &Self(), DamageRecord(ScriptDamageKinds(kinds), health_->MaxHitPoints()), true);
}

const TypeInfo& HealthGroup::StaticType() {
    using T = HealthGroup;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("HealthGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"HitPoints", "Its hit points now; setting them heals or damages it."})
            .Marker(FieldDocumentationText{"MaxHitPoints", "Its hit points when whole."})
            .Marker(FieldDocumentationText{"KillWith",
                                           "Kills it with damage of the named kinds (a name or a list of names)."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<HealthConfig>())
            .Property("HitPoints", &T::HitPoints, &T::SetHitPoints)
            .Property("MaxHitPoints", &T::MaxHitPoints)
            .Method("KillWith", &T::KillWith, {Param("kinds", ScriptValue())});
    return info;
}

} // namespace Veltor::Common
