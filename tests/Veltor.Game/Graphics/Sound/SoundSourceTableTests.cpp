/*
 * Exercises a software mixer: sources are added to a table, then moved, paused or stopped, and
 * MixInto writes their sum as interleaved floats. Expected values follow from the sample bytes,
 * the ratio of source rate to output rate, the volumes and the distance to the listener. Finished
 * sources leave the table during a mix, but the shared pointer a test holds still lets their state
 * be read. The last test mixes on one thread while another changes the table.
 */
#include "Veltor.Game/Graphics/Sound/SoundSourceTable.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace Veltor {
namespace SoundSourceTableTests {

using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

Bytes Data(std::vector<uint8_t> bytes) { return std::make_shared<const std::vector<uint8_t>>(std::move(bytes)); }

// 16-bit little-endian samples.
Bytes Pcm16(std::initializer_list<int16_t> samples) {
    std::vector<uint8_t> bytes;
    for (int16_t s : samples) {
        // The cast to uint16_t comes first so that the shift below works on the bit pattern of a
        // negative sample: -8192 is 0xE000 and is stored as 0x00, 0xE0.
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) & 0xFF));
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
    }
    return Data(std::move(bytes));
}

TEST(SoundSourceTableTest, UnplayableFormatsAreRefusedBeforeAnythingIsListed) {
    SoundSourceTable mixer(48000, 2);
    struct Case {
        int32_t channels, bits, rate;
    };
    std::string message;
    // Each case breaks one rule and keeps the others: three channels, none, 12 bits, a zero rate
    // and a negative rate. The message is therefore caused by that one value.
    for (const Case& c : {Case{3, 16, 1}, Case{0, 16, 1}, Case{1, 12, 1}, Case{1, 8, 0}, Case{2, 16, -5}}) {
        try {
            mixer.CreateSource(Data({0, 0}), c.channels, c.bits, c.rate, false, true, {}, 1.0f);
            ADD_FAILURE() << c.channels << " " << c.bits << " " << c.rate;
        } catch (const ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), "format");
            EXPECT_NE(error.Text().find("mono or stereo with 8 or 16 bits"), std::string::npos);
        }
    }
    EXPECT_THROW(mixer.CreateSource(nullptr, 1, 8, 1, false, 1.0f), ArgumentNullError);
    EXPECT_EQ(mixer.SourceCount(), 0);
    // The four accepted pairs of channels and bits. Four bytes are enough for one frame of the
    // largest, 16-bit stereo.
    for (int32_t channels : {1, 2})
        for (int32_t bits : {8, 16}) mixer.CreateSource(Data({0, 0, 0, 0}), channels, bits, 1, false, 1.0f);
    EXPECT_EQ(mixer.SourceCount(), 4);
    EXPECT_THROW(SoundSourceTable(0, 2), ArgumentOutOfRangeError);
    EXPECT_THROW(SoundSourceTable(48000, 0), ArgumentOutOfRangeError);
}

TEST(SoundSourceTableTest, AMonoSourceAtHalfTheRateFillsBothChannelsOfTwoFrames) {
    SoundSourceTable mixer(44100, 2);
    auto source = mixer.CreateSource(Pcm16({16384, -8192, 4096}), 1, 16, 22050, false, 1.0f);
    std::vector<float> out(10);
    mixer.MixInto(out);
    // The step is 22050 / 44100 = 0.5 source frames, so the five output frames read source frames
    // 0, 0, 1, 1 and 2. Each sample is divided by 32768 and written to both channels: 16384
    // becomes 0.5.
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, -0.25f, -0.25f, -0.25f, -0.25f, 0.125f, 0.125f}));
    // Five steps of 0.5 give 2.5, counted in source frames, which is why the time divides by the
    // source's rate and not the mixer's.
    EXPECT_DOUBLE_EQ(source->PlayPosition(), 2.5);
    EXPECT_FLOAT_EQ(source->PlaybackSeconds(), 2.5f / 22050.0f);
}

