#include "Veltor.Mods.Common/UI/Settings/MinimumWindowSize.h"

#include "Veltor.Game/Content/ContentManifest.h"
#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor::Common {

const MinimumWindowSize& MinimumWindowSize::Of(const ContentManifest& manifest) {
    if (const auto* section = manifest.Get<MinimumWindowSize>()) return *section;
    static const MinimumWindowSize defaults;
    return defaults;
}

const TypeInfo& MinimumWindowSize::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MinimumWindowSize>("MinimumWindowSize")
                                      .Base<ContentSection>()
                                      .Field("Width", &MinimumWindowSize::Width)
                                      .Field("Height", &MinimumWindowSize::Height)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
