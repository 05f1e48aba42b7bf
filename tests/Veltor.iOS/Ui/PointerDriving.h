#pragma once

// The pointer as a player sees it: the cursor the program shows where the
// pointer rests.

#include "UiDriver/UiDriver.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Graphics/Interface/CursorManager.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The cursor shown once the pointer has rested at the point: the cursor
// expected, as soon as it shows, or what shows after some frames. What the
// pointer is over is learnt on the interface's ticks, which a loaded
// machine spaces out over more frames.
inline std::optional<std::string> CursorOver(UiDriver& ui, Int2Pair point, std::string_view expected = {}) {
    ui.MovePointer(point);
    ui.Frames(3);
    std::optional<std::string> shown = ShownCursor(ui);
    for (int32_t frame = 0; frame < 60 && !expected.empty() && shown != expected; ++frame) {
        ui.Frames(1);
        shown = ShownCursor(ui);
    }
    return shown;
}

} // namespace Veltor::Testing::PointerDriving
