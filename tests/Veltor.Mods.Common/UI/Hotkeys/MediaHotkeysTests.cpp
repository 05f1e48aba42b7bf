// The music keys over the world's playlist and a recording sound output,
// the mute key with its notices and indicator, and the engine flag key.

#include "Veltor.Game/Application/EngineRequestFlag.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/NotificationMessage.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Hotkeys/EngineFlagHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Hotkeys/MusicHotkeys.h"
#include "Veltor.Mods.Common/UI/Hotkeys/MuteHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/MuteIndicator.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"

#include "../../World/MusicWorld.h"
#include "../FakeKeyBindings.h"
#include "../Layout/LayoutTestWidgets.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MediaHotkeysTests {

using MusicTesting::MusicWorld;

// Sets no modifiers, so Modifiers keeps its default. That suits the chords that Name builds from a
// bare key code.
KeyboardInput Press(Keycode key, KeyInputKind kind = KeyInputKind::Down) {
    KeyboardInput input;
    input.Kind = kind;
    input.KeyCode = key;
    return input;
}

// A widget with the key listener, bindings by name and the logic settings
// that name them.
struct KeyedWidget {
    // A hotkey is found in two steps: the logic argument gives a binding name, and the bindings
    // give the chord under that name. With "next" and N, the argument holds the text "next" and
    // Chords["next"] holds N. A test can therefore move a hotkey to another key by changing the
    // chord alone.
    void Name(std::string_view argument, std::string binding, Keycode key) {
        bindings.Chords[binding] = KeyChord(key);
        arguments.Set(std::string(argument), TextNode(SharedText(binding)));
    }
    UiTesting::FakeKeyBindings bindings;
    WidgetLogicSettings arguments;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    // Built from *widget, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    std::shared_ptr<KeyHandlerListControl> listener =
        LayoutTesting::Child<KeyHandlerListControl>(*widget, HotkeyIds::Listener);
};

// A playlist with "bg" as its fallback track. A world built from it starts on that track, not on a
// listed one.
MusicPlaylistConfig WithBackground() {
    MusicPlaylistConfig config;
    config.FallbackTrack = "bg";
    return config;
}

class MusicKeysTest : public ::testing::Test {
protected:
    // Runs after world and keys are initialised, and gives all four actions their own key. The
    // logic itself is left to Make, so that a test decides when it starts to listen.
    MusicKeysTest() {
        keys.Name(MusicHotkeys::NextArgument, "next", Keycode::N);
        keys.Name(MusicHotkeys::PreviousArgument, "previous", Keycode::P);
        keys.Name(MusicHotkeys::StopArgument, "stop", Keycode::S);
        keys.Name(MusicHotkeys::PauseArgument, "pause", Keycode::M);
    }
    // The logic gets pointers to the fixture's bindings and arguments. A test holds the result in
    // a local variable, which is gone before the fixture's members are.
    std::unique_ptr<MusicHotkeys> Make() {
        return std::make_unique<MusicHotkeys>(*keys.widget, &keys.bindings, world.World(), &keys.arguments);
    }

    MusicWorld world{WithBackground()};
    KeyedWidget keys;
};

