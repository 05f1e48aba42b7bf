/*
 * Binds the audio tab's widgets to the sound section of the current settings and passes volume and
 * mute changes straight to the running sound player. The constructor records the start-up device
 * and registers two callbacks, one that binds the page and one that makes its reset. Both share
 * one Selection, because the chosen device stays there until the function returned by Init writes
 * it to the settings. That function and the restart hint compare the choice with the recorded
 * start-up device.
 */
#include "Veltor.Mods.Common/UI/Settings/AudioSettingsPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsPanelLogic.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsBindings.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsChoiceLists.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsChoiceRows.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"
#include "Veltor.Mods.Common/UI/UiProcessState.h"
#include "Veltor.Mods.Common/World/MusicPlaylist.h"

#include <fmt/format.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace Veltor::Common {

// The header spells out its own copy of this signature, so the build stops here if the two drift
// apart.
static_assert(std::is_same_v<AudioSettingsPanel::RegisterTab, SettingsPanelLogic::RegisterTab>);

namespace AudioSettingsPanelDetail {

constexpr std::string_view Owner = "The audio settings page";

// The three volume setters, in the order of the sliders.
void ApplyVolume(std::size_t slider, float volume) {
    // Without a player nothing is sent on, and an index above 2 changes nothing. The numbers 0, 1
    // and 2 must keep the order of the Sliders table.
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) return;
    if (slider == 0) player->SetSoundVolume(volume);
    if (slider == 1) player->SetMusicVolume(volume);
    if (slider == 2) player->SetVideoVolume(volume);
}

// The sound player's mute follows the section's flag.
void ApplyMute(bool muted) {
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) return;
    if (muted)
        player->Mute();
    else
        player->Unmute();
}

using CaptionCache = LastResultCache<std::pair<std::string, int32_t>, std::string>;

// A device name cut to a width in the font, kept until either changes.
std::shared_ptr<CaptionCache> TruncatedCaption(const LabelFace& font) {
    // The lambda keeps the font's address, not a copy, so the font must outlive the cache. The key
    // pairs text and width: a name asked for at width 200 and then at 150 is cut again, while a
    // repeat at 150 reuses the result.
    return std::make_shared<CaptionCache>([font = &font](const std::pair<std::string, int32_t>& key) {
        return TruncateTextToWidth(key.first, key.second, *font);
    });
}

} // namespace AudioSettingsPanelDetail

AudioSettingsPanel::AudioSettingsPanel(const RegisterTab& registerTab, const std::string& panelId,
                                       const std::string& label, SimulationWorld* world) {
    // The start-up device is taken before any edit of this page.
    (void)StartupDevice();
    if (!registerTab) return;
    // Both lambdas copy the shared pointer rather than this, so they do not depend on the panel
    // object staying alive, and a reset changes the same selection the bound page shows.
    registerTab(
        panelId, label,
        [selection = selection_, world](WidgetNode& page) {
            // The playlist is looked up when the page is bound, not at registration. A missing
            // world or world entity leaves it null, which Init accepts.
            MusicPlaylist* playlist = nullptr;
            if (world != nullptr && world->WorldEntity() != nullptr)
                playlist = world->WorldEntity()->GetOrDefault<MusicPlaylist>();
            return Init(page, selection, playlist);
        },
        [selection = selection_](WidgetNode& page) { return MakeReset(page, selection); });
}

std::unique_ptr<AudioSettingsPanel> AudioSettingsPanel::Create(WidgetNode& widget, const RegisterTab& registerTab,
                                                               const std::string& panelId, const std::string& label,
                                                               SimulationWorld& world) {
    (void)widget;
    return std::make_unique<AudioSettingsPanel>(registerTab, panelId, label, &world);
}

