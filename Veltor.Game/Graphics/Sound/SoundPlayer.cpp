/*
 * Starts, remembers and stops sounds on the output held in engine_. A sound by name passes the
 * switches in PlayNamed, takes its decoded source from the cache that AttachContent sets up and
 * reaches the output through PlaySource. Sound sets first choose a clip and its affixes and apply
 * the interrupt rule. Music is streamed instead of cached, and its end is noticed only when Tick
 * is called. AttachContent has to come before playing by name, and sounds are stopped before the
 * sources they play from are disposed.
 */
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"

#include "Veltor.Game/Graphics/Sound/MusicTrack.h"
#include "Veltor.Game/Graphics/Sound/SoundAudience.h"
#include "Veltor.Game/Graphics/Sound/SoundDistance.h"
#include "Veltor.Game/Graphics/Sound/SoundFormatSearch.h"
#include "Veltor.Game/Graphics/Sound/SoundSet.h"
#include "Veltor.Game/Graphics/Sound/SoundSetTables.h"
#include "Veltor.Game/Graphics/Sound/SoundSpeaker.h"
#include "Veltor.Game/Platform/PlatformApi.h"
#include "Veltor.Game/Platform/PlayingSoundApi.h"
#include "Veltor.Game/Platform/SoundOutputApi.h"
#include "Veltor.Game/Platform/SoundSourceApi.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

// A function-local static, so the slot is made on first use and does not depend on the
// initialisation order of other files.
std::unique_ptr<SoundPlayer>& SoundPlayerSlot() {
    static std::unique_ptr<SoundPlayer> slot;
    return slot;
}

// Turns a null pointer into an error that names the part: "sound output" gives "The sound player
// has no sound output."
template <class T>
T& SoundPlayerRequired(T* value, const char* what) {
    if (value == nullptr) throw NullReferenceError(fmt::format("The sound player has no {}.", what));
    return *value;
}

} // namespace

// Initialize comes first because it rejects a missing output. The other constructor leaves
// devices_ at its default, the system device alone.
SoundPlayer::SoundPlayer(PlatformApi& platform, SoundSettings& settings)
    : engine_(platform.CreateSound(settings.Device)), settings_(&settings) {
    Initialize();
    SetAvailableDevices(platform.ListSoundDevices());
}

SoundPlayer::SoundPlayer(std::unique_ptr<SoundOutputApi> output, SoundSettings& settings)
    : engine_(std::move(output)), settings_(&settings) {
    Initialize();
}

void SoundPlayer::Initialize() {
    // This throws while the constructor is still running, so the destructor, whose Dispose uses
    // engine_ unchecked, does not run for a player without an output.
    SoundPlayerRequired(engine_.get(), "sound output");
    engineFlag_ = engine_->IsSilentOutput();
    if (settings_->Mute) Mute();
}

SoundPlayer::~SoundPlayer() {
    // An exception leaving a destructor would end the program, so an Error from Dispose is logged
    // here. Callers who want to see it call Dispose or Uninstall themselves.
    try {
        Dispose();
    } catch (const Error& error) {
        WriteLogLine(LogChannel, fmt::format("Disposing the sound player failed: {}", error.what()));
    }
}

SoundPlayer* SoundPlayer::Current() noexcept { return SoundPlayerSlot().get(); }

SoundPlayer& SoundPlayer::Install(std::unique_ptr<SoundPlayer> player) {
    if (player == nullptr) throw ArgumentNullError("player");
    Uninstall();
    SoundPlayerSlot() = std::move(player);
    return *SoundPlayerSlot();
}

void SoundPlayer::Uninstall() {
    // Moving the player out empties the slot first, so Current() is already null while the old
    // player is being disposed, even if Dispose throws. The destructor's own Dispose then finds
    // disposed_ set and returns.
    std::unique_ptr<SoundPlayer> old = std::move(SoundPlayerSlot());
    if (old != nullptr) old->Dispose();
}

