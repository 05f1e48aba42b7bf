/*
 * Looks up a manifest's optional list of extension names and describes the section's type, with
 * its one field, to the type system.
 */
#include "Veltor.Game/Hosting/ServerExtensionsSection.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"

namespace Veltor {

std::vector<std::string> ServerExtensionsSection::NamesOf(const ContentManifest& manifest) {
    const ServerExtensionsSection* section = manifest.Get<ServerExtensionsSection>();
    return section != nullptr ? section->Extensions : std::vector<std::string>();
}

// The description is built on the first call, and later calls return the same object.
const TypeInfo& ServerExtensionsSection::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ServerExtensionsSection>("ServerExtensionsSection")
                                      .Base<ContentSection>()
                                      .Field("Extensions", &ServerExtensionsSection::Extensions)
                                      .Creatable();
    return info;
}

} // namespace Veltor
