/*
 * Creates the runtime component from a set of concealment rules and describes those rules field by
 * field for the type system. The description is built once and then shared by every caller, while
 * each call of the factory yields a new component owned by its caller. The string given for a
 * field is the name by which the description knows it, so the two markers must spell the sequence
 * and image fields exactly as they are registered.
 */
#include "Veltor.Mods.Common/Visibility/ConcealmentConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"

#include "Veltor.Mods.Common/Visibility/Concealment.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"

namespace Veltor::Common {

std::unique_ptr<Object> ConcealmentConfig::Create(EntityInitContext&) const {
    return std::make_unique<Concealment>(*this);
}

const TypeInfo& ConcealmentConfig::StaticType() {
    using C = ConcealmentConfig;
    // A member left out of this chain stays unknown to the description. RevealOn goes in as a
    // plain integer: its default 569 is 512 + 32 + 16 + 8 + 1, so holds, interactions, passengers
    // and shots reveal, while movement (2) and damage (64) do not.
    static const TypeInfo& info =
        TypeInfo::Describe<C>("ConcealmentConfig")
            .Base<TwoConditionComponentConfig>()
            .Field("ConcealSound", &C::ConcealSound)
            .Field("RevealSound", &C::RevealSound)
            .Field("DetectorKinds", &C::DetectorKinds)
            .Field("ConcealedFlag", &C::ConcealedFlag)
            .FieldMarker<StateFlagNameField>()
            .Field("GroupName", &C::GroupName)
            .Field("ConcealPalette", &C::ConcealPalette)
            .Field("EffectImage", &C::EffectImage)
            .Field("ConcealEffectSequence", &C::ConcealEffectSequence)
            .Field("RevealEffectSequence", &C::RevealEffectSequence)
            .Marker(SequenceReferenceMarker{"ConcealEffectSequence", "EffectImage", false, true})
            .Marker(SequenceReferenceMarker{"RevealEffectSequence", "EffectImage", false, true})
            .Field("EffectPalette", &C::EffectPalette)
            .Field("InitialDelay", &C::InitialDelay)
            .Field("RevealDelay", &C::RevealDelay)
            .Field("RevealOn", &C::RevealOn)
            .Field("RenderMode", &C::RenderMode)
            .Field("ConcealedAlpha", &C::ConcealedAlpha)
            .Field("TintColor", &C::TintColor)
            .Field("ConcealPaletteIsPlayerPalette", &C::ConcealPaletteIsPlayerPalette)
            .Field("EffectPaletteIsPlayerPalette", &C::EffectPaletteIsPlayerPalette)
            .Field("EffectOffset", &C::EffectOffset)
            .Field("EffectFollowsEntity", &C::EffectFollowsEntity)
            .Creatable();
    return info;
}

} // namespace Veltor::Common
