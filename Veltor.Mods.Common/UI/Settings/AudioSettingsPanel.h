#pragma once

// The audio page of the settings window: three sound switches, the three
// volumes and the output device. Volumes reach the sound player while the
// slider is dragged; the device is opened only at start, so a device other
// than the one the run started with asks for a restart. It registers its
// tab with the settings window like every page.
//
// Edits the sound section of the current settings:
//
//     first box    CashTicks              sliders  SoundVolume, MusicVolume,
//     second box   Mute (follows the               VideoVolume
//                  silent output)         device   Device
//     third box    SilenceFallbackMusic
//
// With a silent output (no sound device at all) the mute box shows checked
// and is disabled, the notice shows and the rows that need a device hide.
// A missing required control is a NullReferenceError; the notice and the
// device row are optional.

#include "Veltor.Game/Platform/SoundDeviceInfo.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class SimulationWorld;
class SoundSettings;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class MusicPlaylist;
class ScrollAreaControl;

class AudioSettingsPanel final : public WidgetLogic {
public:
    static constexpr std::string_view ScrollAreaId = "SETTINGS_SCROLLPANEL";
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> Toggles = {
        {{"CASH_TICKS_CHECKBOX", "CashTicks"},
         {"MUTE_SOUND_CHECKBOX", "Mute"},
         {"MUTE_BACKGROUND_MUSIC_CHECKBOX", "SilenceFallbackMusic"}}};
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> Sliders = {
        {{"SOUND_VOLUME_SLIDER", "SoundVolume"},
         {"MUSIC_VOLUME_SLIDER", "MusicVolume"},
         {"VIDEO_VOLUME_SLIDER", "VideoVolume"}}};
    // Shown while there is no sound output.
    static constexpr std::string_view NoOutputNoticeId = "NO_AUDIO_DEVICE_CONTAINER";
    // Shown only while there is one.
    static constexpr std::array<std::string_view, 6> OutputOnlyIds = {
        "SOUND_VOLUME_CONTAINER", "MUSIC_VOLUME_CONTAINER",          "VIDEO_VOLUME_CONTAINER",
        "CASH_TICKS_CONTAINER",   "MUTE_BACKGROUND_MUSIC_CONTAINER", "AUDIO_DEVICE_CONTAINER"};
    // Hidden in the responsive layout when there is nothing to choose.
    static constexpr std::string_view DeviceRowId = "AUDIO_DEVICE_ROW";
    static constexpr std::string_view DeviceButtonId = "AUDIO_DEVICE";
    static constexpr std::string_view RestartHintId = "RESTART_REQUIRED_DESC";

    using RegisterTab = std::function<void(const std::string& key, const std::string& label,
                                           std::function<std::function<bool()>(WidgetNode& page)>,
                                           std::function<std::function<void()>(WidgetNode& page)>)>;

    // What the page's callbacks share: the device shown as chosen.
    struct Selection {
        SoundDeviceInfo Device = SoundDeviceInfo::SystemDefault();
    };

    // The world is the one shown behind the settings; its music playlist
    // hears the third box (none: the box only stores its value).
    AudioSettingsPanel(const RegisterTab& registerTab, const std::string& panelId, const std::string& label,
                       SimulationWorld* world);

    static std::unique_ptr<AudioSettingsPanel> Create(WidgetNode& widget, const RegisterTab& registerTab,
                                                      const std::string& panelId, const std::string& label,
                                                      SimulationWorld& world);

    // Binds the page; the answer stores the chosen device in the settings
    // and tells whether it differs from the start-up device.
    static std::function<bool()> Init(WidgetNode& page, const std::shared_ptr<Selection>& selection,
                                      MusicPlaylist* playlist);
    // The defaults of this page, over the current settings and the sound
    // player.
    static std::function<void()> MakeReset(WidgetNode& page, const std::shared_ptr<Selection>& selection);
    static void ShowDeviceChoices(const std::shared_ptr<Selection>& selection, ChoiceButtonControl& button,
                                  std::vector<SoundDeviceInfo> devices, ScrollAreaControl& scroll);

    // The sound player's outputs; the system default alone without a
    // player.
    static std::vector<SoundDeviceInfo> AvailableDevices();
    // The sound player's silent-output flag; false without a player.
    static bool OutputSilent();
    // The device the settings held when the page was first used.
    static const std::optional<std::string>& StartupDevice();
    // The device of that name, or the first when none has it.
    static const SoundDeviceInfo& DeviceFor(const std::vector<SoundDeviceInfo>& devices,
                                            const std::optional<std::string>& name);

    const std::shared_ptr<Selection>& Selected() const noexcept { return selection_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<Selection> selection_ = std::make_shared<Selection>();
};

} // namespace Veltor::Common
