#pragma once

// The lobby's colour of a row: as the session holds it, and picked from the
// row's colour button as a player does.

#include "LobbyDriving.h"
#include "UiDriver/UiDriver.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Session/SessionInfo.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing::LobbyDriving {

// The row's colour as the lobby's session holds it.
inline std::optional<uint32_t> RowColour(UiDriver& ui, std::size_t row) {
    std::optional<uint32_t> colour;
    ui.OnGameThread([&colour, row] {
        FrameCommandManager* manager = ApplicationCore::CurrentManager();
        const SessionInfo* session = manager != nullptr ? manager->Session() : nullptr;
        if (session == nullptr) return;
        std::size_t index = 0;
        for (const auto& [key, slot] : session->Slots) {
            if (index++ != row) continue;
            if (const SessionClient* client = session->FindClient(std::string_view(key)))
                colour = static_cast<uint32_t>(client->AssignedValue);
        }
    });
    return colour;
}

// The swatch picked from the row's colour button, and the host takes it.
inline void ChooseColour(UiDriver& ui, std::size_t row, std::string_view swatch, uint32_t colour) {
    SCOPED_TRACE(row);
    const std::vector<Widget> rows = SlotRows(ui);
    ASSERT_GT(rows.size(), row);
    const Widget* button = rows[row].Find("COLOR");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Shown) << "the row offers its colour";
    ClickOn(ui, *button);
    const std::optional<Widget> panel = ui.WaitForWidget("COLOURPICKER_PRESETS");
    ASSERT_TRUE(panel.has_value());
    ui.Frames(2);
    const Widget* picked = panel->Find(swatch);
    ASSERT_NE(picked, nullptr);
    ASSERT_NE(picked->Find("BUTTON"), nullptr);
    ClickOn(ui, *picked->Find("BUTTON"));
    bool taken = false;
    for (int32_t frame = 0; frame < 200 && !taken; ++frame) {
        ui.Frames(1);
        taken = RowColour(ui, row) == colour;
    }
    ASSERT_TRUE(taken) << "the host gave the row the colour picked";
}

} // namespace Veltor::Testing::LobbyDriving