// The handler returns false even for a press it acts on, so later handlers still see the music
// keys.
TEST_F(MusicKeysTest, EachKeyActsOnItsPressAndTheKeyTravelsOn) {
    auto logic = Make();
    // The background track is the current one at the start.
    ASSERT_TRUE(world.playlist->CurrentIsFallback());
    // Stop while the background track plays: the next listed track.
    EXPECT_FALSE(keys.listener->HandleKeyPress(Press(Keycode::S)));
    EXPECT_EQ(world.Playing(), "a");
    EXPECT_FALSE(world.playlist->CurrentIsFallback());

    struct Step {
        Keycode key;
        KeyInputKind kind;
        const char* playing;
    };
    // The steps start from "a" and build on one another. N goes to "b", its release changes
    // nothing, P returns to "a", X is bound to nothing, and the last P wraps from the first listed
    // track to the last one, "c".
    for (const Step& step : {Step{Keycode::N, KeyInputKind::Down, "b"}, Step{Keycode::N, KeyInputKind::Up, "b"},
                             Step{Keycode::P, KeyInputKind::Down, "a"}, Step{Keycode::X, KeyInputKind::Down, "a"},
                             Step{Keycode::P, KeyInputKind::Down, "c"}}) {
        EXPECT_FALSE(keys.listener->HandleKeyPress(Press(step.key, step.kind)));
        EXPECT_EQ(world.Playing(), step.playing);
    }

    // Pause and resume the playing track.
    SoundPlayer& player = *SoundPlayer::Current();
    // Pausing stops the sound but keeps the track: "c" stays the current one, which is what lets
    // the second press resume it.
    keys.listener->HandleKeyPress(Press(Keycode::M));
    EXPECT_FALSE(player.MusicPlaying());
    EXPECT_EQ(world.Playing(), "c");
    keys.listener->HandleKeyPress(Press(Keycode::M));
    EXPECT_TRUE(player.MusicPlaying());

    // Stop hands over to the background track.
    keys.listener->HandleKeyPress(Press(Keycode::S));
    // The same key did the opposite at the start: from the background track it went to a listed
    // one, from a listed track it goes back.
    EXPECT_TRUE(world.playlist->CurrentIsFallback());
    EXPECT_EQ(world.Playing(), "bg");
}

// The four keys named, over a fresh world with the background track.
struct MusicKeys {
    // Does the set-up of the fixture in a plain struct, so that a test can build a fresh world for
    // each case of a loop. The logic is created last, once the arguments name the bindings, and as
    // the last member it is destroyed first.
    MusicKeys() {
        keys.Name(MusicHotkeys::NextArgument, "next", Keycode::N);
        keys.Name(MusicHotkeys::PreviousArgument, "previous", Keycode::P);
        keys.Name(MusicHotkeys::StopArgument, "stop", Keycode::S);
        keys.Name(MusicHotkeys::PauseArgument, "pause", Keycode::M);
        logic = std::make_unique<MusicHotkeys>(*keys.widget, &keys.bindings, world.World(), &keys.arguments);
    }
    MusicWorld world{WithBackground()};
    KeyedWidget keys;
    std::unique_ptr<MusicHotkeys> logic;
};

// The pairs overlap to prove the whole order: next before previous, previous before stop, stop
// before pause. Starting at "a", next gives "b", previous wraps to "c" and stop gives "bg", so the
// track that plays tells which action ran.
TEST(MusicKeys, OneKeyOnTwoBindingsRunsTheFirstInOrder) {
    struct Case {
        const char* first;
        const char* second;
        const char* expected;
    };
    // From "a" (after leaving the background track).
    for (const Case& c : {Case{"next", "previous", "b"}, Case{"previous", "stop", "c"}, Case{"stop", "pause", "bg"}}) {
        SCOPED_TRACE(c.first);
        MusicKeys music;
        // Called directly, without a key, to leave the background track for "a".
        music.logic->StopOrResume();
        ASSERT_EQ(music.world.Playing(), "a");
        // The chords change after the logic was built, so this also needs the logic to read the
        // bindings at the press and not to keep a copy from its construction.
        music.keys.bindings.Chords[c.first] = KeyChord(Keycode::F1);
        music.keys.bindings.Chords[c.second] = KeyChord(Keycode::F1);
        EXPECT_FALSE(music.keys.listener->HandleKeyPress(Press(Keycode::F1)));
        EXPECT_EQ(music.world.Playing(), c.expected);
        // Tells stop from pause in the last case, and shows that no second action paused the music
        // after the first one ran.
        EXPECT_TRUE(SoundPlayer::Current()->MusicPlaying());
    }
}