// The order matters: music and sounds stop first, then the sources they play from are disposed,
// and only then are the loaders and files replaced. The remembered speech and notifications are
// cleared as well, so a sound of the old content cannot block one of the new.
void SoundPlayer::AttachContent(std::span<const std::unique_ptr<Object>> loaders, const ReadOnlyFileSystem& files) {
    StopMusic();
    engine_->StopAll();
    DisposeSources();
    loaders_ = loaders;
    fileSystem_ = &files;
    // The cache's loader captures this and reads loaders_ and fileSystem_ when a file is first
    // asked for, not here. The player cannot be copied or moved, so the captured pointer stays
    // valid as long as the cache.
    sourceCache_ = std::make_unique<KeyedMemoCache<std::string, Source>>(
        [this](const std::string& name) { return LoadSourceFile(name); });
    speechByKey_.clear();
    notificationByName_.Clear();
    // The content's set-up stops the video itself; only the reference goes.
    videoInstance_.reset();
}

void SoundPlayer::DetachContent() {
    StopMusic();
    engine_->StopAll();
    DisposeSources();
    loaders_ = {};
    fileSystem_ = nullptr;
    speechByKey_.clear();
    notificationByName_.Clear();
    videoInstance_.reset();
}

void SoundPlayer::DisposeSources() {
    // There is no cache before the first AttachContent or after DetachContent.
    if (sourceCache_ == nullptr) return;
    for (const auto& [name, source] : sourceCache_->Entries())
        if (source != nullptr) source->Dispose();
    sourceCache_.reset();
}

void SoundPlayer::Dispose() {
    if (disposed_) return;
    // Set before the work, so a Dispose that throws midway is not repeated by the destructor. The
    // sources go before the output that created them.
    disposed_ = true;
    engine_->StopAll();
    DisposeSources();
    engine_->Dispose();
}

// Loading.

std::unique_ptr<Stream> SoundPlayer::OpenSoundFile(std::string_view fileName) const {
    std::unique_ptr<Stream> stream;
    // Without attached content fileSystem_ is null, and a name then counts as a missing file.
    if (fileSystem_ == nullptr || !fileSystem_->TryOpen(fileName, stream) || stream == nullptr) {
        WriteLogLine(LogChannel, fmt::format("The sound file '{}' is not in the content.", fileName));
        return nullptr;
    }
    try {
        // Every loader probes from position 0.
        return MakeSoundStreamSeekable(std::move(stream));
    } catch (const Error& error) {
        LogLoadFailure(fileName, error);
        return nullptr;
    }
}

std::unique_ptr<SoundFormat> SoundPlayer::RecogniseSound(std::string_view fileName, Stream& stream) const {
    std::unique_ptr<SoundFormat> format;
    try {
        format = FindSoundFormat(loaders_, stream);
    } catch (const Error& error) {
        LogLoadFailure(fileName, error);
        return nullptr;
    }
    // Thrown outside the try, and LoadSound calls this method outside its own try too, so the
    // error reaches the caller instead of being logged as a read failure.
    if (format == nullptr) throw ContentError(fmt::format("No sound loader reads the file '{}'.", fileName));
    return format;
}

void SoundPlayer::LogLoadFailure(std::string_view fileName, const Error& error) {
    WriteLogLine(LogChannel, fmt::format("The sound file '{}' cannot be read: {}", fileName, error.what()));
}

// Within LoadSound the error raised here is caught and logged and gives an empty result;
// PlayStreamAtVolume lets it pass to its caller.
void SoundPlayer::ValidateFormat(int32_t channels, int32_t bitsPerSample, int32_t sampleRate) {
    if ((channels != 1 && channels != 2) || (bitsPerSample != 8 && bitsPerSample != 16) || sampleRate < 1)
        throw ArgumentError(fmt::format("A sound of {} channels, {} bits per sample at {} Hz cannot be played.",
                                        channels, bitsPerSample, sampleRate));
}

void SoundPlayer::ValidateFormatOf(const SoundFormat& format) {
    ValidateFormat(format.Channels(), format.SampleBits(), format.SampleRate());
}

SoundPlayer::Source SoundPlayer::CreateSourceFromFormat(SoundFormat& format) {
    // The whole sound is held in memory decoded: one second of 16-bit stereo at 44100 Hz takes
    // 44100 * 2 * 2 = 176400 bytes. Music goes through PlayStreamAt to avoid this.
    std::vector<uint8_t> data = ReadAllBytes(format.GetPcmInputStream());
    return engine_->CreateMemorySource(std::move(data), format.Channels(), format.SampleBits(), format.SampleRate());
}

