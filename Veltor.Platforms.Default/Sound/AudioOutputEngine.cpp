/*
 * Opens an SDL playback device and keeps it supplied with floats from a SoundSourceTable. The
 * constructor opens the device and builds the mixer before it starts the mixing thread, because
 * RunMixLoop uses both. Both ways of playing lead to StartSource, which makes a mixer record,
 * wraps it in a PlayingSound and keeps that in liveSounds_ for the operations that act on several
 * sounds. Calls on a single sound go through OwnSound first. Dispose ends the thread before it
 * closes the device.
 */
#include "Veltor.Platforms.Default/Sound/AudioOutputEngine.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace Veltor::Platforms {

namespace {

constexpr const char* MixingThreadName = "audio mixing";
constexpr const char* StartTraceName = "start sound";
constexpr const char* StopAllTraceName = "stop all sounds";
// A buffer of 1024 frames lasts about 21 ms at 48000 Hz, so a 5 ms pause looks again several times
// before one of the queued buffers has played.
constexpr auto FullQueuePause = std::chrono::milliseconds(5);
// Keeps a failure that repeats on every pass from spinning the thread and flooding the log: about
// 50 lines a second at most.
constexpr auto ErrorPause = std::chrono::milliseconds(20);

void LogSound(const std::string& line) { WriteLogLine(AudioOutputEngine::SoundChannel, line); }

// Collects the stream in steps of up to 16384 bytes. A negative result ends the loop just as zero
// does, and the bytes read before it are kept.
std::vector<uint8_t> ReadToEnd(Stream& stream) {
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    for (;;) {
        const int32_t read = stream.Read(chunk);
        if (read <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + read);
    }
    return bytes;
}

} // namespace

bool AudioOutputEngine::HasAudioDevice() {
    // An unset variable reads as empty text, so the checks below treat unset and empty alike.
    auto variable = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    };
    if (!variable("SDL_AUDIODRIVER").empty() || !variable("PULSE_SERVER").empty()) return true;
    std::error_code error;
    // The error_code forms keep a missing or unreadable /dev/snd from throwing; the loop ends and
    // the search goes on below.
    for (std::filesystem::directory_iterator it("/dev/snd", error), end; !error && it != end; it.increment(error)) {
        // Playback devices are pcmC<card>D<device>p.
        const std::string name = it->path().filename().string();
        // pcmC0D3p counts, while the capture device pcmC0D3c fails on its last letter.
        if (name.starts_with("pcmC") && name.ends_with('p')) return true;
    }
    std::vector<std::filesystem::path> places = {"/etc/asound.conf"};
    if (const std::string runtime = variable("XDG_RUNTIME_DIR"); !runtime.empty()) {
        places.emplace_back(std::filesystem::path(runtime) / "pulse" / "native");
        places.emplace_back(std::filesystem::path(runtime) / "pipewire-0");
    }
    if (const std::string home = variable("HOME"); !home.empty())
        places.emplace_back(std::filesystem::path(home) / ".asoundrc");
    // Existence alone decides, and a path that cannot be examined does not throw.
    return std::any_of(places.begin(), places.end(), [](const std::filesystem::path& place) {
        std::error_code ignored;
        return std::filesystem::exists(place, ignored);
    });
}

std::vector<SoundDeviceInfo> AudioOutputEngine::ListDevices() {
    std::vector<SoundDeviceInfo> devices = {SoundDeviceInfo::SystemDefault()};
    // Remembered so that the subsystem is stopped below only if this call started it; an engine
    // that is already playing keeps its audio.
    const bool started = (SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) != 0;
    if (!started && (!HasAudioDevice() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)) return devices;
    // SDL returns -1 when it cannot count the devices, and the loop then runs zero times. The
    // argument 0 asks for playback devices, not capture devices.
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, 0);
        if (name == nullptr || *name == '\0') continue;
        // Copied, because SDL owns the text and the subsystem may be stopped before the caller
        // reads the list.
        devices.push_back(SoundDeviceInfo{std::string(name), std::string(name)});
    }
    if (!started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return devices;
}

