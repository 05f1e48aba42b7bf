#pragma once

// The engine's sound front-end, one per run in a static slot. It owns the
// sound output, keeps one decoded source per sound file of the content, and
// remembers the sounds it must find again: the music, the video sound, the
// last speech per speaker and the last notification per name. Volumes are
// read from the sound settings at each use. Game thread only; the output
// does its own locking towards the mixing thread.

#include "Veltor.Game/Graphics/Sound/SoundFormat.h"
#include "Veltor.Game/Platform/SoundDeviceInfo.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/KeyedMemoCache.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Veltor {

class MusicTrack;
class PlatformApi;
class PlayingSoundApi;
class ReadOnlyFileSystem;
class SoundAudience;
class SoundOutputApi;
class SoundSettings;
class SoundSourceApi;
class SoundSpeaker;
struct SoundSetTables;

class SoundPlayer {
public:
    using Instance = std::shared_ptr<PlayingSoundApi>;
    using Source = std::shared_ptr<SoundSourceApi>;

    static constexpr std::string_view LogChannel = "sound";
    // The listener stands this far above the position it is moved to.
    static constexpr int32_t ListenerHeight = 2133;

    // Takes the output the platform makes for the settings' device; mutes
    // when the settings say so. The settings must outlive the player.
    SoundPlayer(PlatformApi& platform, SoundSettings& settings);
    // The same with a given output (headless runs, tests).
    SoundPlayer(std::unique_ptr<SoundOutputApi> output, SoundSettings& settings);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // The settings the player reads its volumes and music switches from.
    SoundSettings& Settings() const noexcept { return *settings_; }

    // The player in the static slot, or null.
    static SoundPlayer* Current() noexcept;
    // Puts a player in the slot, disposing the one there before;
    // ArgumentNullError for none.
    static SoundPlayer& Install(std::unique_ptr<SoundPlayer> player);
    // Disposes the player in the slot and empties it.
    static void Uninstall();

    // Stops everything, drops the sources of the old content and takes the
    // loaders and files of the new one; sources load again on first use.
    // Both must stay alive until the next call or Dispose.
    void AttachContent(std::span<const std::unique_ptr<Object>> loaders, const ReadOnlyFileSystem& files);
    void PreloadContentSounds(std::span<const std::unique_ptr<Object>> loaders, const ReadOnlyFileSystem& files) {
        AttachContent(loaders, files);
    }
    // Stops everything and lets go of the content's sources, loaders and
    // files; nothing plays by name until the next AttachContent.
    void DetachContent();
    // Stops all sounds, disposes the sources and the output. Once.
    void Dispose();

    // Playing by name. Each gives the new sound, or null when nothing
    // played: no name, sounds disabled (exempt sounds pass the world
    // switch), a participant that is not the local one, or no such file.
    Instance Play(bool exempt, std::string_view name);
    Instance PlayAt(bool exempt, std::string_view name, Int3Position position);
    Instance PlayWithVolume(bool exempt, std::string_view name, float volume);
    Instance PlayAtWithVolume(bool exempt, std::string_view name, Int3Position position, float volume);
    Instance PlayToParticipant(bool exempt, const SoundAudience* participant, std::string_view name);
    Instance PlayToParticipantAt(bool exempt, const SoundAudience* participant, std::string_view name,
                                 Int3Position position);
    Instance PlayLooped(bool exempt, std::string_view name);
    Instance PlayLoopedAt(bool exempt, std::string_view name, Int3Position position);
    // The name the table gives the key; nothing plays for a key it lacks.
    Instance PlayFromTable(bool exempt, const OrderedMap<std::string, std::string>& names, std::string_view key,
                           const SoundAudience* participant, float volume);
    Instance PlayFromTableAt(bool exempt, const OrderedMap<std::string, std::string>& names, std::string_view key,
                             Int3Position position, const SoundAudience* participant, float volume);
    Instance PlayNamed(bool exempt, const SoundAudience* participant, std::string_view name, bool relative,
                       Int3Position position, bool loop, float volume);

