#pragma once

// The pointer as a player sees it: the cursor the program shows where the
// pointer rests.

#include "UiDriver/UiDriver.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Graphics/Interface/CursorManager.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <optional>
#include <string>

namespace Veltor::Testing::PointerDriving {

// The name of the cursor shown now; none while no cursor shows.
inline std::optional<std::string> ShownCursor(UiDriver& ui) {
    std::optional<std::string> name;
    ui.OnGameThread([&name] {
        if (const CursorManager* cursors = ApplicationCore::Cursors())
            if (const CursorManager::Entry* current = cursors->Current()) name = current->Name;
    });
    return name;
}

// The cursor shown once the pointer has rested at the point for a few
// frames.
inline std::optional<std::string> CursorOver(UiDriver& ui, Int2Pair point) {
    ui.MovePointer(point);
    ui.Frames(3);
    return ShownCursor(ui);
}

} // namespace Veltor::Testing::PointerDriving
