#pragma once

// The logic of the music window: the tracks of the world's playlist with
// their lengths, the current one marked and scrolled to; play or pause,
// stop, next and previous; the track-order and loop toggles and the music
// volume, which are sound settings; the current title and a position and
// length clock. Every tick it takes the sound player's track as current
// (none while the background track plays). Leaving through the back button
// writes the user settings. Game thread only.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class MusicTrack;
class SimulationWorld;
class SoundSettings;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class MusicPlaylist;
class ScrollAreaControl;

class MusicPlayerPanel final : public WidgetLogic {
public:
    using Track = std::shared_ptr<const MusicTrack>;
    using Action = std::function<void()>;

    static constexpr std::string_view MusicListId = "MUSIC_LIST";
    static constexpr std::string_view TrackTemplateId = "MUSIC_TEMPLATE";
    // Inside a track row: the title (a label with tooltip) and the length.
    static constexpr std::string_view TrackTitleId = "TITLE";
    static constexpr std::string_view TrackLengthId = "LENGTH";
    static constexpr std::string_view NoMusicId = "NO_MUSIC_LABEL";
    static constexpr std::string_view MuteLabelId = "MUTE_LABEL";
    static constexpr std::string_view PlayButtonId = "BUTTON_PLAY";
    static constexpr std::string_view PauseButtonId = "BUTTON_PAUSE";
    static constexpr std::string_view StopButtonId = "BUTTON_STOP";
    static constexpr std::string_view NextButtonId = "BUTTON_NEXT";
    static constexpr std::string_view PreviousButtonId = "BUTTON_PREV";
    static constexpr std::string_view ShuffleToggleId = "SHUFFLE";
    static constexpr std::string_view LoopToggleId = "REPEAT";
    static constexpr std::string_view ClockLabelId = "TIME_LABEL";
    static constexpr std::string_view TitleLabelId = "TITLE_LABEL";
    static constexpr std::string_view VolumeSliderId = "MUSIC_SLIDER";
    static constexpr std::string_view TickerId = "MUSIC_TICKER";
    static constexpr std::string_view BackButtonId = "BACK_BUTTON";

    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view ExitArgument = "onExit";

    static constexpr std::string_view MutedKey = "label-music-muted";
    static constexpr std::string_view NoTrackKey = "label-no-song-playing";
    // Between the position and the length in the clock.
    static constexpr std::string_view ClockLengthSeparator = " / ";

    // The lookup error for a missing list, row template, notice, clock
    // label, slider or transport button; NullReferenceError for a world
    // without a playlist.
    MusicPlayerPanel(WidgetNode& widget, SimulationWorld& world, Action onExit);
    ~MusicPlayerPanel() override;
    MusicPlayerPanel(const MusicPlayerPanel&) = delete;
    MusicPlayerPanel& operator=(const MusicPlayerPanel&) = delete;

    static std::unique_ptr<MusicPlayerPanel> Create(WidgetNode& widget, SimulationWorld& world, const Action& onExit) {
        return std::make_unique<MusicPlayerPanel>(widget, world, onExit);
    }

    // One row per track of the playing order; nothing without music.
    void BuildTrackList();
    // Nothing without a current track; else it becomes the playlist's
    // current track and plays, and its row is scrolled to.
    void Play();
    // Minutes and two-digit seconds.
    static std::string FormatTrackLength(const MusicTrack& track);
    // The position and the length of the current track; empty without one
    // or while the background track plays.
    std::string ClockText() const;
    // The per-tick step: none while the background track plays, else the
    // sound player's track when it differs.
    void SyncWithPlayer();
    // Disabled: no music, the background track, or no current track.
    bool TransportDisabled() const;

    const Track& CurrentTrack() const noexcept { return currentTrack_; }
    const MusicPlaylist& Playlist() const noexcept { return *playlist_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // The sound player's settings, else the user settings' sound section,
    // else the panel's own defaults.
    SoundSettings& Sound() const;
    void ScrollToCurrent();
    void Step(bool backwards);

    ScrollAreaControl* musicList_;
    std::shared_ptr<WidgetNode> trackRowTemplate_;
    MusicPlaylist* playlist_;
    Track currentTrack_;
    std::unique_ptr<SoundSettings> ownSound_;
};

} // namespace Veltor::Common
