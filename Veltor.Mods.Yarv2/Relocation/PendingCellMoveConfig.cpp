/*
 * Registers the configuration's fields by name with the type description system and builds the
 * matching component from a filled-in configuration. The names registered here are the keys
 * written in content.
 */
#include "Veltor.Mods.Yarv2/Relocation/PendingCellMoveConfig.h"

#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"
#include "Veltor.Mods.Yarv2/Relocation/PendingCellMove.h"

namespace Veltor::Yarv2 {

// Each call makes a new component owned by the caller. It is built from this configuration alone;
// the init context is not used.
std::unique_ptr<Object> PendingCellMoveConfig::Create(EntityInitContext&) const {
    return std::make_unique<PendingCellMove>(*this);
}

const TypeInfo& PendingCellMoveConfig::StaticType() {
    using C = PendingCellMoveConfig;
    // Built once, on the first call. The markers name fields by string, so renaming
    // OriginSequence, DestinationSequence or EffectImage means changing the marker text along with
    // the Field line.
    static const TypeInfo& info =
        TypeInfo::Describe<C>("PendingCellMoveConfig")
            .Base<ComponentConfig>()
            .Field("EffectImage", &C::EffectImage)
            .Field("OriginSequence", &C::OriginSequence)
            .Field("DestinationSequence", &C::DestinationSequence)
            .Field("EffectPalette", &C::EffectPalette)
            .Field("OriginSound", &C::OriginSound)
            .Field("DestinationSound", &C::DestinationSound)
            .Field("RetryTicks", &C::RetryTicks)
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
