/*
 * Turns the configured values into a running body or a preview, and describes the fields to the
 * type system. The preview consults no neighbours, so it looks the same whatever stands around it;
 * only the kind of world changes it.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/NeighbourTypeBodyConfig.h"

#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/NeighbourTypeBody.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"

namespace Veltor::Common {

std::unique_ptr<Object> NeighbourTypeBodyConfig::Create(EntityInitContext& context) const {
    // The body keeps a pointer to this config, which must therefore outlive every body made from
    // it.
    return std::make_unique<NeighbourTypeBody>(context, *this);
}

// The facing function is left unnamed because the preview takes no account of it. This is no
// coroutine itself: the world's kind is tested at the call, and the generator of
// FixedFrameBodyPreview is handed on.
Generator<PreviewSprite>
NeighbourTypeBodyConfig::EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                 std::shared_ptr<const FacingFunction>,
                                                 std::shared_ptr<PaletteReference> palette) const {
    // Sequence and palette switch together: this branch ignores the palette passed in and looks
    // PreviewPalette up by name.
    if (context.World().Kind() == WorldKind::MapEditing)
        return FixedFrameBodyPreview(EnabledWithNoFlags(), context, std::move(image), PreviewSequence,
                                     context.PaletteByName(PreviewPalette));
    return FixedFrameBodyPreview(EnabledWithNoFlags(), context, std::move(image), Sequence, std::move(palette));
}

const TypeInfo& NeighbourTypeBodyConfig::StaticType() {
    using C = NeighbourTypeBodyConfig;
    // Described on the first call and kept in a static, so later calls return the same
    // description.
    static const TypeInfo& info = TypeInfo::Describe<C>("NeighbourTypeBodyConfig")
                                      .Base<BodyAnimationConfig>()
                                      .Field("NeighbourTypes", &C::NeighbourTypes)
                                      .Field("FirstSequences", &C::FirstSequences)
                                      .Field("SecondSequences", &C::SecondSequences)
                                      .Field("BothSequences", &C::BothSequences)
                                      .Field("PreviewSequence", &C::PreviewSequence)
                                      .Field("PreviewPalette", &C::PreviewPalette)
                                      .Field("FirstOffset", &C::FirstOffset)
                                      .Field("SecondOffset", &C::SecondOffset)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
