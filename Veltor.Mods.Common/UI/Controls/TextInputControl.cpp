/*
 * Edits and draws one line of text that is stored as UTF-8 bytes, while the cursor, the selection
 * and MaxLength count UTF-16 units. The small helpers convert between the two and keep positions
 * on character boundaries. Typed and pasted text goes through HandleTextInput and deletions
 * through DeleteRange; both finish in Edited, which clamps the cursor and calls OnTextEdited.
 * Pointer input sets the same cursor and selection through PlaceCursorAt. A SelectionStart of -1
 * means that nothing is selected. Tick runs the blinking, and DrawPassA must place the text
 * exactly as CursorIndexAt assumes.
 */
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"

#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Drawing/StateImages.h"
#include "Veltor.Mods.Common/UI/Controls/UiClipboard.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include <algorithm>
#include <cstdlib>

namespace Veltor::Common {

namespace {

template <class T>
T TextFieldMetric(std::string_view key, T fallback) {
    T value{};
    return UiValueTable::TryGet(key, value) ? value : fallback;
}

// One switch for all text fields of the process. Returning a reference lets the getter and the
// setter share the same static, which starts as true on Apple platforms only.
bool& CommandKeyShortcutsSwitch() {
#if defined(__APPLE__)
    static bool uses = true;
#else
    static bool uses = false;
#endif
    return uses;
}

// Counts UTF-16 units, not bytes: the letter a followed by one emoji outside the basic plane is 5
// bytes but 3 units.
int32_t TextFieldUnits(std::string_view text) { return static_cast<int32_t>(Utf16Length(text)); }

// The bytes of the longest start of the text within the units, ending on a
// character boundary.
std::size_t TextFieldBytesWithin(std::string_view text, int32_t units) {
    // A negative count would turn into a huge unsigned one, hence the floor at 0.
    return TruncateToUtf16Length(text, static_cast<std::size_t>(std::max(units, 0))).size();
}

// The text's first units characters (fewer when a pair would be cut).
std::string_view TextFieldPrefix(std::string_view text, int32_t units) {
    return text.substr(0, TextFieldBytesWithin(text, units));
}

// Reads the sequence length from the lead byte, so 0xE2 gives 3. A stray continuation byte counts
// as 1, which keeps a forward scan moving.
std::size_t TextFieldCodePointBytes(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

// The bytes of the Unicode white space that ends the text.
std::size_t TextFieldTrailingSpaceStart(std::string_view text) {
    std::u32string points;
    std::size_t end = text.size();
    while (end > 0) {
        // Steps back over continuation bytes (10xxxxxx) to the lead byte. For two letters and the
        // three-byte space U+3000 the start goes from 4 to 2, and the end then becomes 2.
        std::size_t start = end - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        points.clear();
        // Bytes that do not decode to exactly one character end the scan and stay in the text.
        if (!TryDecodeCodePoints(text.substr(start, end - start), points) || points.size() != 1 ||
            !IsUnicodeWhiteSpace(points[0]))
            break;
        end = start;
    }
    return end;
}

std::size_t TextFieldLeadingSpaceEnd(std::string_view text) {
    std::u32string points;
    std::size_t at = 0;
    while (at < text.size()) {
        // Limited to what is left, so a sequence cut off at the end does not move the position
        // beyond the text.
        const std::size_t bytes =
            std::min(TextFieldCodePointBytes(static_cast<unsigned char>(text[at])), text.size() - at);
        points.clear();
        if (!TryDecodeCodePoints(text.substr(at, bytes), points) || points.size() != 1 ||
            !IsUnicodeWhiteSpace(points[0]))
            break;
        at += bytes;
    }
    return at;
}

const TextInputControl::KeyCallback& TextFieldIgnoreKey() {
    static const TextInputControl::KeyCallback ignore = [](const KeyboardInput&) { return false; };
    return ignore;
}

const TextInputControl::CheckCallback& TextFieldAnswerFalse() {
    static const TextInputControl::CheckCallback no = [] { return false; };
    return no;
}

const TextInputControl::CheckCallback& TextFieldAnswerTrue() {
    static const TextInputControl::CheckCallback yes = [] { return true; };
    return yes;
}

const TextInputControl::ActionCallback& TextFieldDoNothing() {
    static const TextInputControl::ActionCallback nothing = [] {};
    return nothing;
}

// Calls a callback that may be empty; an empty one yields the default of its result type, which is
// false for a bool.
template <class F, class... A>
auto TextFieldCall(const F& callback, A&&... arguments) {
    // The copy keeps the function object alive while it runs, even when the callback assigns a new
    // function to the very member it was called from.
    const F copy = callback;
    using R = decltype(copy(std::forward<A>(arguments)...));
    if (!copy) return R();
    return copy(std::forward<A>(arguments)...);
}

} // namespace

bool TextInputControl::UsesCommandKeyShortcuts() noexcept { return CommandKeyShortcutsSwitch(); }

void TextInputControl::SetUsesCommandKeyShortcuts(bool value) noexcept { CommandKeyShortcutsSwitch() = value; }

TextInputControl::TextInputControl() {
    ReadMetrics();
    BindDefaults();
}

// The metrics are read first so that the source's own values override them. Callbacks are not
// taken over: the copy starts with the neutral set of BindDefaults. SetText may run before the
// mode is known, because SetInputMode filters the text again.
TextInputControl::TextInputControl(const TextInputControl& source) : DisablableWidgetNode(source) {
    ReadMetrics();
    BindDefaults();
    SetText(source.text_);
    MaxLength = source.MaxLength;
    LeftPadding = source.LeftPadding;
    RightPadding = source.RightPadding;
    SetInputMode(source.inputMode_);
    FontName = source.FontName;
    TextColour = source.TextColour;
    DisabledTextColour = source.DisabledTextColour;
    InvalidTextColour = source.InvalidTextColour;
    SelectionColour = source.SelectionColour;
    TextVerticalOffset = source.TextVerticalOffset;
}

TextInputControl::~TextInputControl() = default;

void TextInputControl::ReadMetrics() {
    FontName = TextFieldMetric<std::string>(FontMetric, "Regular");
    TextColour = TextFieldMetric(TextColourMetric, ArgbColor::White);
    DisabledTextColour = TextFieldMetric(DisabledColourMetric, ArgbColor(0xFF808080u));
    InvalidTextColour = TextFieldMetric(InvalidColourMetric, ArgbColor(0xFFFF0000u));
    SelectionColour = TextFieldMetric(SelectionColourMetric, ArgbColor(0x803050C0u));
}

// Gives every callback a neutral answer: keys are not handled, text counts as valid, and
// notifications do nothing.
void TextInputControl::BindDefaults() {
    OnEnterKey = TextFieldIgnoreKey();
    OnTabKey = TextFieldIgnoreKey();
    OnEscapeKey = TextFieldIgnoreKey();
    OnLeftAltKey = TextFieldAnswerFalse();
    OnFocusLost = TextFieldDoNothing();
    OnTextEdited = TextFieldDoNothing();
    IsTextValid = TextFieldAnswerTrue();
}

// Text, filters and positions.

std::string TextInputControl::FilterText(std::string_view text) const {
    std::string kept;
    kept.reserve(text.size());
    // Mode 1 drops slashes and NUL, mode 2 keeps ASCII digits, and other modes keep everything:
    // a1/2 becomes a12 in mode 1 and 12 in mode 2. Working byte by byte is sound, since the bytes
    // of a multi-byte UTF-8 character are all 0x80 or above.
    if (inputMode_ == 1) {
        for (char c : text)
            if (c != '/' && c != '\0') kept += c;
    } else if (inputMode_ == 2) {
        for (char c : text)
            if (c >= '0' && c <= '9') kept += c;
    } else {
        kept = text;
    }
    return kept;
}

// Replaces the text from code: it neither applies MaxLength nor calls OnTextEdited. The selection
// is dropped because its positions belonged to the old text.
void TextInputControl::SetText(std::string_view text) {
    text_ = FilterText(DecodeUtf8(text));
    ClampCursor();
    SelectionStart = -1;
}

void TextInputControl::SetInputMode(int32_t mode) {
    // Set before filtering, as FilterText reads it.
    inputMode_ = mode;
    text_ = FilterText(text_);
    ClampCursor();
}

int32_t TextInputControl::TextLength() const noexcept { return TextFieldUnits(text_); }

void TextInputControl::ClampCursor() { CursorPosition = std::clamp(CursorPosition, 0, TextLength()); }

// Takes the longest whole-character start of the text and counts its units. With a, an emoji pair
// and b, position 2 lies inside the pair: this gives 1 and BoundaryAtOrAfter gives 3.
int32_t TextInputControl::BoundaryAtOrBefore(int32_t units) const {
    return TextFieldUnits(TextFieldPrefix(text_, std::clamp(units, 0, TextLength())));
}

int32_t TextInputControl::BoundaryAtOrAfter(int32_t units) const {
    const int32_t clamped = std::clamp(units, 0, TextLength());
    const int32_t before = BoundaryAtOrBefore(clamped);
    // Only the second unit of a pair lies between boundaries.
    return before == clamped ? clamped : before + 2;
}

void TextInputControl::ResetCursorBlink() {
    // Shows the cursor at once and keeps it until the tenth Tick from here, so it does not vanish
    // while the user is typing.
    BlinkCounter = 10;
    CursorVisible = true;
}

// The first call fixes the anchor at from; later calls move only the other end. Going from 3 to 4
// selects one unit, and coming back to 3 makes both ends equal, which clears the selection.
void TextInputControl::ExtendSelection(int32_t from, int32_t to) {
    if (SelectionStart < 0) SelectionStart = from;
    SelectionEnd = to;
    if (SelectionEnd == SelectionStart) SelectionStart = -1;
}

void TextInputControl::Edited() {
    // Done before the callback so that it finds a cursor within the text.
    ClampCursor();
    TextFieldCall(OnTextEdited);
}

// Takes the ends in either order and widens them to whole characters, so half a pair is never left
// behind.
void TextInputControl::DeleteRange(int32_t from, int32_t to) {
    const int32_t start = BoundaryAtOrBefore(std::min(from, to));
    const int32_t end = BoundaryAtOrAfter(std::max(from, to));
    // Both byte offsets must come from the text as it is before the erase.
    const std::size_t first = TextFieldBytesWithin(text_, start);
    text_.erase(first, TextFieldBytesWithin(text_, end) - first);
    CursorPosition = start;
    Edited();
}

void TextInputControl::DeleteSelection() {
    if (!HasSelection()) return;
    const int32_t from = std::min(SelectionStart, SelectionEnd), to = std::max(SelectionStart, SelectionEnd);
    // Cleared before the deletion, because DeleteRange calls OnTextEdited and a handler must not
    // find positions of removed text.
    SelectionStart = -1;
    DeleteRange(from, to);
}

// Skips white space before the cursor, then goes to just after the previous plain space. With the
// cursor at the end of "one two " the trimmed text is "one two", its space is at 3 and the answer
// is 4; without a space it is 0.
int32_t TextInputControl::PreviousWordStart() const {
    std::string_view before = TextFieldPrefix(text_, CursorPosition);
    before = before.substr(0, TextFieldTrailingSpaceStart(before));
    const std::size_t space = before.rfind(' ');
    return space == std::string_view::npos ? 0 : TextFieldUnits(before.substr(0, space)) + 1;
}

// Skips white space after the cursor, then stops at the next plain space. In "one two six" with
// the cursor at 3 the answer is 7; without a further space it is the end of the text.
int32_t TextInputControl::NextWordEnd() const {
    const std::size_t cursorBytes = TextFieldBytesWithin(text_, CursorPosition);
    const std::string_view after = std::string_view(text_).substr(cursorBytes);
    const std::size_t space = after.find(' ', TextFieldLeadingSpaceEnd(after));
    if (space == std::string_view::npos) return TextLength();
    return TextFieldUnits(std::string_view(text_).substr(0, cursorBytes + space));
}

// CursorIndexAt and DrawPassA apply positions of text_ to this string, so the two must agree unit
// for unit.
std::string TextInputControl::DisplayText() const { return text_; }

// Keys and entered text.

bool TextInputControl::HandleTextInput(std::string_view text) {
    if (!HasKeyboardFocus() || IsDisabledNow()) return false;
    const std::string entry = FilterText(DecodeUtf8(text));
    // Tested before the selection is deleted, so input that the filter removes entirely leaves the
    // selection alone.
    if (entry.empty()) return true;
    // Deleted before the length is measured, so the freed room counts towards MaxLength. This
    // deletion calls OnTextEdited itself, so replacing a selection reports two edits.
    DeleteSelection();
    std::string_view inserted = entry;
    // Below 1 there is no limit. With a limit of 10 and 8 units present, an entry of 5 plain
    // letters is cut to 2.
    if (MaxLength >= 1) {
        const int32_t length = TextLength();
        if (length >= MaxLength) return true;
        inserted = TextFieldPrefix(entry, MaxLength - length);
        // Only half of a pair would fit.
        if (inserted.empty()) return true;
    }
    // The cursor may have been set inside a pair from outside; inserting there would split the
    // character.
    const int32_t at = BoundaryAtOrBefore(CursorPosition);
    text_.insert(TextFieldBytesWithin(text_, at), inserted);
    SelectionStart = -1;
    CursorPosition = at + TextFieldUnits(inserted);
    Edited();
    return true;
}

// Compares for equality, so Ctrl together with Shift does not count.
bool TextInputControl::ControlHeld(const KeyboardInput& input) const { return input.Modifiers == ModifierKeys::Ctrl; }

void TextInputControl::CopySelection(bool cut) {
    if (text_.empty() || !HasSelection()) return;
    if (CanCopyText()) {
        const int32_t from = BoundaryAtOrBefore(std::min(SelectionStart, SelectionEnd));
        const int32_t to = BoundaryAtOrAfter(std::max(SelectionStart, SelectionEnd));
        // The selection counts units but substr needs bytes, so both ends are converted.
        const std::size_t first = TextFieldBytesWithin(text_, from);
        UiClipboard::WriteText(text_.substr(first, TextFieldBytesWithin(text_, to) - first));
    } else {
        // A secret never reaches the clipboard, and is not cut away either.
        return;
    }
    if (cut) DeleteSelection();
}

void TextInputControl::Paste() {
    const std::optional<std::string> clipboard = UiClipboard::ReadText();
    if (!clipboard) return;
    const std::string pasted = DecodeUtf8(*clipboard);
    // Trimmed first, so that a leading line feed does not bring in several
    // lines; then the first line only.
    std::string_view line = TrimWhiteSpace(pasted);
    // A clipboard of a line feed, "one", a line feed and "two" gives "one". The second trim
    // removes what stood before the line feed, such as a carriage return.
    line = TrimWhiteSpace(line.substr(0, line.find('\n')));
    // Goes the way of typed text, so the mode filter and MaxLength apply to pasted text as well.
    if (!line.empty()) HandleTextInput(line);
}

// While the field is enabled and has the keyboard focus, every key event other than a release
// returns true, even for keys without a case here. The answers of the key callbacks are discarded.
bool TextInputControl::HandleKey(const KeyboardInput& input) {
    if (IsDisabledNow() || input.Kind == KeyInputKind::Up || !HasKeyboardFocus()) return false;
    const bool command = UsesCommandKeyShortcuts();
    const ModifierKeys mods = input.Modifiers;
    const bool shift = HasModifier(mods, ModifierKeys::Shift);
    const bool alt = HasModifier(mods, ModifierKeys::Alt);
    const bool ctrl = HasModifier(mods, ModifierKeys::Ctrl);
    const bool meta = HasModifier(mods, ModifierKeys::Meta);
    // With command-key shortcuts Meta triggers copy and paste and Alt moves by word; otherwise
    // Ctrl does both. Meta then also makes Backspace, Delete and the arrows reach to the end of
    // the text.
    const bool shortcut = command ? meta : ctrl;
    const bool word = command ? alt : ctrl;
    const int32_t length = TextLength();
    // CursorPosition may lie outside the text, so the cases work with a clamped copy.
    const int32_t cursor = std::clamp(CursorPosition, 0, length);

    switch (input.KeyCode) {
    case Keycode::Backspace:
        ResetCursorBlink();
        // A selection takes precedence: it is removed whole, whichever modifiers are held.
        if (HasSelection()) {
            DeleteSelection();
        } else if (cursor > 0) {
            if (word)
                DeleteRange(PreviousWordStart(), cursor);
            else if (command && meta)
                DeleteRange(0, cursor);
            else
                DeleteRange(BoundaryAtOrBefore(cursor - 1), cursor);
        }
        break;
    case Keycode::Delete:
        ResetCursorBlink();
        if (HasSelection()) {
            DeleteSelection();
        } else if (cursor < length) {
            if (word)
                DeleteRange(cursor, NextWordEnd());
            else if (command && meta)
                DeleteRange(cursor, length);
            else
                DeleteRange(cursor, BoundaryAtOrAfter(cursor + 1));
        }
        break;
    case Keycode::Tab: TextFieldCall(OnTabKey, input); break;
    case Keycode::Return:
    case Keycode::KpEnter: TextFieldCall(OnEnterKey, input); break;
    case Keycode::Escape:
        // Done before the callback, which therefore sees no selection.
        ClearSelection();
        TextFieldCall(OnEscapeKey, input);
        break;
    case Keycode::LAlt: TextFieldCall(OnLeftAltKey); break;
    case Keycode::Home:
    case Keycode::End: {
        ResetCursorBlink();
        const int32_t target = input.KeyCode == Keycode::Home ? 0 : length;
        if (shift)
            ExtendSelection(cursor, target);
        else
            ClearSelection();
        CursorPosition = target;
        break;
    }
    case Keycode::Left:
    case Keycode::Right: {
        ResetCursorBlink();
        const bool left = input.KeyCode == Keycode::Left;
        // At the end of the text nothing moves, and an existing selection stays.
        if (left ? cursor == 0 : cursor == length) break;
        int32_t target;
        if (word)
            target = left ? PreviousWordStart() : NextWordEnd();
        else if (command && meta)
            target = left ? 0 : length;
        else
            target = left ? BoundaryAtOrBefore(cursor - 1) : BoundaryAtOrAfter(cursor + 1);
        if (shift)
            ExtendSelection(cursor, target);
        else
            ClearSelection();
        CursorPosition = target;
        break;
    }
    case Keycode::A:
        if (shortcut) {
            // Without this, ExtendSelection would keep the old anchor instead of starting at 0.
            // The cursor itself does not move, and an empty text ends up with no selection.
            ClearSelection();
            ExtendSelection(0, length);
        }
        break;
    case Keycode::C:
    case Keycode::X:
        if (shortcut) {
            ResetCursorBlink();
            CopySelection(input.KeyCode == Keycode::X);
        }
        break;
    case Keycode::V:
        ResetCursorBlink();
        DeleteSelection();
        if (shortcut) Paste();
        break;
    case Keycode::D:
        // Ctrl alone triggers D and K whichever shortcut style is set, while U below is left out
        // when command-key shortcuts are on.
        if (ControlHeld(input) && cursor < length) DeleteRange(cursor, BoundaryAtOrAfter(cursor + 1));
        break;
    case Keycode::K:
        if (ControlHeld(input) && cursor < length) {
            ResetCursorBlink();
            DeleteRange(cursor, length);
        }
        break;
    case Keycode::U:
        if (ControlHeld(input) && !command && cursor > 0) {
            ResetCursorBlink();
            ClearSelection();
            DeleteRange(0, cursor);
        }
        break;
    default: break;
    }
    return true;
}

// Pointer.

int32_t TextInputControl::CursorIndexAt(int32_t x) const {
    const LabelFace& font = LabelFonts::Get(FontName);
    const std::string shown = DisplayText();
    const int32_t textWidth = font.Measure(shown).X;
    const int32_t inner = Bounds.Width - LeftPadding - RightPadding;
    int32_t textX = RenderOrigin().X + LeftPadding;
    // Text wider than the field is shifted left while focused so that its end shows: an inner
    // width of 100 and a text of 130 give -30. DrawPassA applies the same shift, and without it
    // clicks would land on the wrong character.
    if (HasKeyboardFocus() && textWidth > inner) textX += inner - textWidth;
    // Only character boundaries of the text: the cursor never sits inside
    // a pair.
    const int32_t length = TextLength();
    int32_t best = -1, bestDistance = 0;
    // Measures the distance from x to each boundary and stops once it grows, as later boundaries
    // lie further right. On a tie the later boundary wins.
    for (int32_t i = 0; i <= length; i = BoundaryAtOrAfter(i + 1)) {
        const int32_t distance = std::abs(textX + font.Measure(TextFieldPrefix(shown, i)).X - x);
        if (best >= 0 && distance > bestDistance) break;
        best = i;
        bestDistance = distance;
        // Needed to end the loop: BoundaryAtOrAfter clamps to the length, so i would stay there
        // for good.
        if (i == length) break;
    }
    return std::max(best, 0);
}

bool TextInputControl::PlaceCursorAt(const PointerInput& input) {
    if (!RenderBounds().Contains(input.Position) || !TakeKeyboardFocus()) return false;
    // Kept as the anchor for ExtendSelection, since the cursor is overwritten below.
    const int32_t old = CursorPosition;
    Selecting = true;
    ResetCursorBlink();
    CursorPosition = CursorIndexAt(input.Position.X);
    if (input.Kind == PointerEventKind::Down && input.TapCount >= 3 &&
        !HasModifier(input.Modifiers, ModifierKeys::Shift)) {
        // A triple click selects the whole text; the pointer's moves until
        // the release do not shrink it again.
        Selecting = false;
        CursorPosition = TextLength();
        ClearSelection();
        ExtendSelection(0, CursorPosition);
        return true;
    }
    // A move or a Shift press extends from the old cursor; a plain press drops the selection.
    if (HasModifier(input.Modifiers, ModifierKeys::Shift) || input.Kind == PointerEventKind::Move)
        ExtendSelection(old, CursorPosition);
    else
        ClearSelection();
    return true;
}

// Works in three states: a deferred press waiting for a decision, a selection being dragged, and
// idle, where only a press counts.
bool TextInputControl::HandleMouse(const PointerInput& input) {
    if (IsDisabledNow()) return false;
    if (PendingPress && HasMouseFocus()) {
        // While the forwarder answers false the press stays pending. Once it answers true, the
        // saved press is replayed, so the cursor lands where the pointer went down and not where
        // it is now.
        if (!forwarder_.FollowDeferredPress(input)) return true;
        PendingPress = false;
        const bool placed = PlaceCursorAt(savedPress_);
        // The replayed press is already finished, so later moves must not extend a selection from
        // it.
        Selecting = false;
        YieldMouseFocus(input);
        return placed;
    }
    if (Selecting) {
        if (input.Kind == PointerEventKind::Up) {
            Selecting = false;
            return true;
        }
        if (input.Kind == PointerEventKind::Move) return PlaceCursorAt(input);
        return false;
    }
    if (input.Kind != PointerEventKind::Down) return false;
    // An empty answer from DeferPress means there is no decision to wait for, and the press places
    // the cursor at once.
    if (RenderBounds().Contains(input.Position))
        if (const std::optional<bool> deferred = forwarder_.DeferPress(*this, input)) {
            PendingPress = *deferred;
            if (*deferred) savedPress_ = input;
            return *deferred;
        }
    return PlaceCursorAt(input);
}

bool TextInputControl::YieldKeyboardFocus() {
    // Runs before the base class gives the focus up.
    TextFieldCall(OnFocusLost);
    return DisablableWidgetNode::YieldKeyboardFocus();
}

bool TextInputControl::YieldMouseFocus(const PointerInput& input) {
    forwarder_.CancelUnlessForwarding();
    // A press still waiting is forgotten, so it cannot be replayed after the focus has gone.
    PendingPress = false;
    return DisablableWidgetNode::YieldMouseFocus(input);
}

// Ticks and drawing.

void TextInputControl::Tick() {
    const bool disabled = IsDisabledNow();
    // Acts only when the state changes: a field that becomes disabled while focused gives up the
    // keyboard focus once.
    if (disabled != disabledSeen_) {
        disabledSeen_ = disabled;
        if (disabled && HasKeyboardFocus()) YieldKeyboardFocus();
    }
    const int32_t count = BlinkCounter;
    BlinkCounter = count - 1;
    // Toggles the cursor when the count runs out, then every 20 ticks.
    if (count <= 1) {
        BlinkCounter = 20;
        CursorVisible = !CursorVisible;
    }
}

void TextInputControl::DrawPassA() {
    const std::string shown = DisplayText();
    const LabelFace& font = LabelFonts::Get(FontName);
    const UiRect rect = RenderBounds();
    const Int2Pair size = font.Measure(shown);
    const int32_t cursorX = font.Measure(TextFieldPrefix(shown, CursorPosition)).X;
    const WidgetNode* hoveredNode = WidgetRoot::Instance().Hovered();
    // Pointing at a direct child counts as hovering over the field.
    const bool hovered = hoveredNode != nullptr && (hoveredNode == this || hoveredNode->Parent().get() == this);
    const bool disabled = IsDisabledNow();
    const bool focused = HasKeyboardFocus();
    if (!PanelBaseName.empty())
        DrawPanel(StateImageName(PanelBaseName, disabled, false, hovered, focused),
                  {rect.X, rect.Y, rect.Width, rect.Height});

    // Centres the text, and a positive TextVerticalOffset raises it: a height of 25, a text of 15
    // and an offset of 1 give 5 - 1 = 4.
    const int32_t dy = (rect.Height - size.Y) / 2 - TextVerticalOffset;
    int32_t px = rect.X + LeftPadding;
    const int32_t py = rect.Y + dy;
    const int32_t inner = std::max(0, rect.Width - LeftPadding - RightPadding);
    // The same shift as in CursorIndexAt; change both together.
    if (inner < size.X && focused) px += inner - size.X;

    UiDrawTarget& target = UiDrawTarget::Current();
    // Keeps shifted text out of the padding. It must be closed by EndClip, so no return may come
    // in between.
    target.BeginClip({rect.X + LeftPadding, rect.Y, inner, rect.Height});
    if (HasSelection()) {
        const int32_t a = font.Measure(TextFieldPrefix(shown, std::min(SelectionStart, SelectionEnd))).X;
        const int32_t b = font.Measure(TextFieldPrefix(shown, std::max(SelectionStart, SelectionEnd))).X;
        // Filled before the text is drawn, so that the letters stay on top. The height leaves dy
        // free above and below: 25 - 2 * 4 = 17.
        FillRectangle({px + a, py, b - a, rect.Height - 2 * dy}, SelectionColour);
    }
    // The validity callback runs at every draw of an enabled field, so it should be cheap. An
    // empty one counts as invalid.
    const ArgbColor colour = disabled                     ? DisabledTextColour
                             : TextFieldCall(IsTextValid) ? TextColour
                                                          : InvalidTextColour;
    font.DrawPlain(shown, colour, static_cast<float>(px), static_cast<float>(py));
    if (CursorVisible && focused)
        font.DrawPlain(CursorGlyph, TextColour, static_cast<float>(px + cursorX - 2), static_cast<float>(py));
    target.EndClip();
}

const TypeInfo& TextInputControl::StaticType() {
    using T = TextInputControl;
    // InputMode is registered with its setter, so setting it also filters the text; the others are
    // plain members.
    static const TypeInfo& info = TypeInfo::Describe<T>("TextInputControl")
                                      .Base<DisablableWidgetNode>()
                                      .Field("PanelBaseName", &T::PanelBaseName)
                                      .Field("FontName", &T::FontName)
                                      .Field("MaxLength", &T::MaxLength)
                                      .Field("TextVerticalOffset", &T::TextVerticalOffset)
                                      .Field("LeftPadding", &T::LeftPadding)
                                      .Field("RightPadding", &T::RightPadding)
                                      .Field("TextColour", &T::TextColour)
                                      .Field("DisabledTextColour", &T::DisabledTextColour)
                                      .Field("InvalidTextColour", &T::InvalidTextColour)
                                      .Field("SelectionColour", &T::SelectionColour)
                                      .Property("InputMode", &T::InputMode, &T::SetInputMode)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
