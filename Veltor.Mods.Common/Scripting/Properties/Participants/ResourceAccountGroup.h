#pragma once

// A participant's money and stored resources, read and set by scripts.
// The writes set the account as it stands: no earned or spent totals move
// and no notice is given.

#include "Veltor.Game/Scripting/ParticipantScriptProperties.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class ResourceAccount;

class ResourceAccountGroup final : public ParticipantScriptProperties {
public:
    // NullReferenceError for a participant whose own entity keeps no account.
    ResourceAccountGroup(ScriptContext& context, ParticipantObject& participant);
    static std::unique_ptr<ResourceAccountGroup> Make(ScriptContext& context, ParticipantObject& participant);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    int32_t Resources() const;
    // Held within 0..capacity.
    void SetResources(int32_t value);
    int32_t ResourceCapacity() const;
    int32_t Cash() const;
    // 0 and below store 0.
    void SetCash(int32_t value);

private:
    ResourceAccount* account_;
};

} // namespace Veltor::Common
