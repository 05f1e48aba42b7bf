#pragma once

// The rules of an entity that takes over the enemies its armaments hit
// (see ControlSource). Capacity 0 or less holds any number; with
// DiscardOldest a capture past the capacity lets the oldest one go,
// without it a full controller ignores new targets.
//
//     ControlSource:
//         Armaments: mind
//         ControllingFlag: controlling
//         Capacity: 3

#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ControlSourceConfig final : public Common::TwoConditionComponentConfig {
public:
    static constexpr std::string_view DefaultArmament = "primary";

    std::set<std::string> Armaments{std::string(DefaultArmament)};
    // Held once per controlled entity; empty for none.
    std::string ControllingFlag;
    std::vector<std::string> ControlSounds;
    int32_t Capacity = 1;
    bool DiscardOldest = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