SoundPlayer::Source SoundPlayer::LoadSourceFile(std::string_view fileName) {
    return LoadSound(fileName, [this](SoundFormat& format) { return CreateSourceFromFormat(format); });
}

SoundPlayer::Source SoundPlayer::CachedSource(std::string_view name) {
    // Gives null without content, which PlaySource turns into "nothing played".
    if (sourceCache_ == nullptr) return nullptr;
    return sourceCache_->Get(name);
}

// Playing.

bool SoundPlayer::Addressed(const SoundAudience* participant) {
    // No participant means the sound is meant for everyone.
    return participant == nullptr || participant->IsLocalAudience();
}

SoundPlayer::Instance SoundPlayer::PlaySource(const Source& source, bool loop, bool relative, Int3Position position,
                                              bool attenuate, float volume) {
    if (source == nullptr) return nullptr;
    // The output takes volume before attenuate, the reverse of this method's own order. A bool and
    // a float convert into each other silently, so a swap would still compile.
    return engine_->PlayAt(source, loop, relative, position, volume, attenuate);
}

SoundPlayer::Instance SoundPlayer::PlayNamed(bool exempt, const SoundAudience* participant, std::string_view name,
                                             bool relative, Int3Position position, bool loop, float volume) {
    // The switches are tested before the cache is asked, so a sound that may not play does not
    // load its file. Muting is not tested: a muted player still starts sounds, at a master volume
    // of 0.
    if (name.empty() || allSoundsDisabled_ || (worldSoundsDisabled_ && !exempt) || !Addressed(participant))
        return nullptr;
    Source source = CachedSource(name);
    // The three volumes multiply: a setting of 0.5, a factor of 1 and a volume of 0.8 start the
    // sound at 0.4.
    return PlaySource(source, loop, relative, position, true, SoundVolume() * volumeFactor_ * volume);
}

// This and the variants down to PlayLoopedAt only fill in arguments for PlayNamed: relative at
// zero where no position is given, volume 1 where none is given, and a null participant unless one
// is passed.
SoundPlayer::Instance SoundPlayer::Play(bool exempt, std::string_view name) {
    return PlayNamed(exempt, nullptr, name, true, Int3Position::Zero, false, 1.0f);
}

SoundPlayer::Instance SoundPlayer::PlayAt(bool exempt, std::string_view name, Int3Position position) {
    return PlayNamed(exempt, nullptr, name, false, position, false, 1.0f);
}

SoundPlayer::Instance SoundPlayer::PlayWithVolume(bool exempt, std::string_view name, float volume) {
    return PlayNamed(exempt, nullptr, name, true, Int3Position::Zero, false, volume);
}

SoundPlayer::Instance SoundPlayer::PlayAtWithVolume(bool exempt, std::string_view name, Int3Position position,
                                                    float volume) {
    return PlayNamed(exempt, nullptr, name, false, position, false, volume);
}

SoundPlayer::Instance SoundPlayer::PlayToParticipant(bool exempt, const SoundAudience* participant,
                                                     std::string_view name) {
    return PlayNamed(exempt, participant, name, true, Int3Position::Zero, false, 1.0f);
}

SoundPlayer::Instance SoundPlayer::PlayToParticipantAt(bool exempt, const SoundAudience* participant,
                                                       std::string_view name, Int3Position position) {
    return PlayNamed(exempt, participant, name, false, position, false, 1.0f);
}

SoundPlayer::Instance SoundPlayer::PlayLooped(bool exempt, std::string_view name) {
    return PlayNamed(exempt, nullptr, name, true, Int3Position::Zero, true, 1.0f);
}

SoundPlayer::Instance SoundPlayer::PlayLoopedAt(bool exempt, std::string_view name, Int3Position position) {
    return PlayNamed(exempt, nullptr, name, false, position, true, 1.0f);
}

SoundPlayer::Instance SoundPlayer::PlayFromTable(bool exempt, const OrderedMap<std::string, std::string>& names,
                                                 std::string_view key, const SoundAudience* participant, float volume) {
    // A key the table lacks ends quietly here; the switches and the participant are checked
    // afterwards by PlayNamed.
    const std::string* name = names.Find(std::string(key));
    if (name == nullptr) return nullptr;
    return PlayNamed(exempt, participant, *name, true, Int3Position::Zero, false, volume);
}

