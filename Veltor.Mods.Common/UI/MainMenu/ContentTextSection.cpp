/*
 * Registers the section's type description, with its base and three fields by name, so that a
 * section can be created and filled from a manifest.
 */
#include "Veltor.Mods.Common/UI/MainMenu/ContentTextSection.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& ContentTextSection::StaticType() {
    // A static reference, so the description is built once, on the first call.
    static const TypeInfo& info = TypeInfo::Describe<ContentTextSection>("ContentTextSection")
                                      .Base<ContentSection>()
                                      .Field("FirstTabCaption", &ContentTextSection::FirstTabCaption)
                                      .Field("FirstFile", &ContentTextSection::FirstFile)
                                      .Field("SecondFile", &ContentTextSection::SecondFile)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
