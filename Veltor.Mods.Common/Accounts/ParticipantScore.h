#pragma once

// The running score of a participant, kept on its own entity: deliveries,
// take-overs and repairs add their bonus points. The total wraps around like
// every simulation int.

#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class ParticipantScore final : public Object {
public:
    int32_t Total() const noexcept { return total_; }
    void Add(int32_t points) noexcept { total_ += points; }

    // The score on the participant's own entity; null without one.
    static ParticipantScore* Of(const ParticipantObject* participant);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t total_ = 0;
};

} // namespace Veltor::Common
