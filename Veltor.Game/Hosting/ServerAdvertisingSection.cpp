/*
 * Resolves where games are advertised from a content manifest, falling back to the built-in
 * default when the manifest lacks the section.
 */
#include "Veltor.Game/Hosting/ServerAdvertisingSection.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"

namespace Veltor {

std::string ServerAdvertisingSection::AddressOf(const ContentManifest& manifest) {
    const ServerAdvertisingSection* section = manifest.Get<ServerAdvertisingSection>();
    // A section that is present wins even with an empty address; the default stands in only for a
    // missing section.
    return section != nullptr ? section->AdvertiseAddress : std::string(DefaultAddress);
}

const TypeInfo& ServerAdvertisingSection::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ServerAdvertisingSection>("ServerAdvertisingSection")
                                      .Base<ContentSection>()
                                      .Field("AdvertiseAddress", &ServerAdvertisingSection::AdvertiseAddress)
                                      .Creatable();
    return info;
}

} // namespace Veltor
