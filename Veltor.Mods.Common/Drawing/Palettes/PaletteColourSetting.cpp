/*
 * Holds the process-wide colour that palettes follow and announces changes to it.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteColourSetting.h"

#include "Veltor.Game/Settings/PlayerSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"

namespace Veltor::Common {

PaletteColourSetting& PaletteColourSetting::Shared() {
    // The settings are read only on the first call; later changes arrive through Set.
    static PaletteColourSetting setting(HasSettings() ? CurrentSettings().Player.Colour : PlayerSettings().Colour);
    return setting;
}

void PaletteColourSetting::Set(ArgbColor colour) {
    // Stored before the event, so a handler that reads Value does not get the previous colour.
    value_.store(colour.Argb, std::memory_order_release);
    changed_.Raise(colour);
}

} // namespace Veltor::Common
