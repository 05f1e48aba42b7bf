/*
 * Every record lives in a Shared block that the test and the output hold together, so it can still
 * be read after the output is destroyed. Playing a source or stream makes a RecordedSound that
 * goes both into Played and back to the caller, so both look at the same object. Calls on a sound
 * change its fields, and most control calls also add a short text to Calls, which gives their
 * order. No time passes here: a sound ends when it is stopped through the output or when a test
 * sets Done.
 */
#pragma once

// A sound output that plays nothing and records what it is asked: which
// source plays where and how loud, and every stop, pause and volume change.
// Tests finish a sound by hand.

#include "Veltor.Game/Platform/PlayingSoundApi.h"
#include "Veltor.Game/Platform/SoundOutputApi.h"
#include "Veltor.Game/Platform/SoundSourceApi.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Testing {

class RecordedSource final : public SoundSourceApi {
public:
    std::vector<uint8_t> Data;
    int32_t Channels = 0;
    int32_t SampleBits = 0;
    int32_t SampleRate = 0;
    bool Disposed = false;
    void Dispose() override { Disposed = true; }
};

// PlayAt fills Source and PlayStreamAt fills StreamPlayed; the other pointer stays null, which
// tells the two kinds apart.
class RecordedSound final : public PlayingSoundApi {
public:
    std::shared_ptr<SoundSourceApi> Source;
    std::shared_ptr<Stream> StreamPlayed;
    bool Loop = false;
    bool IgnoreDistance = false;
    // Set by PlayAt alone; a stream has no such argument and keeps false.
    bool Attenuate = false;
    Int3Position Position;
    float Level = 0.0f;
    bool Done = false;
    bool Paused = false;
    bool Stopped = false;
    // Nothing in the output advances this, so a test sets the position it wants reported.
    float Seconds = 0.0f;

    float Volume() const override { return Level; }
    void SetVolume(float volume) override { Level = volume; }
    float PositionSeconds() const override { return Seconds; }
    bool Finished() const override { return Done; }
    void MoveTo(Int3Position position) override { Position = position; }
};

class RecordingSoundOutput final : public SoundOutputApi {
public:
    struct Shared {
        std::vector<std::shared_ptr<RecordedSound>> Played;
        std::vector<std::shared_ptr<RecordedSource>> Sources;
        std::vector<std::string> Calls;
        float Master = 1.0f;
        bool Silent = false;
        bool Disposed = false;
    };

    // The block must not be null, because the methods use it without a check.
    explicit RecordingSoundOutput(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

    // Only reports the flag; a silent output still records everything that is played.
    bool IsSilentOutput() const override { return shared_->Silent; }
    float MasterVolume() const override { return shared_->Master; }
    // Replaces the value without an entry in Calls and without touching the Level of any sound.
    void SetMasterVolume(float volume) override { shared_->Master = volume; }

    std::shared_ptr<SoundSourceApi> CreateMemorySource(std::vector<uint8_t> data, int32_t channels, int32_t sampleBits,
                                                       int32_t sampleRate) override {
        auto source = std::make_shared<RecordedSource>();
        source->Data = std::move(data);
        source->Channels = channels;
        source->SampleBits = sampleBits;
        source->SampleRate = sampleRate;
        // The list and the caller share one source, so a later Dispose by the caller shows up
        // here.
        shared_->Sources.push_back(source);
        return source;
    }
    std::shared_ptr<PlayingSoundApi> PlayAt(const std::shared_ptr<SoundSourceApi>& source, bool loop,
                                            bool ignoreDistance, Int3Position position, float volume,
                                            bool attenuate) override {
        auto sound = std::make_shared<RecordedSound>();
        sound->Source = source;
        sound->Loop = loop;
        sound->IgnoreDistance = ignoreDistance;
        sound->Position = position;
        sound->Level = volume;
        sound->Attenuate = attenuate;
        // Sounds are listed in the order they were started and stay listed after they end, so an
        // index into Played keeps its meaning.
        shared_->Played.push_back(sound);
        return sound;
    }
    // The three unnamed integers are dropped. The stream is stored without being read, so its
    // position is still the one the caller left.
    std::shared_ptr<PlayingSoundApi> PlayStreamAt(std::shared_ptr<Stream> stream, int32_t, int32_t, int32_t, bool loop,
                                                  bool ignoreDistance, Int3Position position, float volume) override {
        auto sound = std::make_shared<RecordedSound>();
        sound->StreamPlayed = std::move(stream);
        sound->Loop = loop;
        sound->IgnoreDistance = ignoreDistance;
        sound->Position = position;
        sound->Level = volume;
        shared_->Played.push_back(sound);
        return sound;
    }

    void SetPaused(PlayingSoundApi* sound, bool paused) override {
        // A null pointer or a sound of another class fails the cast and is skipped, but the call
        // is logged all the same.
        if (auto* s = dynamic_cast<RecordedSound*>(sound)) s->Paused = paused;
        shared_->Calls.push_back(paused ? "pause" : "resume");
    }
    void SetAllPaused(bool) override { shared_->Calls.push_back("pause all"); }
    // Sets Done as well, so Finished is true at once; Stopped tells a stop apart from an end made
    // by the test.
    void Stop(PlayingSoundApi* sound) override {
        if (auto* s = dynamic_cast<RecordedSound*>(sound)) {
            s->Stopped = true;
            s->Done = true;
        }
        shared_->Calls.push_back("stop");
    }
    // Only logs; the sounds in Played keep their Stopped and Done flags.
    void StopAll() override { shared_->Calls.push_back("stop all"); }
    void MoveListener(Int3Position p) override {
        // A position of 1, 2, 3 gives "listener 1,2,3".
        shared_->Calls.push_back("listener " + std::to_string(p.X) + "," + std::to_string(p.Y) + "," +
                                 std::to_string(p.Z));
    }
    void SetVolumeExcept(float volume, PlayingSoundApi*, PlayingSoundApi*) override {
        // to_string writes six decimals, so 0.5 becomes "volume 0.500000". The two excepted sounds
        // are not noted, and no Level changes.
        shared_->Calls.push_back("volume " + std::to_string(volume));
    }
    void SetLooping(bool looping, PlayingSoundApi*) override { shared_->Calls.push_back(looping ? "loop" : "no loop"); }
    void MoveSound(PlayingSoundApi* sound, Int3Position position) override {
        // Leaves no entry in Calls; the move shows in the sound's Position. A null sound is
        // ignored.
        if (sound != nullptr) sound->MoveTo(position);
    }
    void Dispose() override { shared_->Disposed = true; }

private:
    std::shared_ptr<Shared> shared_;
};

} // namespace Veltor::Testing
