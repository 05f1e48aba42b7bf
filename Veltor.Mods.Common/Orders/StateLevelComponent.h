#pragma once

// A component with a level its entity runs at (0 to 3) that the state
// level bar sets. The predicted level is what the bar shows: it writes it
// at once when the player picks a level and the level command follows; it
// is display state, kept out of the synchronised state.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class StateLevelComponent {
public:
    virtual ~StateLevelComponent() = default;
    // The component base's disabled state.
    virtual bool IsStateLevelDisabled() const = 0;
    // The configuration's flag: whether the bar counts the component.
    virtual bool ShowsInBar() const = 0;
    virtual int32_t PredictedLevel() const = 0;
    virtual void SetPredictedLevel(int32_t level) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<StateLevelComponent>("StateLevelComponent");
        return info;
    }
};

} // namespace Veltor::Common
