/*
 * Describes the cell init with two ways to make one: empty, or from a given cell.
 */
#include "Veltor.Mods.Common/Data/LocationInit.h"

namespace Veltor::Common {

std::unique_ptr<Object> LocationInit::CreateEmpty() { return std::unique_ptr<Object>(new LocationInit()); }

const TypeInfo& LocationInit::StaticType() {
    // The unary plus turns the captureless lambda into a plain function pointer.
    static const TypeInfo& info =
        TypeInfo::Describe<LocationInit>("LocationInit")
            .Base<ValueInit<PackedCell>>()
            .Factory(&LocationInit::CreateEmpty)
            .PublicConstructor(+[](PackedCell cell) { return std::unique_ptr<Object>(new LocationInit(cell)); });
    return info;
}

} // namespace Veltor::Common
