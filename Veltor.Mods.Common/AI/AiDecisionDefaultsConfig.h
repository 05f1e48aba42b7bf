#pragma once

// The settings of an AI decision whose readers live in other rules: which
// target types it aims at and which it leaves, the names it ignores, the
// order it gives, the lowest score it acts on, how often it looks and how
// far. Only the defaults are fixed here; the readers give them meaning.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace Veltor::Common {

class AiDecisionDefaultsConfig final : public Object {
public:
    static constexpr std::string_view DefaultOrderName = "Attack";

    TargetTypeSet TargetTypes;
    std::set<std::string> IgnoredTypes;
    std::string OrderName{DefaultOrderName};
    TargetTypeSet ExcludedTargetTypes;
    int32_t MinimumScore = -1;
    int32_t CheckInterval = 60;
    int32_t MaximumRange = 9999;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
