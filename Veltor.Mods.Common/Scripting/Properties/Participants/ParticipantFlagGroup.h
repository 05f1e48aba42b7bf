#pragma once

// Named state flags a script grants to the participant's own entity, for a time or until
// revoked, and takes back. This group is the source of its grants.

#include "Veltor.Game/Scripting/ParticipantScriptProperties.h"
#include "Veltor.Mods.Common/Scripting/Properties/ScriptFlagGrants.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class ParticipantFlagGroup final : public ParticipantScriptProperties {
public:
    ParticipantFlagGroup(ScriptContext& context, ParticipantObject& participant);
    static std::unique_ptr<ParticipantFlagGroup> Make(ScriptContext& context, ParticipantObject& participant);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // ScriptError when no granter of the flag takes another grant from this
    // group; a duration below 1 lasts until revoked.
    int32_t GrantFlag(const std::string& flag, int32_t duration) { return grants_.Grant(flag, duration); }
    // Only this group's own tokens; others are ignored.
    void RevokeFlag(int32_t token) { grants_.Revoke(token); }
    bool CanGrantFlag(const std::string& flag) const { return grants_.CanGrant(flag); }

private:
    ScriptFlagGrants grants_;
};

} // namespace Veltor::Common
