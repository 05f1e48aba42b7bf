#pragma once

// The spoken and written notices the rules address to one participant. A
// component of the world entity implements it; without one no notice is
// given.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string_view>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class ParticipantNotices {
public:
    virtual ~ParticipantNotices() = default;
    // Plays the named notification of the faction's table on the channel,
    // heard by that participant only; nothing for a name the table lacks.
    virtual void PlayNotification(const ParticipantObject& participant, std::string_view channel,
                                  std::string_view notification, std::string_view faction) = 0;
    // Shows the text in the participant's message area.
    virtual void ShowTextNotification(const ParticipantObject& participant, std::string_view text) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ParticipantNotices>("ParticipantNotices");
        return info;
    }
};

} // namespace Veltor::Common
