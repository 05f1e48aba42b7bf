#include "Veltor.Mods.Common/Data/TextDefaults.h"

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& TwoTextDefaults::StaticType() {
    using C = TwoTextDefaults;
    static const TypeInfo& info = TypeInfo::Describe<C>("TwoTextDefaults")
                                      .Field("Title", &C::Title)
                                      .Field("Subtitle", &C::Subtitle)
                                      .Field("Description", &C::Description)
                                      .Creatable();
    return info;
}

const TypeInfo& SixTextDefaults::StaticType() {
    using C = SixTextDefaults;
    static const TypeInfo& info = TypeInfo::Describe<C>("SixTextDefaults")
                                      .Field("Title", &C::Title)
                                      .Field("Author", &C::Author)
                                      .Field("Description", &C::Description)
                                      .Field("Category", &C::Category)
                                      .Field("Version", &C::Version)
                                      .Field("Website", &C::Website)
                                      .Property("Revision", &C::Revision, &C::SetRevision)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
