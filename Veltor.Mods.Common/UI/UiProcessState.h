#pragma once

// What the menus keep for as long as the process runs, past every window and
// world: a browser opened again shows its last filter, a settings page
// compares against what the engine started with. One object, so a test
// starts from a fresh one with Reset().

#include "Veltor.Mods.Common/UI/MainMenu/MainMenuPage.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayFilter.h"

#include <optional>
#include <string>

namespace Veltor::Common {

struct UiProcessState {
    // The replay browser's filter.
    ReplayFilter Replays;
    // The sound device the settings held when the audio page was first
    // used (the inner none: the system default); a change needs a restart.
    std::optional<std::optional<std::string>> StartupSoundDevice;
    // The start-up hook switch as the advanced page first found it.
    std::optional<bool> StartupHookSwitch;
    // The main menu window to reopen when the shell map loads again;
    // cleared after each use.
    PendingMenuPanel PendingMenu = PendingMenuPanel::None;
    // Set once the news refresh has completed in this process; no further
    // refresh starts while it is set.
    bool NewsFetched = false;

    static UiProcessState& Current();
    // Replaces the state with a fresh one.
    static void Reset();
};

} // namespace Veltor::Common
