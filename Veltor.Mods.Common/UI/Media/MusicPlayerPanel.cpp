/*
 * Ties the widgets of the music window to closures over the world's playlist, the sound player and
 * the sound settings. The constructor detaches the row template, builds the rows and then binds
 * the controls. The shared state is currentTrack_: row clicks and Step set it and go on to Play,
 * which hands it to the playlist, while SyncWithPlayer brings it back in line with what the player
 * reports. The bound closures look up the player and the settings on each call, and many capture
 * this, so they must not run after the panel is gone.
 */
#include "Veltor.Mods.Common/UI/Media/MusicPlayerPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Sound/MusicTrack.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/UI/Controls/ActionHookControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"
#include "Veltor.Mods.Common/World/MusicPlaylist.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace Veltor::Common {

namespace MusicPlayerPanelDetail {

// A missing world entity and an entity without a playlist end in the same error, so the panel can
// keep a plain pointer that is never null.
MusicPlaylist& PlaylistOf(SimulationWorld& world) {
    SimEntity* entity = world.WorldEntity();
    MusicPlaylist* playlist = entity != nullptr ? entity->GetOrDefault<MusicPlaylist>() : nullptr;
    if (playlist == nullptr) throw NullReferenceError("The world has no music playlist for the music window.");
    return *playlist;
}

// The key of a track's row: the track's file name.
std::string RowKeyOf(const MusicTrack& track) { return track.FileName(); }

// Whole seconds of a position in seconds; a position that is not a finite
// positive number counts as 0.
int32_t WholeSeconds(float seconds) {
    // Written as a negation so that NaN also lands here: every ordered comparison with NaN is
    // false, and converting NaN to an integer is undefined.
    if (!(seconds > 0.0f)) return 0;
    // Converting a float beyond the int32_t range is undefined too. As a float the limit rounds up
    // to 2147483648, so the largest value that reaches the cast is 2147483520.
    if (seconds >= 2147483647.0f) return 2147483647;
    return static_cast<int32_t>(seconds);
}

} // namespace MusicPlayerPanelDetail

