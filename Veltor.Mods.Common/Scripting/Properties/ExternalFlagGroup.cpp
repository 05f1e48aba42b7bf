/*
 * Binds the granting, revoking and testing of flags on one entity to scripts. Make builds the
 * group, its constructor ties a grants_ member to the entity and to the group itself, and the
 * description in StaticType names what scripts may call. The RequiresComponent marker links the
 * group to entities configured with ExternalFlagGranterConfig.
 */
#include "Veltor.Mods.Common/Scripting/Properties/ExternalFlagGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranterConfig.h"

namespace Veltor::Common {

// grants_ receives this while the group is still under construction, so its constructor cannot
// rely on members declared after it.
ExternalFlagGroup::ExternalFlagGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), grants_(&self, this) {}

std::unique_ptr<ExternalFlagGroup> ExternalFlagGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<ExternalFlagGroup>(context, self);
}

const TypeInfo& ExternalFlagGroup::StaticType() {
    using T = ExternalFlagGroup;
    // Built on the first call and reused from then on. A script that leaves out duration passes 0,
    // which is below 1 and so asks for a grant without end.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ExternalFlagGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{
                "GrantFlag",
                "Grants the flag for the duration in ticks (for ever below 1); gives the token that revokes it."})
            .Marker(FieldDocumentationText{"RevokeFlag", "Revokes the flag grant of the token."})
            .Marker(FieldDocumentationText{"CanGrantFlag", "Whether the flag can be granted now."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<ExternalFlagGranterConfig>())
            .Method("GrantFlag", &T::GrantFlag, {Param("flag"), Param("duration", 0)})
            .Method("RevokeFlag", &T::RevokeFlag, {Param("token")})
            .Method("CanGrantFlag", &T::CanGrantFlag, {Param("flag")});
    return info;
}

} // namespace Veltor::Common
