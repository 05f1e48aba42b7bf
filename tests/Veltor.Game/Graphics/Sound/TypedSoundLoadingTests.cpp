/*
 * Tests that LoadSound offers a file to each loader in turn and converts the first format
 * accepted. MagicLoader decides by one byte and returns a FixedFormat, whose numbers go to a check
 * function before the converter's result is returned. A check may refuse a format by throwing. An
 * absent file and an unrecognised one end differently, the first in a log line and a default
 * value, the second in a ContentError.
 */
#include "Veltor.Game/Graphics/Sound/TypedSoundLoading.h"

#include "Veltor.Game/Graphics/Sound/SoundLoader.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace TypedSoundLoadingTests {

// Everything but the channel count is constant, because that count is what the tests follow
// through check and converter. The stream is empty, as no test here reads samples.
class FixedFormat final : public SoundFormat {
public:
    explicit FixedFormat(int32_t channels) : channels_(channels) {}
    int32_t Channels() const override { return channels_; }
    int32_t SampleBits() const override { return 16; }
    int32_t SampleRate() const override { return 22050; }
    float LengthInSeconds() const override { return 1.0f; }
    std::unique_ptr<Stream> GetPcmInputStream() override { return std::make_unique<MemoryStream>(); }

private:
    int32_t channels_;
};

// Recognises files starting with its magic byte; notes where each stream
// stood when it was offered.
class MagicLoader final : public Object, public SoundLoader {
public:
    explicit MagicLoader(uint8_t magic) : magic_(magic) {}
    static const TypeInfo& StaticType() {
        // LoadSound receives its loaders as Object pointers, so this description is where the
        // class states that it is also a SoundLoader.
        static const TypeInfo& info = TypeInfo::Describe<MagicLoader>("MagicLoader").Interface<SoundLoader>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::unique_ptr<SoundFormat> TryParseSound(Stream& stream) override {
        // The position must be noted before ReadByte, which moves the stream on by one. A refusal
        // therefore leaves the stream at 1, and the next loader sees 0 only if it is rewound.
        offeredAt.push_back(stream.Position());
        if (stream.ReadByte() != magic_) return nullptr;
        return std::make_unique<FixedFormat>(2);
    }
    std::vector<int64_t> offeredAt;

private:
    uint8_t magic_;
};

// RecordCheck is a free function with no object to keep state in, so it leaves the channel count
// here for the test to read.
int32_t checkedChannels = 0;
void RecordCheck(int32_t channels, int32_t, int32_t) { checkedChannels = channels; }
void RefuseCheck(int32_t channels, int32_t, int32_t) {
    throw NotSupportedError("Sounds of " + std::to_string(channels) + " channels cannot be played.");
}

TEST(TypedSoundLoadingTest, OffersTheFileToEachLoaderFromTheStartAndConvertsTheFirstMatch) {
    // The file starts with 'B', so the first loader refuses it and the second accepts.
    Testing::MemoryFileSystem files{{"sounds/click.snd", "BXXX"}};
    std::vector<std::unique_ptr<Object>> loaders;
    loaders.push_back(std::make_unique<MagicLoader>('A'));
    loaders.push_back(std::make_unique<MagicLoader>('B'));
    const auto& first = static_cast<const MagicLoader&>(*loaders[0]);
    const auto& second = static_cast<const MagicLoader&>(*loaders[1]);
    const int32_t channels = LoadSound<int32_t>(loaders, files, "sounds/click.snd", &RecordCheck,
                                                [](SoundFormat& format) { return format.Channels(); });
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(checkedChannels, 2);
    EXPECT_EQ(first.offeredAt, std::vector<int64_t>{0});
    EXPECT_EQ(second.offeredAt, std::vector<int64_t>{0}); // not where the first left it

    // The format is recognised as before, but the exception from the check reaches the caller and
    // no value is returned.
    EXPECT_THROW(LoadSound<int32_t>(loaders, files, "sounds/click.snd", &RefuseCheck,
                                    [](SoundFormat& format) { return format.Channels(); }),
                 NotSupportedError);
}

TEST(TypedSoundLoadingTest, AnAbsentFileLogsAndGivesTheDefaultAnUnknownOneIsAContentError) {
    Testing::MemoryFileSystem files{{"sounds/noise.snd", "ZZZ"}};
    std::vector<std::unique_ptr<Object>> loaders;
    loaders.push_back(std::make_unique<MagicLoader>('A'));
    Testing::CapturedLog log;
    auto convert = [](SoundFormat&) { return std::string("converted"); };
    // No format is accepted in this test, so there is nothing to check and the check can be null.
    EXPECT_EQ(LoadSound<std::string>(loaders, files, "sounds/absent.snd", nullptr, convert), "");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("sounds/absent.snd"), std::string::npos);
    try {
        // "ZZZ" does not start with the only loader's byte 'A', so the file exists but nobody
        // recognises it.
        LoadSound<std::string>(loaders, files, "sounds/noise.snd", nullptr, convert);
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("sounds/noise.snd"), std::string::npos);
    }
}

} // namespace TypedSoundLoadingTests
} // namespace Veltor
