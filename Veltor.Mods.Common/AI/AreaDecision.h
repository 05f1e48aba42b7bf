#pragma once

// How attractive an area, a set of entities or a set of frozen images is to
// one participant: the sum of its considerations' ratings. The owning
// module reads CommandName, MinimumRating and the two scan radii with it,
// and waits ScanDelayMin..ScanDelayMax - 1 ticks between failed scans.
//
// Considerations are the entries of the decision's node whose key, up to
// an '@', is ConsiderationKey ("Consideration@near: ..."); the part after
// the '@' only tells entries apart.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/AI/AreaConsideration.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class FrozenImage;
class ParticipantObject;
class SimEntity;
class SimulationWorld;
class TextNode;
}

namespace Veltor::Common {

class AreaDecision {
public:
    static constexpr std::string_view DefaultCommandName = "ChargedAbility";
    static constexpr std::string_view ConsiderationKey = "Consideration";

    std::string CommandName{DefaultCommandName};
    std::vector<AreaConsideration> Considerations;
    int32_t MinimumRating = 1;
    // Cells; both at least 1 (checked when the decision loads).
    int32_t CoarseRadius = 20;
    int32_t FineRadius = 2;
    // Ticks, the maximum exclusive; the maximum is not below the minimum.
    int32_t ScanDelayMin = 250;
    int32_t ScanDelayMax = 262;

    // The decision's fields from the node, after the defaults; ContentError
    // naming the decision for radii below 1 or a delay range that ends
    // before it starts.
    static AreaDecision Load(const TextNode& node);
    static std::vector<AreaConsideration> LoadConsiderations(const TextNode& node);

    // Drawn from the world's local generator.
    int32_t NextScanDelay(SimulationWorld& world) const;
    // 0 for a position whose cell is off the map; the sum wraps in int32.
    int32_t RateArea(SimulationWorld& world, Int3Position position, const ParticipantObject& participant) const;
    int32_t RateEntities(std::span<SimEntity* const> entities, const ParticipantObject& participant) const;
    int32_t RateImages(std::span<FrozenImage* const> images, const ParticipantObject& participant) const;

    static const TypeInfo& StaticType();
};

// The participant's relation to an owner as the considerations compare it.
int32_t RelationValue(const ParticipantObject& participant, const ParticipantObject* owner);

} // namespace Veltor::Common