// This world has no fallback track. The two keys without an argument, previous and stop, hold an
// invalid chord and cause no error.
TEST(MusicKeys, AMissingKeyKeepsTheDefaultAndPauseBeforeAnyMusicStartsTheNextTrack) {
    MusicWorld world;
    KeyedWidget keys;
    keys.Name(MusicHotkeys::NextArgument, "next", Keycode::N);
    keys.Name(MusicHotkeys::PauseArgument, "pause", Keycode::M);
    MusicHotkeys logic(*keys.widget, &keys.bindings, world.World(), &keys.arguments);
    EXPECT_FALSE(logic.Keys()[2].GetValue().IsValid());
    EXPECT_FALSE(logic.Keys()[1].GetValue().IsValid());

    // Nothing has played yet: pause starts the track after the current one.
    SoundPlayer::Current()->StopMusic();
    // Asking with false leaves the playlist where it is: the press below starts this same track.
    // The expected track has to be read before the press, because the press moves the playlist on.
    const MusicPlaylist::Track following = world.playlist->NextTrack(false);
    ASSERT_NE(following, nullptr);
    keys.listener->HandleKeyPress(Press(Keycode::M));
    EXPECT_EQ(SoundPlayer::Current()->CurrentMusic(), following);
    EXPECT_TRUE(SoundPlayer::Current()->MusicPlaying());
    const MusicPlaylist::Track after = world.playlist->NextTrack(false);
    keys.listener->HandleKeyPress(Press(Keycode::N));
    EXPECT_EQ(SoundPlayer::Current()->CurrentMusic(), after);

    // Without the key bindings, a named key cannot be read.
    EXPECT_THROW(MusicHotkeys(*keys.widget, nullptr, world.World(), &keys.arguments), NullReferenceError);
}

// The mute key, unlike the music keys, takes its press: the handler returns true.
TEST(MuteKeys, TwoPressesRestoreTheStartWithANoticeEachAndTheIndicatorFollows) {
    ::Veltor::Testing::MemoryFileSystem texts{
        {"mute.ftl", "notification-audio-muted = Audio muted.\nnotification-audio-unmuted = Audio unmuted.\n"}};
    const std::vector<std::string> files = {"mute.ftl"};
    Localization::Shared().Initialize("en", files, texts);
    // The log is shared by the whole process, so it is emptied before the test counts its lines
    // and again at the end for the tests that follow.
    NotificationLog::Reset();
    SoundSettings sound;
    KeyedWidget keys;
    keys.Name(MuteHotkey::ArgumentName, "mute", Keycode::F8);
    MuteHotkey logic(*keys.widget, &keys.bindings, &keys.arguments, sound);
    auto indicator = std::make_shared<ContainerWidget>();
    MuteIndicator shows(*indicator, sound);
    EXPECT_FALSE(indicator->IsVisible());

    EXPECT_TRUE(keys.listener->HandleKeyPress(Press(Keycode::F8)));
    EXPECT_TRUE(sound.Mute);
    EXPECT_TRUE(indicator->IsVisible());
    // The release is passed on and must not toggle. If it did, the next press would mute again and
    // the check for false below would fail.
    EXPECT_FALSE(keys.listener->HandleKeyPress(Press(Keycode::F8, KeyInputKind::Up)));
    EXPECT_TRUE(keys.listener->HandleKeyPress(Press(Keycode::F8)));
    EXPECT_FALSE(sound.Mute);
    EXPECT_FALSE(indicator->IsVisible());

    std::vector<std::string> lines;
    for (const NotificationMessage& message : NotificationLog::Messages()) lines.push_back(message.Text());
    EXPECT_EQ(lines, (std::vector<std::string>{"Audio muted.", "Audio unmuted."}));
    NotificationLog::Reset();
}

TEST(EngineFlagKey, TheKeyRaisesTheFlagAndIsTakenAndNeverClearsIt) {
    // The flag is static and may still be raised from an earlier test. Take lowers it and returns
    // whether it was raised.
    EngineRequestFlag::Take();
    KeyedWidget keys;
    keys.Name(EngineFlagHotkey::ArgumentName, "request", Keycode::F10);
    EngineFlagHotkey logic(*keys.widget, &keys.bindings, &keys.arguments);
    EXPECT_FALSE(keys.listener->HandleKeyPress(Press(Keycode::F9)));
    EXPECT_FALSE(EngineRequestFlag::IsRaised());
    // The second press finds the flag already raised and has to leave it so: a toggle would lower
    // it here.
    for (int press = 0; press < 2; ++press) {
        EXPECT_TRUE(keys.listener->HandleKeyPress(Press(Keycode::F10)));
        EXPECT_TRUE(EngineRequestFlag::IsRaised());
    }
    EXPECT_TRUE(EngineRequestFlag::Take());
    EXPECT_FALSE(EngineRequestFlag::IsRaised());
}

} // namespace MediaHotkeysTests
} // namespace Veltor::Common
