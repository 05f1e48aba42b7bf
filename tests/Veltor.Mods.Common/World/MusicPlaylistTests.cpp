// The world's music playlist over a recording sound output: which track is
// current and plays, the listed and shuffled orders, the background track,
// the end of the match, and the catch-up of a saved game.

#include "Veltor.Mods.Common/World/MusicPlaylist.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sound/MusicTrack.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"
#include "Veltor.Mods.Common/World/MusicPlaylistConfig.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Graphics/RecordingSoundOutput.h"

#include "MusicWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MusicPlaylistTests {

using ::Veltor::Testing::RecordingSoundOutput;
using Track = MusicPlaylist::Track;

using MusicTesting::MusicWorld;

// Makes a config with fixed win and loss tracks, both from the table of MusicWorld. A test that
// needs another win track changes the returned copy.
MusicPlaylistConfig Configured(std::string fallback, std::string opening = "", bool mutableFallback = false) {
    MusicPlaylistConfig c;
    c.FallbackTrack = std::move(fallback);
    c.OpeningTrack = std::move(opening);
    c.FallbackMutable = mutableFallback;
    c.WinTrack = "won";
    c.LossTrack = "lost";
    return c;
}

TEST(MusicPlaylist, NextAndPreviousWrapRoundTheListedOrder) {
    MusicWorld w(Configured("bg"));
    // The hidden tracks bg, won and lost are not listed, nor is gone, whose file is missing.
    ASSERT_EQ(w.playlist->ListedTracks(), (std::vector<Track>{w.Get("a"), w.Get("b"), w.Get("c")}));
    EXPECT_TRUE(w.playlist->CurrentIsFallback());
    struct Case {
        const char* current;
        const char* forwards;
        const char* backwards;
    };
    // After the last track c comes a, and before a comes c. The background track has no place in
    // the order, so from there forwards starts at the first track and backwards at the last.
    for (const Case& c : {Case{"b", "c", "a"}, Case{"c", "a", "b"}, Case{"a", "b", "c"}, Case{"bg", "a", "c"}}) {
        SCOPED_TRACE(c.current);
        w.playlist->SetCurrentTrack(w.Get(c.current));
        EXPECT_EQ(w.playlist->FollowingTrack(), w.Get(c.forwards));
        EXPECT_EQ(w.playlist->PrecedingTrack(), w.Get(c.backwards));
    }

    // The shuffled order is a permutation of the listed one, followed once
    // the settings ask for it.
    std::vector<Track> shuffled = w.playlist->ShuffledTracks();
    std::vector<Track> sorted = shuffled, listed = w.playlist->ListedTracks();
    // Tracks are shared pointers and sort by address. That order means nothing, but it is the same
    // for both lists, so equal lists hold the same tracks.
    std::sort(sorted.begin(), sorted.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(sorted, listed);
    // Set after the playlist was built, so the setting is read when a track is asked for.
    w.settings.ShuffleMusic = true;
    w.playlist->SetCurrentTrack(shuffled[0]);
    EXPECT_EQ(w.playlist->FollowingTrack(), shuffled[1]);
    // With three tracks, the one before the first is the third.
    EXPECT_EQ(w.playlist->PrecedingTrack(), shuffled[2]);
}

TEST(MusicPlaylist, WithoutAvailableTracksNothingPlays) {
    // The false leaves the music table empty, so the background track named in the config does not
    // exist either.
    MusicWorld w(Configured("bg"), false);
    EXPECT_FALSE(w.playlist->MusicInstalled());
    EXPECT_FALSE(w.playlist->HasTracks());
    w.playlist->WorldLoaded(w.World());
    EXPECT_EQ(w.Playing(), "");
    EXPECT_EQ(w.playlist->FollowingTrack(), nullptr);
    EXPECT_EQ(w.playlist->PrecedingTrack(), nullptr);
    EXPECT_FALSE(w.playlist->IsTrackAvailable("gone"));
}

TEST(MusicPlaylist, TheOpeningTrackHandsOverToTheOrderAndStopFallsBack) {
    MusicWorld w(Configured("bg", "won"));
    w.playlist->WorldLoaded(w.World());
    EXPECT_EQ(w.Playing(), "won");
    // Marks the sound as done and ticks the player, which is how the playlist gets to start the
    // next track.
    w.FinishTrack();
    EXPECT_EQ(w.Playing(), "a") << "the first of the order, not the background";
    w.FinishTrack();
    EXPECT_EQ(w.Playing(), "b");
    // Stop needs no tick: the background track plays as soon as it returns.
    w.playlist->Stop();
    EXPECT_EQ(w.Playing(), "bg");
    EXPECT_TRUE(w.playlist->CurrentIsFallback());
    w.FinishTrack();
    EXPECT_EQ(w.Playing(), "bg") << "the background repeats";

    // A new background track takes over at once while the old one plays.
    w.playlist->SetFallback(w.Get("c"));
    EXPECT_EQ(w.Playing(), "c");
}

TEST(MusicPlaylist, AMutedBackgroundTrackStaysSilent) {
    MusicWorld w(Configured("bg", "", true));
    w.settings.SilenceFallbackMusic = true;
    w.playlist->WorldLoaded(w.World());
    EXPECT_EQ(w.Playing(), "");
    // Silence does not mean no track: the background track stays the current one while nothing
    // plays.
    EXPECT_EQ(w.playlist->CurrentTrack(), w.Get("bg"));
    EXPECT_TRUE(w.playlist->FallbackMuted());
    // The mute holds for the background track alone; a track asked for by name is heard.
    w.playlist->PlayTrack(w.Get("a"));
    EXPECT_EQ(w.Playing(), "a");
    w.playlist->Stop();
    EXPECT_EQ(w.Playing(), "");
    EXPECT_TRUE(w.playlist->CurrentIsFallback());
}

TEST(MusicPlaylist, TheEndOfTheMatchPlaysTheWinOrLossTrack) {
    struct Case {
        const char* name;
        int32_t outcome;
        const char* win;
        const char* expected;
        bool replay = false;
    };
    const Case cases[] = {
        {"won", 1, "won", "won"},
        {"lost", 2, "won", "lost"},
        {"undecided", 0, "won", "lost"},
        {"no local participant", 1, "won", "lost", true},
        {"win track unavailable", 1, "gone", "a"},
    };
    // Only a local participant with outcome 1 gets the win track. An undecided match and a replay,
    // which has no local participant, end with the loss track. If the win track cannot be played,
    // the loss track does not stand in for it and the music stays on a.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MusicPlaylistConfig config = Configured("", "a");
        config.WinTrack = c.win;
        MusicWorld w(config, true, c.replay);
        w.playlist->WorldLoaded(w.World());
        ASSERT_EQ(w.Playing(), "a");
        ASSERT_EQ(w.World().LocalParticipant() == nullptr, c.replay);
        // Everyone gets the same outcome, so it does not matter which participant is the local
        // one.
        for (ParticipantObject* p : w.World().Participants()) p->SetOutcome(c.outcome);
        w.playlist->GameOver(w.World());
        EXPECT_EQ(w.Playing(), c.expected);
    }
}