SoundPlayer::Instance SoundPlayer::PlayFromTableAt(bool exempt, const OrderedMap<std::string, std::string>& names,
                                                   std::string_view key, Int3Position position,
                                                   const SoundAudience* participant, float volume) {
    const std::string* name = names.Find(std::string(key));
    if (name == nullptr) return nullptr;
    return PlayNamed(exempt, participant, *name, false, position, false, volume);
}

namespace {

// The variant's list entry for the speaker, or the default when the set has
// no list for the variant, keeps the default for this sound, or lists
// nothing (a list without entries counts as no list).
const std::string& ChooseAffix(const OrderedMap<std::string, std::vector<std::string>>& lists,
                               const std::set<std::string>& keepDefault, std::string_view variant,
                               std::string_view soundName, uint32_t speaker, const std::string& fallback) {
    const std::vector<std::string>* list = lists.Find(std::string(variant));
    if (list == nullptr || list->empty() || keepDefault.contains(std::string(soundName))) return fallback;
    // The same speaker keeps the same entry while the list is unchanged: speaker 7 with three
    // entries gets 7 % 3 = 1, the second one. The empty list was ruled out above, so the remainder
    // never divides by zero.
    return (*list)[speaker % list->size()];
}

} // namespace

bool SoundPlayer::PlayFromSoundSet(bool exempt, const SoundSetTables* soundTables, const SoundAudience* participant,
                                   const SoundSpeaker* entity, std::string_view typeKey,
                                   std::optional<std::string_view> soundName, std::optional<std::string_view> variant,
                                   float volume, bool relative, Int3Position position, bool attenuate) {
    // Missing tables are an error even while sounds are disabled, because this test comes before
    // the switches.
    if (soundTables == nullptr) throw ArgumentNullError("soundTables");
    if (!soundName || allSoundsDisabled_ || (worldSoundsDisabled_ && !exempt) || soundTables->Speech == nullptr ||
        soundTables->Notifications == nullptr)
        return false;

    // The entity decides the kind of sound throughout: with one, the speech table and speech
    // definitions are used, without one the notification ones.
    const SoundSetTables::Table& table = entity != nullptr ? *soundTables->Speech : *soundTables->Notifications;
    const std::shared_ptr<SoundSet>* found = table.Find(std::string(typeKey));
    if (found == nullptr || *found == nullptr) return false;
    SoundSet& set = **found;

    SoundSet::DefinitionTable& definitions =
        entity != nullptr ? set.SpeechDefinitions() : set.NotificationDefinitions();
    SoundDefinition* definition = definitions.Find(std::string(*soundName));
    // A type without a sound set is passed over silently, but a set that lacks the requested sound
    // is treated as broken content.
    if (definition == nullptr)
        throw ContentError(fmt::format("The sound set '{}' defines no {} sound '{}'.", typeKey,
                                       entity != nullptr ? "speech" : "notification", *soundName));

    const uint32_t d = entity != nullptr ? entity->SpeakerId() : 0;
    // The clip is drawn before the participant and the interrupt rule are checked, so the bag
    // moves on even when the sound is then not heard or is blocked.
    std::optional<std::string> clip = definition->NextClip();
    if (!clip || clip->empty()) return false;

    // These point into the set or, after ChooseAffix, into one of its lists, so the set must not
    // change until fullName is built.
    const std::string* suffix = &set.DefaultSuffix;
    const std::string* prefix = &set.DefaultPrefix;
    if (variant) {
        suffix = &ChooseAffix(set.SuffixVariants, set.KeepDefaultSuffix, *variant, *soundName, d, *suffix);
        prefix = &ChooseAffix(set.PrefixVariants, set.KeepDefaultPrefix, *variant, *soundName, d, *prefix);
    }
    // Prefix "a_", clip "hit" and suffix ".wav" give the file name "a_hit.wav".
    const std::string fullName = *prefix + *clip + *suffix;
    // Speakers that share the marked speaker all use key 0, so they interrupt or block one another
    // as if they were one. The affixes above were still chosen with the entity's own id.
    const uint32_t speakerKey = entity != nullptr && entity->SharesMarkedSpeaker() ? 0 : d;

    // Counts as success, so a caller does not take a sound meant for someone else for a failure.
    if (fullName.empty() || !Addressed(participant)) return true;

    const float level = SoundVolume() * volumeFactor_ * volume * definition->Volume;
    // Wrapped in a lambda so that the source is loaded only once the interrupt rule has let the
    // sound through; a blocked sound reads no file.
    auto play = [&] { return PlaySource(CachedSource(fullName), false, relative, position, attenuate, level); };

    // Returns before the tables are touched, so an overlapping sound neither stops an earlier one
    // nor can be blocked or stopped by a later one through them.
    if (definition->InterruptKind == SoundDefinition::InterruptOverlaps) return play() != nullptr;

    Instance* previous = nullptr;
    // Speech is matched by speaker, whatever was said. Notifications are matched by the full file
    // name, so two different clips of the same notification do not block each other.
    if (entity != nullptr) {
        auto it = speechByKey_.find(speakerKey);
        if (it != speechByKey_.end()) previous = &it->second;
    } else {
        previous = notificationByName_.Find(fullName);
    }
    // A silent output's sounds never finish, so there nothing counts as
    // still playing.
    if (previous != nullptr && *previous != nullptr && !engineFlag_ && !(*previous)->Finished()) {
        // An interrupt kind other than InterruptStops or InterruptOverlaps blocks here, including
        // values that have no constant.
        if (definition->InterruptKind != SoundDefinition::InterruptStops) return false;
        engine_->Stop(previous->get());
    }
    Instance instance = play();
    if (instance == nullptr) return false;
    // Replaces the earlier entry, so each speaker or notification name keeps only its latest
    // sound.
    if (entity != nullptr)
        speechByKey_[speakerKey] = std::move(instance);
    else
        notificationByName_.Set(fullName, std::move(instance));
    return true;
}

