// The audio settings page over the widget tree, a recording sound output
// and, for the background-music box, a world with a music playlist.

#include "Veltor.Mods.Common/UI/Settings/AudioSettingsPanel.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sound/MusicTrack.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldKind.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/ResponsiveLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"
#include "Veltor.Mods.Common/UI/UiProcessState.h"
#include "Veltor.Mods.Common/World/MusicPlaylist.h"
#include "Veltor.Mods.Common/World/MusicPlaylistConfig.h"

#include "../../Match/SampleContent.h"
#include "../../World/SelectionWorld.h"
#include "../../World/TinyWave.h"
#include "../ButtonTestFixture.h"
#include "../DropDownListTypes.h"
#include "../Layout/LayoutTestWidgets.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Graphics/RecordingSoundOutput.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Widgets/TestLayoutContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AudioSettingsPanelTests {

using LayoutTesting::Child;
using P = AudioSettingsPanel;

// Builds the audio page by hand with every widget id the panel looks up, plus a sound output that
// records its calls. No player is installed by default; a test that needs one calls
// InstallPlayer() before Register().
class AudioPanelTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        UiTesting::LoadTestChrome(content,
                                  (std::string(ButtonTesting::ButtonChrome) + UiTesting::DropDownArrowChrome).c_str());
        // The device button opens its list from templates, which the root finds through this
        // loader. TearDown clears it because the registry belongs to the fixture.
        root.SetLoader(&registry);
        ResetSettingsForTesting();
        InitializeSettings(LaunchArguments(std::vector<std::string>{"SettingsFile=" + settingsFile.string()}));
        UiProcessState::Reset();
        page->Bounds = {0, 0, 400, 300};
        panel->AddChild(page);
        Child<ScrollAreaControl>(*page, P::ScrollAreaId);
        // Toggles and sliders keep the order of the panel's own tables, and tests address them by
        // index: toggle 1 is mute and toggle 2 silences the background music; sliders 0, 1 and 2
        // are sound, music and video volume. Reordering those tables breaks the tests.
        for (const auto& [id, field] : P::Toggles) toggles.push_back(Child<ToggleBoxControl>(*page, id));
        for (const auto& [id, field] : P::Sliders) sliders.push_back(Child<SliderControl>(*page, id));
        notice = Child(*page, P::NoOutputNoticeId);
        for (std::string_view id : P::OutputOnlyIds) outputOnly.push_back(Child(*page, id));
        deviceRow = Child(*page, P::DeviceRowId);
        // The button gets a real width of 60 because its caption is cut to its bounds.
        device = Make<ChoiceButtonControl>({0, 0, 60, 20}, page.get());
        device->Id = std::string(P::DeviceButtonId);
        hint = Child(*page, P::RestartHintId);
    }
    void TearDown() override {
        // The layout switch is static state that one test turns on, so it is put back here even
        // when that test fails.
        ResponsiveLayoutSwitch::Use(false);
        // The player was built from the current Sound section, so it is removed before the
        // settings are reset.
        SoundPlayer::Uninstall();
        UiProcessState::Reset();
        ResetSettingsForTesting();
        root.SetLoader(nullptr);
        ButtonTest::TearDown();
    }

    // Silent is set before the player is constructed, so the player meets the output in its final
    // state. The output object itself moves into the player; the test keeps reading its effects
    // through the shared record, which survives when a loop installs another player.
    SoundPlayer& InstallPlayer(bool silent, std::vector<SoundDeviceInfo> devices = {}) {
        output->Silent = silent;
        SoundPlayer& player = SoundPlayer::Install(std::make_unique<SoundPlayer>(
            std::make_unique<Veltor::Testing::RecordingSoundOutput>(output), CurrentSettings().Sound));
        player.SetAvailableDevices(std::move(devices));
        return player;
    }
    // The world stays null unless a test exercises the background-music box. As the callback runs
    // init and reset immediately, restartCheck and resetAction belong to the panel created last.
    std::unique_ptr<P> Register(SimulationWorld* world = nullptr) {
        return std::make_unique<P>(
            [this](const std::string& key, const std::string& label, auto init, auto reset) {
                registered.push_back(key + "/" + label);
                restartCheck = init(*page);
                resetAction = reset(*page);
            },
            "AUDIO_PANEL", "settings-audio", world);
    }
    // The order matters to the tests: the system default comes first as the fallback choice, then
    // a name long enough to be cut, then one short enough to fit a narrow row.
    static std::vector<SoundDeviceInfo> ThreeDevices() {
        return {SoundDeviceInfo::SystemDefault(),
                {"usb", "A headset on the front panel with a long name"},
                {"hdmi", "Monitor"}};
    }
    // The rows' captions once the list has given each label its width.
    static std::vector<std::string> Captions(const WidgetNode& list, int32_t width) {
        std::vector<std::string> captions;
        for (const auto& child : list.Children())
            if (auto* label = child->GetById<TextLabelControl>("LABEL")) {
                // The width is set before the text is read, since the caption is computed for the
                // label's current bounds. Rows without a LABEL are skipped, so indexes match the
                // list's rows only when each row has one.
                label->Bounds.Width = width;
                captions.push_back(*label->TextSource());
            }
        return captions;
    }
    // One flag per row in list order; every child has to be a ListRowControl, as the cast result
    // is used directly.
    static std::vector<bool> Selected(const WidgetNode& list) {
        std::vector<bool> selected;
        for (const auto& child : list.Children())
            selected.push_back(std::dynamic_pointer_cast<ListRowControl>(child)->SelectedCheck());
        return selected;
    }

    Veltor::Testing::TempDirectory temp;
    std::filesystem::path settingsFile = temp / "settings.yaml";
    // Declared before the registry, which is constructed from it and is therefore also destroyed
    // first.
    Veltor::Testing::TestLayoutContent layouts{{{"ui/lists.yaml", UiTesting::DropDownTemplates}},
                                               &UiTesting::RegisterDropDownTypes};
    LayoutRegistry registry{layouts};
    std::shared_ptr<Veltor::Testing::RecordingSoundOutput::Shared> output =
        std::make_shared<Veltor::Testing::RecordingSoundOutput::Shared>();
    std::shared_ptr<ContainerWidget> page = std::make_shared<ContainerWidget>();
    std::vector<std::shared_ptr<ToggleBoxControl>> toggles;
    std::vector<std::shared_ptr<SliderControl>> sliders;
    std::shared_ptr<ContainerWidget> notice, deviceRow, hint;
    std::vector<std::shared_ptr<ContainerWidget>> outputOnly;
    std::shared_ptr<ChoiceButtonControl> device;
    std::vector<std::string> registered;
    std::function<bool()> restartCheck;
    std::function<void()> resetAction;
};