TEST(MusicPlaylist, NothingStartsWhileASavedGameIsCaughtUp) {
    MusicPlaylistConfig config = Configured("", "a");
    config.SilenceWorldSounds = true;
    MusicWorld w(config);
    // Has to be set before WorldLoaded, which would otherwise start the opening track.
    w.world.commands.catchUpTarget = 50;
    w.playlist->WorldLoaded(w.World());
    EXPECT_EQ(w.Playing(), "");
    EXPECT_TRUE(SoundPlayer::Current()->WorldSoundsDisabled());
    w.playlist->CatchUpEnded(w.World());
    EXPECT_EQ(w.Playing(), "a");
    // The sound player is reached through a global and can outlive the playlist, so the playlist
    // has to stop its music and let world sounds be heard again.
    w.playlist->Disposing(*w.World().WorldEntity());
    EXPECT_EQ(w.Playing(), "");
    EXPECT_FALSE(SoundPlayer::Current()->WorldSoundsDisabled());
}

TEST(MusicPlaylist, ATrackPlayedWithACallbackDoesNotAdvanceThePlaylist) {
    MusicWorld w(Configured(""));
    int finished = 0;
    // The callback takes the place of the usual step to the next track: it runs once, nothing else
    // starts, and b remains the current track although it has ended.
    w.playlist->Play(w.Get("b"), [&] { ++finished; });
    EXPECT_EQ(w.Playing(), "b");
    w.FinishTrack();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(w.Playing(), "");
    EXPECT_EQ(w.playlist->CurrentTrack(), w.Get("b"));
}

} // namespace MusicPlaylistTests
} // namespace Veltor::Common
