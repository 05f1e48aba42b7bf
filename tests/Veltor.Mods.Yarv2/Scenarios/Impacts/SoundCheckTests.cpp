#include "Veltor.Game/Graphics/Sound/SoundFormat.h"
#include "Veltor.Game/Graphics/Sound/SoundLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"
#include "Veltor.Mods.Common/Audio/WaveFileBuilder.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/PerformanceSample.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/Percentile95.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/SoundCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace SoundCheckTests {

// A sound of the given shape whose decoded stream holds `bytes` bytes.
class ShapedFormat final : public SoundFormat {
public:
    // The byte count must not be negative, since it becomes a vector size; it plays no part when
    // stream is false.
    ShapedFormat(int32_t channels, int32_t bits, int32_t rate, float length, int64_t bytes, bool stream)
        : channels_(channels), bits_(bits), rate_(rate), length_(length), bytes_(bytes), stream_(stream) {}
    int32_t Channels() const override { return channels_; }
    int32_t SampleBits() const override { return bits_; }
    int32_t SampleRate() const override { return rate_; }
    float LengthInSeconds() const override { return length_; }
    // Each call gives a fresh stream over its own bytes, so reading one does not use up the next.
    // A null result plays the format that has no samples to offer.
    std::unique_ptr<Stream> GetPcmInputStream() override {
        if (!stream_) return nullptr;
        return std::make_unique<MemoryStream>(std::vector<uint8_t>(static_cast<std::size_t>(bytes_), 1), false);
    }

private:
    int32_t channels_, bits_, rate_;
    float length_;
    int64_t bytes_;
    bool stream_;
};

// Recognises any stream whose first byte is its mark, and notes the
// position it was handed the stream at.
class MarkLoader final : public Object, public SoundLoader {
public:
    MarkLoader(uint8_t mark, ShapedFormat shape, bool fails = false) : mark_(mark), shape_(shape), fails_(fails) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<MarkLoader>("ScenarioMarkLoader").Interface<SoundLoader>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::unique_ptr<SoundFormat> TryParseSound(Stream& stream) override {
        // Noted before ReadByte, which moves the position on, and before the throw, so that even a
        // failing loader shows where it was handed the stream.
        seenAt = stream.Position();
        if (fails_) throw ContentError("broken sound data");
        if (stream.ReadByte() != mark_) return nullptr;
        return std::make_unique<ShapedFormat>(shape_);
    }
    // Stays -1 until a stream is handed over, which tells "not asked" from "asked at position 0".
    int64_t seenAt = -1;

private:
    uint8_t mark_;
    ShapedFormat shape_;
    bool fails_;
};

// A shape that Verify accepts. The failure cases below differ from it in one respect each, so the
// reason reported can be traced to that one value.
const ShapedFormat Good(2, 16, 48000, 0.5f, 100, true);

// The list is filled by push_back because unique_ptr cannot be copied out of an initializer list.
std::vector<std::unique_ptr<Object>> Loaders(std::unique_ptr<MarkLoader> loader) {
    std::vector<std::unique_ptr<Object>> list;
    list.push_back(std::move(loader));
    return list;
}

// Gives the message of the failure, or an empty string when Verify accepts the sound. An exception
// of another type is not caught here and fails the calling test.
std::string VerifyFailure(std::vector<uint8_t> bytes, const std::vector<std::unique_ptr<Object>>& loaders) {
    MemoryStream stream(std::move(bytes), false);
    try {
        SoundCheck::Verify(&stream, SoundCheck::LoaderList(loaders), "boom.wav");
    } catch (const InvalidDataError& error) {
        return error.what();
    }
    return {};
}

