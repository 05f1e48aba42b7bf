/*
 * Keeps one current track and a flag telling whether it is the fallback, and drives the sound
 * player from them. The constructor sorts the map's music into lists and picks the first track
 * without playing it; WorldLoaded or the end of the catch-up starts it. From then on the player's
 * callback leads to OnTrackFinished, which advances or repeats, while Stop and GameOver switch to
 * the fallback.
 */
#include "Veltor.Mods.Common/World/MusicPlaylist.h"

#include "Veltor.Game/Graphics/Sound/MusicTrack.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"
#include "Veltor.Mods.Common/World/MusicPlaylistConfig.h"

#include <algorithm>
#include <string>

namespace Veltor::Common {

namespace {

// A missing map or missing rules is an error, but rules without a music table give null, which the
// callers treat as no music.
const MapRules::MusicTable* MusicOf(const SimulationWorld& world) {
    if (world.Map() == nullptr) throw NullReferenceError("The music playlist's world has no map.");
    const auto& rules = world.Map()->Rules();
    if (rules == nullptr) throw NullReferenceError("The music playlist's map has no rules.");
    return rules->Music();
}

} // namespace

MusicPlaylist::MusicPlaylist(SimulationWorld& world, const MusicPlaylistConfig& config)
    : config_(config), world_(world) {
    const MapRules::MusicTable* music = MusicOf(world);
    if (music != nullptr)
        for (const auto& [name, track] : *music) {
            if (!IsPlayable(track)) continue;
            // Set before the flag is tested, so rules with nothing but flagged tracks have music
            // installed and still no listed tracks.
            musicInstalled_ = true;
            if (!track->Flag()) listed_.push_back(track);
        }
    // With no playable track the remaining members keep their defaults: no current track and no
    // fallback.
    if (!musicInstalled_) return;
    for (const Track& track : ShuffleSequence(listed_, ProcessRandom())) shuffled_.push_back(track);
    hasTracks_ = !listed_.empty();
    fallbackMutable_ = config.FallbackMutable;
    if (IsTrackAvailable(config.FallbackTrack)) {
        fallback_ = Named(config.FallbackTrack);
        current_ = fallback_;
        currentIsFallback_ = true;
    } else {
        current_ = shuffled_.empty() ? nullptr : shuffled_.front();
    }
    // Replaces only the current track. With fallback A and opening track B, B plays first and is
    // followed by the listed tracks; A waits in fallback_ until Stop.
    if (IsTrackAvailable(config.OpeningTrack)) {
        current_ = Named(config.OpeningTrack);
        currentIsFallback_ = false;
    }
}

// For callers that cannot go on without sound. WorldLoaded and Disposing ask SoundPlayer::Current
// themselves, so they also work where none is installed.
SoundPlayer& MusicPlaylist::Player() {
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) throw NullReferenceError("No sound player is installed for the music playlist.");
    return *player;
}

MusicPlaylist::Track MusicPlaylist::Named(std::string_view name) const {
    const MapRules::MusicTable* music = MusicOf(world_);
    const Track* found = music == nullptr ? nullptr : music->Find(std::string(name));
    return found == nullptr ? nullptr : *found;
}

bool MusicPlaylist::IsTrackAvailable(std::string_view name) const {
    if (name.empty()) return false;
    return IsPlayable(Named(name));
}

bool MusicPlaylist::IsPlayable(const Track& track) { return track != nullptr && track->Exists(); }

// The player is asked only when the fallback is mutable, so a fallback that is not never needs one
// here.
bool MusicPlaylist::FallbackMuted() const { return fallbackMutable_ && Player().Settings().SilenceFallbackMusic; }

void MusicPlaylist::PlayCurrent() {
    if (!IsPlayable(current_)) return;
    if (currentIsFallback_ && FallbackMuted()) return;
    // The sound player may call back after the playlist is gone.
    Player().PlayMusic(current_, [this, alive = std::weak_ptr<const bool>(alive_)] {
        // alive_ dies with the playlist, and its expiry shows that the captured this must no
        // longer be touched.
        if (!alive.expired()) OnTrackFinished();
    });
}