TEST(SoundSourceTableTest, AStereoSourceIntoAMonoOutputUsesItsFirstChannel) {
    SoundSourceTable mixer(8000, 1);
    // 8-bit frames (+64, -64) and (+127, -128) in offset-128 bytes.
    mixer.CreateSource(Data({192, 64, 255, 0}), 2, 8, 8000, false, 1.0f);
    std::vector<float> out(2);
    mixer.MixInto(out);
    // Averaging the two channels would give 0 and -1/256 here, so these values show that the
    // second one is left out.
    EXPECT_EQ(out, (std::vector<float>{0.5f, 127.0f / 128.0f}));
}

TEST(SoundSourceTableTest, ASourceEndingMidBufferFinishesAndLeavesInThatMix) {
    SoundSourceTable mixer(100, 1);
    auto background = mixer.CreateSource(Pcm16({4096, 4096, 4096, 4096}), 1, 16, 100, true, 1.0f);
    auto shortOne = mixer.CreateSource(Pcm16({16384, 16384}), 1, 16, 100, false, 1.0f);
    std::vector<float> out(4);
    mixer.MixInto(out);
    // The background gives 4096 / 32768 = 0.125 throughout, and the short source adds 0.5 to the
    // first two frames only.
    EXPECT_EQ(out, (std::vector<float>{0.625f, 0.625f, 0.125f, 0.125f}));
    EXPECT_TRUE(shortOne->Finished());
    EXPECT_FALSE(background->Finished());
    EXPECT_EQ(mixer.SourceCount(), 1);
    // A trailing element that makes no whole frame stays zero.
    SoundSourceTable stereo(100, 2);
    stereo.CreateSource(Pcm16({8192}), 1, 16, 100, true, 1.0f);
    // The filler of 9 shows that a mix overwrites what the buffer held, including the fifth
    // element, which is half a stereo frame.
    std::vector<float> odd(5, 9.0f);
    stereo.MixInto(odd);
    EXPECT_EQ(odd, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 0.0f}));
}

TEST(SoundSourceTableTest, ALoopCarriesItsOvershootIntoTheNextRound) {
    SoundSourceTable mixer(1, 1);
    // Three frames at twice the output rate: frames 0, 2, then 4 mod 3 = 1,
    // 3 mod 3 = 0, 2, ...
    auto source = mixer.CreateSource(Pcm16({0, 8192, 16384}), 1, 16, 2, true, 1.0f);
    std::vector<float> out(6);
    mixer.MixInto(out);
    // Going back to frame 0 at each wrap, without the overshoot, would give 0, 0.5, 0, 0.5 and
    // never reach frame 1.
    EXPECT_EQ(out, (std::vector<float>{0.0f, 0.5f, 0.25f, 0.0f, 0.5f, 0.25f}));
    EXPECT_FALSE(source->Finished());
}

TEST(SoundSourceTableTest, NewestSourcesMixFirstAndTheSumIsClampedAfterEach) {
    SoundSourceTable mixer(1, 1);
    mixer.CreateSource(Pcm16({-16384}), 1, 16, 1, true, 1.0f); // oldest, -0.5
    mixer.CreateSource(Pcm16({24576}), 1, 16, 1, true, 1.0f);  // 0.75
    mixer.CreateSource(Pcm16({24576}), 1, 16, 1, true, 1.0f);  // newest, 0.75
    std::vector<float> out(1);
    mixer.MixInto(out);
    // 0.75 + 0.75 clamps to 1, then -0.5; oldest first would give 1.
    EXPECT_EQ(out[0], 0.5f);
}

