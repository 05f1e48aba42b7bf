// The media and message table over a small world: a fake music playlist and
// fake video player controls, a recording sound output, the message log,
// the log and the world's floating texts.

#include "Veltor.Mods.Common/Scripting/Globals/ScriptMediaGlobals.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sound/MusicTrack.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/MusicPlaylistControl.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/VideoPlaybackControl.h"
#include "Veltor.Mods.Common/Scripting/Globals/VideoPlayback.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Graphics/RecordingSoundOutput.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include "../../Helpers/RulesWorld.h"
#include "../../Match/MatchWorld.h"

#include "GlobalTableTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScriptMediaGlobalsTests {

using Track = MusicPlaylistControl::Track;

// Records what the table asks of the playlist; "next" is its next track.
class FakePlaylist final : public Object, public MusicPlaylistControl {
public:
    bool MusicInstalled() const noexcept override { return installed; }
    Track NextTrack(bool backwards) const override {
        nextAskedBackwards = backwards;
        return next;
    }
    // The completion is stored and not called, so a track "ends" only when a test calls finished
    // itself. That lets a test look at the script's state before and after the end.
    void Play(Track track, std::function<void()> done) override {
        played.push_back(track);
        finished = std::move(done);
    }
    void Stop() override { ++stops; }
    void SetFallback(Track track) override {
        fallbackSet = true;
        fallback = std::move(track);
    }
    static const TypeInfo& StaticType() {
        // The static is initialised on the first call, so every later call hands out the same type
        // description.
        static const TypeInfo& info =
            TypeInfo::Describe<FakePlaylist>("MediaFakePlaylist").Interface<MusicPlaylistControl>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    bool installed = true;
    Track next;
    // NextTrack is const, so its record has to be mutable. An empty optional means the table did
    // not ask at all, which differs from having asked with false.
    mutable std::optional<bool> nextAskedBackwards;
    std::vector<Track> played;
    std::function<void()> finished;
    int stops = 0;
    // A null track is a valid argument of SetFallback, so fallback alone cannot tell "cleared"
    // from "not called". This flag tells the two apart.
    bool fallbackSet = false;
    Track fallback;
};

// A player control that keeps what it was given; Finish ends the video.
class FakePlayer final : public WidgetNode, public VideoPlaybackControl {
public:
    void Load(std::string_view name) override {
        // Both 'broken' and the name with a line feed after "bro" take this branch. The throw
        // comes before the assignment, so loaded keeps its earlier value. LoadThen has no such
        // branch and accepts any name.
        if (name.starts_with("bro")) throw ContentError("The video '" + std::string(name) + "' cannot be read.");
        loaded = std::string(name);
    }
    void Play(Completion done) override { finished = std::move(done); }
    void LoadThen(std::string_view name, Completion done) override {
        loaded = std::string(name);
        finished = std::move(done);
    }
    void Finish() {
        // ASSERT_TRUE leaves this function when no completion was given, so an empty one is not
        // called. The calling test goes on with a failure recorded.
        ASSERT_TRUE(finished);
        // The completion is moved to a local before the call. It may close the window or start
        // another video, and neither may replace the function that is still running.
        Completion done = std::move(finished);
        done();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FakePlayer>("MediaFakePlayer").Base<WidgetNode>().Interface<VideoPlaybackControl>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::string loaded;
    Completion finished;
};

// Builds the full-screen window: a container holding a player unless told
// otherwise.
class VideoWindowLoader final : public WidgetLoader {
public:
    // Each load with a player replaces the member, so after a second video the loader points at
    // the newer player. The loader's share also keeps the player alive once its window has been
    // closed, so a test can still read it.
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) override {
        EXPECT_EQ(id, VideoPlaybackIds::FullScreenWindow);
        EXPECT_TRUE(args.Find(std::string(VideoPlaybackIds::WorldArgument)) != nullptr);
        auto window = std::make_shared<ContainerWidget>();
        window->Id = std::string(id);
        if (withPlayer) {
            player = std::make_shared<FakePlayer>();
            player->Id = std::string(VideoPlaybackIds::Player);
            window->AddChild(player);
        }
        // Without a parent the window is returned unattached, and placing it is left to the
        // caller.
        if (parent != nullptr) parent->AddChild(window);
        return window;
    }
    bool withPlayer = true;
    std::shared_ptr<FakePlayer> player;
};

// The world with the fake playlist on its entity (unless left out), the
// tracks "intro" and "battle" in its rules, a recording sound player and
// the media table. humans is the number of non-bot clients of the session.
struct MediaWorld {
    // The order matters: the session, the music table and the playlist part are handed to the
    // rules before Start, the playlist is looked up in the started world, and the script context
    // comes last because it needs both the world and the registered table type.
    explicit MediaWorld(bool withPlaylist = true, int humans = 1) {
        for (const char* name : {"intro", "battle"}) music.Add(name, std::make_shared<MusicTrack>(name, TextNode()));
        // One client more than humans is made, and the last one is the bot. With humans = 1,
        // client 0 is a human and client 1 plays as "normal"; with humans = 2, the bot is client
        // 2.
        for (int i = 0; i < humans + 1; ++i) {
            SessionClient client;
            client.Index = i;
            if (i == humans) client.Bot = "normal";
            session.session.Clients.push_back(client);
        }
        rules.commands = &session;
        rules.music = &music;
        if (withPlaylist) rules.worldParts.push_back([] { return std::make_unique<FakePlaylist>(); });
        rules.Start();
        playlist = rules.World().WorldEntity()->GetOrDefault<FakePlaylist>();
        // The output moves into the installed player, so the test keeps the shared record in
        // output and reads from there what was played.
        SoundPlayer::Install(std::make_unique<SoundPlayer>(
            std::make_unique<::Veltor::Testing::RecordingSoundOutput>(output), soundSettings));
        // The sound player, the widget root and the message log are reached through static calls
        // and outlive a single test. They are set up afresh here so that windows or messages of an
        // earlier test are not counted.
        WidgetRoot::Instance().Reset();
        WidgetRoot::Instance().SetLoader(&loader);
        NotificationLog::Reset();
        // This is the one table type registered, which is why a test can find it as the first
        // entry of the context's tables.
        types.Add<ScriptMediaGlobals>();
        context = std::make_unique<ScriptContext>(rules.World(), nullptr, types, std::vector<std::string>{},
                                                  GlobalTableTesting::QuietOptions());
    }
    // The context is disposed while the world is still whole. The root must also forget the
    // loader, since the loader is a member of this struct and is about to be destroyed.
    ~MediaWorld() {
        context->Dispose();
        WidgetRoot::Instance().Reset();
        WidgetRoot::Instance().SetLoader(nullptr);
        NotificationLog::Reset();
        SoundPlayer::Uninstall();
    }

