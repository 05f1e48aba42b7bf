/*
 * Describes the neighbour init and gives it an empty saved form; UnsavedInit is registered to
 * match the class's own base list.
 */
#include "Veltor.Mods.Common/Data/NeighbourTypesInit.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

TextNode NeighbourTypesInit::Save() const { return TextNode(); }

const TypeInfo& NeighbourTypesInit::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<NeighbourTypesInit>("NeighbourTypesInit").Base<EntityInit>().Interface<UnsavedInit>();
    return info;
}

} // namespace Veltor::Common
