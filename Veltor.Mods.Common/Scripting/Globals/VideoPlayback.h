#pragma once

// The two ways the match shows a video: over the whole screen, in a window
// of its own, or in the in-game video panel. Map scripts and the user
// interface's logic both use them. Game thread only.
//
// Decided: the full-screen video pauses the world only when a single human
// plays it; in a match of several humans each peer would pause for its own
// local playback time and their frames would part, so the world plays on.

#include <functional>
#include <memory>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

struct VideoPlaybackIds {
    // The full-screen video window, opened with the world under WorldArgument.
    static constexpr std::string_view FullScreenWindow = "FULLSCREEN_PLAYER";
    static constexpr std::string_view WorldArgument = "world";
    // The player control inside the window and inside the in-game panel.
    static constexpr std::string_view Player = "PLAYER";
};

// Opens the window and loads the video; a video that cannot be loaded
// closes the window again, is logged and runs the completion at once.
// Otherwise pauses the world when a single human plays, and pauses the
// music. When the video ends: the music resumes, the window closes,
// the sound player's volume factor is restored, the world plays on and the
// completion runs. NullReferenceError when the window has no player control.
void PlayFullScreenVideo(SimulationWorld& world, std::string_view name, std::function<void()> completion);

// Loads and plays the video in the in-game panel's player control; the
// completion runs when it ends. NullReferenceError without a panel or a
// control in it.
void PlayPanelVideo(std::string_view name, std::function<void()> completion);

// The in-game video panel, kept weakly; its logic sets it when the panel is
// made (null clears it).
void SetInGameVideoPanel(const std::shared_ptr<WidgetNode>& panel);

} // namespace Veltor::Common
