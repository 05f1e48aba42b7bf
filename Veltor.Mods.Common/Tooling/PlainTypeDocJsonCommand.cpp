/*
 * Supplies the inherited run with the creatable types assignable to the sprite sequence loader
 * type, sorted by namespace and then name.
 */
#include "Veltor.Mods.Common/Tooling/PlainTypeDocJsonCommand.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceLoader.h"

namespace Veltor::Common {

std::vector<const TypeInfo*> PlainTypeDocJsonCommand::ClassList(const ObjectCreator& creator) const {
    return SortedKind(creator, Veltor::SpriteSequenceLoader::StaticType());
}

} // namespace Veltor::Common