TEST(SoundCheckTest, AShortWaveTonePasses) {
    std::vector<uint8_t> samples;
    for (int i = 0; i < 480; ++i) {
        // An amplitude of 8000 stays well inside the 16-bit range, so the cast cannot overflow.
        const auto value = static_cast<int16_t>(8000.0 * std::sin(i * 0.1));
        // Wave samples are stored low byte first: 0x1F40 becomes 0x40, then 0x1F.
        samples.push_back(static_cast<uint8_t>(value & 0xFF));
        samples.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
    Common::Testing::WaveFileBuilder wave;
    // 480 mono samples of two bytes make 960 bytes, ten milliseconds at 48000 samples a second.
    wave.Fmt(1, 1, 48000, 2, 16).Chunk("data", samples);
    std::vector<std::unique_ptr<Object>> loaders;
    loaders.push_back(std::make_unique<Common::WavSoundLoader>());
    MemoryStream stream(wave.bytes, false);
    stream.SetPosition(10); // each loader starts at the beginning
    EXPECT_NO_THROW(SoundCheck::Verify(&stream, SoundCheck::LoaderList(loaders), "tone.wav"));
}

TEST(SoundCheckTest, EachFailureNamesTheSoundAndItsReason) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        ShapedFormat shape;
        uint8_t firstByte;
        const char* reason;
    };
    // The loader's mark is 1, so a first byte of 1 gets as far as the shape. The last row keeps
    // the good shape and sends a 2, which the loader declines by returning null.
    const Case cases[] = {
        {"empty data", ShapedFormat(2, 16, 48000, 0.5f, 0, true), 1, "no sample data"},
        {"no stream", ShapedFormat(2, 16, 48000, 0.5f, 100, false), 1, "no stream of samples"},
        {"no channels", ShapedFormat(0, 16, 48000, 0.5f, 100, true), 1, "unusable format"},
        {"no bits", ShapedFormat(2, 0, 48000, 0.5f, 100, true), 1, "unusable format"},
        {"no rate", ShapedFormat(2, 16, 0, 0.5f, 100, true), 1, "unusable format"},
        {"no length", ShapedFormat(2, 16, 48000, 0.0f, 100, true), 1, "unusable format"},
        {"nan length", ShapedFormat(2, 16, 48000, nan, 100, true), 1, "unusable format"},
        {"unknown", Good, 2, "none of the sound loaders"},
    };
    for (const Case& c : cases) {
        const std::string message =
            VerifyFailure({c.firstByte, 0, 0}, Loaders(std::make_unique<MarkLoader>(1, c.shape)));
        EXPECT_NE(message.find("boom.wav"), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
    }
    // The counter-check: with the good shape the same loader and mark give no failure.
    EXPECT_EQ(VerifyFailure({1}, Loaders(std::make_unique<MarkLoader>(1, Good))), "");
    // An empty loader list is reported like a stream that no loader recognises.
    EXPECT_NE(VerifyFailure({1}, {}).find("none of the sound loaders"), std::string::npos);
    try {
        // A missing stream must end in the same error type, with the name in it, and not in a
        // crash.
        SoundCheck::Verify(nullptr, SoundCheck::LoaderList(), "gone.wav");
        ADD_FAILURE();
    } catch (const InvalidDataError& error) {
        EXPECT_NE(std::string(error.what()).find("gone.wav"), std::string::npos);
    }
}

TEST(SoundCheckTest, ALoaderErrorBecomesTheCause) {
    std::vector<std::unique_ptr<Object>> loaders = Loaders(std::make_unique<MarkLoader>(1, Good, true));
    MemoryStream stream(std::vector<uint8_t>{1}, false);
    try {
        SoundCheck::Verify(&stream, SoundCheck::LoaderList(loaders), "boom.wav");
        ADD_FAILURE();
    } catch (const InvalidDataError& error) {
        EXPECT_NE(std::string(error.what()).find("boom.wav"), std::string::npos);
        try {
            // Throws the nested exception if there is one and otherwise simply returns, which is
            // why the next line counts as a failure.
            std::rethrow_if_nested(error);
            ADD_FAILURE() << "no cause";
        } catch (const ContentError& cause) {
            EXPECT_STREQ(cause.what(), "broken sound data");
        }
    }
}

