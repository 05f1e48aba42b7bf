/*
 * Narrows the documented classes to the component configuration kind and leaves their selection
 * and ordering to SortedKind.
 */
#include "Veltor.Mods.Common/Tooling/ComponentTypeDocJsonCommand.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

std::vector<const TypeInfo*> ComponentTypeDocJsonCommand::ClassList(const ObjectCreator& creator) const {
    return SortedKind(creator, ComponentConfig::StaticType());
}

} // namespace Veltor::Common
