#pragma once

// The rules of an entity that movers may crush: its crush classes, the
// chance that a warning makes it step aside (rolls 0..99 at or below it),
// the sound played at the crusher and whether allied movers crush it too.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Movement/CrushClassSet.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Common {

class CrushableComponentConfig final : public ConditionalComponentConfig {
public:
    // The class of an entity whose rules name none.
    static constexpr const char* DefaultCrushClass = "Crushable";

    CrushableComponentConfig();

    std::optional<std::string> CrushedSound;
    CrushClassSet CrushKinds;
    int32_t WarnChancePercent = 75;
    bool CrushableByAllies = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