TEST(SoundSourceTableTest, DistanceGainFromTheRaisedListener) {
    SoundSourceTable mixer(1, 1);
    mixer.SetListenerPosition({0, 0, -2133});
    // A z of -2133 is reported as 0, so the table raises the listener by 2133. The distances below
    // are then measured from the origin.
    EXPECT_EQ(mixer.ListenerPosition(), Int3Position(0, 0, 0));
    struct Case {
        Int3Position at;
        float gain;
    };
    // Gain is 6826 divided by the distance, which is held between 6826 and 136533. At 13652 that
    // gives 0.5; at 200000 the upper limit applies, so a far source keeps about 0.05 and never
    // falls silent.
    const Case cases[] = {
        {{100, 0, 0}, 1.0f}, // nearer than the nearest distance: full level
        {{13652, 0, 0}, 0.5f},
        {{0, 0, 200000}, 6826.0f / 136533.0f},
        // Opposite corners of the int32 range: the offset wraps, the squares
        // never overflow.
        {{INT32_MIN, INT32_MIN, INT32_MIN}, 6826.0f / 136533.0f},
    };
    for (const Case& c : cases) {
        auto source = mixer.CreateSource(Pcm16({16384}), 1, 16, 1, true, false, c.at, 1.0f);
        std::vector<float> out(1);
        mixer.MixInto(out);
        EXPECT_EQ(out[0], c.gain * 0.5f) << c.at.X;
        // The source loops, so if it stayed listed it would add to the sum of the next case.
        mixer.StopSource(source.get());
    }
    // Volume, master volume and the source position set through the table.
    auto source = mixer.CreateSource(Pcm16({16384}), 1, 16, 1, true, false, {}, 0.5f);
    mixer.SetMasterVolume(0.5f);
    mixer.SetSourcePosition(source.get(), {13652, 0, 0});
    // A null source is ignored; the result below depends only on the call before it.
    mixer.SetSourcePosition(nullptr, {});
    std::vector<float> out(1);
    mixer.MixInto(out);
    // The sample is 0.5, and source volume, master volume and distance gain are 0.5 each, so the
    // output is 0.0625.
    EXPECT_EQ(out[0], 0.5f * (0.5f * 0.5f * 0.5f));
}

TEST(SoundSourceTableTest, ASourceShorterThanOneFrameFinishesInItsFirstMix) {
    // A looping source with no whole frame has nothing to return to, so it must finish just as one
    // that plays once does.
    for (bool loop : {true, false}) {
        SoundSourceTable mixer(48000, 2);
        // One byte of a 16-bit source, three of a 16-bit stereo one: no frame.
        auto oneByte = mixer.CreateSource(Data({7}), 1, 16, 48000, loop, 1.0f);
        auto threeBytes = mixer.CreateSource(Data({1, 2, 3}), 2, 16, 48000, loop, 1.0f);
        auto empty = mixer.CreateSource(Data({}), 1, 8, 48000, loop, 1.0f);
        std::vector<float> out(8, 1.0f);
        mixer.MixInto(out);
        EXPECT_EQ(out, std::vector<float>(8, 0.0f));
        EXPECT_TRUE(oneByte->Finished() && threeBytes->Finished() && empty->Finished());
        EXPECT_EQ(mixer.SourceCount(), 0);
    }
    // Even a mix into an empty buffer ends it.
    SoundSourceTable mixer(48000, 2);
    auto looping = mixer.CreateSource(Data({7}), 1, 16, 48000, true, 1.0f);
    mixer.MixInto({});
    EXPECT_TRUE(looping->Finished());
    EXPECT_EQ(mixer.SourceCount(), 0);
}

TEST(SoundSourceTableTest, PausingStoppingAndStopRequests) {
    SoundSourceTable mixer(1, 1);
    auto paused = mixer.CreateSource(Pcm16({8192, 8192}), 1, 16, 1, true, 1.0f);
    paused->SetPaused(true);
    std::vector<float> out(2);
    mixer.MixInto(out);
    EXPECT_EQ(out[0], 0.0f);
    // A paused source is silent and keeps its position, but it stays in the table so that it can
    // go on later.
    EXPECT_EQ(paused->PlayPosition(), 0.0);
    EXPECT_EQ(mixer.SourceCount(), 1);

    paused->RequestStop();
    // RequestStop only leaves a request. The next mix acts on it, even for a paused source, and
    // that is when the source finishes and leaves the table.
    EXPECT_FALSE(paused->Finished());
    mixer.MixInto(out);
    EXPECT_TRUE(paused->Finished());
    EXPECT_EQ(mixer.SourceCount(), 0);

    // Stopping a source no longer listed only sets its flags.
    auto a = mixer.CreateSource(Pcm16({1}), 1, 16, 1, true, 1.0f);
    // Built directly and not through CreateSource, so this source was never in the table; stopping
    // it must leave the count at 1 for the other one.
    auto gone = std::make_shared<SoundSource>(Pcm16({1}), 1, 16, 1, false, true, Int3Position{}, 1.0f);
    mixer.StopSource(gone.get());
    mixer.StopSource(nullptr);
    EXPECT_TRUE(gone->Finished() && gone->StopRequested());
    EXPECT_EQ(mixer.SourceCount(), 1);
    auto b = mixer.CreateSource(Pcm16({1}), 1, 16, 1, true, 1.0f);
    mixer.StopAll();
    // StopAll finishes its sources at once, with no mix in between, unlike RequestStop.
    EXPECT_TRUE(a->Finished() && b->Finished());
    EXPECT_EQ(mixer.SourceCount(), 0);
}

