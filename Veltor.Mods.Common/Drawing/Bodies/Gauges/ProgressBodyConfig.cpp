/*
 * Builds the progress body from its settings, gives previews a still picture of it and describes
 * its own fields to the type system.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/ProgressBodyConfig.h"

#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/ProgressBody.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"

namespace Veltor::Common {

std::unique_ptr<Object> ProgressBodyConfig::Create(EntityInitContext& context) const {
    // ProgressBody keeps a pointer to this config, so the config must outlive every body made from
    // it.
    return std::make_unique<ProgressBody>(context, *this);
}

// The facing is ignored and CompleteSequence plays no part: the still shows Sequence, as the body
// itself does at zero progress.
Generator<PreviewSprite> ProgressBodyConfig::EnumeratePreviewSprites(const EntityPreviewValues& context,
                                                                     std::string image,
                                                                     std::shared_ptr<const FacingFunction>,
                                                                     std::shared_ptr<PaletteReference> palette) const {
    return FixedFrameBodyPreview(EnabledWithNoFlags(), context, std::move(image), Sequence, std::move(palette));
}

const TypeInfo& ProgressBodyConfig::StaticType() {
    using C = ProgressBodyConfig;
    // The description is built once, on the first call; later calls return the same reference.
    static const TypeInfo& info = TypeInfo::Describe<C>("ProgressBodyConfig")
                                      .Base<BodyAnimationConfig>()
                                      .Interface<ConnectionTypeSource>()
                                      .Field("ConnectableOffsets", &C::ConnectableOffsets)
                                      .Field("ConnectionType", &C::ConnectionType)
                                      .Field("CompleteSequence", &C::CompleteSequence)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