TEST_F(AudioPanelTest, ASilentOutputShowsMutedDisabledAndHidesWhatNeedsADevice) {
    // Both passes reuse the same widgets. Running silent first means the second pass must also
    // undo the first: uncheck and enable the mute box, hide the notice and show the device widgets
    // again.
    for (bool silent : {true, false}) {
        SCOPED_TRACE(silent);
        InstallPlayer(silent);
        // The stored setting is unmuted in both passes, so a checked box in the silent pass can
        // only come from the output's state.
        CurrentSettings().Sound.Mute = false;
        auto logic = Register();
        ToggleBoxControl& mute = *toggles[1];
        EXPECT_EQ(mute.CheckedSource(), silent);
        EXPECT_EQ(mute.IsDisabled(), silent);
        EXPECT_EQ(notice->IsVisible(), silent);
        for (const auto& widget : outputOnly) EXPECT_EQ(widget->IsVisible(), !silent) << *widget->Id;
    }
    EXPECT_EQ(registered, (std::vector<std::string>{"AUDIO_PANEL/settings-audio", "AUDIO_PANEL/settings-audio"}));
}

TEST_F(AudioPanelTest, TheMuteBoxCallsTheMatchingOperation) {
    SoundPlayer& player = InstallPlayer(false);
    auto logic = Register();
    toggles[1]->Activated();
    EXPECT_TRUE(CurrentSettings().Sound.Mute);
    EXPECT_TRUE(player.Muted());
    // Muting acts on the output's master level, 0 when muted and 1 when not, as well as on the
    // setting and the player.
    EXPECT_EQ(output->Master, 0.0f);
    toggles[1]->Activated();
    EXPECT_FALSE(player.Muted());
    EXPECT_EQ(output->Master, 1.0f);
}

