/*
 * Creates the live body and gives a still preview of the piece as it looks with neither neighbour
 * dead. The preview never looks at the neighbours, so the offsets and the three dead lists affect
 * only the live body.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/DeadNeighbourBodyConfig.h"

#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/DeadNeighbourBody.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"

namespace Veltor::Common {

std::unique_ptr<Object> DeadNeighbourBodyConfig::Create(EntityInitContext& context) const {
    return std::make_unique<DeadNeighbourBody>(context, *this);
}

Generator<PreviewSprite>
DeadNeighbourBodyConfig::EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                 std::shared_ptr<const FacingFunction>,
                                                 std::shared_ptr<PaletteReference> palette) const {
    // Not a coroutine itself: the enabled test, the sequence name and the palette are worked out
    // at the call and handed to the shared helper. The emptiness test must come first, because
    // front() on an empty list is undefined.
    return FixedFrameBodyPreview(
        EnabledWithNoFlags(), context, std::move(image), Sequences.empty() ? Sequence : Sequences.front(),
        ConfiguredPreviewPalette(context, Palette, PaletteIsPlayerPalette, std::move(palette)));
}

const TypeInfo& DeadNeighbourBodyConfig::StaticType() {
    using C = DeadNeighbourBodyConfig;
    // Described once, on the first call; later calls return the same object.
    static const TypeInfo& info = TypeInfo::Describe<C>("DeadNeighbourBodyConfig")
                                      .Base<BodyAnimationConfig>()
                                      .Field("ConnectionType", &C::ConnectionType)
                                      .Field("Sequences", &C::Sequences)
                                      .Field("FirstDeadSequences", &C::FirstDeadSequences)
                                      .Field("SecondDeadSequences", &C::SecondDeadSequences)
                                      .Field("BothDeadSequences", &C::BothDeadSequences)
                                      .Field("FirstOffset", &C::FirstOffset)
                                      .Field("SecondOffset", &C::SecondOffset)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
