/*
 * Looks up the base address for fetching profiles in a manifest's section, falls back to the
 * built-in default when there is none, and describes the section's type to the loader.
 */
#include "Veltor.Mods.Common/UI/Profiles/ProfileSourceSection.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::string ProfileSourceSection::BaseAddressOf(const ContentManifest* manifest) {
    // A null manifest and a manifest without the section both end as null here, so one test covers
    // both.
    const ProfileSourceSection* section = manifest != nullptr ? manifest->Get<ProfileSourceSection>() : nullptr;
    return section != nullptr ? section->BaseAddress : std::string(DefaultBaseAddress);
}

const TypeInfo& ProfileSourceSection::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProfileSourceSection>("ProfileSourceSection")
                                      .Base<ContentSection>()
                                      .Field("BaseAddress", &ProfileSourceSection::BaseAddress)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
