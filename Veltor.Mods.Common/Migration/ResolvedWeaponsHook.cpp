/*
 * Supplies the default hook body, which yields no message and leaves the merged weapons unchanged.
 */
#include "Veltor.Mods.Common/Migration/ResolvedWeaponsHook.h"

#include "Veltor.Game/DataTree/MutableTextEntry.h"

namespace Veltor::Common {

Generator<std::string> ResolvedWeaponsHook::BeforeResolvedWeapons(ContentContext&, std::vector<MutableTextEntry>&) {
    co_return;
}

} // namespace Veltor::Common
