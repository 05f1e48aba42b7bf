#pragma once

// The participant filter of a component with a relationship mask: it keeps
// a participant whose relationship to the participant the entity's world
// is shown for (1 enemy, 2 neutral, 4 ally) is a bit of the mask.

#include <cstdint>

namespace Veltor {
class ParticipantObject;
class SimEntity;
}

namespace Veltor::Tesk {

class RelationshipInMask {
public:
    // The entity must outlive the filter.
    RelationshipInMask(int32_t relationshipMask, const SimEntity& entity) noexcept
        : mask_(relationshipMask), entity_(&entity) {}

    // NullReferenceError for a null participant.
    bool operator()(const ParticipantObject* participant) const;

private:
    int32_t mask_;
    const SimEntity* entity_;
};

} // namespace Veltor::Tesk
