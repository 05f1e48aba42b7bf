#pragma once

// The veltor program's watched match: the words of a local match or a
// replay (see HeadlessMatchArguments) with Watch=on open the window and play
// the match there at game speed through the world render, on the
// application's own frame loop instead of the stepped clock, or faster with
// Speed=2, 4 or 8 (Speed=1 is game speed). A local match is seated as the
// headless one is (the local observer controlling both bots, the same game
// and AI seeds, or the players of a Setup= file, the local client taking
// the first seated human's place when no bot is seated), so it computes the
// same world; a replay is started as the
// engine starts any replay. The camera starts on the whole map, scaled to
// fit the window; the arrow keys and the pointer at the window's edge
// scroll it, the wheel and + and - zoom it.
//
// When the match ends, a banner over the stopped world says who won, and
// the run goes on until a key is pressed or the window is closed;
// WaitAtEnd=off ends the run with the match instead (for scripts and tests).
//
// With Replay=<file> a local match records itself into that file (which
// must not exist yet): the recording is written beside it under a hidden
// name and takes the file's name when the run ends, however it ends.
//
// The run ends after the match does (an outcome, the tick limit, the end of
// the recording), when the window is closed, when the display goes away, or
// on SIGINT or SIGTERM, and prints the ticks played, how the match ended and
// the final sync hash. Exit status 0 after such a run, 3 after the display
// went away, 1 when a replay lost its synchronisation,
// 2 for words, content, a map or a replay that do not serve and when there
// is no display: neither an X11 or Wayland display nor a video driver named
// in SDL_VIDEODRIVER (SDL would fall back to drawing off screen). Those
// failures come before any window opens or any file is written. A window
// that cannot be opened after all (the engine falls back to its headless
// platform, or SDL to a driver that shows nothing) ends the run with
// status 2 before the match starts.

#include "Veltor.Mods.Common/Tooling/HeadlessMatchArguments.h"
#include "Veltor.iOS/Shell/AppShell.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor::iOS {

class WatchedMatchLaunch {
public:
    static constexpr std::string_view WatchKey = "Watch";
    static constexpr std::string_view SpeedKey = "Speed";
    static constexpr std::string_view WaitAtEndKey = "WaitAtEnd";

    // The words watch mode adds to a match's, one line each, for help texts
    // (a word of its own goes here as well as into Parse).
    static std::span<const LaunchWord> LaunchWords();

    struct Words {
        Common::HeadlessMatchArguments Arguments;
        bool Watched = false;
        // Times game speed: 1, 2, 4 or 8.
        int32_t Speed = 1;
        // The ended match waits for a key or the window's close.
        bool WaitAtEnd = true;
    };

    // The match words with at most one Watch=on|off word, one Speed= word
    // and one WaitAtEnd=on|off word among them. ArgumentError naming the
    // word for another Watch or WaitAtEnd value, another speed, a second
    // such word or a Speed or WaitAtEnd word without Watch=on, and, when watched, for a loopback match or a word
    // only a headless match uses (Overwrite=, Reports=).
    static Words Parse(std::span<const std::string> words);

    // Why no window can open here; none when one can.
    static std::optional<std::string> DisplayProblem();
    // Why the engine, once started, shows nothing: it runs on its headless
    // platform, or SDL draws with a driver that shows nothing and that
    // SDL_VIDEODRIVER did not name. None when a window shows the match.
    static std::optional<std::string> WindowProblem();

    // Plays the match in the window at the words' speed; the exit status.
    // The shell starts from the options given (a documents folder, more
    // engine words, a WhenRunning that is called after the match's start),
    // with the match's content as its bundle.
    static int32_t Run(const Words& words, ShellOptions shell = {});
};

} // namespace Veltor::iOS
