#pragma once

// Driving the map editor as a person does: from the main menu to a new map
// and its save dialog, the text fields, the rows of its lists, the entity
// palette's brush.

#include "UiDriver/UiDriver.h"

#include "Veltor.Game/Primitives/IntRect.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing::EditorDriving {

// A message key of the sample content looks like "editor-save": lower case
// words joined by dashes.
inline bool LooksLikeKey(const std::string& text) {
    if (text.find('-') == std::string::npos) return false;
    for (char c : text)
        if (!(c == '-' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Every shown label and button under the widget says a message, not a key.
inline void ExpectMessagesUnder(const UiDriver::Widget& widget) {
    if (!widget.Shown) return;
    if (widget.Text.has_value() && widget.ClassName != "TextInputControl") {
        EXPECT_FALSE(LooksLikeKey(*widget.Text)) << widget.Id << " shows " << *widget.Text;
    }
    for (const UiDriver::Widget& child : widget.Children) ExpectMessagesUnder(child);
}

// Clicks the text field and types into it.
inline void TypeInto(UiDriver& ui, std::string_view id, std::string_view text) {
    ASSERT_TRUE(ui.Click(id));
    ui.Type(text);
}

// Removes what the text field holds.
inline void ClearField(UiDriver& ui, std::string_view id) {
    ASSERT_TRUE(ui.Click(id));
    const std::optional<UiDriver::Widget> field = ui.WaitForWidget(id);
    ASSERT_TRUE(field.has_value());
    ui.Key(SDLK_END);
    for (std::size_t i = 0; i < field->Text.value_or(std::string()).size(); ++i) ui.Key(SDLK_BACKSPACE);
}

// The first shown widget with the text, depth first; null when none shows.
inline const UiDriver::Widget* FindShownText(const UiDriver::Widget& widget, std::string_view text) {
    if (!widget.Shown) return nullptr;
    if (widget.Text == text) return &widget;
    for (const UiDriver::Widget& child : widget.Children)
        if (const UiDriver::Widget* found = FindShownText(child, text)) return found;
    return nullptr;
}

// Clicks the shown widget with the text (a row of an open list, say).
inline bool ClickText(UiDriver& ui, std::string_view text) {
    for (int32_t frame = 0; frame < 100; ++frame) {
        const UiDriver::Widget tree = ui.Tree();
        if (const UiDriver::Widget* found = FindShownText(tree, text)) {
            const IntRect& b = found->Bounds;
            ui.ClickAt({b.X + b.Width / 2, b.Y + b.Height / 2});
            return true;
        }
        ui.Frames(1);
    }
    ADD_FAILURE() << "No widget shows the text " << text;
    return false;
}

// Main menu -> map editor -> new map of the size -> its save dialog.
// From the editor's page of the menu (where leaving the editor returns to)
// when the menu shows it already.
inline void OpenNewMapSaveDialog(UiDriver& ui, std::string_view width, std::string_view height,
                                 std::string_view newMapShot = {}, bool onEditorPage = false) {
    if (!onEditorPage) {
        ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
        ASSERT_TRUE(ui.Click("MAP_EDITOR_BUTTON"));
    }
    ASSERT_TRUE(ui.Click("NEW_MAP_BUTTON", 300));
    ASSERT_TRUE(ui.WaitForWidget("NEW_MAP_PANEL"));
    TypeInto(ui, "WIDTH", width);
    TypeInto(ui, "HEIGHT", height);
    ui.Frames(2);
    if (!newMapShot.empty()) {
        (void)ui.Capture(newMapShot);
        ExpectMessagesUnder(ui.Tree());
    }
    ASSERT_TRUE(ui.Click("CREATE_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("SAVE_MAP_BG"));
}

// The entity palette searched for the text, and its one row clicked: the
// entity brush of that type follows the pointer.
inline void ArmEntityBrush(UiDriver& ui, std::string_view search) {
    ASSERT_TRUE(ui.Click("ACTORS_TAB"));
    // The terrain tab has a search field of the same id.
    const std::optional<UiDriver::Widget> palette = ui.WaitForWidget("ACTOR_WIDGETS");
    ASSERT_TRUE(palette.has_value());
    const UiDriver::Widget* field = palette->Find("SEARCH_TEXTFIELD");
    ASSERT_NE(field, nullptr);
    ui.ClickAt({field->Bounds.X + field->Bounds.Width / 2, field->Bounds.Y + field->Bounds.Height / 2});
    ui.Key(SDLK_END);
    for (std::size_t i = 0; i < field->Text.value_or(std::string()).size(); ++i) ui.Key(SDLK_BACKSPACE);
    ui.Type(search);
    ui.Frames(2);
    std::vector<UiDriver::Widget> rows;
    const UiDriver::Widget tree = ui.Tree();
    if (const UiDriver::Widget* list = tree.Find("ACTORS_LIST"))
        for (const UiDriver::Widget& row : list->Children)
            if (row.Shown && row.Id == "ACTOR_TEMPLATE") rows.push_back(row);
    ASSERT_EQ(rows.size(), 1u) << "one palette row for " << search;
    const IntRect& b = rows.front().Bounds;
    ui.ClickAt({b.X + b.Width / 2, b.Y + b.Height / 2});
}

// A new map of the size saved into the user's maps under the title and the
// file name; the editor shows it.
inline void SaveNewMap(UiDriver& ui, std::string_view size, std::string_view title, std::string_view fileName) {
    ASSERT_NO_FATAL_FAILURE(OpenNewMapSaveDialog(ui, size, size));
    ASSERT_NO_FATAL_FAILURE(ClearField(ui, "TITLE"));
    TypeInto(ui, "TITLE", title);
    ASSERT_TRUE(ui.Click("DIRECTORY_DROPDOWN"));
    ASSERT_TRUE(ClickText(ui, "User"));
    TypeInto(ui, "FILENAME", fileName);
    ASSERT_TRUE(ui.Click("SAVE_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MAP_EDITOR", 300));
}

} // namespace Veltor::Testing::EditorDriving
