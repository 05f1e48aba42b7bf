#pragma once

// See OptionPrerequisiteSourceConfig. Whether it offers is fixed when it is
// made: never without a MatchOptionValue on the world's entity.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Production/Prerequisites/OptionPrerequisiteSourceConfig.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteProvider.h"

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class OptionPrerequisiteSource final : public Object, public PrerequisiteProvider {
public:
    OptionPrerequisiteSource(const OptionPrerequisiteSourceConfig* config, EntityInitContext& context);

    std::span<const std::string> OfferedNames() const override;
    bool IsActive() const noexcept { return active_; }
    const std::string& OptionName() const noexcept { return config_->OptionName(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const OptionPrerequisiteSourceConfig* config_;
    bool active_;
};

} // namespace Veltor::Common