TEST(SoundSourceTableTest, ReadSampleDecodesBothWidthsAndRefusesReadsPastTheData) {
    SoundSource wide(Pcm16({-32768, 32767}), 2, 16, 1, false, true, {}, 1.0f);
    EXPECT_EQ(SoundSourceTable::ReadSample(wide, 0, 0), -1.0f);
    EXPECT_EQ(SoundSourceTable::ReadSample(wide, 0, 1), 32767.0f / 32768.0f);
    // The data holds one stereo frame of four bytes, so frame 1 starts just past the end; a
    // negative frame is refused in the same way.
    EXPECT_THROW(SoundSourceTable::ReadSample(wide, 1, 0), IndexOutOfRangeError);
    EXPECT_THROW(SoundSourceTable::ReadSample(wide, -1, 0), IndexOutOfRangeError);
    SoundSource narrow(Data({0, 128, 255}), 1, 8, 1, false, true, {}, 1.0f);
    // Bytes are unsigned with silence at 128, so the value is (byte - 128) / 128: 0 gives -1 and
    // 255 gives 127/128.
    EXPECT_EQ(SoundSourceTable::ReadSample(narrow, 0, 0), -1.0f);
    EXPECT_EQ(SoundSourceTable::ReadSample(narrow, 1, 0), 0.0f);
    EXPECT_EQ(SoundSourceTable::ReadSample(narrow, 2, 0), 127.0f / 128.0f);
}

// The sound code's thread and the audio callback at once: every buffer
// stays within range and every source is eventually listed or finished.
TEST(SoundSourceTableTest, MixingWhileSourcesComeAndGoFromAnotherThread) {
    SoundSourceTable mixer(48000, 2);
    std::atomic<bool> done{false};
    std::jthread mixing([&] {
        std::vector<float> buffer(256);
        while (!done.load()) {
            mixer.MixInto(buffer);
            // On failure ASSERT_TRUE returns from the lambda, which ends this thread; that works
            // only because the lambda returns void.
            for (float v : buffer) ASSERT_TRUE(v >= -1.0f && v <= 1.0f);
        }
    });
    std::vector<std::shared_ptr<SoundSource>> started;
    for (int i = 0; i < 300; ++i) {
        // Only every third source loops. The others last three frames, so they run out inside a
        // mix while this thread is still adding, moving and stopping sources.
        auto source = mixer.CreateSource(Pcm16({30000, -30000, 30000}), 1, 16, 44100 + i, i % 3 == 0, false,
                                         {i * 100, 0, 0}, 1.0f);
        mixer.SetSourcePosition(source.get(), {i, i, i});
        source->SetVolume(0.5f);
        if (i % 5 == 0) mixer.StopSource(source.get());
        if (i % 7 == 0) source->RequestStop();
        mixer.SetListenerPosition({i, 0, 0});
        started.push_back(std::move(source));
    }
    // Sources that ran out or were stopped are finished already, and this call finishes those
    // still listed. The mixing thread is joined before the check, so no mix overlaps it.
    mixer.StopAll();
    done.store(true);
    mixing.join();
    for (const auto& source : started) EXPECT_TRUE(source->Finished());
}

} // namespace SoundSourceTableTests
} // namespace Veltor
