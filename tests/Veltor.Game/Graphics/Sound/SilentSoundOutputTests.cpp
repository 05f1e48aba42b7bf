/*
 * Runs the silent output through its whole interface and checks that it gives usable answers
 * without playing anything. Callers get a sound object to hold, but stopping it does not finish
 * it, and streams are refused with null.
 */
#include "Veltor.Game/Graphics/Sound/SilentSoundOutput.h"

#include "Veltor.Game/Platform/PlayingSoundApi.h"
#include "Veltor.Game/Platform/SoundSourceApi.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace SilentSoundOutputTests {

// Stands for a source that the output did not create, to show that playing does not depend on the
// source's type.
class ForeignSource final : public SoundSourceApi {
public:
    void Dispose() override {}
};

TEST(SilentSoundOutputTest, AnswersEveryCallHarmlessly) {
    SilentSoundOutput output;
    EXPECT_TRUE(output.IsSilentOutput());
    auto devices = SilentSoundOutput::ListDevices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].DeviceName, std::nullopt);
    EXPECT_FALSE(devices[0].Label.empty());

    auto own = output.CreateMemorySource({1, 2, 3}, 7, 24, 0);
    ASSERT_NE(own, nullptr);
    own->Dispose();
    auto sound = output.PlayAt(std::make_shared<ForeignSource>(), true, false, {1, 2, 3}, 0.3f, true);
    ASSERT_NE(sound, nullptr);
    // The requested 0.3 is not taken over, while a volume set later on the sound is kept.
    EXPECT_EQ(sound->Volume(), 0.0f);
    sound->SetVolume(0.7f);
    EXPECT_EQ(sound->Volume(), 0.7f);
    EXPECT_EQ(sound->PositionSeconds(), 0.0f);
    EXPECT_FALSE(sound->Finished());
    EXPECT_NE(output.PlayAt(nullptr, false, true, {}, 1.0f, false), nullptr);

    auto stream = std::make_shared<MemoryStream>(std::vector<uint8_t>{1, 2, 3, 4});
    EXPECT_EQ(output.PlayStreamAt(stream, 1, 16, 22050, false, true, {}, 1.0f), nullptr);
    EXPECT_EQ(stream->Position(), 0); // not read

    output.SetMasterVolume(0.9f);
    // The master volume reads 0 whatever was set.
    EXPECT_EQ(output.MasterVolume(), 0.0f);
    output.Stop(sound.get());
    output.StopAll();
    output.SetPaused(sound.get(), true);
    output.SetAllPaused(true);
    // A null music sound is accepted here.
    output.SetVolumeExcept(0.1f, nullptr, sound.get());
    output.SetLooping(false, sound.get());
    output.MoveSound(sound.get(), {5, 5, 5});
    output.MoveListener({});
    EXPECT_FALSE(sound->Finished()); // a stop is not heard either
    output.Dispose();
    EXPECT_NE(output.PlayAt(nullptr, false, true, {}, 1.0f, false), nullptr); // usable after Dispose
}

} // namespace SilentSoundOutputTests
} // namespace Veltor
