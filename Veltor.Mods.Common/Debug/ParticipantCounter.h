#pragma once

// See ParticipantCounterConfig. The debug commands raise it as the owner's
// counter.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Debug/OwnerCounter.h"
#include "Veltor.Mods.Common/Debug/ParticipantCounterConfig.h"

#include <cstdint>

namespace Veltor::Common {

class ParticipantCounter final : public Object, public OwnerCounter {
public:
    int32_t Value() const noexcept { return value_; }
    void SetValue(int32_t value) noexcept { value_ = value; }
    // Wraps around at the int32 limits, as simulation counters do.
    void Add(int32_t amount) noexcept { value_ += amount; }
    void AddToCounter(int32_t amount) override { Add(amount); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t value_ = 0;
};

} // namespace Veltor::Common
