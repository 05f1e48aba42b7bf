/*
 * Flips the mute flag in the sound settings on a key press and brings the sound player into line
 * with it. Create ties the logic to the sound section of the current settings, whose flag
 * MuteIndicator also reads, so the indicator follows without a call between the two.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/MuteHotkey.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"

namespace Veltor::Common {

MuteHotkey::MuteHotkey(WidgetNode& widget, const KeyBindingLookup* bindings, const WidgetLogicSettings* arguments,
                       SoundSettings& sound)
    : HotkeyLogicBase(widget, bindings, ArgumentName, HotkeyIds::Listener, arguments), sound_(&sound) {}

std::unique_ptr<MuteHotkey> MuteHotkey::Create(WidgetNode& widget,
                                               const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    // Held in a local so that the lookup lives at least until the constructor has used the raw
    // pointer.
    const std::shared_ptr<const KeyBindingLookup> bindings = KeyBindingLookup::Current();
    return std::make_unique<MuteHotkey>(widget, bindings.get(), arguments.get(), CurrentSettings().Sound);
}

bool MuteHotkey::OnHotkeyActivated(const KeyboardInput&) {
    // The flag changes first because the player call and the notice below both go by its new
    // value.
    sound_->Mute = !sound_->Mute;
    SoundPlayer* player = SoundPlayer::Current();
    if (sound_->Mute) {
        // Without a player the flag still flips and the notice is still logged.
        if (player != nullptr) player->Mute();
    } else if (player != nullptr) {
        player->Unmute();
    }
    // The log translates the notice's key.
    NotificationLog::AddLine(sound_->Mute ? MutedNoticeKey : UnmutedNoticeKey);
    return true;
}

const TypeInfo& MuteHotkey::StaticType() {
    // The keys stand in the order of Create's parameters.
    static const TypeInfo& info =
        TypeInfo::Describe<MuteHotkey>("MuteHotkey")
            .Base<HotkeyLogicBase>()
            .Constructor({WidgetArgKeys::Widget, WidgetArgKeys::LogicSettings}, &MuteHotkey::Create);
    return info;
}

} // namespace Veltor::Common