MusicPlayerPanel::MusicPlayerPanel(WidgetNode& widget, SimulationWorld& world, Action onExit)
    : musicList_(&widget.GetByIdOrFail<ScrollAreaControl>(MusicListId)),
      trackRowTemplate_(musicList_->GetByIdOrFail(TrackTemplateId).shared_from_this()),
      playlist_(&MusicPlayerPanelDetail::PlaylistOf(world)) {
    // Rows are clones of the template; the template itself is no track.
    if (WidgetNode* parent = trackRowTemplate_->Parent().get()) parent->RemoveChild(trackRowTemplate_.get());
    // Also takes the playlist's current track into currentTrack_, which the closures bound below
    // read.
    BuildTrackList();

    widget.GetByIdOrFail(NoMusicId).IsVisible = [this] { return !playlist_->MusicInstalled(); };

    // Music is checked once here, not on each draw; without it the label gets no text source from
    // the panel.
    if (playlist_->MusicInstalled())
        if (auto* mute = widget.GetById<TextLabelControl>(MuteLabelId)) {
            const std::string muted = LocalizeText(MutedKey);
            mute->TextSource = [this, muted]() -> std::optional<std::string> {
                return Sound().Mute ? muted : std::string();
            };
        }

    auto disabled = [this] { return TransportDisabled(); };
    auto& play = widget.GetByIdOrFail<ClickableControl>(PlayButtonId);
    play.SetClickAction([this] { Play(); });
    play.IsDisabled = disabled;
    // Play and pause have opposite conditions, so exactly one of them shows; without a player it
    // is play.
    play.IsVisible = [] {
        SoundPlayer* player = SoundPlayer::Current();
        return player == nullptr || !player->MusicPlaying();
    };

    auto& pause = widget.GetByIdOrFail<ClickableControl>(PauseButtonId);
    pause.SetClickAction([] {
        if (SoundPlayer* player = SoundPlayer::Current()) player->PauseMusic();
    });
    pause.IsDisabled = disabled;
    pause.IsVisible = [] {
        SoundPlayer* player = SoundPlayer::Current();
        return player != nullptr && player->MusicPlaying();
    };

    auto& stop = widget.GetByIdOrFail<ClickableControl>(StopButtonId);
    stop.SetClickAction([this] { playlist_->Stop(); });
    stop.IsDisabled = disabled;

    auto& next = widget.GetByIdOrFail<ClickableControl>(NextButtonId);
    next.SetClickAction([this] { Step(false); });
    next.IsDisabled = disabled;

    auto& previous = widget.GetByIdOrFail<ClickableControl>(PreviousButtonId);
    previous.SetClickAction([this] { Step(true); });
    previous.IsDisabled = disabled;

    // Narrower than the transport check: the toggles stay usable without a current track and lock
    // only during the background track.
    auto fallback = [this] { return playlist_->CurrentIsFallback(); };
    auto& shuffle = widget.GetByIdOrFail<ToggleBoxControl>(ShuffleToggleId);
    shuffle.CheckedSource = [this] { return Sound().ShuffleMusic; };
    // Changes the setting alone; the rows keep their order until BuildTrackList runs again.
    shuffle.SetClickAction([this] { Sound().ShuffleMusic = !Sound().ShuffleMusic; });
    shuffle.IsDisabled = fallback;

    auto& loop = widget.GetByIdOrFail<ToggleBoxControl>(LoopToggleId);
    loop.CheckedSource = [this] { return Sound().Repeat; };
    loop.SetClickAction([this] {
        // The player's setter stores the flag and applies it to the playing
        // music.
        if (SoundPlayer* player = SoundPlayer::Current())
            player->SetMusicLooping(!Sound().Repeat);
        else
            Sound().Repeat = !Sound().Repeat;
    });
    loop.IsDisabled = fallback;

    widget.GetByIdOrFail<TextLabelControl>(ClockLabelId).TextSource = [this]() -> std::optional<std::string> {
        return ClockText();
    };

    const std::string noTrack = LocalizeText(NoTrackKey);
    if (auto* title = widget.GetById<TextLabelControl>(TitleLabelId))
        title->TextSource = [this, noTrack]() -> std::optional<std::string> {
            return currentTrack_ != nullptr ? currentTrack_->Title() : noTrack;
        };

    auto& volume = widget.GetByIdOrFail<SliderControl>(VolumeSliderId);
    volume.ValueChanged.Add([](float value) {
        if (SoundPlayer* player = SoundPlayer::Current()) player->SetMusicVolume(value);
    });
    // Set directly: the player already plays at the stored volume.
    if (SoundPlayer::Current() != nullptr) volume.Value = Sound().MusicVolume;

    // The ticker is optional. Without it nothing here calls SyncWithPlayer, and currentTrack_
    // moves only through clicks.
    if (auto* ticker = widget.GetById<ActionHookControl>(TickerId)) ticker->HookAction = [this] { SyncWithPlayer(); };

    if (auto* back = widget.GetById<ClickableControl>(BackButtonId))
        back->SetClickAction([onExit = std::move(onExit)] {
            // Closing the window destroys this button and the action with it.
            Action exit = onExit;
            // Saved before the window closes; the exit callback comes last and runs from the local
            // copy.
            if (HasSettings()) CurrentSettings().Save();
            WidgetRoot::Instance().CloseWindow();
            if (exit) exit();
        });
}

// Defined here because the header only forward-declares SoundSettings, and the unique_ptr needs
// the complete type to delete it.
MusicPlayerPanel::~MusicPlayerPanel() = default;

// The source can change between calls, as when a player appears, so callers fetch the reference
// anew instead of keeping it. The panel's own settings are created on first need and then kept, so
// toggles hold their state even without player and user settings. The cast is there because const
// readers such as the closures' checks share this path.
SoundSettings& MusicPlayerPanel::Sound() const {
    if (SoundPlayer* player = SoundPlayer::Current()) return player->Settings();
    if (HasSettings()) return CurrentSettings().Sound;
    if (ownSound_ == nullptr) const_cast<MusicPlayerPanel*>(this)->ownSound_ = std::make_unique<SoundSettings>();
    return *ownSound_;
}

bool MusicPlayerPanel::TransportDisabled() const {
    return !playlist_->MusicInstalled() || playlist_->CurrentIsFallback() || currentTrack_ == nullptr;
}

