#include "Veltor.Game/Graphics/SoundSourceTable.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace {

std::shared_ptr<const std::vector<uint8_t>> Bytes(std::vector<uint8_t> bytes) {
    return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

TEST(SoundSourceTableTest, EightBitStereoLoopsAndClipsIntoMonoOrStereoOutput) {
    SoundSourceTable mixer(4, 2);
    // Two stereo frames: (+64, -64) then (+127, -128) in offset-128 bytes.
    auto record = mixer.CreateSource(1.0f, Bytes({192, 64, 255, 0}), 2, 8, 4, true, true, {});
    std::vector<float> out(6);
    mixer.MixInto(out);
    EXPECT_EQ(out, (std::vector<float>{0.5f, -0.5f, 127.0f / 128.0f, -1.0f, 0.5f, -0.5f}));
    EXPECT_DOUBLE_EQ(record->Cursor.load(), 1.0); // wrapped at the end of the data
    // A mono source reaches both channels; the sum clips at 1.
    mixer.CreateSource(1.0f, Bytes({255, 0}), 1, 8, 4, false, true, {});
    mixer.MixInto(out);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[1], -1.0f + 127.0f / 128.0f);
    EXPECT_EQ(mixer.SourceCount(), 1); // the one-frame source finished in the pass
}

TEST(SoundSourceTableTest, DistanceAttenuatesFromTheRaisedListener) {
    SoundSourceTable mixer(1, 1);
    mixer.SetListener({0, 0, -2133});
    auto near = mixer.CreateSource(1.0f, Bytes({0x00, 0x40}), 1, 16, 1, true, false, {100, 0, 0});
    std::vector<float> out(1);
    mixer.MixInto(out);
    EXPECT_EQ(out[0], 0.5f); // closer than the minimum distance: full gain
    mixer.MoveSource(near.get(), {13652, 0, 0});
    mixer.MixInto(out);
    EXPECT_EQ(out[0], 0.25f);
    mixer.SetMasterVolume(0.5f);
    near->Paused.store(true);
    mixer.MixInto(out);
    EXPECT_EQ(out[0], 0.0f);
}

TEST(SoundSourceTableTest, UnreadableFormatsAddNothingAndStopsFinish) {
    SoundSourceTable mixer(48000, 2);
    EXPECT_THROW(mixer.CreateSource(1, Bytes({}), 3, 16, 1, false, true, {}), ArgumentOutOfRangeError);
    EXPECT_THROW(mixer.CreateSource(1, Bytes({}), 1, 24, 1, false, true, {}), ArgumentOutOfRangeError);
    EXPECT_THROW(mixer.CreateSource(1, Bytes({}), 1, 8, 0, false, true, {}), ArgumentOutOfRangeError);
    EXPECT_EQ(mixer.SourceCount(), 0);
    auto a = mixer.CreateSource(1, Bytes({1, 2}), 1, 8, 1, true, true, {});
    auto b = mixer.CreateSource(1, Bytes({}), 1, 8, 1, true, true, {});
    mixer.StopSource(a.get());
    EXPECT_TRUE(a->Finished.load());
    std::vector<float> out(4);
    mixer.MixInto(out); // an empty looping source ends instead of spinning
    EXPECT_TRUE(b->Finished.load());
    EXPECT_EQ(mixer.SourceCount(), 0);
}

} // namespace
} // namespace Veltor
