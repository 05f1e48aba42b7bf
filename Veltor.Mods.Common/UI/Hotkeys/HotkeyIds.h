#pragma once

// The fixed texts the hotkeys share: the ids of the key listeners they
// attach to, the creation arguments they take and the keys of their sounds
// and feedback lines.

#include <string_view>

namespace Veltor::Common {

struct HotkeyIds {
    // The listener of the in-game hotkeys; the editor's save key and the
    // group key each have one of their own.
    static constexpr std::string_view Listener = "HOTKEY_LISTENER";
    static constexpr std::string_view EditorListener = "EDITOR_HOTKEY_LISTENER";
    static constexpr std::string_view GroupListener = "GROUP_HOTKEY_LISTENER";

    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view RendererArgument = "worldRenderer";

    // Interface values naming the selection sounds.
    static constexpr std::string_view SelectionSoundKey = "SelectionSound";
    static constexpr std::string_view SelectionErrorSoundKey = "SelectionErrorSound";
    // The feedback lines of the selection keys and their count argument.
    static constexpr std::string_view SelectedOnScreenKey = "selected-units-across-screen";
    static constexpr std::string_view SelectedOnMapKey = "selected-units-across-map";
    static constexpr std::string_view NothingSelectedKey = "nothing-selected";
    static constexpr std::string_view CountArgument = "units";
};

} // namespace Veltor::Common