// Without music it returns before touching the list or currentTrack_. Otherwise the old rows are
// dropped first, so a second call does not double them.
void MusicPlayerPanel::BuildTrackList() {
    if (!playlist_->MusicInstalled()) return;
    currentTrack_ = playlist_->CurrentTrack();
    musicList_->RemoveChildren();
    const std::vector<MusicPlaylist::Track>& order =
        Sound().ShuffleMusic ? playlist_->ShuffledTracks() : playlist_->ListedTracks();
    for (const Track& track : order) {
        if (track == nullptr) continue;
        // The closures hold the track by shared pointer, so it lives as long as its row. The
        // highlight compares pointers, not file names: currentTrack_ must be the same object as
        // the playlist's entry.
        std::shared_ptr<ListRowControl> row = ListRowControl::FromTemplateWithKey(
            ListRowKey(MusicPlayerPanelDetail::RowKeyOf(*track)), trackRowTemplate_.get(),
            [this, track] { return currentTrack_ == track; },
            [this, track] {
                currentTrack_ = track;
                Play();
            },
            [] {});
        BindTruncatedLabelText(row->GetByIdOrFail<HintLabelControl>(TrackTitleId), track->Title());
        const std::string length = FormatTrackLength(*track);
        row->GetByIdOrFail<TextLabelControl>(TrackLengthId).TextSource = [length]() -> std::optional<std::string> {
            return length;
        };
        musicList_->AddChild(row);
    }
    // ScrollToCurrent dereferences currentTrack_, hence the null check.
    if (currentTrack_ != nullptr && !playlist_->CurrentIsFallback()) ScrollToCurrent();
}

// Needs a current track. The key must be made as in BuildTrackList, or the row is not found.
void MusicPlayerPanel::ScrollToCurrent() {
    musicList_->ScrollToItem(ListRowKey(MusicPlayerPanelDetail::RowKeyOf(*currentTrack_)), false);
}

// The fallback flag is cleared along with setting the track; left set, the next SyncWithPlayer
// would drop currentTrack_ again and the transport buttons would be disabled.
void MusicPlayerPanel::Play() {
    if (currentTrack_ == nullptr) return;
    ScrollToCurrent();
    playlist_->SetCurrentTrack(currentTrack_);
    playlist_->SetCurrentIsFallback(false);
    playlist_->PlayCurrent();
}

// If the playlist yields null, currentTrack_ is cleared and Play returns without touching
// playback.
void MusicPlayerPanel::Step(bool backwards) {
    currentTrack_ = playlist_->NextTrack(backwards);
    Play();
}

// 185 seconds give 3 and 05. Minutes do not roll over into hours: 3725 seconds give 62 and 05.
std::string MusicPlayerPanel::FormatTrackLength(const MusicTrack& track) {
    const int32_t length = track.Length();
    return fmt::format("{}{}{:02}", length / 60, ClockSeparator, length % 60);
}

// Unlike the row lengths, minutes are padded here: position 65.9 becomes 01 and 05, length 185
// becomes 03 and 05. Without a player the position is 0.
std::string MusicPlayerPanel::ClockText() const {
    if (currentTrack_ == nullptr || playlist_->CurrentIsFallback()) return std::string();
    SoundPlayer* player = SoundPlayer::Current();
    const int32_t position = MusicPlayerPanelDetail::WholeSeconds(player != nullptr ? player->MusicPosition() : 0.0f);
    const int32_t length = currentTrack_->Length();
    return fmt::format("{:02}{}{:02}{}{:02}{}{:02}", position / 60, ClockSeparator, position % 60, ClockLengthSeparator,
                       length / 60, ClockSeparator, length % 60);
}

void MusicPlayerPanel::SyncWithPlayer() {
    // Comes before the player check, so the track is cleared even when there is no player.
    if (playlist_->CurrentIsFallback() && currentTrack_ != nullptr) currentTrack_ = nullptr;
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) return;
    const Track& playing = player->CurrentMusic();
    // A player without a track leaves currentTrack_ alone, so the title and the transport buttons
    // keep the last track.
    if (playing != nullptr && playing != currentTrack_ && !playlist_->CurrentIsFallback()) currentTrack_ = playing;
}

const TypeInfo& MusicPlayerPanel::StaticType() {
    // The registered name differs from the class name. The argument keys are listed in the order
    // of Create's parameters.
    static const TypeInfo& info =
        TypeInfo::Describe<MusicPlayerPanel>("MusicPlayerPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument, ExitArgument}, &MusicPlayerPanel::Create);
    return info;
}

} // namespace Veltor::Common
