/*
 * Drives a one-line text field and its masked variant through text entry, keys, pointer events and
 * ticks, then checks the text, cursor, selection, clipboard and recorded drawing. Cursor and
 * selection values are indexes in UTF-16 units, and a selection start of -1 means no selection. A
 * test usually puts the field into a known state with Focus, sends one input and compares the
 * result with a row of a table. The rows of a table share one field, so the input mode, length
 * limit and clipboard carry over until something sets them again.
 */
#include "Veltor.Mods.Common/UI/Controls/MaskedInputControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"

#include "Veltor.Mods.Common/UI/TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace TextInputControlTests {

using TextFieldTesting::Key;
using Mod = ModifierKeys;
using Kind = PointerEventKind;

// "\xF0\x9F\x98\x80" is one character of two UTF-16 units.
constexpr const char* Smile = "\xF0\x9F\x98\x80";

// Adds one plain field and an edit counter to the shared fixture. The clipboard, root, panel, font
// and draw target used below come from the base class, as do Press, Type and Send, which name no
// control: their input reaches whichever one has the focus or lies under the pointer.
class TextInputTest : public TextFieldTesting::TextFieldTest {
protected:
    // The base must be set up first, because MakeField relies on what it builds. The callback
    // captures the fixture, so each reported edit lands in the counter of the running test.
    void SetUp() override {
        TextFieldTest::SetUp();
        field = MakeField<TextInputControl>({10, 20, 100, 20}); // (110, 70) on the screen
        field->OnTextEdited = [this] { ++edits; };
    }
    // The shortcut style is static and so shared by all fields. Without this reset, the test that
    // turns command-key shortcuts on would change what Ctrl does in tests that run after it.
    void TearDown() override {
        TextInputControl::SetUsesCommandKeyShortcuts(false);
        TextFieldTest::TearDown();
    }
    // Puts the field into an exact state with the focus. The text goes in first because SetText
    // drops the selection, and the cursor and selection are written directly, so a row can start
    // from states such as a cursor inside a surrogate pair. The counter is cleared last, so that
    // only edits made after this call are counted.
    void Focus(const std::string& text, int32_t cursor, int32_t selStart = -1, int32_t selEnd = -1) {
        field->SetText(text);
        ASSERT_TRUE(field->TakeKeyboardFocus());
        field->CursorPosition = cursor;
        field->SelectionStart = selStart;
        field->SelectionEnd = selEnd;
        edits = 0;
    }

    std::shared_ptr<TextInputControl> field;
    // Edits reported since the start of the test or the last Focus, whichever is later.
    int edits = 0;
};

