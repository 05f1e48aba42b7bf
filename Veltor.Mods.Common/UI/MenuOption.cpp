/*
 * Hands out one shared predicate, built on the first call and returned by reference.
 */
#include "Veltor.Mods.Common/UI/MenuOption.h"

#include "Veltor.Mods.Common/UI/LobbyHelpers.h"

namespace Veltor::Common {

const std::function<bool()>& MenuOption::NeverSelected() {
    static const std::function<bool()> never = &LobbyHelpers::AlwaysFalse;
    return never;
}

} // namespace Veltor::Common
