/*
 * Describes the shared settings of the capture areas by name for the type system, so that a
 * variant's description can build on this one and add just its own fields.
 */
#include "Veltor.Mods.Common/Capture/PresenceCaptureConfigBase.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& PresenceCaptureConfigBase::StaticType() {
    using C = PresenceCaptureConfigBase;
    // Built on the first call and reused afterwards. It is not marked creatable, unlike the
    // variants' descriptions.
    static const TypeInfo& info = TypeInfo::Describe<C>("PresenceCaptureConfigBase")
                                      .Base<ComponentConfig>()
                                      .Field("ClaimTags", &C::ClaimTags)
                                      .Field("RequireUncontested", &C::RequireUncontested)
                                      .Field("KeepWhenEmpty", &C::KeepWhenEmpty)
                                      .Field("CaptureOnce", &C::CaptureOnce)
                                      .Field("DrawArea", &C::DrawArea);
    return info;
}

} // namespace Veltor::Common
