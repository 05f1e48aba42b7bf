/*
 * Describes the starting-points value to the type system and supplies its factory.
 */
#include "Veltor.Mods.Common/Combat/Experience/ExperienceInit.h"

namespace Veltor::Common {

// Uses new directly because the default constructor is private and std::make_unique could not call
// it.
std::unique_ptr<Object> ExperienceInit::CreateEmpty() { return std::unique_ptr<Object>(new ExperienceInit()); }

const TypeInfo& ExperienceInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ExperienceInit>("ExperienceInit")
                                      .Base<ValueInit<int32_t>>()
                                      .Factory(&ExperienceInit::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
