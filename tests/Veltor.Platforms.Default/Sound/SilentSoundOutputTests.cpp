/*
 * Checks the output used when there is no sound: it accepts sources and hands out sounds that
 * never reach a device. Streams get no sound, and volumes behave differently for a sound and for
 * the output.
 */
#include "Veltor.Platforms.Default/Sound/SilentSoundOutput.h"


#include <gtest/gtest.h>

namespace Veltor::Platforms {
namespace {

class ForeignSource : public SoundSourceApi {
public:
    void Dispose() override {}
};

TEST(SilentSoundOutputTest, PlaysEverySourceSilentlyAndNoStream) {
    SilentSoundOutput output;
    EXPECT_TRUE(output.IsSilentOutput());
    std::shared_ptr<PlayingSoundApi> sound =
        output.PlayAt(std::make_shared<ForeignSource>(), false, false, Int3Position(), 1.0f, true);
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->Finished());
    EXPECT_EQ(sound->Volume(), 0.0f);
    // A sound starts at volume 0 even though 1.0 was asked for, but it remembers a volume set
    // later.
    sound->SetVolume(0.7f);
    EXPECT_EQ(sound->Volume(), 0.7f);
    EXPECT_EQ(output.PlayStreamAt(nullptr, 2, 16, 48000, false, false, Int3Position(), 1.0f), nullptr);

    // The master volume, by contrast, ignores the setter and stays at 0.
    output.SetMasterVolume(1.0f);
    EXPECT_EQ(output.MasterVolume(), 0.0f);
    output.Dispose();
    EXPECT_NE(output.CreateMemorySource({1, 2}, 1, 8, 8000), nullptr); // still usable after Dispose
}

TEST(SilentSoundOutputTest, ItIsSilentAndHasOneDevice) {
    EXPECT_TRUE(SilentSoundOutput().IsSilentOutput());
    std::vector<SoundDeviceInfo> devices = SilentSoundOutput::ListDevices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_FALSE(devices[0].DeviceName.has_value());
}

} // namespace
} // namespace Veltor::Platforms
