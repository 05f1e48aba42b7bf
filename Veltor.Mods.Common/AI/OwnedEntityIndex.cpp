/*
 * Draws an entry by random index; the empty check keeps Next from getting a range of zero.
 */
#include "Veltor.Mods.Common/AI/OwnedEntityIndex.h"

#include "Veltor.Game/Primitives/MtRandom.h"

namespace Veltor::Common {

SimEntity* OwnedEntityIndex::RandomEntity(MtRandom& random) const {
    if (Items().empty()) return nullptr;
    return Items()[static_cast<size_t>(random.Next(Count()))];
}

} // namespace Veltor::Common
