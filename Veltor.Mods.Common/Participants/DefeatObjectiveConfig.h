#pragma once

// The objective of defeating every opponent: a participant that keeps no
// entity in the game fails it, one whose opponents have all lost completes
// it. Sits on the participant's own entity beside its IndexedEntryList.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class DefeatObjectiveConfig : public ComponentConfig {
public:
    static constexpr std::string_view DefaultText = "Destroy all opposition!";

    std::string Text{DefaultText};
    // Milliseconds from the outcome's message to its spoken notice.
    int32_t MessageDelay = 1500;
    // No message and no notice on an outcome.
    bool Silent = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
