/*
 * Describes the section's four extension lists to the type system, each under the name of its
 * member.
 */
#include "Veltor.Mods.Common/UI/Media/MediaBrowserSection.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& MediaBrowserSection::StaticType() {
    using S = MediaBrowserSection;
    // The description is built on the first call and shared by later ones. A list added to the
    // class needs its own Field line here to be described.
    static const TypeInfo& info = TypeInfo::Describe<S>("MediaBrowserSection")
                                      .Base<ContentSection>()
                                      .Field("SpriteExtensions", &S::SpriteExtensions)
                                      .Field("ModelExtensions", &S::ModelExtensions)
                                      .Field("SoundExtensions", &S::SoundExtensions)
                                      .Field("VideoExtensions", &S::VideoExtensions)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