bool SoundPlayer::PlayNotification(const SoundSetTables* soundTables, const SoundAudience* participant,
                                   std::optional<std::string_view> typeName, std::optional<std::string_view> soundName,
                                   std::optional<std::string_view> variant) {
    if (soundTables == nullptr) throw ArgumentNullError("soundTables");
    if (!typeName || !soundName) return false;
    // The type is lower-cased because PlayFromSoundSet looks the key up as given. Being exempt
    // gets the notification past the world switch but not past the one for all sounds.
    return PlayFromSoundSet(true, soundTables, participant, nullptr, AsciiLowerCase(*typeName), soundName, variant,
                            1.0f, true, Int3Position::Zero, false);
}

// Sounds and streams.

void SoundPlayer::StopSound(const Instance& instance) {
    if (instance != nullptr) engine_->Stop(instance.get());
}

// The music fields stay as they are. If the stopped music then reports that it has finished, the
// next Tick clears it and calls its callback.
void SoundPlayer::StopAllSounds() { engine_->StopAll(); }

void SoundPlayer::SetLooping(const Instance& instance, bool looping) { engine_->SetLooping(looping, instance.get()); }

void SoundPlayer::SetPosition(const Instance& instance, Int3Position position) {
    engine_->MoveSound(instance.get(), position);
}

SoundPlayer::Instance SoundPlayer::PlayStream(SoundFormat& format) { return PlayStreamAtVolume(format, MusicVolume()); }

SoundPlayer::Instance SoundPlayer::PlayStreamAtVolume(SoundFormat& format, float volume) {
    // Checked outside the try, so a bad format is the caller's error, while a failure to start the
    // stream is only logged.
    ValidateFormatOf(format);
    try {
        return engine_->PlayStreamAt(format.GetPcmInputStream(), format.Channels(), format.SampleBits(),
                                     format.SampleRate(), false, true, Int3Position::Zero, volume);
    } catch (const Error& error) {
        WriteLogLine(LogChannel, fmt::format("The sound stream cannot be played: {}", error.what()));
        return nullptr;
    }
}

// Listener.

void SoundPlayer::SetListenerPosition(Int3Position position) {
    // VolumeAtPosition measures from this raised point: moving the listener to Z 100 stores Z
    // 2233.
    listenerPosition_ = Int3Position(position.X, position.Y, position.Z + ListenerHeight);
    engine_->MoveListener(position);
}

