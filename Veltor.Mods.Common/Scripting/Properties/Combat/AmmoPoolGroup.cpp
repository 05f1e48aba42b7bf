/*
 * Lets a script read, give and take an entity's ammunition by pool name. The constructor gathers
 * the pools once, and the three script calls find theirs through one shared lookup that throws
 * when nothing matches, so none of them has a missing pool to handle. The static type description
 * binds these calls to the names a script uses.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Combat/AmmoPoolGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Logging/LogText.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

// Keeps plain pointers to components the entity owns, gathered once, so a pool the entity gained
// afterwards would not be found.
AmmoPoolGroup::AmmoPoolGroup(ScriptContext& context, SimEntity& self) : EntityScriptProperties(context, self) {
    for (AmmoPool& pool : self.All<AmmoPool>()) pools_.push_back(&pool);
}

std::unique_ptr<AmmoPoolGroup> AmmoPoolGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<AmmoPoolGroup>(context, self);
}

// The first pool with the name wins, in the order the entity lists them; a second pool of the same
// name cannot be reached from here.
AmmoPool& AmmoPoolGroup::PoolNamed(const std::string& name) const {
    for (AmmoPool* pool : pools_)
        if (pool->Config().PoolName == name) return *pool;
    // The name comes from the script, so it is escaped before it goes into the message.
    throw ScriptError(
        fmt::format("There is no ammunition pool named \"{}\" on {}.", EscapeForLog(name, 64), Self().ToString()));
}

int32_t AmmoPoolGroup::AmmoCount(const std::string& pool) const { return PoolNamed(pool).RoundsLeft(); }

int32_t AmmoPoolGroup::AmmoMaximum(const std::string& pool) const { return PoolNamed(pool).Config().RoundCapacity; }

bool AmmoPoolGroup::AdjustAmmo(const std::string& pool, int32_t amount) {
    AmmoPool& found = PoolNamed(pool);
    // An amount of 5 gives 5 rounds and -3 takes 3; 0 goes on to the line below and asks the pool
    // to take 0.
    if (amount >= 1) return found.GiveAmmo(Self(), amount);
    // -INT32_MIN would overflow; taking INT32_MAX rounds empties the pool all the same.
    return found.TakeAmmo(Self(), amount == INT32_MIN ? INT32_MAX : -amount);
}

const TypeInfo& AmmoPoolGroup::StaticType() {
    using T = AmmoPoolGroup;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("AmmoPoolGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"AmmoCount", "The ammunition left in the named pool."})
            .Marker(FieldDocumentationText{"AmmoMaximum", "The most ammunition the named pool holds."})
            .Marker(FieldDocumentationText{
                "AdjustAmmo",
                "Gives the named pool the amount of ammunition, or takes it when negative; whether the pool took the change."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<AmmoPoolConfig>())
            .Method("AmmoCount", &T::AmmoCount, {Param("pool")})
            .Method("AmmoMaximum", &T::AmmoMaximum, {Param("pool")})
            .Method("AdjustAmmo", &T::AdjustAmmo, {Param("pool"), Param("amount")});
    return info;
}

} // namespace Veltor::Common
