#pragma once

// A cloak of an entity as other rules see it: while it is enabled it hides
// the entity from the participants its visibility test refuses.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class ParticipantObject;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class CloakSource {
public:
    virtual ~CloakSource() = default;
    virtual bool IsCloakEnabled() const = 0;
    virtual bool IsVisibleToParticipant(const SimEntity& entity, const ParticipantObject* participant) const = 0;

    // An enabled cloak of the entity hides it from the participant.
    static bool HidesFrom(const SimEntity& entity, const ParticipantObject* participant);

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CloakSource>("CloakSource");
        return info;
    }
};

} // namespace Veltor::Common
