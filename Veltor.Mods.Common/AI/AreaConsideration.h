#pragma once

// One term of an area rating: the entities (and frozen images) whose
// owner stands in Relation to the rating participant and that carry one of
// TargetTypes count Weight each, Weight times their value, or Weight
// scaled by their remaining health, as Metric says. Radius is how far
// around a rated position it looks.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltor {
class FrozenImage;
class ParticipantObject;
class SimEntity;
}

namespace Veltor::Common {

class AreaConsideration {
public:
    // Metric values; any other counts like Flat.
    static constexpr int32_t HealthMetric = 0;
    static constexpr int32_t ValueMetric = 1;
    static constexpr int32_t FlatMetric = 2;
    static constexpr std::string_view DefaultTargetTypes[] = {"Air", "Ground", "Water"};

    AreaConsideration();

    TargetTypeSet TargetTypes;
    // A single relation flag (1 enemy, 2 neutral, 4 ally), compared exactly.
    int32_t Relation = 1;
    int32_t Weight = 100;
    int32_t Metric = FlatMetric;
    // World units.
    int32_t Radius = 5120;

    int32_t RateEntity(const SimEntity* entity, int32_t relation, const ParticipantObject& participant) const;
    int32_t RateImage(const FrozenImage* image, int32_t relation, const ParticipantObject& participant) const;

    static const TypeInfo& StaticType();
};

} // namespace Veltor::Common
