#pragma once

// Turns all sound off or on again: flips the mute flag of the sound
// settings, mutes or unmutes the sound player and logs a short notice. The
// settings change in memory only; the settings window saves them.

#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyLogicBase.h"

#include <memory>
#include <string_view>

namespace Veltor {
class SoundSettings;
}

namespace Veltor::Common {

class MuteHotkey final : public HotkeyLogicBase {
public:
    static constexpr std::string_view ArgumentName = "MuteAudioKey";
    static constexpr std::string_view MutedNoticeKey = "notification-audio-muted";
    static constexpr std::string_view UnmutedNoticeKey = "notification-audio-unmuted";

    // The settings must outlive the logic.
    MuteHotkey(WidgetNode& widget, const KeyBindingLookup* bindings, const WidgetLogicSettings* arguments,
               SoundSettings& sound);
    // Over the current settings' sound section.
    static std::unique_ptr<MuteHotkey> Create(WidgetNode& widget,
                                              const std::shared_ptr<const WidgetLogicSettings>& arguments);

    // Always true.
    bool OnHotkeyActivated(const KeyboardInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SoundSettings* sound_;
};

} // namespace Veltor::Common