// A stream that cannot seek, over fixed bytes.
class ForwardStream final : public Stream {
public:
    // Wraps a seekable stream but answers false to CanSeek. Position still works, so the loader
    // can note where it was handed the stream.
    explicit ForwardStream(std::vector<uint8_t> bytes) : inner_(std::move(bytes), false) {}
    bool CanRead() const override { return true; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return false; }
    int64_t Position() const override { return inner_.Position(); }
    int32_t Read(std::span<uint8_t> buffer) override { return inner_.Read(buffer); }
    int32_t ReadByte() override { return inner_.ReadByte(); }
    void Skip() { inner_.ReadByte(); }

private:
    MemoryStream inner_;
};

TEST(SoundCheckTest, AStreamThatCannotSeekIsHandedOverWhereItStands) {
    std::vector<std::unique_ptr<Object>> loaders = Loaders(std::make_unique<MarkLoader>(1, Good));
    // The list keeps ownership; the plain pointer is valid while loaders lives, and the cast holds
    // because Loaders put a MarkLoader there.
    auto* loader = static_cast<MarkLoader*>(loaders[0].get());
    // The 0 is skipped and the 1 is the mark. A loader handed the stream at its start would read 0
    // and decline it.
    ForwardStream stream({0, 1});
    stream.Skip();
    EXPECT_NO_THROW(SoundCheck::Verify(&stream, SoundCheck::LoaderList(loaders), "boom.wav"));
    EXPECT_EQ(loader->seenAt, 1);
}

TEST(Percentile95Test, NearestRank) {
    // Gives 1 to n, so a value equals its rank: 0.95 * 20 is rank 19, and 0.95 * 21 = 19.95 rounds
    // up to rank 20.
    auto range = [](int n) {
        std::vector<double> values(static_cast<std::size_t>(n));
        std::iota(values.begin(), values.end(), 1.0);
        return values;
    };
    EXPECT_EQ(Percentile95(std::vector<double>{3.0}), 3.0);
    EXPECT_EQ(Percentile95(range(20)), 19.0);
    EXPECT_EQ(Percentile95(range(21)), 20.0);
    EXPECT_EQ(Percentile95({}), 0.0);
    // Unsorted on purpose: 0.95 * 5 = 4.75 rounds up to rank 5, the largest value, which is not
    // the last element here.
    std::vector<double> shuffled = {5.0, 1.0, 4.0, 2.0, 3.0};
    EXPECT_EQ(Percentile95(shuffled), 5.0);
}

TEST(Percentile95Test, NotANumberSortsLast) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> values = {nan, 3.0, nan, 1.0};
    for (int i = 0; i < 16; ++i) values.push_back(2.0);
    // 20 values: rank 19 is the first NaN, after 1, sixteen 2s and the 3.
    EXPECT_TRUE(std::isnan(Percentile95(values)));
    // Back to NaN, 3, NaN, 1, then 36 twos: the 1 and the twos fill ranks 1 to 37, the 3 is rank
    // 38 and the NaNs are 39 and 40.
    values.resize(4);
    values.insert(values.end(), 36, 2.0);
    // 40 values: rank 38 lies among the numbers.
    EXPECT_EQ(Percentile95(values), 3.0);
}

TEST(PerformanceSampleTest, KeepsItsStampAndValuesInOrder) {
    // Being constexpr, the sample is also checked while compiling; the sum below is exact because
    // halves have exact binary forms.
    constexpr PerformanceSample sample(7, 1.5, 2.5, 3.5, 4.5, 5.5);
    static_assert(sample.Stamp() == 7 && sample.Value1() == 1.5 && sample.Value5() == 5.5);
    EXPECT_EQ(sample.Value2() + sample.Value3() + sample.Value4(), 10.5);
}

} // namespace SoundCheckTests
} // namespace Veltor::Yarv2
