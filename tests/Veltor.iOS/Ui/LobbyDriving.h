#pragma once

// Driving the lobby as a player does: finding shown widgets by id and text,
// clicking them, choosing from drop-down lists, reading the slot rows and
// seating computer players or choosing factions from a row's menus.

#include "UiDriver/UiDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing::LobbyDriving {

using Widget = UiDriver::Widget;

inline void ShownWithId(const Widget& widget, std::string_view id, std::vector<const Widget*>& found) {
    if (!widget.Shown) return;
    if (widget.Id == id) found.push_back(&widget);
    for (const Widget& child : widget.Children) ShownWithId(child, id, found);
}

inline std::vector<const Widget*> AllShown(const Widget& tree, std::string_view id) {
    std::vector<const Widget*> found;
    ShownWithId(tree, id, found);
    return found;
}

// The first shown widget of that id whose text, or a descendant's, is the
// text.
inline bool HasText(const Widget& widget, std::string_view text) {
    if (widget.Text == text) return true;
    for (const Widget& child : widget.Children)
        if (child.Shown && HasText(child, text)) return true;
    return false;
}

inline const Widget* ShownWithText(const Widget& tree, std::string_view id, std::string_view text) {
    for (const Widget* widget : AllShown(tree, id))
        if (HasText(*widget, text)) return widget;
    return nullptr;
}

inline void ClickOn(UiDriver& ui, const Widget& widget) {
    ui.ClickAt({widget.Bounds.X + widget.Bounds.Width / 2, widget.Bounds.Y + widget.Bounds.Height / 2});
}

// Waits for a shown widget of that id with the text and clicks it.
inline bool ClickText(UiDriver& ui, std::string_view id, std::string_view text, int32_t frames = 200) {
    for (int32_t frame = 0; frame <= frames && ui.Running(); ++frame) {
        const Widget tree = ui.Tree();
        if (const Widget* widget = ShownWithText(tree, id, text)) {
            ClickOn(ui, *widget);
            return true;
        }
        ui.Frames(1);
    }
    ADD_FAILURE() << "No shown " << id << " reads '" << text << "'";
    ui.SaveFrame("missing-" + std::string(id));
    return false;
}

inline bool Inside(const IntRect& area, const IntRect& widget) {
    const int32_t x = widget.X + widget.Width / 2, y = widget.Y + widget.Height / 2;
    return x >= area.X && x < area.X + area.Width && y >= area.Y && y < area.Y + area.Height;
}

// The option of an open drop-down list, scrolled into its view first.
inline bool ChooseOption(UiDriver& ui, std::string_view list, std::string_view text) {
    for (int32_t attempt = 0; attempt < 60 && ui.Running(); ++attempt) {
        const Widget tree = ui.Tree();
        const std::vector<const Widget*> lists = AllShown(tree, list);
        if (lists.empty()) {
            ui.Frames(1);
            continue;
        }
        const Widget& shown = *lists.back();
        if (const Widget* option = ShownWithText(shown, "LABEL", text)) {
            if (Inside(shown.Bounds, option->Bounds)) {
                ClickOn(ui, *option);
                return true;
            }
            ui.Wheel({shown.Bounds.X + shown.Bounds.Width / 2, shown.Bounds.Y + shown.Bounds.Height / 2},
                     option->Bounds.Y > shown.Bounds.Y ? 1 : -1);
            continue;
        }
        ui.Frames(1);
    }
    ADD_FAILURE() << "The list " << list << " offers no '" << text << "'";
    ui.SaveFrame("missing-option");
    return false;
}

// The slot list's rows, in seat order.
inline std::vector<Widget> SlotRows(UiDriver& ui) {
    const Widget tree = ui.Tree();
    const Widget* list = tree.Find("LOBBY_PLAYERS");
    if (list == nullptr) return {};
    std::vector<Widget> rows;
    for (const Widget& row : list->Children)
        if (row.Shown && row.Find("NAME") != nullptr) rows.push_back(row);
    return rows;
}

