/*
 * Describes the init base class and two interfaces to the type system, and gives the base a text
 * reader that refuses. The interfaces carry no data: EntityInitValues tests a class for them with
 * Type().Is, one when adding an init and the other when saving. Each description is a local
 * static, built on the first call.
 */
#include "Veltor.Game/Entities/EntityInit.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

const TypeInfo& EntityInit::StaticType() {
    // The instance name travels in the init's key, not among its children.
    static const TypeInfo& info = TypeInfo::Describe<EntityInit>("EntityInit")
                                      .Field("InstanceName", &EntityInit::InstanceName, FieldOptions::NotSerialized());
    return info;
}

void EntityInit::Initialize(const TextNode&) {
    throw NotSupportedError(fmt::format("Entity init '{}' cannot be read from text.", Type().Name()));
}

const TypeInfo& SingleInstanceInit::StaticType() {
    static const TypeInfo& info = TypeInfo::DescribeInterface<SingleInstanceInit>("SingleInstanceInit");
    return info;
}

const TypeInfo& UnsavedInit::StaticType() {
    static const TypeInfo& info = TypeInfo::DescribeInterface<UnsavedInit>("UnsavedInit");
    return info;
}

} // namespace Veltor
