/*
 * Holds the shared function object that each MenuOption copies as its initial selection test.
 */
#include "Veltor.Mods.Common/UI/Lobby/MenuOption.h"

#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"

namespace Veltor::Common {

const std::function<bool()>& MenuOption::NeverSelected() {
    static const std::function<bool()> never = &LobbyHelpers::AlwaysFalse;
    return never;
}

} // namespace Veltor::Common
