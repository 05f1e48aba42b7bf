/*
 * Describes four plain holders, tying each field's text name to the member it reads and writes.
 * Each description is built on the first StaticType call and held in a function-local static, so
 * later calls return the same one.
 */
#include "Veltor.Mods.Common/Data/SmallHolders.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

// A default-constructed holder does not start with an empty list: its Flags has one element,
// false.
const TypeInfo& FlagListHolder::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FlagListHolder>("FlagListHolder").Field("Flags", &FlagListHolder::Flags).Creatable();
    return info;
}

const TypeInfo& ReferenceHolder::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ReferenceHolder>("ReferenceHolder")
                                      .Field("Reference", &ReferenceHolder::Reference)
                                      .Creatable();
    return info;
}

const TypeInfo& FlagHolder::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FlagHolder>("FlagHolder").Field("Flag", &FlagHolder::Flag).Creatable();
    return info;
}

// The four lists start empty, and each is reached by its own name.
const TypeInfo& FourListHolder::StaticType() {
    using H = FourListHolder;
    static const TypeInfo& info = TypeInfo::Describe<H>("FourListHolder")
                                      .Field("First", &H::First)
                                      .Field("Second", &H::Second)
                                      .Field("Third", &H::Third)
                                      .Field("Fourth", &H::Fourth)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