TEST_F(AudioPanelTest, VolumesChangeWhileDraggingAndReachTheSection) {
    SoundPlayer& player = InstallPlayer(false);
    auto logic = Register();
    EXPECT_EQ(sliders[1]->Value, 0.5f) << "sliders start at their fields";
    // Three different values, so a slider bound to the wrong field or the wrong player volume
    // would show up.
    sliders[0]->SetValue(0.25f);
    sliders[1]->SetValue(0.75f);
    sliders[2]->SetValue(0.125f);
    const SoundSettings& sound = CurrentSettings().Sound;
    EXPECT_EQ(sound.SoundVolume, 0.25f);
    EXPECT_EQ(sound.MusicVolume, 0.75f);
    EXPECT_EQ(sound.VideoVolume, 0.125f);
    EXPECT_EQ(player.SoundVolume(), 0.25f);
    EXPECT_EQ(player.MusicVolume(), 0.75f);
    EXPECT_EQ(player.VideoVolume(), 0.125f);
    // The record holds text with six decimals, so 0.25 is looked up as "volume 0.250000". It
    // matches the sound slider's value only, since the other two were set to 0.75 and 0.125.
    EXPECT_NE(std::find(output->Calls.begin(), output->Calls.end(), "volume 0.250000"), output->Calls.end())
        << "the playing sounds take the new volume";
}

TEST_F(AudioPanelTest, AStoredDeviceNoLongerThereSelectsTheFirstAndAsksForARestart) {
    // No entry of ThreeDevices() has this name, so the selection falls back to the first one. That
    // differs from the stored name, which is why the hint shows before the user has chosen
    // anything.
    CurrentSettings().Sound.Device = "gone";
    InstallPlayer(false, ThreeDevices());
    auto logic = Register();
    EXPECT_EQ(logic->Selected()->Device, SoundDeviceInfo::SystemDefault());
    EXPECT_EQ(device->LabelTextSource(),
              TruncateTextToWidth(SoundDeviceInfo::DefaultLabel, 60, LabelFonts::Get(device->FontName)));
    EXPECT_TRUE(hint->IsVisible());
    EXPECT_TRUE(restartCheck());
    // Read after restartCheck(), because that call writes the selection back. The system default
    // is stored as an empty optional, not as a name.
    EXPECT_EQ(CurrentSettings().Sound.Device, std::nullopt) << "the check stores the chosen device";
}

TEST_F(AudioPanelTest, TheDeviceListKeysByPositionAndAChoiceNeedsARestart) {
    InstallPlayer(false, ThreeDevices());
    auto logic = Register();
    EXPECT_FALSE(hint->IsVisible());
    EXPECT_FALSE(restartCheck());
    // Activating the button opens the list and attaches it as a panel; the rows exist only from
    // here on.
    device->Activated();
    const std::shared_ptr<WidgetNode> list = device->AttachedPanel();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Children().size(), 3u);
    EXPECT_EQ(Selected(*list), (std::vector<bool>{true, false, false}));
    const std::string longName = ThreeDevices()[1].Label;
    const LabelFace& font = LabelFonts::Get("Regular");
    // The rows get a width of 20, separate from the button's 60: the same long name is cut in its
    // row while "Monitor" fits unchanged.
    const std::vector<std::string> captions = Captions(*list, 20);
    EXPECT_EQ(captions[2], "Monitor");
    EXPECT_EQ(captions[1], TruncateTextToWidth(longName, 20, font)) << "a long name is cut to the row";
    EXPECT_NE(captions[1], longName);
    // Row 1 is the "usb" entry of ThreeDevices(), so position in the list decides which device is
    // chosen.
    std::dynamic_pointer_cast<ListRowControl>(list->Children()[1])->Activated();
    EXPECT_EQ(logic->Selected()->Device.DeviceName, "usb");
    EXPECT_EQ(device->LabelTextSource(), longName) << "it fits the button's 60";
    // Narrowing the button without choosing again shows that the caption is worked out from the
    // current width each time it is read.
    device->Bounds.Width = 30;
    EXPECT_EQ(device->LabelTextSource(), TruncateTextToWidth(longName, 30, font)) << "cut to the button";
    EXPECT_TRUE(hint->IsVisible());
    EXPECT_TRUE(restartCheck());
    // restartCheck() stores the chosen device, so the setting is read after it.
    EXPECT_EQ(CurrentSettings().Sound.Device, "usb");
}

