/*
 * Describes a creation value that holds a list of strings. The factory goes through CreateEmpty, a
 * member, because the default constructor is private.
 */
#include "Veltor.Mods.Common/Data/TagsInitValue.h"

namespace Veltor::Common {

std::unique_ptr<Object> TagsInitValue::CreateEmpty() { return std::unique_ptr<Object>(new TagsInitValue()); }

const TypeInfo& TagsInitValue::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TagsInitValue>("TagsInitValue")
                                      .Base<ValueInit<std::vector<std::string>>>()
                                      .Factory(&TagsInitValue::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
