#pragma once

// Gives a price back to the participant that paid it, through the resource
// account on its own entity. Nothing for no participant, no account or a
// zero amount.

#include <cstdint>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

void RefundToOwner(ParticipantObject* owner, int32_t amount);

} // namespace Veltor::Common
