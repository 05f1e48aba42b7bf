#pragma once

// The settings of an entity that mends damaged entities on command:
//
//     MendCommand:
//         MendKinds: repair
//         ValidRelations: 4
//         MendSetting: 2
//
// ValidRelations holds the relations of the target's owner towards the
// entity's owner that may be mended (1 enemy, 2 neutral, 4 ally); the
// mend action restores MendSetting percent of the target's hit points a
// tick (at least one).

#include "Veltor.Mods.Common/HostServices/MendableTargetConfig.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class MendCommandConfig final : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultMendCursor = "repair";
    static constexpr std::string_view DefaultIntactCursor = "repair-blocked";

    MendKindSet MendKinds;
    std::string MendFeedback;
    std::string MendCursor{DefaultMendCursor};
    std::string IntactCursor{DefaultIntactCursor};
    ArgbColor LineColour{0xFFFFFF00};
    int32_t MendSetting = 2;
    int32_t ValidRelations = 4;

    MendCommandConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