    void Run(const std::string& code) { context->Runtime()->Run(code, "test"); }
    std::string ErrorOf(const std::string& code) { return GlobalTableTesting::ErrorOf(*context, code); }
    // The result of Find is dereferenced without a check, so the name must be one of the two
    // tracks added in the constructor.
    Track Named(const char* name) { return *music.Find(name); }
    // The text is placed after "return", so it may be a whole expression such as "calls == 1" as
    // well as the name of a global.
    bool ScriptSaw(const std::string& global) {
        return context->Runtime()->Run("return " + global, "test").at(0).AsBoolean();
    }

    // The rules keep pointers to session and music. Members are destroyed in reverse order, so
    // these two stand before rules in order to outlive it.
    Testing::SessionManager session;
    MapRules::MusicTable music;
    Common::Testing::RulesWorld rules;
    SoundSettings soundSettings;
    std::shared_ptr<::Veltor::Testing::RecordingSoundOutput::Shared> output =
        std::make_shared<::Veltor::Testing::RecordingSoundOutput::Shared>();
    VideoWindowLoader loader;
    TypeRegistry types;
    FakePlaylist* playlist = nullptr;
    // Declared last and so destroyed first, before the types and the world it was built from.
    std::unique_ptr<ScriptContext> context;
};

TEST(ScriptMediaGlobalsTest, PlayMusicPlaysTheNamedOrTheNextTrackAndCallsBackOnce) {
    MediaWorld world;
    world.playlist->next = world.Named("battle");
    world.Run("Media.PlayMusic()");
    ASSERT_EQ(world.playlist->played.size(), 1u);
    EXPECT_EQ(world.playlist->played[0], world.Named("battle")) << "an empty name plays the next track";
    EXPECT_EQ(world.playlist->nextAskedBackwards, std::optional<bool>(false));
    world.playlist->finished(); // the shared delegate of no callback does nothing

    // ended is a Lua global, so the value set by the callback is still there for the separate run
    // that reads it.
    world.Run("ended = false; Media.PlayMusic('intro', function() ended = true end)");
    EXPECT_EQ(world.playlist->played.back(), world.Named("intro"));
    // Starting the track must not run the callback; it waits for finished.
    EXPECT_FALSE(world.ScriptSaw("ended"));
    world.playlist->finished();
    EXPECT_TRUE(world.ScriptSaw("ended"));

    // This step comes last because the error ends the scripts of this context for good.
    world.Run("Media.PlayMusic('', function() error('boom') end)");
    EXPECT_NO_THROW(world.playlist->finished()) << "a failing completion ends the scripts instead";
    EXPECT_TRUE(world.context->FatalErrorOccurred());
}

TEST(ScriptMediaGlobalsTest, CompletionActionsCallOnceAndShareTheNoOp) {
    MediaWorld world;
    auto* media = dynamic_cast<ScriptMediaGlobals*>(world.context->GlobalTables().at(0).get());
    ASSERT_NE(media, nullptr);
    const auto noOpOf = [](const std::function<void()>& action) {
        // target gives a pointer only if the stored callable has exactly this type, noexcept
        // included. A lambda wrapped in the action would give null here and fail the comparison
        // with NoCompletion.
        const auto* target = action.target<void (*)() noexcept>();
        return target != nullptr ? *target : nullptr;
    };
    const std::function<void()> first = media->CompletionAction(ScriptValue());
    const std::function<void()> second = media->CompletionAction(ScriptValue());
    EXPECT_EQ(noOpOf(first), &ScriptMediaGlobals::NoCompletion);
    EXPECT_EQ(noOpOf(second), noOpOf(first)) << "one shared object";

    // Copies of the action share its one call.
    ScriptValue function =
        world.context->Runtime()->Run("calls = 0 return function() calls = calls + 1 end", "test").at(0);
    std::function<void()> action = media->CompletionAction(function);
    // The test gives up its own reference to the Lua function, so the calls below work only if the
    // action holds a reference of its own.
    function.Release();
    const std::function<void()> copy = action;
    // Three calls go through two std::function objects, yet calls ends at 1. A "done" flag kept
    // separately in each copy would let the copy count a second time and give 2.
    action();
    copy();
    action();
    EXPECT_TRUE(world.ScriptSaw("calls == 1"));

    // A failing call is reported and does not reach the caller.
    ScriptValue failing = world.context->Runtime()->Run("return function() error('boom') end", "test").at(0);
    std::function<void()> failed = media->CompletionAction(failing);
    failing.Release();
    EXPECT_NO_THROW(failed());
    EXPECT_TRUE(world.context->FatalErrorOccurred());
}

TEST(ScriptMediaGlobalsTest, AnUnknownTrackIsLoggedCutAndCleanAndPlaysNothing) {
    MediaWorld world;
    ::Veltor::Testing::CapturedLog log;
    // The doubled backslashes reach Lua as escapes: \n becomes a line feed and \27 the escape
    // character, 0x1B. The x that follows is no digit, so it does not extend the number.
    world.Run("Media.PlayMusic('no\\nsuch\\27" + std::string(200, 'x') + "')");
    // The unknown name still leads to one Play call, with a null track. Nothing is heard, but the
    // request does reach the playlist.
    ASSERT_EQ(world.playlist->played.size(), 1u);
    EXPECT_EQ(world.playlist->played[0], nullptr);
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // With both control characters dropped, "no", "such" and the run of x close up to "nosuchxxx".
    EXPECT_NE(lines[0].find("'nosuchxxx"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    EXPECT_EQ(lines[0].find('\x1b'), std::string::npos);
    // The name alone has over 200 characters, so a line shorter than 120 shows that it was cut.
    EXPECT_LT(lines[0].size(), 120u) << lines[0];
    // rfind with start position 0 can match only at the very beginning, so this tests that the
    // line starts with the channel name.
    EXPECT_EQ(lines[0].rfind(std::string(ScriptContext::LogChannel), 0), 0u) << lines[0];
}

TEST(ScriptMediaGlobalsTest, BackgroundMusicAndStop) {
    MediaWorld world;
    world.Run("Media.SetBackgroundMusic('intro')");
    EXPECT_EQ(world.playlist->fallback, world.Named("intro"));
    world.Run("Media.SetBackgroundMusic()");
    EXPECT_TRUE(world.playlist->fallbackSet);
    EXPECT_EQ(world.playlist->fallback, nullptr) << "an empty name clears the background track";
    world.Run("Media.StopMusic()");
    EXPECT_EQ(world.playlist->stops, 1);

    world.playlist->installed = false;
    // The flag is still set from the calls above and has to be cleared, or the check below could
    // not show that SetBackgroundMusic was held back.
    world.playlist->fallbackSet = false;
    world.Run("Media.PlayMusic('intro') Media.SetBackgroundMusic('battle')");
    EXPECT_TRUE(world.playlist->played.empty()) << "no music installed";
    EXPECT_FALSE(world.playlist->fallbackSet);

    // A world whose entity has no playlist: the three music calls must do nothing and raise no
    // error.
    MediaWorld bare(false);
    EXPECT_EQ(bare.ErrorOf("Media.PlayMusic('intro') Media.SetBackgroundMusic('x') Media.StopMusic()"), "(no error)");
}

TEST(ScriptMediaGlobalsTest, SoundsAndNotificationsWithoutTablesOrFilesPlayNothing) {
    MediaWorld world;
    world.context->RegisterGlobal("viewer", world.rules.viewer);
    // The two notification calls report failure as false instead of raising, the second one even
    // with nil for the player.
    EXPECT_FALSE(world.context->Runtime()
                     ->Run("return Media.PlayNotificationSecondCategory(viewer, 'BaseAttack')", "test")
                     .at(0)
                     .AsBoolean());
    EXPECT_FALSE(world.context->Runtime()
                     ->Run("return Media.PlayNotificationFirstCategory(nil, 'Beep')", "test")
                     .at(0)
                     .AsBoolean());
    EXPECT_EQ(world.ErrorOf("Media.PlaySound('nothing.wav')"), "(no error)");
    EXPECT_TRUE(world.output->Played.empty());
}

TEST(ScriptMediaGlobalsTest, FullScreenVideoPausesASingleHumansWorldAndRestoresEverythingWithANilCallback) {
    MediaWorld world;
    SoundPlayer& sound = *SoundPlayer::Current();
    // 0.75 is the volume before the video. It is changed to 0.1 while the video runs, and the end
    // must bring back 0.75, so the value has to be remembered at the start and written back, not
    // left as it was found.
    sound.SetVolumeFactor(0.75f);
    sound.SetMusicPlaying(true);
    world.Run("Media.PlayVideoFullScreen('briefing')");
    ASSERT_NE(world.loader.player, nullptr);
    EXPECT_EQ(world.loader.player->loaded, "briefing");
    // The session also holds a bot, which does not count: one human is enough to allow the pause.
    EXPECT_TRUE(world.rules.World().PauseRequested()) << "the video asks for the pause by order";
    EXPECT_EQ(WidgetRoot::Instance().WindowCount(), 1u);
    sound.SetVolumeFactor(0.1f);

    world.loader.player->Finish();
    EXPECT_FALSE(world.rules.World().PauseRequested());
    EXPECT_EQ(WidgetRoot::Instance().WindowCount(), 0u);
    EXPECT_FLOAT_EQ(sound.VolumeFactor(), 0.75f);

    // A second video after the first shows that the cleanup left the table ready for use. The
    // loader has made a new player by the time Finish is called.
    world.Run("seen = false; Media.PlayVideoFullScreen('briefing', function() seen = true end)");
    world.loader.player->Finish();
    EXPECT_TRUE(world.ScriptSaw("seen"));
}

TEST(ScriptMediaGlobalsTest, FullScreenVideoLeavesAMatchOfSeveralHumansRunning) {
    // Two humans and a bot. Pausing for one player's video would stop the other human's game, so
    // no pause is requested, neither during the video nor at its end.
    MediaWorld world(true, 2);
    world.Run("Media.PlayVideoFullScreen('briefing')");
    EXPECT_FALSE(world.rules.World().PauseRequested());
    world.loader.player->Finish();
    EXPECT_FALSE(world.rules.World().PauseRequested());
    EXPECT_EQ(WidgetRoot::Instance().WindowCount(), 0u);
}

TEST(ScriptMediaGlobalsTest, VideoFailuresLeaveNoWindowOrPause) {
    MediaWorld world;
    // The window loads but holds no player. The script gets an error, and the window that was
    // already opened has to be taken away again.
    world.loader.withPlayer = false;
    EXPECT_NE(world.ErrorOf("Media.PlayVideoFullScreen('briefing')").find("video player"), std::string::npos);
    EXPECT_EQ(WidgetRoot::Instance().WindowCount(), 0u);
    // A video that cannot be read is skipped: logged, and the script's
    // completion runs at once.
    world.loader.withPlayer = true;
    SoundPlayer& sound = *SoundPlayer::Current();
    // Set before the failing load, so that the check further down can tell that the music was left
    // running.
    sound.SetMusicPlaying(true);
    ::Veltor::Testing::CapturedLog log;
    EXPECT_EQ(world.ErrorOf("skipped = false; Media.PlayVideoFullScreen('broken', function() skipped = true end)"),
              "(no error)");
    EXPECT_TRUE(world.ScriptSaw("skipped"));
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'broken'"), std::string::npos) << lines[0];
    EXPECT_EQ(WidgetRoot::Instance().WindowCount(), 0u);
    EXPECT_FALSE(world.rules.World().Paused());
    EXPECT_TRUE(sound.MusicPlaying()) << "the music was never paused";
    // The script's name reaches the log without control characters.
    EXPECT_EQ(world.ErrorOf("Media.PlayVideoFullScreen('bro\\nken')"), "(no error)");
    // Lines gives everything captured since log was made, so the second skipped video brings the
    // count from 1 to 2 and its line is at index 1.
    const std::vector<std::string> more = log.Lines();
    ASSERT_EQ(more.size(), 2u);
    EXPECT_EQ(more[1].find('\n'), std::string::npos) << more[1];

    // No in-game panel is set at this point, and the error has to name it. This relies on other
    // tests clearing the panel they set.
    EXPECT_NE(world.ErrorOf("Media.PlayVideoInPanel('news')").find("panel"), std::string::npos);
}

TEST(ScriptMediaGlobalsTest, PanelVideoLoadsAndPlaysInTheInGamePanel) {
    MediaWorld world;
    auto panel = std::make_shared<ContainerWidget>();
    auto player = std::make_shared<FakePlayer>();
    player->Id = std::string(VideoPlaybackIds::Player);
    panel->AddChild(player);
    SetInGameVideoPanel(panel);
    world.Run("seen = false; Media.PlayVideoInPanel('news', function() seen = true end)");
    EXPECT_EQ(player->loaded, "news");
    player->Finish();
    EXPECT_TRUE(world.ScriptSaw("seen"));
    EXPECT_FALSE(world.rules.World().Paused());
    // The panel is set through a free function and not through the world, so it would outlast this
    // test. It is cleared for the tests that expect none.
    SetInGameVideoPanel(nullptr);
}

TEST(ScriptMediaGlobalsTest, MessagesGoToTheLogOnlyWithTextAndForTheLocalParticipant) {
    MediaWorld world;
    world.context->RegisterGlobal("viewer", world.rules.viewer);
    world.context->RegisterGlobal("ally", world.rules.ally);
    // Three calls that must add nothing: an empty text, a text meant for another participant than
    // the local one, and an empty system text. The literals join without a space, which Lua
    // accepts between two call statements.
    world.Run("Media.DisplayMessage('', 'Mission')"
              "Media.DisplayMessageTo(ally, 'not yours', 'Mission')"
              "Media.SystemMessage('')");
    EXPECT_TRUE(NotificationLog::Messages().empty());

    // The colour is the signed form of a 32-bit ARGB value: -16711936 + 4294967296 = 4278255360,
    // which is 0xFF00FF00, opaque green. The first message gives no colour and gets the default.
    world.Run("Media.DisplayMessage('Hold on', 'Mission')"
              "Media.DisplayMessageTo(viewer, 'Yours', 'HQ', -16711936)"
              "Media.SystemMessage('Saved', 'Game')"
              "Media.SystemMessage('Plain')");
    const auto& messages = NotificationLog::Messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].Sender(), "Mission");
    EXPECT_EQ(messages[0].Text(), "Hold on");
    EXPECT_EQ(messages[0].SenderColour(), std::optional<ArgbColor>(ArgbColor(0xFFFFFFFFu))) << "opaque white";
    EXPECT_EQ(messages[1].Text(), "Yours");
    EXPECT_EQ(messages[1].SenderColour(), std::optional<ArgbColor>(ArgbColor(0xFF00FF00u)));
    EXPECT_EQ(messages[2].Sender(), "Game");
    EXPECT_TRUE(messages[2].IsSystemKind());
    // Without a second argument the system message takes the log's own system sender.
    EXPECT_EQ(messages[3].Sender(), NotificationLog::SystemSender);
    EXPECT_EQ(messages[3].Text(), "Plain");
}

TEST(ScriptMediaGlobalsTest, DebugLinesReachOnlyTheDeveloperOutputWhileTheSettingIsOn) {
    ::Veltor::Testing::TempSupportDirectory support;
    // The settings are shared by the whole process, so they are reset both before and after. The
    // inner block makes sure the world and the captured log are gone before the last reset.
    ResetSettingsForTesting();
    InitializeSettings(LaunchArguments());
    {
        MediaWorld world;
        ::Veltor::Testing::CapturedLog log;
        world.Run("Media.DebugMessage('hidden')");
        CurrentSettings().Debug.LogLevel = 1;
        world.Run("Media.DebugMessage('') Media.DebugMessage('shown')");
        // Comparing the whole list checks three things at once: 'hidden' came before the setting
        // was on, the empty text was dropped, and 'shown' was written once.
        EXPECT_EQ(log.Lines(), std::vector<std::string>{std::string(ScriptMediaGlobals::DebugChannel) + ": shown"});
        EXPECT_TRUE(NotificationLog::Messages().empty());
    }
    ResetSettingsForTesting();
}

TEST(ScriptMediaGlobalsTest, FloatingTextAppearsAtTheEndOfTheFrameOnlyOnTheMapAndWithText) {
    MediaWorld world;
    // The effects are gathered anew at each call, because the test compares the world before and
    // after the tick.
    const auto texts = [&] {
        std::vector<const FloatingTextEffect*> found;
        for (const auto& effect : world.rules.World().Effects())
            if (auto* text = dynamic_cast<const FloatingTextEffect*>(effect.get())) found.push_back(text);
        return found;
    };
    world.context->RegisterGlobal("inside", Int3Position{1536, 1536, 0});
    world.context->RegisterGlobal("outside", Int3Position{-5000, -5000, 0});
    // Of the three calls only the last has both a text and a position on the map, so one effect is
    // expected. It names no colour and so appears in opaque white.
    world.Run("Media.FloatingText('', inside, 20) Media.FloatingText('lost', outside, 20)"
              "Media.FloatingText('+$50', inside, 20)");
    EXPECT_TRUE(texts().empty()) << "nothing before the end of the frame";
    world.rules.World().Tick();
    const auto shown = texts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Text(), "+$50");
    EXPECT_EQ(shown[0]->Colour(), ArgbColor(0xFFFFFFFFu));
}

} // namespace ScriptMediaGlobalsTests
} // namespace Veltor::Common
