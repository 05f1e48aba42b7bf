#pragma once

// The world's choice of whose view is shown (one participant, or none for
// the local side's own) and of the view mode. Local to this machine: it
// changes nothing of the match.

#include "Veltor.Game/Support/Object.h"

#include <cstdint>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class WorldViewService final : public Object {
public:
    static constexpr int32_t PlainMode = 0;
    static constexpr int32_t AlternateMode = 1;

    ParticipantObject* ChosenParticipant = nullptr;
    bool Enabled = true;
    int32_t ViewMode = PlainMode;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
