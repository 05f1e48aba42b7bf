#pragma once

// Mounts used to turn at the shared default rate, which is now a property:
// each unmarked mount entry without a turn rate (marked or not) gets the
// default, as it stands when the entry is added.

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string_view>

namespace Veltor::Common {

class AddAngleConstantRule final : public MigrationRule {
public:
    static constexpr std::string_view TriggerKey = "Mount";
    static constexpr std::string_view PropertyKey = "TurnSpeed";
    // The rate mounts turned at before they said their own.
    static const TurnAngle DefaultTurnSpeed;

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