float SoundPlayer::VolumeAtPosition(Int3Position position, float volume) const {
    // The estimate has no exempt argument, so disabled world sounds give 0 here even for a sound
    // that would be let through as exempt.
    if (muted_ || allSoundsDisabled_ || worldSoundsDisabled_) return 0.0f;
    // With a sound volume of 0.5, a factor of 1 and a volume of 1, a sound 13652 units away gives
    // 0.5 * 6826 / 13652 = 0.25.
    return ScaleLevelToRange(listenerPosition_, position, SoundVolume() * volumeFactor_ * volume);
}

// Music.

void SoundPlayer::PlayMusic(std::shared_ptr<const MusicTrack> track, std::function<void()> finished) {
    // Returns before anything is changed: the current music plays on and keeps its callback.
    if (track == nullptr || !track->Exists()) return;
    // Stored before the track starts. That works because StopMusic, which StartMusicTrack calls,
    // leaves the callback alone.
    musicFinished_ = std::move(finished);
    // Compares the track objects, not their file names; another object for the same file starts it
    // from the beginning.
    if (track == currentMusic_ && musicInstance_ != nullptr) {
        engine_->SetPaused(musicInstance_.get(), false);
        musicPlaying_ = true;
        return;
    }
    StartMusicTrack(std::move(track), settings_->Repeat);
}

void SoundPlayer::StartMusicTrack(std::shared_ptr<const MusicTrack> track, bool loop) {
    if (track == nullptr || !track->Exists()) return;
    const std::string& file = track->FileName();
    WriteLogLine(LogChannel, fmt::format("Starting the music '{}'.", file));
    // The old music stops before the new file is opened, so a track that fails to load leaves
    // silence. The track parameter is held by value and survives StopMusic dropping currentMusic_.
    StopMusic();
    // Worked out once at the start: a music volume of 0.5 and a track volume of 0.8 give 0.4.
    const float volume = MusicVolume() * track->Volume();
    musicInstance_ = LoadSound(file, [&](SoundFormat& format) {
        WriteLogLine(LogChannel, fmt::format("Streaming the music '{}'.", file));
        Instance instance = engine_->PlayStreamAt(format.GetPcmInputStream(), format.Channels(), format.SampleBits(),
                                                  format.SampleRate(), loop, true, Int3Position::Zero, volume);
        WriteLogLine(LogChannel, fmt::format("The stream of the music '{}' was handed over.", file));
        return instance;
    });
    WriteLogLine(LogChannel,
                 fmt::format("The music '{}' {}.", file, musicInstance_ != nullptr ? "plays" : "did not start"));
    if (musicInstance_ != nullptr) {
        // Moved only now, since file may refer to the track's own string and is used up to the log
        // line above.
        currentMusic_ = std::move(track);
        musicPlaying_ = true;
    } else {
        // A track that did not start must not leave its callback behind, where the end of a later
        // track could set it off.
        musicFinished_ = nullptr;
    }
}

void SoundPlayer::PauseMusic() {
    if (musicInstance_ == nullptr) return;
    // Cleared so that Tick leaves paused music alone; the instance and track stay for ResumeMusic
    // or PlayMusic to pick up.
    musicPlaying_ = false;
    engine_->SetPaused(musicInstance_.get(), true);
}

void SoundPlayer::ResumeMusic() {
    if (musicInstance_ == nullptr) return;
    musicPlaying_ = true;
    engine_->SetPaused(musicInstance_.get(), false);
}

// Neither calls nor clears musicFinished_: PlayMusic has already stored the new callback when this
// runs, and Tick takes it afterwards.
void SoundPlayer::StopMusic() {
    if (musicInstance_ != nullptr) {
        engine_->Stop(musicInstance_.get());
        musicInstance_.reset();
    }
    currentMusic_.reset();
    musicPlaying_ = false;
}

void SoundPlayer::Tick() {
    if (!musicPlaying_ || musicInstance_ == nullptr || !musicInstance_->Finished()) return;
    // The music is cleared before the callback runs, so the callback finds no current track and
    // may start one, even the same one again.
    StopMusic();
    // The callback may start the next track, which sets a new one.
    std::function<void()> finished = std::move(musicFinished_);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly. Doing this
    // after the call would wipe a callback set by the next track.
    musicFinished_ = nullptr;
    if (finished) finished();
}

