#pragma once

// A line that an entity's tooltip shows below its name, for the viewers the
// source admits. The tooltip asks every source of the hovered entity, in
// component order.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class ExtraTooltipSource {
public:
    virtual ~ExtraTooltipSource() = default;
    // The viewer may be null (nobody is watching as a participant).
    virtual bool IsVisibleTo(const ParticipantObject* viewer) const = 0;
    virtual std::string Text() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ExtraTooltipSource>("ExtraTooltipSource");
        return info;
    }
};

} // namespace Veltor::Common
