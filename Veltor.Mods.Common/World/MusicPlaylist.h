#pragma once

// Which music plays while a world exists, a component of the world entity:
// an opening track, the rule set's installed tracks that are not hidden in
// their listed order or in one random order drawn once (from the process's
// generator, never the world's), a background track that repeats and takes
// over when the music is stopped, and a win or loss track at the end of the
// match. The user's sound settings are read at each decision:
// ShuffleMusic picks the order, SilenceFallbackMusic keeps a mutable
// background track quiet. Plays through the installed sound player, whose
// update reports the end of a track on the game thread.
//
// Decided: the world's load starts the current track unless a saved game is
// being caught up; the end of the catch-up starts it then (PlayOnNotify).
//
// Tracks are told apart by identity. Not synchronised; no locks.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/MusicPlaylistControl.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Veltor {
class MusicTrack;
class SimulationWorld;
class SoundPlayer;
} // namespace Veltor

namespace Veltor::Common {

class MusicPlaylistConfig;

class MusicPlaylist final : public Object,
                            public WorldLoadedListener,
                            public CatchUpEndListener,
                            public GameOverListener,
                            public EntityDisposingListener,
                            public MusicPlaylistControl {
public:
    using Track = std::shared_ptr<const MusicTrack>;

    // NullReferenceError for a world without a map or rules.
    MusicPlaylist(SimulationWorld& world, const MusicPlaylistConfig& config);

    // Mutes world sounds as configured; starts the current track unless the
    // command manager is catching up. Nothing without a sound player.
    void WorldLoaded(SimulationWorld& world) override;
    void CatchUpEnded(SimulationWorld& world) override { PlayOnNotify(world); }
    void PlayOnNotify(SimulationWorld&) { PlayCurrent(); }
    // The win track (the local participant won) or the loss track (any other
    // case, also without a local participant) becomes the background track
    // and starts; an unavailable one changes nothing.
    void GameOver(SimulationWorld& world) override;
    // Stops the music and lifts the world-sound mute.
    void Disposing(SimEntity& entity) override;

    // Plays the current track unless it is unavailable or a silenced
    // background track; its end hands over to the next track (a background
    // track repeats).
    void PlayCurrent();
    void PlayTrack(Track track);
    // The track becomes current and plays with the caller's callback alone:
    // the playlist does not advance after it.
    void Play(Track track, std::function<void()> finished) override;
    // Stops the music; the background track, if any, takes over.
    void Stop() override;
    void SetFallback(Track track) override;

    // The track after (or before) the current one in the order the settings
    // choose, wrapping round; none without listed tracks or when that track
    // is not available. Changes nothing.
    Track NextTrack(bool backwards) const override;
    Track FollowingTrack() const { return NextTrack(false); }
    Track PrecedingTrack() const { return NextTrack(true); }
    bool IsTrackAvailable(std::string_view name) const;
    static bool IsPlayable(const Track& track);

    const Track& CurrentTrack() const noexcept { return current_; }
    void SetCurrentTrack(Track track) noexcept { current_ = std::move(track); }
    const Track& Fallback() const noexcept { return fallback_; }
    const std::vector<Track>& ListedTracks() const noexcept { return listed_; }
    const std::vector<Track>& ShuffledTracks() const noexcept { return shuffled_; }
    bool MusicInstalled() const noexcept override { return musicInstalled_; }
    bool HasTracks() const noexcept { return hasTracks_; }
    bool CurrentIsFallback() const noexcept { return currentIsFallback_; }
    void SetCurrentIsFallback(bool value) noexcept { currentIsFallback_ = value; }
    bool FallbackMuted() const;
    // Whether the rules let the user's setting silence the background track.
    bool FallbackMutable() const noexcept { return fallbackMutable_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    static SoundPlayer& Player();
    Track Named(std::string_view name) const;
    void OnTrackFinished();

    const MusicPlaylistConfig& config_;
    SimulationWorld& world_;
    std::vector<Track> shuffled_, listed_;
    Track current_, fallback_;
    bool musicInstalled_ = false;
    bool hasTracks_ = false;
    bool fallbackMutable_ = false;
    bool currentIsFallback_ = false;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

} // namespace Veltor::Common