void SoundPlayer::SetMusicLooping(bool looping) {
    // Kept in the settings, where PlayMusic reads it for the next track; the call below changes
    // the one that is playing.
    settings_->Repeat = looping;
    engine_->SetLooping(looping, musicInstance_.get());
}

float SoundPlayer::MusicPosition() const {
    return musicInstance_ != nullptr ? musicInstance_->PositionSeconds() : 0.0f;
}

// Video sound.

void SoundPlayer::PlayVideoSound(std::vector<uint8_t> data, int32_t channels, int32_t bitsPerSample,
                                 int32_t sampleRate) {
    StopVideoSound();
    // This source is held outside the cache, so DisposeSources does not reach it and
    // StopVideoSound has to dispose it.
    videoSource_ = engine_->CreateMemorySource(std::move(data), channels, bitsPerSample, sampleRate);
    videoInstance_ = PlaySource(videoSource_, false, true, Int3Position::Zero, false, SoundVolume() * volumeFactor_);
}

void SoundPlayer::PauseVideoSound() {
    if (videoInstance_ != nullptr) engine_->SetPaused(videoInstance_.get(), true);
}

void SoundPlayer::ResumeVideoSound() {
    if (videoInstance_ != nullptr) engine_->SetPaused(videoInstance_.get(), false);
}

void SoundPlayer::StopVideoSound() {
    // The sound stops before its source is disposed. Each part is tested on its own, so calling
    // this with no video sound does nothing, as PlayVideoSound needs for its first call.
    if (videoInstance_ != nullptr) engine_->Stop(videoInstance_.get());
    // A content change drops only the instance; its source goes here.
    if (videoSource_ != nullptr) videoSource_->Dispose();
    videoSource_.reset();
    videoInstance_.reset();
}

float SoundPlayer::VideoSoundPosition() const {
    return videoInstance_ != nullptr ? videoInstance_->PositionSeconds() : 0.0f;
}

// Volumes and switches.

float SoundPlayer::SoundVolume() const { return settings_->SoundVolume; }

void SoundPlayer::SetSoundVolume(float volume) {
    settings_->SoundVolume = volume;
    // Music and video are named as exceptions because they have their own volume setters. With a
    // setting of 0.5 and a factor of 0.8 the value passed is 0.4, without the volume that a single
    // sound was started with.
    engine_->SetVolumeExcept(EffectiveSoundVolume(), musicInstance_.get(), videoInstance_.get());
}

float SoundPlayer::MusicVolume() const { return settings_->MusicVolume; }

void SoundPlayer::SetMusicVolume(float volume) {
    settings_->MusicVolume = volume;
    // Without music only the setting changes, and the next StartMusicTrack reads it.
    if (musicInstance_ != nullptr) musicInstance_->SetVolume(volume);
}

float SoundPlayer::VideoVolume() const { return settings_->VideoVolume; }

void SoundPlayer::SetVideoVolume(float volume) {
    settings_->VideoVolume = volume;
    if (videoInstance_ != nullptr) videoInstance_->SetVolume(volume);
}

void SoundPlayer::SetVolumeFactor(float factor) {
    // The factor lives in the player, not in the settings, so a new player starts at 1 again.
    volumeFactor_ = factor;
    engine_->SetVolumeExcept(EffectiveSoundVolume(), musicInstance_.get(), videoInstance_.get());
}

float SoundPlayer::EffectiveSoundVolume() const { return SoundVolume() * volumeFactor_; }

// Works through the master volume alone, so sounds keep running unheard. The setting is written
// too, which makes Initialize mute the next player built from the same settings.
void SoundPlayer::Mute() {
    muted_ = true;
    settings_->Mute = true;
    engine_->SetMasterVolume(0.0f);
}

void SoundPlayer::Unmute() {
    muted_ = false;
    settings_->Mute = false;
    // Restores full master volume, not a remembered value; the sound and music volumes are applied
    // to the instances separately.
    engine_->SetMasterVolume(1.0f);
}

float SoundPlayer::EngineQuery() const { return engine_->MasterVolume(); }

void SoundPlayer::SetAvailableDevices(std::vector<SoundDeviceInfo> devices) {
    // Keeps the promise that the list is never empty, so a reader can take its first entry without
    // a check.
    if (devices.empty()) devices.push_back(SoundDeviceInfo::SystemDefault());
    devices_ = std::move(devices);
}

} // namespace Veltor
