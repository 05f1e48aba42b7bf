/*
 * Checks the audio engine by playing real samples through SDL and reading back what came out. The
 * disk tests let SDL write the mixed output to a raw file and compare it frame by frame with a
 * generated ramp, while the others run on the silent "dummy" driver and look at state alone.
 * Mixing goes on in the engine's own thread, so tests poll `Finished()` or `BuffersMixed()`
 * against a deadline instead of counting calls. The SDL driver is chosen through an environment
 * variable that the whole process shares, so a test that changes it has to put "dummy" back.
 */
#include "Veltor.Platforms.Default/Sound/AudioOutputEngine.h"

#include "Veltor.Game/Graphics/Sound/SilentPlayingSound.h"
#include "Veltor.Game/Graphics/Sound/SilentSoundOutput.h"
#include "Veltor.Game/Platform/SoundDeviceInfo.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Platforms.Default/PlatformService.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace Veltor::Platforms {
namespace AudioOutputEngineTests {

// Restarts SDL audio under the given driver (the test program starts with
// the silent one).
void UseAudioDriver(const char* driver) {
    // SDL counts the starts of a subsystem and this takes back one, so an engine that is still
    // alive would keep the old driver running. The variable is read the next time audio starts.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", driver, 1);
}

// Builds 16-bit mono samples, low byte first, that climb by 7 from -8999. No sample of the
// 2000-frame ramp is zero: it steps from -4 at i = 1285 to 3 at i = 1286. That lets the disk test
// take the first non-zero float as the start of the sound.
std::vector<uint8_t> Ramp16(int32_t frames) {
    std::vector<uint8_t> data;
    for (int32_t i = 0; i < frames; ++i) {
        const auto value = static_cast<uint16_t>(static_cast<int16_t>(1 + i * 7 - 9000));
        data.push_back(static_cast<uint8_t>(value & 0xFF));
        data.push_back(static_cast<uint8_t>(value >> 8));
    }
    return data;
}

// The value the mixer should give for sample i, so it must use the same formula as `Ramp16`.
// Dividing by 32768 is exact in a float, which is why the test can compare with equality: sample 0
// is -8999 / 32768.
float RampSample(int32_t i) { return static_cast<float>(static_cast<int16_t>(1 + i * 7 - 9000)) / 32768.0f; }

// Sends SDL's output to a temporary file of 32-bit floats. The parameter is the sample rate of the
// source.
class AudioOutputEngineDiskTest : public testing::TestWithParam<int32_t> {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time from writing to one file.
        path_ = std::filesystem::temp_directory_path() / ("veltor-audio-" + std::to_string(getpid()) + ".raw");
        // The file name has to be in the environment before an engine opens the device, because
        // the disk driver reads it then.
        setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
        UseAudioDriver("disk");
    }
    void TearDown() override {
        UseAudioDriver("dummy");
        std::filesystem::remove(path_);
    }
    // Complete only after the engine was disposed, since the device may still be writing before
    // that. Bytes left over after the last whole float are dropped.
    std::vector<float> Output() const {
        std::ifstream file(path_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<float> floats(bytes.size() / 4);
        std::memcpy(floats.data(), bytes.data(), floats.size() * 4);
        return floats;
    }

    std::filesystem::path path_;
};

TEST_P(AudioOutputEngineDiskTest, ARampComesOutOnBothChannelsAfterTheLeadingSilence) {
    const int32_t rate = GetParam();
    constexpr int32_t Frames = 2000;
    // Each source frame fills this many output frames: 1 at 48000 Hz, 2 at 24000 Hz.
    const int32_t repeat = 48000 / rate;
    AudioOutputEngine engine;
    EXPECT_EQ(engine.QueueTarget(), 24576u);
    EXPECT_EQ(AudioOutputEngine::MixBufferLength(engine.QueueTarget()), 2048u);
    EXPECT_EQ(engine.SampleRate(), 48000);
    EXPECT_EQ(engine.Channels(), 2);

    auto source = engine.CreateMemorySource(Ramp16(Frames), 1, 16, rate);
    auto sound = engine.PlayAt(source, false, true, {}, 1.0f, true);
    ASSERT_NE(sound, nullptr);
    // The sound and the three device buffers queued after it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const int64_t mixedAtStart = engine.BuffersMixed();
    while (!sound->Finished() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(sound->Finished());
    // `Finished()` tells that the mixer is done with the sound, not that the device has written
    // it. Five more mixed buffers push the queued ones out before `Dispose` closes the file.
    const int64_t needed = engine.BuffersMixed() + 5;
    while (engine.BuffersMixed() < needed && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(engine.BuffersMixed(), mixedAtStart);
    engine.Dispose();

    const std::vector<float> out = Output();
    std::size_t start = 0;
    while (start < out.size() && out[start] == 0.0f) ++start;
    // Left and right samples alternate, so the sound has to begin at an even index. An odd one
    // would mean that the left channel lost its first sample.
    ASSERT_EQ(start % 2, 0u);
    ASSERT_GE(out.size(), start + static_cast<std::size_t>(Frames * repeat * 2));
    for (int32_t f = 0; f < Frames * repeat; ++f) {
        // At 24000 Hz output frames 0 and 1 both hold sample 0, and frames 2 and 3 hold sample 1.
        const float expected = RampSample(f / repeat);
        ASSERT_EQ(out[start + 2 * f], expected) << "frame " << f;
        ASSERT_EQ(out[start + 2 * f + 1], expected) << "frame " << f;
    }
    EXPECT_EQ(out[start + static_cast<std::size_t>(Frames * repeat * 2)], 0.0f);
}

// Rates added here must divide 48000 evenly, because the test works out the repeat count with an
// integer division.
INSTANTIATE_TEST_SUITE_P(Rates, AudioOutputEngineDiskTest, testing::Values(48000, 24000));

// A source that no engine made, for calls that have to recognise their own objects.
class ForeignSource final : public SoundSourceApi {
public:
    void Dispose() override {}
};

TEST(AudioOutputEngineTest, OnlyItsOwnSourcesAndSoundsCount) {
    AudioOutputEngine engine;
    EXPECT_FALSE(engine.IsSilentOutput());
    EXPECT_EQ(engine.PlayAt(std::make_shared<ForeignSource>(), false, true, {}, 1.0f, true), nullptr);
    EXPECT_EQ(engine.PlayAt(nullptr, false, true, {}, 1.0f, true), nullptr);
    // Calls with a sound of another kind, or with none, have to return without effect.
    SilentPlayingSound foreign;
    engine.SetPaused(&foreign, true);
    engine.SetLooping(true, nullptr);
    engine.Stop(&foreign);

    // Formats the mixer cannot read start nothing.
    auto bad = engine.CreateMemorySource(Ramp16(10), 3, 16, 48000);
    EXPECT_THROW(engine.PlayAt(bad, false, true, {}, 1.0f, true), ArgumentOutOfRangeError);
    // Creating the source succeeds even with a rate of 0. The format is checked when the sound is
    // to be played.
    auto zeroRate = engine.CreateMemorySource(Ramp16(10), 1, 16, 0);
    EXPECT_THROW(engine.PlayAt(zeroRate, false, true, {}, 1.0f, true), ArgumentOutOfRangeError);
}

TEST(AudioOutputEngineTest, VolumesPausesAndStopsReachTheRightSounds) {
    AudioOutputEngine engine;
    auto source = engine.CreateMemorySource(Ramp16(48000), 1, 16, 48000);
    auto a = engine.PlayAt(source, true, true, {}, 0.5f, true);
    auto b = engine.PlayAt(source, true, true, {}, 0.5f, true);
    auto c = engine.PlayAt(source, true, true, {}, 0.5f, true);
    // `a` is the exception and keeps 0.5. The null second exception spares no other sound, so `b`
    // and `c` both change.
    engine.SetVolumeExcept(0.25f, a.get(), nullptr);
    EXPECT_EQ(a->Volume(), 0.5f);
    EXPECT_EQ(b->Volume(), 0.25f);
    EXPECT_EQ(c->Volume(), 0.25f);

    auto streamed =
        engine.PlayStreamAt(std::make_shared<MemoryStream>(Ramp16(100)), 1, 16, 48000, false, true, {}, 1.0f);
    ASSERT_NE(streamed, nullptr);

    engine.Stop(b.get());
    // Read straight after the call, so `Stop` itself has to mark the sound as finished rather than
    // leave that to a later mixing pass.
    EXPECT_TRUE(b->Finished());
    EXPECT_FALSE(a->Finished());
    engine.StopAll();
    EXPECT_TRUE(a->Finished());
    EXPECT_TRUE(c->Finished());
}

TEST(AudioOutputEngineTest, DisposeEndsTheMixingThreadBeforeClosingTheDevice) {
    AudioOutputEngine engine;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits until the thread has mixed at least once. Otherwise a count that stands still after
    // `Dispose` would prove nothing.
    while (engine.BuffersMixed() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine.Dispose();
    const int64_t mixed = engine.BuffersMixed();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(engine.BuffersMixed(), mixed);
    engine.Dispose();
}

// The expected lengths fit a division of the queue's bytes by 12: 24576 gives 2048 and 3072 gives
// 256. 3071 would give 255, and the default of 1024 is used in its place.
TEST(AudioOutputEngineTest, SmallQueuesMixIntoTheDefaultBuffer) {
    EXPECT_EQ(AudioOutputEngine::MixBufferLength(24576), 2048u);
    EXPECT_EQ(AudioOutputEngine::MixBufferLength(3071), 1024u);
    EXPECT_EQ(AudioOutputEngine::MixBufferLength(3072), 256u);
}

TEST(AudioOutputEngineTest, ThePlatformFallsBackToSilenceWhenAudioCannotStart) {
    PlatformService platform;
    auto real = platform.CreateSound(std::string("ignored"));
    EXPECT_FALSE(real->IsSilentOutput());
    real->Dispose();

    UseAudioDriver("no-such-driver");
    auto silent = platform.CreateSound(std::nullopt);
    EXPECT_TRUE(silent->IsSilentOutput());
    UseAudioDriver("dummy");
}

TEST(AudioOutputEngineTest, TheDeviceListStartsWithTheSystemDefaultAndIsNeverEmpty) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        UseAudioDriver(driver);
        // Listing devices needs SDL audio for a moment. The mask taken here shows whether the call
        // put the subsystem back as it found it.
        const uint32_t before = SDL_WasInit(SDL_INIT_AUDIO);
        const std::vector<SoundDeviceInfo> devices = AudioOutputEngine::ListDevices();
        ASSERT_FALSE(devices.empty());
        EXPECT_EQ(devices.front(), SoundDeviceInfo::SystemDefault());
        for (std::size_t i = 1; i < devices.size(); ++i) EXPECT_TRUE(devices[i].DeviceName.has_value());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), before) << "asking leaves audio as it was";
    }
    // The loop ends on the driver that does not exist, so the working one is set again before the
    // two lists are compared.
    UseAudioDriver("dummy");
    EXPECT_EQ(PlatformService().ListSoundDevices(), AudioOutputEngine::ListDevices());
}

TEST(AudioOutputEngineTest, ADeviceThatDoesNotOpenGivesTheSystemDefault) {
    AudioOutputEngine engine(std::string("a device unplugged long ago"));
    EXPECT_FALSE(engine.IsSilentOutput());
    EXPECT_EQ(engine.SampleRate(), 48000);
}

} // namespace AudioOutputEngineTests
} // namespace Veltor::Platforms
