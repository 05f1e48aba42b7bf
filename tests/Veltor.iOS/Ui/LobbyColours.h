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

// The sample's preset colours the colour tests pick: violet (the fifth
// swatch), red (the first) and green (the third), apart in hue from each
// other and from the ground.
inline constexpr uint32_t Violet = 0xFF8246C8u;
inline constexpr uint32_t Red = 0xFFC83232u;
inline constexpr uint32_t Green = 0xFF32A046u;

// The computer in row 1 takes green first: its colour is drawn at random,
// and the host refuses one too near another row's.
inline void SeatGreenComputer(UiDriver& ui) { ChooseColour(ui, 1, "SWATCH_2", Green); }

// The player violet and the computer red, the computer's random colour put
// out of the way first.
inline void SeatVioletAgainstRed(UiDriver& ui) {
    SeatGreenComputer(ui);
    if (::testing::Test::HasFatalFailure()) return;
    ChooseColour(ui, 0, "SWATCH_4", Violet);
    if (::testing::Test::HasFatalFailure()) return;
    ChooseColour(ui, 1, "SWATCH_0", Red);
}

// The player red and the computer green: neither hue lies near the
// frontier's bluish violet crystals, to which a hauler soon drives.
inline void SeatRedAgainstGreen(UiDriver& ui) {
    SeatGreenComputer(ui);
    if (::testing::Test::HasFatalFailure()) return;
    ChooseColour(ui, 0, "SWATCH_0", Red);
}

// Every unit in view and the whole map known: the lobby's explored map on
// and its fog of war off.
inline void ShowTheWholeMap(UiDriver& ui) {
    ToggleOption(ui, "Explored Map");
    if (::testing::Test::HasFatalFailure()) return;
    ToggleOption(ui, "Fog of War");
}

} // namespace Veltor::Testing::LobbyDriving