TEST_F(TextInputTest, SetTextFiltersByTheInputMode) {
    struct Case {
        int32_t mode;
        std::string text, expected;
    };
    // Mode 0 keeps the slashes, mode 1 drops the slash and the NUL, and mode 2 keeps digits alone,
    // so "-4.5" becomes "45". The explicit length 4 is needed because a plain literal would end at
    // its NUL. A byte that is not valid UTF-8 becomes the replacement character U+FFFD, even in
    // mode 0.
    const std::vector<Case> cases = {
        {0, "a/b/c", "a/b/c"}, {1, "a/b/c", "abc"}, {1, std::string("x\0/y", 4), "xy"},
        {2, "12ab3", "123"},   {2, "-4.5", "45"},   {0, "bad\xFF", "bad\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        field->SetInputMode(c.mode);
        field->SetText(c.text);
        EXPECT_EQ(field->Text(), c.expected) << c.text;
    }
    field->SetInputMode(0);
    // A default string_view has a null data pointer, so this checks that such a view is taken as
    // empty text.
    field->SetText(std::string_view());
    EXPECT_EQ(field->Text(), "");

    // Changing the mode filters the stored text again and clamps the cursor.
    field->SetText("1a2b");
    field->CursorPosition = 4;
    field->SelectionStart = 0;
    field->SelectionEnd = 1;
    // "1a2b" shrinks to "12", so the cursor at 4 comes down to the new length 2. The selection
    // from 0 to 1 is left as it was, whereas the SetText below clears it.
    field->SetInputMode(2);
    EXPECT_EQ(field->Text(), "12");
    EXPECT_EQ(field->CursorPosition, 2);
    EXPECT_EQ(field->SelectionStart, 0) << "the selection stays";
    field->SetText("x");
    EXPECT_EQ(field->SelectionStart, -1);
    EXPECT_EQ(edits, 0) << "setting the text reports no edit";
}

TEST_F(TextInputTest, EnteredTextIsCutToMaxLengthAfterTheSelectionGoes) {
    struct Case {
        const char* name;
        int32_t max;
        std::string text;
        int32_t cursor, selStart, selEnd;
        std::string entry, expected;
        int32_t cursorAfter;
        int edits;
    };
    // A limit of 0 means none. Otherwise the selection is removed first and the entry is then cut
    // to the room left: "abcd" with a limit of 5 takes just the "x" of "xyz", while a full "abcde"
    // that is wholly selected takes both letters of "xy". Removing and inserting are reported
    // separately, hence 2 edits. A pair needs two units, so with one unit left nothing goes in. A
    // cursor at 1 inside a pair steps back to 0 before "x" is inserted and ends at 1.
    const std::vector<Case> cases = {
        {"unlimited", 0, "ab", 1, -1, -1, "xyz", "axyzb", 4, 1},
        {"first only", 5, "abcd", 4, -1, -1, "xyz", "abcdx", 5, 1},
        {"full", 5, "abcde", 2, -1, -1, "x", "abcde", 2, 0},
        {"over a selection", 0, "abcd", 3, 1, 3, "X", "aXd", 2, 2},
        {"over a selection when full", 5, "abcde", 0, 0, 5, "xy", "xy", 2, 2},
        {"a pair goes whole", 0, "ab", 1, -1, -1, Smile, std::string("a") + Smile + "b", 3, 1},
        {"no half pair", 5, "abcd", 4, -1, -1, Smile, "abcd", 4, 0},
        {"inside a pair it goes before", 0, Smile, 1, -1, -1, "x", std::string("x") + Smile, 1, 1},
    };
    for (const Case& c : cases) {
        field->MaxLength = c.max;
        Focus(c.text, c.cursor, c.selStart, c.selEnd);
        EXPECT_TRUE(Type(c.entry)) << c.name;
        EXPECT_EQ(field->Text(), c.expected) << c.name;
        EXPECT_EQ(field->CursorPosition, c.cursorAfter) << c.name;
        EXPECT_EQ(field->SelectionStart, -1) << c.name;
        EXPECT_EQ(edits, c.edits) << c.name;
    }
    // The last row left a length limit or its absence on the shared field, so it is set here
    // before the digit filter is tested alone.
    field->MaxLength = 0;
    field->SetInputMode(2);
    Focus("1", 1);
    EXPECT_TRUE(Type("ab")) << "an entry the filter empties is still handled";
    EXPECT_EQ(field->Text(), "1");
    EXPECT_EQ(edits, 0);

    field->ForceYieldKeyboardFocus();
    // HandleTextInput is called on the field itself, so the refusal comes from the field and not
    // from the root having nobody to send the text to.
    EXPECT_FALSE(field->HandleTextInput("2")) << "without the focus";
    Focus("1", 1);
    // The field still holds the focus here, which shows that being disabled is enough to refuse an
    // entry.
    field->Disabled = true;
    EXPECT_FALSE(field->HandleTextInput("2")) << "disabled";
    EXPECT_EQ(field->Text(), "1");
}

TEST_F(TextInputTest, EditingAndMovingKeys) {
    struct Case {
        const char* name;
        std::string text;
        int32_t cursor, selStart, selEnd;
        Keycode key;
        Mod mods;
        std::string expected;
        int32_t cursorAfter, selStartAfter, selEndAfter;
    };
    // Holds four units: "a" at 0, the pair at 1 and 2, "b" at 3. The valid cursor places are 0, 1,
    // 3 and 4, so moving or deleting across the pair covers two units at once.
    const std::string pair = std::string("a") + Smile + "b";
    // Word steps skip blanks and then the word: Ctrl+Backspace at 9 in "foo bar  " removes back to
    // 4, and Ctrl+Delete at 3 in "foo bar baz" removes " bar". With Shift the old cursor becomes
    // the start and the new one the end, so a selection may run backwards, as in 3 to 2. A plain
    // Left moves one place from the cursor, not to an edge of the dropped selection. Select all
    // leaves the cursor where it was. A plain letter key removes the selection without inserting
    // its letter.
    const std::vector<Case> cases = {
        {"backspace", "abc", 2, -1, -1, Keycode::Backspace, Mod::None, "ac", 1, -1, -1},
        {"backspace at 0", "abc", 0, -1, -1, Keycode::Backspace, Mod::None, "abc", 0, -1, -1},
        {"backspace selection", "abcd", 3, 1, 3, Keycode::Backspace, Mod::None, "ad", 1, -1, -1},
        {"ctrl backspace", "foo bar  ", 9, -1, -1, Keycode::Backspace, Mod::Ctrl, "foo ", 4, -1, -1},
        {"ctrl backspace one word", "foo", 3, -1, -1, Keycode::Backspace, Mod::Ctrl, "", 0, -1, -1},
        {"backspace a pair", pair, 3, -1, -1, Keycode::Backspace, Mod::None, "ab", 1, -1, -1},
        {"delete", "abc", 1, -1, -1, Keycode::Delete, Mod::None, "ac", 1, -1, -1},
        {"delete at the end", "abc", 3, -1, -1, Keycode::Delete, Mod::None, "abc", 3, -1, -1},
        {"delete a pair", pair, 1, -1, -1, Keycode::Delete, Mod::None, "ab", 1, -1, -1},
        {"ctrl delete", "foo bar baz", 3, -1, -1, Keycode::Delete, Mod::Ctrl, "foo baz", 3, -1, -1},
        {"home", "abcd", 2, 1, 3, Keycode::Home, Mod::None, "abcd", 0, -1, -1},
        {"shift end", "abcd", 1, -1, -1, Keycode::End, Mod::Shift, "abcd", 4, 1, 4},
        {"shift left", "abcd", 3, -1, -1, Keycode::Left, Mod::Shift, "abcd", 2, 3, 2},
        {"left drops the selection", "abcd", 2, 3, 2, Keycode::Left, Mod::None, "abcd", 1, -1, -1},
        {"left at 0", "abcd", 0, -1, -1, Keycode::Left, Mod::None, "abcd", 0, -1, -1},
        {"ctrl left", "foo bar", 7, -1, -1, Keycode::Left, Mod::Ctrl, "foo bar", 4, -1, -1},
        {"ctrl right", "foo bar", 0, -1, -1, Keycode::Right, Mod::Ctrl, "foo bar", 3, -1, -1},
        {"ctrl right past blanks", "foo  bar baz", 3, -1, -1, Keycode::Right, Mod::Ctrl, "foo  bar baz", 8, -1, -1},
        {"right over a pair", pair, 1, -1, -1, Keycode::Right, Mod::None, pair, 3, -1, -1},
        {"left over a pair", pair, 3, -1, -1, Keycode::Left, Mod::None, pair, 1, -1, -1},
        {"select all", "abcd", 2, -1, -1, Keycode::A, Mod::Ctrl, "abcd", 2, 0, 4},
        {"ctrl d", "abc", 1, -1, -1, Keycode::D, Mod::Ctrl, "ac", 1, -1, -1},
        {"ctrl k", "abc", 1, -1, -1, Keycode::K, Mod::Ctrl, "a", 1, -1, -1},
        {"ctrl u", "abc", 2, -1, -1, Keycode::U, Mod::Ctrl, "c", 0, -1, -1},
        {"plain v over a selection", "abcd", 3, 1, 3, Keycode::V, Mod::None, "ad", 1, -1, -1},
        {"escape drops the selection", "abcd", 3, 1, 3, Keycode::Escape, Mod::None, "abcd", 3, -1, -1},
    };
    for (const Case& c : cases) {
        Focus(c.text, c.cursor, c.selStart, c.selEnd);
        EXPECT_TRUE(Press(c.key, c.mods)) << c.name;
        EXPECT_EQ(field->Text(), c.expected) << c.name;
        EXPECT_EQ(field->CursorPosition, c.cursorAfter) << c.name;
        EXPECT_EQ(field->SelectionStart, c.selStartAfter) << c.name;
        // Without a selection the start alone is decisive, so the end is compared only when one is
        // expected.
        if (c.selStartAfter >= 0) {
            EXPECT_EQ(field->SelectionEnd, c.selEndAfter) << c.name;
        }
        // A key that leaves the text alone must report nothing, and one that changes it reports
        // once, even when it removes a whole word or selection.
        EXPECT_EQ(edits, c.expected != c.text ? 1 : 0) << c.name;
    }
}

TEST_F(TextInputTest, KeysAreConsumedOnlyByAFocusedEnabledFieldAndReachTheCallbacks) {
    std::vector<Keycode> seen;
    int alts = 0;
    // Returns false on purpose: the presses below must still count as handled, so the answer of
    // these callbacks does not decide whether the field consumes the key.
    const auto record = [&](const KeyboardInput& input) {
        seen.push_back(input.KeyCode);
        return false;
    };
    field->OnEnterKey = record;
    field->OnTabKey = record;
    field->OnEscapeKey = record;
    field->OnLeftAltKey = [&] {
        ++alts;
        return true;
    };
    EXPECT_FALSE(field->HandleKey(Key(Keycode::Up))) << "without the focus";
    Focus("abc", 1);
    // Up, Down, PageUp and F1 have no effect here but are consumed all the same, so nothing behind
    // a focused field sees them. Return and KpEnter share one callback, which is why both appear
    // in the recorded list.
    for (Keycode key : {Keycode::Up, Keycode::Down, Keycode::PageUp, Keycode::F1, Keycode::Return, Keycode::KpEnter,
                        Keycode::Tab, Keycode::Escape, Keycode::LAlt})
        EXPECT_TRUE(Press(key)) << static_cast<int32_t>(key);
    EXPECT_EQ(seen, (std::vector<Keycode>{Keycode::Return, Keycode::KpEnter, Keycode::Tab, Keycode::Escape}));
    EXPECT_EQ(alts, 1);
    EXPECT_FALSE(field->HandleKey(Key(Keycode::Left, Mod::None, KeyInputKind::Up))) << "releases";
    field->Disabled = true;
    // Sent directly to a field that still has the focus; the unchanged text and cursor show that a
    // disabled field neither edits nor consumes.
    EXPECT_FALSE(field->HandleKey(Key(Keycode::Backspace)));
    EXPECT_EQ(field->Text(), "abc");
    EXPECT_EQ(field->CursorPosition, 1);
}

TEST_F(TextInputTest, CopyCutAndPasteGoThroughTheClipboard) {
    Focus("hello world", 0, 0, 5);
    EXPECT_TRUE(Press(Keycode::C, Mod::Ctrl));
    EXPECT_EQ(clipboard.text, "hello");
    EXPECT_EQ(field->Text(), "hello world");
    // Cutting 6 to 11 writes "world" and leaves "hello " with its trailing blank. The copy after
    // it has no selection, so the write count stays at 2 and the clipboard is not overwritten with
    // empty text.
    Focus("hello world", 0, 6, 11);
    Press(Keycode::X, Mod::Ctrl);
    EXPECT_EQ(clipboard.text, "world");
    EXPECT_EQ(field->Text(), "hello ");
    Focus("abc", 1);
    Press(Keycode::C, Mod::Ctrl);
    EXPECT_EQ(clipboard.writes, 2) << "nothing to copy without a selection";

    struct Case {
        const char* name;
        std::optional<std::string> clip;
        int32_t mode, max;
        std::string expected;
    };
    // A paste takes the first line that has text, without the blanks or the carriage return around
    // it. The result then passes the input mode and the limit like typed text: "1a/2" in mode 1
    // goes in as "1a2", and with a limit of 5 "abc" has room for just "wx" of "wxyz". A blank or
    // absent clipboard changes nothing, yet the key is still consumed.
    const std::vector<Case> cases = {
        {"one line", std::string("xy"), 0, 0, "axybc"},
        {"first line of two", std::string("  first \nsecond"), 0, 0, "afirstbc"},
        {"a leading line feed", std::string("\nfirst\r\nsecond"), 0, 0, "afirstbc"},
        {"blank", std::string(" \n "), 0, 0, "abc"},
        {"nothing", std::nullopt, 0, 0, "abc"},
        {"filtered", std::string("1a/2"), 1, 0, "a1a2bc"},
        {"limited", std::string("wxyz"), 0, 5, "awxbc"},
    };
    for (const Case& c : cases) {
        // Both settings are written for each row, because the filtered and limited rows would
        // otherwise affect the ones that follow.
        field->SetInputMode(c.mode);
        field->MaxLength = c.max;
        clipboard.text = c.clip;
        Focus("abc", 1);
        EXPECT_TRUE(Press(Keycode::V, Mod::Ctrl)) << c.name;
        EXPECT_EQ(field->Text(), c.expected) << c.name;
    }
    field->SetInputMode(0);
    field->MaxLength = 0;
    clipboard.text = "Z";
    Focus("abcd", 0, 1, 3);
    Press(Keycode::V, Mod::Ctrl);
    EXPECT_EQ(field->Text(), "aZd") << "the paste replaces the selection";
}

TEST_F(TextInputTest, CommandKeyPlatformsUseMetaForShortcutsAndAltForWords) {
    TextInputControl::SetUsesCommandKeyShortcuts(true);
    struct Case {
        const char* name;
        Keycode key;
        Mod mods;
        std::string expected;
        int32_t cursorAfter, selStartAfter;
    };
    // All rows start from "foo bar" with the cursor at 5, just after the "b". A word step back
    // goes to 4 and a word step forward to the end at 7. Meta+Backspace clears everything before
    // the cursor and leaves "ar", while Alt+Backspace removes only the "b". Ctrl+A and Ctrl+U lose
    // their effect but are still consumed; Ctrl+Backspace and Ctrl+K keep theirs.
    const std::vector<Case> cases = {
        {"meta a", Keycode::A, Mod::Meta, "foo bar", 5, 0},
        {"ctrl a", Keycode::A, Mod::Ctrl, "foo bar", 5, -1},
        {"alt backspace", Keycode::Backspace, Mod::Alt, "foo ar", 4, -1},
        {"meta backspace", Keycode::Backspace, Mod::Meta, "ar", 0, -1},
        {"ctrl backspace", Keycode::Backspace, Mod::Ctrl, "foo ar", 4, -1},
        {"alt delete", Keycode::Delete, Mod::Alt, "foo b", 5, -1},
        {"meta delete", Keycode::Delete, Mod::Meta, "foo b", 5, -1},
        {"meta left", Keycode::Left, Mod::Meta, "foo bar", 0, -1},
        {"alt left", Keycode::Left, Mod::Alt, "foo bar", 4, -1},
        {"meta right", Keycode::Right, Mod::Meta, "foo bar", 7, -1},
        {"ctrl u does nothing", Keycode::U, Mod::Ctrl, "foo bar", 5, -1},
        {"ctrl k still works", Keycode::K, Mod::Ctrl, "foo b", 5, -1},
    };
    for (const Case& c : cases) {
        Focus("foo bar", 5);
        EXPECT_TRUE(Press(c.key, c.mods)) << c.name;
        EXPECT_EQ(field->Text(), c.expected) << c.name;
        EXPECT_EQ(field->CursorPosition, c.cursorAfter) << c.name;
        EXPECT_EQ(field->SelectionStart, c.selStartAfter) << c.name;
    }
    Focus("abc", 0, 0, 2);
    Press(Keycode::C, Mod::Meta);
    EXPECT_EQ(clipboard.text, "ab");
}

TEST_F(TextInputTest, ThePointerPlacesTheCursorAndDragsASelection) {
    // Text starts 5 pixels inside the field, at 115, and each letter is 10 wide. A press at 134 is
    // nearest to 135, which is index 2.
    field->SetText("abcdef");
    // Boundaries at 115, 125, 135 ...; a tie goes to the later one.
    EXPECT_TRUE(Send(Kind::Down, 134, 75));
    EXPECT_TRUE(field->HasKeyboardFocus());
    EXPECT_EQ(field->CursorPosition, 2);
    EXPECT_TRUE(field->Selecting);
    EXPECT_TRUE(Send(Kind::Up, 134, 75));
    EXPECT_FALSE(field->Selecting);
    Send(Kind::Down, 130, 75);
    EXPECT_EQ(field->CursorPosition, 2) << "the tie at 130";
    // Moving while pressed extends from the place of the press: 156 is nearest to 155, index 4, so
    // the selection runs from 2 to 4.
    Send(Kind::Move, 156, 75);
    EXPECT_EQ(field->CursorPosition, 4);
    EXPECT_EQ(field->SelectionStart, 2);
    EXPECT_EQ(field->SelectionEnd, 4);
    Send(Kind::Up, 156, 75);
    Send(Kind::Down, 200, 75);
    EXPECT_EQ(field->CursorPosition, 6) << "past the end";
    EXPECT_EQ(field->SelectionStart, -1);
    Send(Kind::Up, 200, 75);
    // The press needs its modifier set by hand. Shift keeps the old cursor, 6, as the start, and
    // 116 is nearest to 115, so the end becomes 0.
    PointerInput shifted = ButtonTesting::Pointer(Kind::Down, 116, 75);
    shifted.Modifiers = Mod::Shift;
    root.HandleMouseInput(shifted);
    EXPECT_EQ(field->SelectionStart, 6);
    EXPECT_EQ(field->SelectionEnd, 0);
    Send(Kind::Up, 116, 75);

    EXPECT_FALSE(Send(Kind::Down, 300, 75)) << "outside";
    field->SetText(std::string("a") + Smile);
    Send(Kind::Down, 131, 75);
    EXPECT_EQ(field->CursorPosition, 1) << "never inside a pair";
    Send(Kind::Up, 131, 75);

    field->Disabled = true;
    // The press is refused and the cursor stays at 1, although 150 lies within the field.
    EXPECT_FALSE(Send(Kind::Down, 150, 75));
    EXPECT_EQ(field->CursorPosition, 1);
}

TEST_F(TextInputTest, ATripleClickSelectsTheWholeTextAndAMoveKeepsIt) {
    field->SetText("abcdef");
    // Sends only the press, with its tap count; the release is left to the caller so that a move
    // can come between the two. The spot at 134 is index 2 in "abcdef".
    const auto click = [this](int32_t taps, Mod modifiers = Mod::None) {
        PointerInput press = ButtonTesting::Pointer(Kind::Down, 134, 75);
        press.TapCount = taps;
        press.Modifiers = modifiers;
        EXPECT_TRUE(root.HandleMouseInput(press));
    };
    click(1);
    Send(Kind::Up, 134, 75);
    click(2);
    EXPECT_FALSE(field->HasSelection()) << "a double click only places the cursor";
    Send(Kind::Up, 134, 75);
    click(3);
    EXPECT_TRUE(field->HasKeyboardFocus());
    EXPECT_EQ(field->SelectionStart, 0);
    EXPECT_EQ(field->SelectionEnd, 6);
    EXPECT_EQ(field->CursorPosition, 6);
    // In an ordinary drag this move would pull the selection end towards the pointer. After a
    // third tap the press must not start a drag, or a slight movement before the release would
    // shrink the selection.
    Send(Kind::Move, 120, 75);
    Send(Kind::Up, 120, 75);
    EXPECT_EQ(field->SelectionStart, 0) << "the hand's jitter keeps the whole text";
    EXPECT_EQ(field->SelectionEnd, 6);
    // Typing replaces it all.
    EXPECT_TRUE(root.HandleTextInput("z"));
    EXPECT_EQ(field->Text(), "z");

    // With Shift a third click extends as any shifted click does.
    field->SetText("abcdef");
    field->CursorPosition = 0;
    // Shift takes precedence over the tap count: the selection runs from the cursor at 0 to the
    // pressed place at 2, not to the end at 6.
    click(3, Mod::Shift);
    EXPECT_EQ(field->SelectionStart, 0);
    EXPECT_EQ(field->SelectionEnd, 2);
    Send(Kind::Up, 134, 75);
    field->SetText("");
    click(3);
    EXPECT_FALSE(field->HasSelection()) << "nothing to select";
}

TEST_F(TextInputTest, ALongTextShowsItsEndWhileFocusedAndItsStartOtherwise) {
    field->SetText("abcdefghijklmno"); // 150 pixels in a 90-pixel inner width
    field->DrawPassA();
    ASSERT_FALSE(regular.draws.empty());
    // Without the focus the text starts at the left padding, 110 + 5, and the clip cuts off what
    // runs past the inner width. One clip end for one draw shows that the clip is not left active
    // for later drawing.
    EXPECT_EQ(regular.draws.back().X, 115.0f);
    EXPECT_EQ(target.clips.back(), IntRect(115, 70, 90, 20));
    EXPECT_EQ(target.clipEnds, 1);
    field->TakeKeyboardFocus();
    field->CursorPosition = 15;
    // Clearing the record makes the count below cover the focused draw alone.
    regular.draws.clear();
    field->DrawPassA();
    ASSERT_EQ(regular.draws.size(), 2u) << "the text and the cursor";
    // The text is 150 - 90 = 60 pixels too long, so it moves left from 115 to 55 and its end meets
    // the right edge of the inner area.
    EXPECT_EQ(regular.draws[0].X, 55.0f);
    EXPECT_EQ(regular.draws[0].Y, 74.0f) << "(20 - 10) / 2 - 1 below the top";
    EXPECT_EQ(regular.draws[1].Text, TextInputControl::CursorGlyph);
    EXPECT_EQ(regular.draws[1].X, 55.0f + 150 - 2);
    // The pointer places on the shifted text too.
    EXPECT_EQ(field->CursorIndexAt(55 + 30), 3);
}

TEST_F(TextInputTest, DrawingPicksTheColourAndHighlightsTheSelection) {
    field->SetText("abcd");
    field->TextColour = ArgbColor(0xFF111111u);
    field->InvalidTextColour = ArgbColor(0xFF222222u);
    field->DisabledTextColour = ArgbColor(0xFF333333u);
    field->SelectionColour = ArgbColor(0x80444444u);
    bool valid = true;
    field->IsTextValid = [&] { return valid; };
    // The selection is backwards on purpose. The highlight must still run from left to right, from
    // 115 + 10 = 125 to 115 + 30 = 145. The field has no focus, so no cursor is drawn and the last
    // text draw is the text itself.
    field->SelectionStart = 3;
    field->SelectionEnd = 1;
    field->DrawPassA();
    EXPECT_EQ(regular.draws.back().Colour, field->TextColour);
    ASSERT_EQ(target.shapes.size(), 1u);
    EXPECT_EQ(target.shapes[0].Kind, "fill");
    EXPECT_EQ(target.shapes[0].Colours[0], field->SelectionColour);
    EXPECT_EQ(target.shapes[0].Corners[0].X, 125.0f);
    EXPECT_EQ(target.shapes[0].Corners[1].X, 145.0f);
    valid = false;
    field->DrawPassA();
    EXPECT_EQ(regular.draws.back().Colour, field->InvalidTextColour);
    // The text is still invalid here, so this also shows that the disabled colour wins over the
    // invalid one.
    field->Disabled = true;
    field->DrawPassA();
    EXPECT_EQ(regular.draws.back().Colour, field->DisabledTextColour);
}

TEST_F(TextInputTest, ADisabledFieldGivesTheFocusUpAtItsNextTick) {
    int lost = 0;
    field->OnFocusLost = [&] { ++lost; };
    Focus("abc", 1);
    field->Disabled = true;
    EXPECT_TRUE(field->HasKeyboardFocus());
    // Setting Disabled alone leaves the focus in place; the tick gives it up and calls
    // OnFocusLost. The second tick finds no focus to lose, so the count stays at 1.
    field->Tick();
    EXPECT_FALSE(field->HasKeyboardFocus());
    EXPECT_EQ(lost, 1);
    field->Tick();
    EXPECT_EQ(lost, 1);
}

TEST_F(TextInputTest, TheCursorShowsTenTicksAfterAResetThenAlternatesEveryTwenty) {
    field->ResetCursorBlink();
    std::vector<bool> visible;
    for (int tick = 0; tick < 50; ++tick) {
        field->Tick();
        visible.push_back(field->CursorVisible);
    }
    for (int tick = 0; tick < 50; ++tick) {
        // Each entry is the state after its tick, so index 9 is the tenth tick, which hides the
        // cursor. It stays hidden for indexes 9 to 28, shows for 29 to 48 and is hidden again at
        // 49.
        const bool expected = tick < 9 || (tick >= 29 && tick < 49);
        EXPECT_EQ(visible[tick], expected) << "after tick " << tick + 1;
    }
}

TEST_F(TextInputTest, APressInADragScrollingListPlacesTheCursorOnlyOnRelease) {
    auto area = std::make_shared<ScrollAreaControl>();
    area->Bounds = IntRect(0, 0, 200, 100); // (100, 50) on the screen
    area->ScrollbarPlacement = ScrollAreaControl::ScrollbarNone;
    area->TouchDragScrolling = true;
    // The drag below moves 20 pixels at a time, well over this threshold, while the tap moves 2
    // pixels sideways and stays under it. The filler makes the content taller than the area's 100
    // pixels, so there is something to scroll.
    area->DragThreshold = 8;
    panel->AddChild(area);
    // The area stacks its children: the field on top, a filler below.
    auto listed = MakeField<TextInputControl>({0, 0, 150, 40}, area.get());
    auto filler = std::make_shared<WidgetNode>();
    filler->Bounds = IntRect(0, 0, 150, 200);
    area->AddChild(filler);
    listed->SetText("abcdef");

    // Inside a dragging list the field cannot yet tell a tap from a scroll, so it only notes the
    // press and takes the focus on release. Its text starts at 100 + 5, so 134 is nearest to 135,
    // index 3.
    EXPECT_TRUE(Send(Kind::Down, 134, 75));
    EXPECT_TRUE(listed->PendingPress);
    EXPECT_FALSE(listed->HasKeyboardFocus());
    EXPECT_TRUE(Send(Kind::Up, 136, 75));
    EXPECT_TRUE(listed->HasKeyboardFocus());
    EXPECT_EQ(listed->CursorPosition, 3) << "placed at the press";
    EXPECT_FALSE(listed->PendingPress);
    EXPECT_FALSE(listed->Selecting);
    EXPECT_EQ(root.MouseFocus(), nullptr);

    // The focus from the tap is given up first; otherwise the last check could not show that a
    // scroll leaves the field unfocused. Once the area takes the mouse focus the field must forget
    // its press, or the release would still place the cursor.
    listed->ForceYieldKeyboardFocus();
    Send(Kind::Down, 134, 80);
    Send(Kind::Move, 134, 60);
    Send(Kind::Move, 134, 40);
    EXPECT_EQ(root.MouseFocus(), area.get()) << "the drag went to the list";
    EXPECT_FALSE(listed->PendingPress);
    Send(Kind::Up, 134, 40);
    EXPECT_FALSE(listed->HasKeyboardFocus());
}

TEST_F(TextInputTest, ACopyKeepsTheSettingsButNotTheCallbacks) {
    field->SetInputMode(1);
    field->SetText("a/b");
    field->MaxLength = 7;
    field->LeftPadding = 3;
    field->TextVerticalOffset = 4;
    field->OnEnterKey = [](const KeyboardInput&) { return true; };
    auto copy = std::dynamic_pointer_cast<TextInputControl>(field->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Text(), "ab");
    EXPECT_EQ(copy->InputMode(), 1);
    EXPECT_EQ(copy->MaxLength, 7);
    EXPECT_EQ(copy->LeftPadding, 3);
    EXPECT_EQ(copy->TextVerticalOffset, 4);
    EXPECT_EQ(copy->FontName, "Regular");
    // The source's callback returns true, so false proves that the copy did not take it. The call
    // also needs a callable default in the copy, since an empty std::function would throw.
    EXPECT_FALSE(copy->OnEnterKey(Key(Keycode::Return)));
}

TEST_F(TextInputTest, ThePasswordFieldShowsAsterisksAndNeverCopies) {
    auto masked = MakeField<MaskedInputControl>({10, 50, 100, 20});
    EXPECT_EQ(masked->DisplayText(), "");
    masked->SetText(std::string("a") + Smile);
    // One asterisk stands for each UTF-16 unit, so "a" and a pair give three. The shown text thus
    // has the same length as the stored one, and cursor indexes fit both.
    EXPECT_EQ(masked->DisplayText(), "***");
    masked->DrawPassA();
    EXPECT_EQ(regular.draws.back().Text, "***");
    EXPECT_NE(std::dynamic_pointer_cast<MaskedInputControl>(masked->Clone()), nullptr);

    masked->SetText("secret");
    masked->TakeKeyboardFocus();
    masked->SelectionStart = 0;
    masked->SelectionEnd = 6;
    // Both keys are consumed but write nothing, and the cut must not remove the text either, since
    // it would then be lost. The selection from 0 to 6 survives, so the paste below replaces the
    // whole word.
    EXPECT_TRUE(Press(Keycode::C, Mod::Ctrl));
    EXPECT_TRUE(Press(Keycode::X, Mod::Ctrl));
    EXPECT_EQ(clipboard.writes, 0);
    EXPECT_EQ(masked->Text(), "secret");
    clipboard.text = "new";
    Press(Keycode::V, Mod::Ctrl);
    EXPECT_EQ(masked->Text(), "new") << "pasting over the selection still works";
}

} // namespace TextInputControlTests
} // namespace Veltor::Common