AudioOutputEngine::AudioOutputEngine(const std::optional<std::string>& deviceName) {
    if ((SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) == 0 && !HasAudioDevice())
        throw InvalidOperationError("there is no audio device (no sound card, no sound server)");
    if ((SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw InvalidOperationError(fmt::format("SDL audio did not start: {}", SDL_GetError()));

    SDL_AudioSpec desired{};
    desired.freq = RequestedRate;
    desired.format = AUDIO_F32SYS;
    desired.channels = static_cast<Uint8>(RequestedChannels);
    desired.silence = 0;
    desired.samples = static_cast<Uint16>(RequestedFrames);
    // Without a callback the device takes its samples through SDL_QueueAudio.
    desired.callback = nullptr;
    desired.userdata = nullptr;
    SDL_AudioSpec obtained{};
    if (deviceName && !deviceName->empty()) {
        // Allowing no changes (the last 0) makes SDL convert to the hardware's format itself, so
        // RunMixLoop can queue floats on any device.
        deviceId_ = SDL_OpenAudioDevice(deviceName->c_str(), 0, &desired, &obtained, 0);
        if (deviceId_ == 0)
            LogSound(fmt::format("The sound output device \"{}\" did not open ({}); using the system default",
                                 *deviceName, SDL_GetError()));
    }
    if (deviceId_ == 0) deviceId_ = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained, 0);
    if (deviceId_ == 0)
        throw InvalidOperationError(fmt::format("The sound output device did not open: {}", SDL_GetError()));

    const uint32_t frames = obtained.samples != 0 ? obtained.samples : RequestedFrames;
    channels_ = obtained.channels != 0 ? obtained.channels : RequestedChannels;
    sampleRate_ = obtained.freq;
    // The destructor does not run for a constructor that throws, so the open device is closed
    // here.
    try {
        mixer_ = std::make_unique<SoundSourceTable>(sampleRate_, channels_);
    } catch (...) {
        SDL_CloseAudioDevice(deviceId_);
        throw;
    }
    // In bytes: 1024 frames x 2 channels x 4 bytes x 3 buffers = 24576, which is 64 ms at 48000
    // Hz.
    queueTarget_ = frames * static_cast<uint32_t>(channels_) * 4u * QueuedBuffers;
    // Started only now, because the loop reads the device id, the mixer and the queue target
    // without a lock.
    mixingThread_ = std::jthread([this](std::stop_token stop) {
        SetCurrentThreadName(MixingThreadName);
        RunMixLoop(stop);
    });
    // SDL opens a device paused; nothing is heard until this call.
    SDL_PauseAudioDevice(deviceId_, 0);
    LogSound(fmt::format("Sound output open: {} Hz, {} channels", sampleRate_, channels_));
}

AudioOutputEngine::~AudioOutputEngine() {
    // An exception that left the destructor would end the process, so a failure is only logged.
    try {
        Dispose();
    } catch (const std::exception& e) {
        LogSound(fmt::format("Closing the sound output failed: {}", e.what()));
    }
}

// Dividing by 12 undoes the 4 bytes per float and the three buffers in the queue target, which
// leaves one device buffer: 24576 gives 2048 floats, or 1024 stereo frames. Results below 256 are
// replaced by 1024, so a target of 1536 (128 floats) gives 1024. The divisor has to change
// together with QueuedBuffers.
std::size_t AudioOutputEngine::MixBufferLength(uint32_t queueTarget) {
    const uint32_t length = queueTarget / 12;
    return length < 256 ? 1024 : length;
}

void AudioOutputEngine::RunMixLoop(std::stop_token stop) {
    std::vector<float> buffer(MixBufferLength(queueTarget_));
    while (!stop.stop_requested()) {
        try {
            // The level is tested before mixing, so the queue can pass the target by almost one
            // mixing buffer.
            if (SDL_GetQueuedAudioSize(deviceId_) >= queueTarget_) {
                std::this_thread::sleep_for(FullQueuePause);
                continue;
            }
            mixer_->MixInto(buffer);
            buffersMixed_.fetch_add(1);
            // SDL copies the samples, so the same buffer can be filled again on the next pass. The
            // size is in bytes: 2048 floats are 8192.
            SDL_QueueAudio(deviceId_, buffer.data(), static_cast<Uint32>(buffer.size() * sizeof(float)));
        } catch (const std::exception& e) {
            LogSound(fmt::format("Mixing failed: {}", e.what()));
            std::this_thread::sleep_for(ErrorPause);
        }
    }
}

std::shared_ptr<SoundSourceApi> AudioOutputEngine::CreateMemorySource(std::vector<uint8_t> data, int32_t channels,
                                                                      int32_t sampleBits, int32_t sampleRate) {
    return std::make_shared<MemorySoundSource>(std::move(data), channels, sampleBits, sampleRate);
}

// Plays a MemorySoundSource only; null or another kind of source gives a null result. The PCM is
// handed on as a shared pointer and not copied. The last argument has no effect here.
std::shared_ptr<PlayingSoundApi> AudioOutputEngine::PlayAt(const std::shared_ptr<SoundSourceApi>& source, bool loop,
                                                           bool ignoreDistance, Int3Position position, float volume,
                                                           bool) {
    auto* memory = dynamic_cast<MemorySoundSource*>(source.get());
    if (memory == nullptr) return nullptr;
    return StartSource(memory->Data(), memory->Channels(), memory->SampleBits(), memory->SampleRate(), loop,
                       ignoreDistance, position, volume);
}

// Reads the stream to its end on the calling thread before the sound starts, so a long stream
// holds up the caller and is in memory whole.
std::shared_ptr<PlayingSoundApi> AudioOutputEngine::PlayStreamAt(std::shared_ptr<Stream> stream, int32_t channels,
                                                                 int32_t sampleBits, int32_t sampleRate, bool loop,
                                                                 bool ignoreDistance, Int3Position position,
                                                                 float volume) {
    if (!stream) throw ArgumentNullError("A sound stream is needed", "stream");
    auto data = std::make_shared<const std::vector<uint8_t>>(ReadToEnd(*stream));
    return StartSource(std::move(data), channels, sampleBits, sampleRate, loop, ignoreDistance, position, volume);
}

std::shared_ptr<PlayingSoundApi> AudioOutputEngine::StartSource(std::shared_ptr<const std::vector<uint8_t>> data,
                                                                int32_t channels, int32_t sampleBits,
                                                                int32_t sampleRate, bool loop, bool ignoreDistance,
                                                                Int3Position position, float volume) {
    if (!data) throw ArgumentNullError("A sound needs its data", "data");
    // The size has to be read here, before data is moved into the mixer.
    TraceScopeHandle trace = TraceEventRing::BeginScopeWithArgs(
        TraceCategory::Sound, StartTraceName, static_cast<int64_t>(data->size()), mixer_->SourceCount());
    std::shared_ptr<SoundSource> record =
        mixer_->CreateSource(std::move(data), channels, sampleBits, sampleRate, loop, ignoreDistance, position, volume);
    auto sound = std::make_shared<PlayingSound>(*mixer_, std::move(record));
    // Finished sounds are dropped at each start, so the list does not grow with every sound
    // played. Handles that callers hold stay valid through their own shared_ptr.
    std::erase_if(liveSounds_, [](const auto& live) { return live->Finished(); });
    liveSounds_.push_back(sound);
    return sound;
}

// Gives null for a null pointer or a sound of another output, which makes the operations below do
// nothing. The exact type match is what makes the static_cast valid.
PlayingSound* AudioOutputEngine::OwnSound(PlayingSoundApi* sound) {
    if (sound == nullptr || typeid(*sound) != typeid(PlayingSound)) return nullptr;
    return static_cast<PlayingSound*>(sound);
}

void AudioOutputEngine::SetPaused(PlayingSoundApi* sound, bool paused) {
    if (PlayingSound* own = OwnSound(sound)) own->Record().SetPaused(paused);
}

// Reaches the sounds in the list now; one started later is not paused by this call.
void AudioOutputEngine::SetAllPaused(bool paused) {
    for (const auto& live : liveSounds_) live->Record().SetPaused(paused);
}

void AudioOutputEngine::Stop(PlayingSoundApi* sound) {
    PlayingSound* own = OwnSound(sound);
    if (own == nullptr) return;
    // The mixer comes first: erasing the list's entry may destroy the sound and with it the record
    // that own refers to.
    mixer_->StopSource(&own->Record());
    std::erase_if(liveSounds_, [&](const auto& live) { return live.get() == own; });
}

void AudioOutputEngine::StopAll() {
    TraceScopeHandle trace = TraceEventRing::BeginScopeWithArgs(TraceCategory::Sound, StopAllTraceName,
                                                                mixer_->SourceCount(), buffersMixed_.load());
    mixer_->StopAll();
    liveSounds_.clear();
}

void AudioOutputEngine::MoveListener(Int3Position position) { mixer_->SetListenerPosition(position); }

// The two exceptions are compared by address only, so a null one excludes nothing.
void AudioOutputEngine::SetVolumeExcept(float volume, PlayingSoundApi* a, PlayingSoundApi* b) {
    for (const auto& live : liveSounds_)
        if (live.get() != a && live.get() != b) live->SetVolume(volume);
}

void AudioOutputEngine::SetLooping(bool looping, PlayingSoundApi* sound) {
    if (PlayingSound* own = OwnSound(sound)) own->Record().SetLoop(looping);
}

void AudioOutputEngine::MoveSound(PlayingSoundApi* sound, Int3Position position) {
    if (PlayingSound* own = OwnSound(sound)) own->MoveTo(position);
}

void AudioOutputEngine::Dispose() {
    if (disposed_) return;
    // Set first, so that the destructor does nothing more after an explicit Dispose.
    disposed_ = true;
    mixingThread_.request_stop();
    StopAll();
    // The device closes only after the mixing thread has ended: closing it
    // under a running pass would leave the thread queueing into a closed
    // device.
    if (mixingThread_.joinable()) mixingThread_.join();
    SDL_CloseAudioDevice(deviceId_);
}

} // namespace Veltor::Platforms
