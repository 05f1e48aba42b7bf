/*
 * Ties a widget's visibility to the mute flag of the current sound settings by replacing its
 * visibility test.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/MuteIndicator.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

MuteIndicator::MuteIndicator(WidgetNode& widget, const SoundSettings& sound) {
    // The test captures the address of the settings and not the logic itself, so it reads the flag
    // afresh on each call and does not depend on this object staying alive.
    widget.IsVisible = [sound = &sound] { return sound->Mute; };
}

std::unique_ptr<MuteIndicator> MuteIndicator::Create(WidgetNode& widget) {
    return std::make_unique<MuteIndicator>(widget, CurrentSettings().Sound);
}

const TypeInfo& MuteIndicator::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MuteIndicator>("MuteIndicator")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget}, &MuteIndicator::Create);
    return info;
}

} // namespace Veltor::Common
