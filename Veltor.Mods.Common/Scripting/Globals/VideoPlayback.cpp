#include "Veltor.Mods.Common/Scripting/Globals/VideoPlayback.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/VideoPlaybackControl.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptMapGlobals.h"

#include <fmt/format.h>

#include <any>
#include <string>
#include <utility>

namespace Veltor::Common {
namespace {

constexpr std::string_view VideoLogChannel = "debug";

// A line about a script's video as it may reach the log: no control
// characters, and a bounded length.
std::string LoggableVideoLine(std::string_view line) {
    constexpr std::size_t MaxLength = 200;
    std::string kept;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) kept += c;
    }
    if (kept.size() <= MaxLength) return kept;
    std::size_t cut = MaxLength;
    while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xc0) == 0x80) --cut;
    kept.resize(cut);
    return kept + "...";
}

std::weak_ptr<WidgetNode>& InGameVideoPanelSlot() {
    static std::weak_ptr<WidgetNode> panel;
    return panel;
}

VideoPlaybackControl& VideoPlayerIn(WidgetNode* container, std::string_view what) {
    VideoPlaybackControl* player =
        container != nullptr ? TypeCast<VideoPlaybackControl>(container->GetById(VideoPlaybackIds::Player)) : nullptr;
    if (player == nullptr)
        throw NullReferenceError(fmt::format("The {} has no video player '{}'.", what, VideoPlaybackIds::Player));
    return *player;
}

} // namespace

void PlayFullScreenVideo(SimulationWorld& world, std::string_view name, std::function<void()> completion) {
    WidgetRoot& ui = WidgetRoot::Instance();
    WidgetArgs args;
    args.Add(std::string(VideoPlaybackIds::WorldArgument), std::any(&world));
    std::shared_ptr<WidgetNode> window = ui.OpenWindow(VideoPlaybackIds::FullScreenWindow, args);
    VideoPlaybackControl* player = nullptr;
    try {
        player = &VideoPlayerIn(window.get(), "full-screen video window");
    } catch (...) {
        ui.CloseWindow();
        throw;
    }
    try {
        player->Load(name);
    } catch (const std::exception& error) {
        // A video that cannot be read is skipped: whatever waits for its end
        // goes on at once, and the reason stays in the log.
        ui.CloseWindow();
        WriteLogLine(VideoLogChannel,
                     LoggableVideoLine(fmt::format("The video '{}' is skipped: {}", name, error.what())));
        if (completion) completion();
        return;
    }

    // The pause goes as an order, as the match menu's does: a replay then
    // pauses at the same frame, and the orders given after the video reach
    // the world at the frames they did in the match.
    const bool pauses = ScriptMapGlobals::SingleHumanGameIn(world) && !world.Paused() && !world.PauseRequested();
    if (pauses) world.RequestPause(true);
    SoundPlayer* sound = SoundPlayer::Current();
    const float volumeFactor = sound != nullptr ? sound->VolumeFactor() : 1.0f;
    const bool musicWasPlaying = sound != nullptr && sound->MusicPlaying();
    if (musicWasPlaying) sound->PauseMusic();

    SimulationWorld* paused = pauses ? &world : nullptr;
    player->Play([paused, volumeFactor, musicWasPlaying, completion = std::move(completion)] {
        SoundPlayer* current = SoundPlayer::Current();
        if (musicWasPlaying && current != nullptr) current->ResumeMusic();
        WidgetRoot::Instance().CloseWindow();
        if (current != nullptr) current->SetVolumeFactor(volumeFactor);
        if (paused != nullptr) paused->RequestPause(false);
        if (completion) completion();
    });
}

void PlayPanelVideo(std::string_view name, std::function<void()> completion) {
    std::shared_ptr<WidgetNode> panel = InGameVideoPanelSlot().lock();
    if (panel == nullptr) throw NullReferenceError("No in-game video panel is shown.");
    VideoPlayerIn(panel.get(), "in-game video panel").LoadThen(name, std::move(completion));
}

void SetInGameVideoPanel(const std::shared_ptr<WidgetNode>& panel) { InGameVideoPanelSlot() = panel; }

} // namespace Veltor::Common
