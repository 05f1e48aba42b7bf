/*
 * Casts the settings' button values straight to PointerButtons, so the numbers on both sides must
 * mean the same buttons.
 */
#include "Veltor.Game/Application/KeyBindings/MouseButtonRoles.h"

#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"

namespace Veltor {

PointerButtons PrimaryMouseButton() { return static_cast<PointerButtons>(CurrentGameSettings().CommandButton()); }

PointerButtons SecondaryMouseButton() { return static_cast<PointerButtons>(CurrentGameSettings().SelectButton()); }

} // namespace Veltor
