/*
 * Checks that a content's sounds can be played between their preload and their release, and that
 * both calls are harmless when no sound player is installed. A stub loader accepts any stream and
 * a recording output stands in for a real device, so neither sound data nor hardware is needed.
 * The player is process-wide: the test installs it, goes through preload, play, release and play
 * again, and uninstalls it at the end.
 */
#include "Veltor.Game/Context/StandardContentPresentation.h"

#include "Veltor.Game/Graphics/Sound/SoundFormat.h"
#include "Veltor.Game/Graphics/Sound/SoundLoader.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Graphics/RecordingSoundOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor {
namespace StandardContentPresentationTests {

// Every file is one second of 16-bit mono silence.
class AnyFileLoader final : public Object, public SoundLoader {
public:
    class Format final : public SoundFormat {
    public:
        int32_t Channels() const override { return 1; }
        int32_t SampleBits() const override { return 16; }
        int32_t SampleRate() const override { return 22050; }
        float LengthInSeconds() const override { return 1.0f; }
        std::unique_ptr<Stream> GetPcmInputStream() override {
            // Four zero bytes are two 16-bit samples. The length reported above is a fixed number
            // and is not worked out from them.
            return std::make_unique<MemoryStream>(std::vector<uint8_t>(4, 0), false);
        }
    };
    // The stream is never read, which is why the one-letter text of click.wav will do as a sound
    // file.
    std::unique_ptr<SoundFormat> TryParseSound(Stream&) override { return std::make_unique<Format>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<AnyFileLoader>("AnyFileLoader").Interface<SoundLoader>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(StandardContentPresentationTest, TheInstalledPlayerReadsTheContentsSoundsUntilTheyAreReleased) {
    GraphicsSettings graphics;
    std::shared_ptr<GraphicsContentPresentation> presentation = MakeStandardContentPresentation(graphics);
    std::vector<std::unique_ptr<Object>> loaders;
    loaders.push_back(std::make_unique<AnyFileLoader>());
    Testing::MemoryFileSystem files{{"click.wav", "x"}};

    // Without a player nothing happens.
    presentation->PreloadContentSounds(loaders, files);
    presentation->ReleaseContentSounds();

    auto output = std::make_shared<Testing::RecordingSoundOutput::Shared>();
    SoundSettings settings;
    auto made = std::make_unique<SoundPlayer>(std::make_unique<Testing::RecordingSoundOutput>(output), settings);
    // Install takes over the player and hands back a reference, which is good only until
    // Uninstall.
    SoundPlayer& player = SoundPlayer::Install(std::move(made));
    presentation->PreloadContentSounds(loaders, files);
    EXPECT_NE(player.Play(false, "click.wav"), nullptr);
    presentation->ReleaseContentSounds();
    EXPECT_EQ(player.Play(false, "click.wav"), nullptr);
    // Leaves no player behind for later tests in the same process.
    SoundPlayer::Uninstall();
}

} // namespace StandardContentPresentationTests
} // namespace Veltor
