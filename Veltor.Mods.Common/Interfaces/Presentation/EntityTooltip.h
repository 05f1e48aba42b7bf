#pragma once

// A component that gives its entity a tooltip in the world view: shown to
// a viewer or not, and its text. The world view shows the first of an
// entity's tooltips; a frozen image shows its entity's while the entity
// lives. The world tooltip names the entity by the viewer's relation to
// its owner and may add an owner line.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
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
    // The name shown to a viewer that stands in that relation toward the
    // owner (a ParticipantRelation value; 0 without a viewer): the tooltip
    // text unless the component names its entity by relation.
    virtual std::string NameFor(const SimEntity& entity, int32_t relation) const {
        (void)relation;
        return TooltipText(entity);
    }
    // Whether the world tooltip shows an owner line.
    virtual bool ShowsOwner(const SimEntity& entity) const {
        (void)entity;
        return false;
    }
    // Set while the owner is to stay unknown (a disguised entity): no owner
    // line then, whatever ShowsOwner answers.
    virtual bool HidesOwner(const SimEntity& entity) const {
        (void)entity;
        return false;
    }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntityTooltip>("EntityTooltip");
        return info;
    }
};

} // namespace Veltor::Common
