/*
 * Checks the settings of the storage gauge when the rules load, builds the body from them and
 * supplies its still picture for previews.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/StorageFillBodyConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/StorageFillBody.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"

namespace Veltor::Common {

void StorageFillBodyConfig::CheckFillScale() const {
    // The frame formula divides by it.
    if (FillScale == 0) throw ContentError("FillScale of a storage fill body must not be 0.");
}

void StorageFillBodyConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // The base hook runs first, so an error it throws is reported ahead of one about FillScale.
    BodyAnimationConfig::RuleSetLoaded(rules, owner);
    CheckFillScale();
}

std::unique_ptr<Object> StorageFillBodyConfig::Create(EntityInitContext& context) const {
    // StorageFillBody keeps a pointer to this config, which must therefore outlive it.
    return std::make_unique<StorageFillBody>(context, *this);
}

Generator<PreviewSprite>
StorageFillBodyConfig::EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                               std::shared_ptr<const FacingFunction>,
                                               std::shared_ptr<PaletteReference> palette) const {
    // FillScale and the facing have no effect here, as no account is read for a preview.
    return FixedFrameBodyPreview(EnabledWithNoFlags(), context, std::move(image), Sequence, std::move(palette));
}

const TypeInfo& StorageFillBodyConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StorageFillBodyConfig>("StorageFillBodyConfig")
                                      .Base<BodyAnimationConfig>()
                                      .Field("FillScale", &StorageFillBodyConfig::FillScale)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