// A fallback stays current and so repeats. If NextTrack finds nothing, current_ becomes null and
// PlayCurrent leaves it quiet.
void MusicPlaylist::OnTrackFinished() {
    if (!currentIsFallback_) current_ = NextTrack(false);
    PlayCurrent();
}

MusicPlaylist::Track MusicPlaylist::NextTrack(bool backwards) const {
    if (!hasTracks_) return nullptr;
    const std::vector<Track>& order = Player().Settings().ShuffleMusic ? shuffled_ : listed_;
    if (order.empty()) return nullptr;
    Track chosen;
    if (!backwards) {
        // In the order A, B, C, B leads to C and C wraps to A. A current track outside the order,
        // such as an opening track that is not listed, leads to A as well.
        const auto at = std::find(order.begin(), order.end(), current_);
        chosen = at == order.end() || std::next(at) == order.end() ? order.front() : *std::next(at);
    } else {
        // The same search on reversed iterators: B leads to A, and A or an unlisted track leads to
        // C.
        const auto at = std::find(order.rbegin(), order.rend(), current_);
        chosen = at == order.rend() || std::next(at) == order.rend() ? order.back() : *std::next(at);
    }
    // An unavailable track ends the search with null; the one behind it is not tried.
    return IsPlayable(chosen) ? chosen : nullptr;
}

// Null leaves the music as it is. The track counts as a normal one even if it is also the
// fallback, so the playlist advances when it ends.
void MusicPlaylist::PlayTrack(Track track) {
    if (track == nullptr) return;
    current_ = std::move(track);
    currentIsFallback_ = false;
    PlayCurrent();
}

void MusicPlaylist::Play(Track track, std::function<void()> finished) {
    if (track == nullptr) return;
    current_ = std::move(track);
    currentIsFallback_ = false;
    Player().PlayMusic(current_, std::move(finished));
}

void MusicPlaylist::Stop() {
    // Without a fallback this stays null, so a later PlayCurrent does nothing.
    current_ = nullptr;
    Player().StopMusic();
    if (fallback_ == nullptr) return;
    // The fallback becomes current even while it is muted, so a later PlayCurrent can start it
    // once the setting has changed.
    current_ = fallback_;
    currentIsFallback_ = true;
    if (!FallbackMuted()) PlayCurrent();
}

void MusicPlaylist::SetFallback(Track track) {
    fallback_ = std::move(track);
    // A fallback in use is replaced at once through Stop, or falls silent if the new one is null.
    // Otherwise the new one waits for the next Stop.
    if (currentIsFallback_) Stop();
}

void MusicPlaylist::WorldLoaded(SimulationWorld& world) {
    // A world without sound (a headless server or match check) plays nothing.
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) return;
    // Applied during a catch-up too; only the start of the music is put off.
    player->SetWorldSoundsDisabled(config_.SilenceWorldSounds);
    if (!world.IsCatchingUp()) PlayCurrent();
}

void MusicPlaylist::GameOver(SimulationWorld& world) {
    const ParticipantObject* local = world.LocalParticipant();
    const std::string& name = local != nullptr && local->Outcome() == 1 ? config_.WinTrack : config_.LossTrack;
    if (!IsTrackAvailable(name)) return;
    fallback_ = Named(name);
    // Stop makes the new fallback current, which cuts off the running track and repeats the new
    // one from then on.
    Stop();
}

// Works without a sound player, so tearing down a world without sound does not throw. The music is
// stopped only if the playlist has a current track, but the world sounds are switched back on
// either way.
void MusicPlaylist::Disposing(SimEntity&) {
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) return;
    if (current_ != nullptr) player->StopMusic();
    player->SetWorldSoundsDisabled(false);
}

const TypeInfo& MusicPlaylist::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MusicPlaylist>("MusicPlaylist")
                                      .Interface<WorldLoadedListener>()
                                      .Interface<CatchUpEndListener>()
                                      .Interface<GameOverListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<MusicPlaylistControl>();
    return info;
}

} // namespace Veltor::Common