std::function<bool()> AudioSettingsPanel::Init(WidgetNode& page, const std::shared_ptr<Selection>& selection,
                                               MusicPlaylist* playlist) {
    using namespace AudioSettingsPanelDetail;
    SoundSettings* sound = &CurrentSettings().Sound;
    auto& scroll = RequiredWidget<ScrollAreaControl>(page, ScrollAreaId, Owner);

    // These bindings have to come before the code below, which copies the handlers they installed
    // on the mute and fallback boxes and wraps them.
    for (const auto& [id, field] : Toggles) SettingsBindings::BindToggleToNamedEntry(page, id, *sound, field);
    for (const auto& [id, field] : Sliders) SettingsBindings::BindFloatSliderToNamedEntry(page, id, *sound, field);

    // A silent output cannot be unmuted: the box shows it muted.
    auto& mute = RequiredWidget<ToggleBoxControl>(page, Toggles[1].first, Owner);
    // The bound source is copied into the lambda before the member is overwritten; calling
    // mute.CheckedSource from inside would recurse without end. With the flag off and a silent
    // output the result is false || true, so the box shows checked while the stored flag stays
    // off.
    mute.CheckedSource = [bound = mute.CheckedSource] { return bound() || OutputSilent(); };
    mute.IsDisabled = [] { return OutputSilent(); };
    // The bound action runs first and changes the stored flag, so ApplyMute sends the new value
    // and not the old one.
    mute.SetClickAction([bound = mute.Activated, sound] {
        if (bound) bound();
        ApplyMute(sound->Mute);
    });

    auto& fallback = RequiredWidget<ToggleBoxControl>(page, Toggles[2].first, Owner);
    fallback.SetClickAction([bound = fallback.Activated, playlist] {
        if (bound) bound();
        // A background track the user may silence stops at once.
        if (playlist != nullptr && playlist->CurrentIsFallback() && playlist->FallbackMutable()) playlist->Stop();
    });

    if (WidgetNode* notice = page.GetById(NoOutputNoticeId)) notice->IsVisible = [] { return OutputSilent(); };
    // Visible is a plain value taken once here, while the mute box and the notice ask for the
    // output's state again on every call.
    const bool silent = OutputSilent();
    for (std::string_view id : OutputOnlyIds) RequiredWidget<WidgetNode>(page, id, Owner).Visible = !silent;

    // The index captured here is what tells ApplyVolume which volume to set, so it has to be
    // copied per slider.
    for (std::size_t i = 0; i < Sliders.size(); ++i)
        RequiredWidget<SliderControl>(page, Sliders[i].first, Owner).ValueChanged.Add([i](float value) {
            ApplyVolume(i, value);
        });

    std::vector<SoundDeviceInfo> devices = AvailableDevices();
    // A stored device that is no longer present is replaced by the first in the list, and the
    // function returned below then stores that one.
    selection->Device = DeviceFor(devices, sound->Device);
    if (WidgetNode* row = page.GetById(DeviceRowId)) {
        const bool single = devices.size() <= 1;
        // The row hides only if both conditions hold: one device in the compact layout hides it,
        // while two devices there, or one device in the other layout, leave it shown.
        row->IsVisible = [single] { return !(CompactLayoutSwitch::InUse() && single); };
    }

    auto& button = RequiredWidget<ChoiceButtonControl>(page, DeviceButtonId, Owner);
    button.SetClickAction(
        [selection, &button, devices, &scroll] { ShowDeviceChoices(selection, button, devices, scroll); });
    // The width is read on each call, because the button can be resized after this point; the
    // cache keeps the cutting from being repeated while neither label nor width changes.
    button.LabelTextSource = [selection, &button,
                              caption = AudioSettingsPanelDetail::TruncatedCaption(LabelFonts::Get(button.FontName))] {
        return std::optional<std::string>(caption->Get({selection->Device.Label, button.Bounds.Width}));
    };

    // The hint looks at the selection, since the settings keep the old device until the returned
    // function runs.
    RequiredWidget<WidgetNode>(page, RestartHintId, Owner).IsVisible = [selection] {
        return selection->Device.DeviceName != StartupDevice();
    };

    SettingsBindings::HideEmptySettingsRows(scroll);
    // If the run started with device A and B is selected, this stores B and returns true;
    // selecting A again stores A and returns false.
    return [selection, sound] {
        sound->Device = selection->Device.DeviceName;
        return sound->Device != StartupDevice();
    };
}

std::function<void()> AudioSettingsPanel::MakeReset(WidgetNode& page, const std::shared_ptr<Selection>& selection) {
    SoundSettings* sound = &CurrentSettings().Sound;
    std::vector<SliderControl*> sliders;
    // A missing slider is kept as a null entry, so positions still match the Sliders table and the
    // volumes below.
    for (const auto& [id, field] : Sliders) sliders.push_back(page.GetById<SliderControl>(id));
    return [sound, sliders, selection, defaults = std::make_shared<const SoundSettings>()] {
        sound->SoundVolume = defaults->SoundVolume;
        sound->MusicVolume = defaults->MusicVolume;
        sound->VideoVolume = defaults->VideoVolume;
        sound->CashTicks = defaults->CashTicks;
        sound->Mute = defaults->Mute;
        sound->SilenceFallbackMusic = defaults->SilenceFallbackMusic;
        sound->Device = defaults->Device;
        const float restored[] = {sound->SoundVolume, sound->MusicVolume, sound->VideoVolume};
        for (std::size_t i = 0; i < sliders.size(); ++i) {
            // The player gets the default volume even where the slider is missing.
            if (sliders[i] != nullptr) sliders[i]->Value = restored[i];
            AudioSettingsPanelDetail::ApplyVolume(i, restored[i]);
        }
        AudioSettingsPanelDetail::ApplyMute(false);
        // The selection has to be reset as well, or the function returned by Init would write the
        // old choice back over the default device.
        selection->Device = AvailableDevices().front();
    };
}