TEST_F(AudioPanelTest, TheDeviceRowHidesInTheResponsiveLayoutWithNothingToChoose) {
    struct Case {
        bool responsive;
        std::size_t devices;
        bool shown;
    };
    // One device hides the row only in the responsive layout: standard with 1 shows it, responsive
    // with 1 hides it, responsive with 3 shows it. The hidden case sits in the middle, so the last
    // pass must make the row visible again.
    for (const Case& c : {Case{false, 1, true}, Case{true, 1, false}, Case{true, 3, true}}) {
        SCOPED_TRACE(c.devices);
        ResponsiveLayoutSwitch::Use(c.responsive);
        std::vector<SoundDeviceInfo> devices = ThreeDevices();
        // Keeps the first entries, so a count of 1 leaves just the system default.
        devices.resize(c.devices);
        InstallPlayer(false, devices);
        auto logic = Register();
        EXPECT_EQ(deviceRow->IsVisible(), c.shown);
    }
}

TEST_F(AudioPanelTest, TheResetRestoresTheDefaultsAndUnmutes) {
    SoundPlayer& player = InstallPlayer(false, ThreeDevices());
    SoundSettings& sound = CurrentSettings().Sound;
    // Each field starts away from its default, and the device is set before Register() so that
    // "hdmi" counts as the one the run started on. Resetting to the system default therefore still
    // asks for a restart.
    sound.Device = "hdmi";
    sound.SoundVolume = sound.MusicVolume = sound.VideoVolume = 0.1f;
    sound.CashTicks = false;
    sound.SilenceFallbackMusic = true;
    auto logic = Register();
    // Muted through the player after registration, so the reset has to reach the running player as
    // well as the setting.
    player.Mute();
    resetAction();
    EXPECT_EQ(sound.SoundVolume, 0.5f);
    EXPECT_EQ(sound.MusicVolume, 0.5f);
    EXPECT_EQ(sound.VideoVolume, 0.5f);
    EXPECT_TRUE(sound.CashTicks);
    EXPECT_FALSE(sound.Mute);
    EXPECT_FALSE(sound.SilenceFallbackMusic);
    EXPECT_EQ(sound.Device, std::nullopt);
    // The reset moves the slider widgets too, not only the fields behind them.
    for (const auto& slider : sliders) EXPECT_EQ(slider->Value, 0.5f);
    EXPECT_EQ(player.MusicVolume(), 0.5f);
    EXPECT_FALSE(player.Muted()) << "the disabling operation ran";
    EXPECT_EQ(logic->Selected()->Device, SoundDeviceInfo::SystemDefault());
    EXPECT_TRUE(restartCheck()) << "the run started on another device";
    EXPECT_FALSE(std::filesystem::exists(settingsFile)) << "the window saves, not the page";
}

// InstallPlayer() is deliberately not called. A missing player is not treated as a silent output:
// the notice stays hidden, and the slider still writes its setting.
TEST_F(AudioPanelTest, WithoutASoundPlayerThePageShowsTheDefaultDevice) {
    auto logic = Register();
    EXPECT_FALSE(notice->IsVisible());
    EXPECT_EQ(logic->Selected()->Device, SoundDeviceInfo::SystemDefault());
    sliders[0]->SetValue(0.3f);
    EXPECT_EQ(CurrentSettings().Sound.SoundVolume, 0.3f);
    EXPECT_FALSE(restartCheck());
}