    // A speech sound of the entity's type (with an entity) or a
    // notification (without one). True when it played or needs no playing
    // (not addressed to the local participant, an empty file name), false
    // when it did not play. ArgumentNullError without tables; ContentError
    // naming the sound and the kind when the set does not define it.
    bool PlayFromSoundSet(bool exempt, const SoundSetTables* soundTables, const SoundAudience* participant,
                          const SoundSpeaker* entity, std::string_view typeKey,
                          std::optional<std::string_view> soundName, std::optional<std::string_view> variant,
                          float volume, bool relative, Int3Position position, bool attenuate);
    // A notification of the type (any case), exempt, heard everywhere alike.
    bool PlayNotification(const SoundSetTables* soundTables, const SoundAudience* participant,
                          std::optional<std::string_view> typeName, std::optional<std::string_view> soundName,
                          std::optional<std::string_view> variant);

    // Sounds and streams. Null instances are ignored.
    void StopSound(const Instance& instance);
    void StopAllSounds();
    void SetLooping(const Instance& instance, bool looping);
    void SetPosition(const Instance& instance, Int3Position position);
    // At the music volume.
    Instance PlayStream(SoundFormat& format);
    // ArgumentError for a format out of range; a failure of the stream is
    // logged and gives null.
    Instance PlayStreamAtVolume(SoundFormat& format, float volume);
    // ArgumentError carrying the three values unless the channels are 1 or
    // 2, the sample bits 8 or 16 and the rate at least 1.
    static void ValidateFormat(int32_t channels, int32_t bitsPerSample, int32_t sampleRate);

    // The listener and the volume a sound at a position would have.
    void SetListenerPosition(Int3Position position);
    Int3Position ListenerPosition() const noexcept { return listenerPosition_; }
    // 0 while muted or disabled, else ScaleLevelToRange of
    // SoundVolume x factor x volume from the listener.
    float VolumeAtPosition(Int3Position position, float volume) const;

    // Music. A track that does not exist plays nothing; the current track,
    // while paused, resumes where it stopped.
    void PlayMusic(std::shared_ptr<const MusicTrack> track, std::function<void()> finished);
    void StartMusicTrack(std::shared_ptr<const MusicTrack> track, bool loop);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    // Ends music that ran out and calls its finished callback.
    void Tick();
    void SetMusicLooping(bool looping);
    bool MusicPlaying() const noexcept { return musicPlaying_; }
    void SetMusicPlaying(bool playing) noexcept { musicPlaying_ = playing; }
    const std::shared_ptr<const MusicTrack>& CurrentMusic() const noexcept { return currentMusic_; }
    void SetCurrentMusic(std::shared_ptr<const MusicTrack> track) noexcept { currentMusic_ = std::move(track); }
    // In the output's unit (seconds); 0 without music.
    float MusicPosition() const;

    // The decoded sound of a video.
    void PlayVideoSound(std::vector<uint8_t> data, int32_t channels, int32_t bitsPerSample, int32_t sampleRate);
    void PauseVideoSound();
    void ResumeVideoSound();
    void StopVideoSound();
    float VideoSoundPosition() const;

