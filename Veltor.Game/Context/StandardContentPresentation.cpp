/*
 * Wires the steps of a content presentation to the static graphics cache, the graphics loader and
 * the sound player that is current. The two public factories differ only in the function that
 * supplies the settings, which runs when graphics are loaded, not when the presentation is made.
 */
#include "Veltor.Game/Context/StandardContentPresentation.h"

#include "Veltor.Game/Context/ContentGraphicsSource.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"

#include <functional>

namespace Veltor {

namespace {

std::shared_ptr<GraphicsContentPresentation> MakePresentation(std::function<const GraphicsSettings&()> settings) {
    GraphicsContentPresentation::Steps steps;
    steps.RebuildStaticCache = &ContentGraphicsSource::RebuildStaticCache;
    steps.LoadContentGraphics = [settings = std::move(settings)](ContentContext& context) {
        return ContentGraphicsSource::LoadContentGraphics(context, settings());
    };
    // Without a player (tools, tests) the content simply has no sound.
    steps.PreloadSounds = [](std::span<const std::unique_ptr<Object>> loaders, const ReadOnlyFileSystem& files) {
        // Looked up on each call, so a player installed after the presentation was made still gets
        // the content.
        if (SoundPlayer* player = SoundPlayer::Current()) player->AttachContent(loaders, files);
    };
    steps.ReleaseSounds = [] {
        if (SoundPlayer* player = SoundPlayer::Current()) player->DetachContent();
    };
    return std::make_shared<GraphicsContentPresentation>(std::move(steps));
}

} // namespace

std::shared_ptr<GraphicsContentPresentation> MakeStandardContentPresentation(const GraphicsSettings& settings) {
    // Captures a reference, so changes the caller makes to the settings are seen at the next load.
    return MakePresentation([&settings]() -> const GraphicsSettings& { return settings; });
}

std::shared_ptr<GraphicsContentPresentation> MakeStandardContentPresentation() {
    return MakePresentation([]() -> const GraphicsSettings& { return CurrentSettings().Graphics; });
}

} // namespace Veltor