void AudioSettingsPanel::ShowDeviceChoices(const std::shared_ptr<Selection>& selection, ChoiceButtonControl& button,
                                           std::vector<SoundDeviceInfo> devices, ScrollAreaControl& scroll) {
    // Keyed by position: two devices may carry the same label.
    auto byKey = std::make_shared<std::vector<std::pair<std::string, SoundDeviceInfo>>>();
    // Two devices both labelled "Speakers" get the keys "0" and "1" and so stay separate rows. The
    // list is held by a shared pointer because the row callback still needs it after this method
    // returns.
    for (std::size_t i = 0; i < devices.size(); ++i) byKey->emplace_back(fmt::format("{}", i), devices[i]);
    std::vector<std::string> keys;
    for (const auto& [key, device] : *byKey) keys.push_back(key);
    button.ShowOptions<std::string>(
        SettingsChoiceLists::ListTemplateId, SettingsChoiceLists::ListHeight, keys,
        [selection, byKey, &scroll](const std::string& key, const WidgetNode& rowTemplate) {
            SoundDeviceInfo device;
            for (const auto& [k, d] : *byKey)
                if (k == key) device = d;
            auto row = ListRowControl::FromTemplate(
                &rowTemplate, [selection, device] { return selection->Device == device; },
                [selection, device, &scroll] {
                    // The choice is stored before the rows are refreshed, because the visibility
                    // of the restart hint depends on it.
                    selection->Device = device;
                    SettingsBindings::HideEmptySettingsRows(scroll);
                });
            // Cut to the label's width when drawn: the list lays its rows
            // out after they are made.
            if (auto* label = row->GetById<TextLabelControl>(SettingsChoiceRows::RowLabelId))
                label->TextSource = [label, name = device.Label,
                                     caption =
                                         AudioSettingsPanelDetail::TruncatedCaption(LabelFonts::Get(label->FontName))] {
                    return std::optional<std::string>(caption->Get({name, label->Bounds.Width}));
                };
            return std::shared_ptr<WidgetNode>(row);
        });
}

std::vector<SoundDeviceInfo> AudioSettingsPanel::AvailableDevices() {
    // The fallback list holds one entry, which gives DeviceFor the first element it relies on.
    if (SoundPlayer* player = SoundPlayer::Current()) return player->AvailableDevices();
    return {SoundDeviceInfo::SystemDefault()};
}

bool AudioSettingsPanel::OutputSilent() {
    SoundPlayer* player = SoundPlayer::Current();
    // With no player the page therefore keeps its volume rows visible and its mute box enabled.
    return player != nullptr && player->EngineFlag();
}

const std::optional<std::string>& AudioSettingsPanel::StartupDevice() {
    // Two optionals are nested here: the outer one tells whether the device was recorded, the
    // inner one may hold no name. A start without a device name thus still counts as recorded and
    // is not taken again after an edit.
    auto& startup = UiProcessState::Current().StartupSoundDevice;
    if (!startup) startup = CurrentSettings().Sound.Device;
    return *startup;
}

// The result refers into the caller's vector, so the vector must outlive it and must not be empty.
// Init copies the device at once.
const SoundDeviceInfo& AudioSettingsPanel::DeviceFor(const std::vector<SoundDeviceInfo>& devices,
                                                     const std::optional<std::string>& name) {
    for (const SoundDeviceInfo& device : devices)
        if (device.DeviceName == name) return device;
    return devices.front();
}

const TypeInfo& AudioSettingsPanel::StaticType() {
    // The argument keys must stand in the order of Create's parameters, and the registered name
    // differs from the class name.
    static const TypeInfo& info =
        TypeInfo::Describe<AudioSettingsPanel>("AudioSettingsPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, SettingsWindowIds::RegisterTabArgument,
                          SettingsWindowIds::PanelKeyArgument, SettingsWindowIds::TitleArgument,
                          ApplicationCore::WorldArgumentKey},
                         &AudioSettingsPanel::Create);
    return info;
}

} // namespace Veltor::Common
