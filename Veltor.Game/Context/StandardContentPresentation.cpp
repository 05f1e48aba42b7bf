#include "Veltor.Game/Context/StandardContentPresentation.h"

#include "Veltor.Game/Context/ContentGraphicsSource.h"
#include "Veltor.Game/Graphics/SoundPlayer.h"

namespace Veltor {

std::shared_ptr<GraphicsContentPresentation> MakeStandardContentPresentation(const GraphicsSettings& settings) {
    GraphicsContentPresentation::Steps steps;
    steps.RebuildStaticCache = &ContentGraphicsSource::RebuildStaticCache;
    steps.LoadContentGraphics = [&settings](ContentContext& context) {
        return ContentGraphicsSource::LoadContentGraphics(context, settings);
    };
    // Without a player (tools, tests) the content simply has no sound.
    steps.PreloadSounds = [](std::span<const std::unique_ptr<Object>> loaders, const ReadOnlyFileSystem& files) {
        if (SoundPlayer* player = SoundPlayer::Current()) player->AttachContent(loaders, files);
    };
    steps.ReleaseSounds = [] {
        if (SoundPlayer* player = SoundPlayer::Current()) player->DetachContent();
    };
    return std::make_shared<GraphicsContentPresentation>(std::move(steps));
}

} // namespace Veltor
