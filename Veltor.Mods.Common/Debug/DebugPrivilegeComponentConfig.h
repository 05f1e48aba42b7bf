#pragma once

// Test privileges for a participant (see DebugPrivilegeComponent). One sits
// on every participant's own entity.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class DebugPrivilegeComponentConfig : public ComponentConfig {
public:
    // The lobby option that switches the privileges on in a game with more
    // than one human client.
    static constexpr std::string_view OptionKey = "debugprivileges";

    std::string LabelText = "Debug Privileges";
    std::string DescriptionText = "Enables the debug commands for every player";
    // The option's value when the lobby does not set it.
    bool EnabledByDefault = false;
    bool OptionFlag = true;
    // The amount of the cash commands that carry no extra value.
    int32_t DefaultCash = 20000;
    int32_t ExtraNumber = 100;
    bool InstantProductionDefault = false;
    bool Privilege1Default = false;
    bool RevealMapDefault = false;
    bool Privilege6Default = false;
    bool Privilege7Default = false;
    bool Privilege5Default = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
