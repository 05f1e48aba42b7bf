#pragma once

// A component that gives its entity a tooltip in the world view: shown to
// a viewer or not, and its text. The world view shows the first of an
// entity's tooltips; a frozen image shows its entity's while the entity
// lives.

#include "Veltor.Game/Support/TypeInfo.h"

#include <string>

namespace Veltor {
class ParticipantObject;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class EntityTooltip {
public:
    virtual ~EntityTooltip() = default;
    // The viewer is null when the world shows everything.
    virtual bool IsTooltipVisible(const SimEntity& entity, const ParticipantObject* viewer) const = 0;
    virtual std::string TooltipText(const SimEntity& entity) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntityTooltip>("EntityTooltip");
        return info;
    }
};

} // namespace Veltor::Common