// A world whose playlist plays the background track bg, which the user may
// silence.
struct BackgroundMusicWorld {
    // A SoundPlayer must already be installed, because the constructor attaches the content to the
    // current one. The loader and the wave file are put in place before the track loads, and the
    // table, commands and playlist config are handed over before rules.Start().
    BackgroundMusicWorld() {
        loaders.push_back(std::make_unique<WavSoundLoader>());
        files.Set("bg.wav", Testing::TinyWave());
        std::vector<TextEntry> keys;
        keys.emplace_back(SharedText("Hidden"), SharedText("true"), SharedText());
        auto track = std::make_shared<MusicTrack>("bg", TextNode(SharedText("A tune"), std::move(keys)));
        track->Load(files, loaders);
        music.Add("bg", track);
        SoundPlayer::Current()->AttachContent(loaders, files);
        MusicPlaylistConfig config;
        // Has to match the key the track was added under in the music table.
        config.FallbackTrack = "bg";
        config.FallbackMutable = true;
        rules.music = &music;
        rules.commands = &commands;
        rules.worldRuleConfigs = {std::make_shared<MusicPlaylistConfig>(config)};
        rules.Start();
    }
    std::vector<std::unique_ptr<Object>> loaders;
    Veltor::Testing::MemoryFileSystem files;
    MapRules::MusicTable music;
    Testing::TestCommands commands;
    // Declared last so it is destroyed first, while the music table and commands it points to
    // still exist.
    Testing::RulesWorld rules;
};

TEST_F(AudioPanelTest, SilencingTheBackgroundMusicStopsItWhenItPlays) {
    SoundPlayer& player = InstallPlayer(false);
    BackgroundMusicWorld world;
    MusicPlaylist* playlist = world.rules.World().WorldEntity()->GetOrDefault<MusicPlaylist>();
    ASSERT_NE(playlist, nullptr);
    // Starts the track so that the later null check proves the toggle stopped it, not that nothing
    // ever played.
    playlist->PlayCurrent();
    ASSERT_NE(player.CurrentMusic(), nullptr);
    auto logic = Register(&world.rules.World());
    toggles[2]->Activated();
    EXPECT_TRUE(CurrentSettings().Sound.SilenceFallbackMusic);
    EXPECT_EQ(player.CurrentMusic(), nullptr);
    // Silencing stops the sound but leaves the playlist on its background track, which is what
    // lets the second activation start it again.
    EXPECT_TRUE(playlist->CurrentIsFallback());
    toggles[2]->Activated();
    EXPECT_FALSE(CurrentSettings().Sound.SilenceFallbackMusic);
    EXPECT_NE(player.CurrentMusic(), nullptr) << "stopped again, the background track takes over and plays";
}

TEST_F(AudioPanelTest, ThePageOpensOverTheSampleContentsMenuWorld) {
    SoundPlayer& player = InstallPlayer(false);
    Testing::SampleContent sample;
    const std::string mapId = sample.MapId("Shell");
    ASSERT_FALSE(mapId.empty());
    // The sample's world would build its own interface from the panel's
    // layouts here, which define none of its windows: it loads without one.
    WidgetLoader* layouts = WidgetRoot::Instance().Loader();
    // The loader is taken away only for construction and LoadComplete(), and put back before the
    // page is registered.
    WidgetRoot::Instance().SetLoader(nullptr);
    auto world = std::make_unique<SimulationWorld>(mapId, *sample.content, nullptr, WorldKind::MenuBackground);
    world->LoadComplete();
    WidgetRoot::Instance().SetLoader(layouts);
    ASSERT_NE(world->WorldEntity()->GetOrDefault<MusicPlaylist>(), nullptr) << "the world descriptor carries one";
    auto logic = Register(world.get());
    // With no tracks there is nothing to stop or start, so this checks that the box still writes
    // its setting when the playlist is empty.
    toggles[2]->Activated();
    EXPECT_TRUE(CurrentSettings().Sound.SilenceFallbackMusic);
    EXPECT_EQ(player.CurrentMusic(), nullptr) << "the sample has no tracks";
    EXPECT_FALSE(restartCheck());
    // The panel was given a raw pointer to the world, so it goes first; the world then goes before
    // the sample whose content it was built from.
    logic.reset();
    world.reset();
}

} // namespace AudioSettingsPanelTests
} // namespace Veltor::Common
