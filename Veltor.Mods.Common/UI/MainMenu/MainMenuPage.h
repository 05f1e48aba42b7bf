#pragma once

// The pages of the main menu. Exactly one page widget shows for Main,
// SinglePlayer and MapEditor; Startup (the start-up prompt may still be up)
// and Hidden (another window is open over the menu) show none.

namespace Veltor::Common {

enum class MainMenuPage : int {
    Main = 0,
    SinglePlayer = 1,
    MapEditor = 2,
    Startup = 3,
    Hidden = 4,
};

// What the main menu reopens once the shell map is loaded again after a
// game that one of its windows started.
enum class PendingMenuPanel : int {
    None = 0,
    MapSelection = 1,
    LocalGame = 2,
    Multiplayer = 3,
    EditorPage = 4,
    Auxiliary = 5,
    SinglePlayerPage = 6,
};

} // namespace Veltor::Common
