/*
 * Extends the ground mover's settings with those of the two effects and makes the mover that shows
 * them. Construction goes through the MakeMover hook of the base configuration, and the type
 * description adds the new fields to the inherited ones.
 */
#include "Veltor.Mods.Yarv2/Relocation/OriginDestinationEffectsConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"
#include "Veltor.Mods.Yarv2/Relocation/OriginDestinationEffects.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Common::GroundMover>
OriginDestinationEffectsConfig::MakeMover(Common::TerrainMovementRules& rules, Common::CellOccupancyMap& occupancy,
                                          Common::PathFinderService* pathFinder,
                                          const Common::GroundMoverStart& start) const {
    // Passes itself both as the ground mover's configuration and as the source of the effect
    // settings. The mover keeps a pointer to it, so this object has to live longer than the mover.
    return std::make_unique<OriginDestinationEffects>(*this, rules, occupancy, pathFinder, start);
}

const TypeInfo& OriginDestinationEffectsConfig::StaticType() {
    using C = OriginDestinationEffectsConfig;
    // Both markers treat an empty EffectImage as the owner's own image, which has to agree with
    // MoveTo, where an unset image falls back to the entity's descriptor name. If one side
    // changes, the check would look at a different image from the one shown.
    static const TypeInfo& info =
        TypeInfo::Describe<C>("OriginDestinationEffectsConfig")
            .Base<Common::GroundMoverConfig>()
            .Field("EffectImage", &C::EffectImage)
            .Field("OriginSequence", &C::OriginSequence)
            .Field("DestinationSequence", &C::DestinationSequence)
            .Field("EffectPalette", &C::EffectPalette)
            // Checked when the world's sequences load: a
            // missing one would fail the match on the move.
            .Marker(Common::SequenceReferenceMarker{
                .Field = "OriginSequence", .ImageFieldName = "EffectImage", .EmptyImageIsOwner = true})
            .Marker(Common::SequenceReferenceMarker{
                .Field = "DestinationSequence", .ImageFieldName = "EffectImage", .EmptyImageIsOwner = true})
            .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