inline std::optional<std::string> ShownText(const Widget& row, std::string_view id) {
    std::vector<const Widget*> found;
    ShownWithId(row, id, found);
    return found.empty() ? std::nullopt : found.front()->Text;
}

// Waits until the condition on the slot rows holds.
inline bool WaitForRows(UiDriver& ui, const std::function<bool(const std::vector<Widget>&)>& holds,
                        int32_t frames = 200) {
    for (int32_t frame = 0; frame <= frames && ui.Running(); ++frame) {
        if (holds(SlotRows(ui))) return true;
        ui.Frames(1);
    }
    ui.SaveFrame("slot-rows");
    return false;
}

// From the main menu to the skirmish lobby, its seats shown.
inline void OpenSkirmishLobby(UiDriver& ui) {
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ASSERT_TRUE(ui.Click("SINGLEPLAYER_BUTTON"));
    ASSERT_TRUE(ui.Click("SKIRMISH_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("START_GAME_BUTTON", 400));
    ASSERT_TRUE(WaitForRows(ui, [](const std::vector<Widget>& rows) { return rows.size() >= 2; }));
}

// A computer player in the seat of the row, from the row's slot menu.
inline void SeatBot(UiDriver& ui, std::size_t row) {
    SCOPED_TRACE(row);
    std::vector<Widget> rows = SlotRows(ui);
    ASSERT_GT(rows.size(), row);
    if (ShownText(rows[row], "FACTIONNAME").has_value()) return;
    const Widget* menu = rows[row].Find("SLOT_OPTIONS");
    ASSERT_NE(menu, nullptr);
    ClickOn(ui, *menu);
    ASSERT_TRUE(ChooseOption(ui, "LABEL_DROPDOWN_TEMPLATE", "Computer"));
    EXPECT_TRUE(WaitForRows(ui, [row](const std::vector<Widget>& r) {
        return r.size() > row && ShownText(r[row], "FACTIONNAME").has_value() &&
               ShownText(r[row], "SLOT_OPTIONS") == "Computer";
    }));
}

// The row's faction, chosen from its faction list by the name it shows.
inline void ChooseFaction(UiDriver& ui, std::size_t row, std::string_view name) {
    SCOPED_TRACE(row);
    std::vector<Widget> rows = SlotRows(ui);
    ASSERT_GT(rows.size(), row);
    const Widget* button = rows[row].Find("FACTION");
    ASSERT_NE(button, nullptr);
    ClickOn(ui, *button);
    ASSERT_TRUE(ChooseOption(ui, "FACTION_DROPDOWN_TEMPLATE", name));
    EXPECT_TRUE(WaitForRows(ui,
                            [row, name](const std::vector<Widget>& r) {
                                return r.size() > row && ShownText(r[row], "FACTIONNAME") == name;
                            }))
        << "the host takes the faction " << name;
}

// The box of the options page that reads the label, clicked once (it
// flips), then the players' page again.
inline void ToggleOption(UiDriver& ui, std::string_view label) {
    SCOPED_TRACE(label);
    ASSERT_TRUE(ui.Click("OPTIONS_TAB"));
    ASSERT_TRUE(ui.WaitForWidget("LOBBY_OPTIONS"));
    // The page is in the tree before a frame has drawn it.
    ui.Frames(3);
    const Widget tree = ui.Tree();
    const Widget* options = tree.Find("LOBBY_OPTIONS");
    ASSERT_NE(options, nullptr);
    const Widget* box = nullptr;
    for (const Widget& row : options->Children)
        for (const Widget& cell : row.Children)
            if (cell.Shown && cell.ClassName == "ToggleBoxControl" && cell.Text == label) box = &cell;
    ASSERT_NE(box, nullptr) << "the options offer the box";
    ClickOn(ui, *box);
    ui.Frames(5);
    ASSERT_TRUE(ui.Click("PLAYERS_TAB"));
}

} // namespace Veltor::Testing::LobbyDriving