    // Volumes and switches.
    float SoundVolume() const;
    // Applies SoundVolume x factor to every sound but the music and video.
    void SetSoundVolume(float volume);
    float MusicVolume() const;
    // The music takes exactly this volume (its track volume is not applied).
    void SetMusicVolume(float volume);
    float VideoVolume() const;
    void SetVideoVolume(float volume);
    float VolumeFactor() const noexcept { return volumeFactor_; }
    void SetVolumeFactor(float factor);
    float EffectiveSoundVolume() const;
    void Mute();
    void Unmute();
    bool Muted() const noexcept { return muted_; }
    // Nothing plays while set; the world sets it while it catches up.
    bool AllSoundsDisabled() const noexcept { return allSoundsDisabled_; }
    void SetAllSoundsDisabled(bool disabled) noexcept { allSoundsDisabled_ = disabled; }
    // Only exempt sounds play while set.
    bool WorldSoundsDisabled() const noexcept { return worldSoundsDisabled_; }
    void SetWorldSoundsDisabled(bool disabled) noexcept { worldSoundsDisabled_ = disabled; }
    // Whether the output is the silent one, read once from it; nothing then
    // ever finishes, so nothing may wait for a sound's end.
    bool EngineFlag() const noexcept { return engineFlag_; }
    // The output's master volume as it reports it.
    float EngineQuery() const;
    // The outputs the platform can open, the system default first (only it
    // for a given output); never empty.
    const std::vector<SoundDeviceInfo>& AvailableDevices() const noexcept { return devices_; }
    // Replaces the list; an empty one leaves the system default alone.
    void SetAvailableDevices(std::vector<SoundDeviceInfo> devices);

    // The named file read with the content's loaders and turned into a
    // result by create. Null (an empty result) for a missing file, logged;
    // a ContentError naming the file when no loader recognises it; a
    // failure while reading or decoding is logged with the file and gives
    // an empty result.
    template <class Create>
    auto LoadSound(std::string_view fileName, Create create) -> std::invoke_result_t<Create&, SoundFormat&>;
    // The whole PCM stream of the format as a source of the output.
    Source CreateSourceFromFormat(SoundFormat& format);
    Source LoadSourceFile(std::string_view fileName);

private:
    void Initialize();
    // Null for a missing file, logged.
    std::unique_ptr<Stream> OpenSoundFile(std::string_view fileName) const;
    // Null after a loader's error, logged; ContentError when no loader
    // recognises the file.
    std::unique_ptr<SoundFormat> RecogniseSound(std::string_view fileName, Stream& stream) const;
    static void ValidateFormatOf(const SoundFormat& format);
    static void LogLoadFailure(std::string_view fileName, const Error& error);
    void DisposeSources();
    Source CachedSource(std::string_view name);
    Instance PlaySource(const Source& source, bool loop, bool relative, Int3Position position, bool attenuate,
                        float volume);
    static bool Addressed(const SoundAudience* participant);

    std::unique_ptr<SoundOutputApi> engine_;
    SoundSettings* settings_;
    std::span<const std::unique_ptr<Object>> loaders_;
    const ReadOnlyFileSystem* fileSystem_ = nullptr;
    std::unique_ptr<KeyedMemoCache<std::string, Source>> sourceCache_;
    Source videoSource_;
    Instance musicInstance_;
    Instance videoInstance_;
    std::map<uint32_t, Instance> speechByKey_;
    OrderedMap<std::string, Instance> notificationByName_;
    std::function<void()> musicFinished_;
    std::shared_ptr<const MusicTrack> currentMusic_;
    std::vector<SoundDeviceInfo> devices_ = {SoundDeviceInfo::SystemDefault()};
    Int3Position listenerPosition_;
    bool muted_ = false;
    bool engineFlag_ = false;
    bool allSoundsDisabled_ = false;
    bool worldSoundsDisabled_ = false;
    bool musicPlaying_ = false;
    bool disposed_ = false;
    float volumeFactor_ = 1.0f;
};

template <class Create>
auto SoundPlayer::LoadSound(std::string_view fileName, Create create) -> std::invoke_result_t<Create&, SoundFormat&> {
    using Result = std::invoke_result_t<Create&, SoundFormat&>;
    std::unique_ptr<Stream> stream = OpenSoundFile(fileName);
    if (stream == nullptr) return Result{};
    std::unique_ptr<SoundFormat> format = RecogniseSound(fileName, *stream);
    if (format == nullptr) return Result{};
    try {
        ValidateFormatOf(*format);
        return create(*format);
    } catch (const Error& error) {
        LogLoadFailure(fileName, error);
        return Result{};
    }
}

} // namespace Veltor
