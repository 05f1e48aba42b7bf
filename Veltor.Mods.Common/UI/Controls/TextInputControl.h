#pragma once

// The single-line text field: chat lines, names, addresses, search boxes and
// the text-input dialog use it, and the password field derives from it. It
// keeps a text with a cursor and a selection, edits them from keys and
// entered text while it holds the keyboard focus, places the cursor and
// selects with the pointer, keeps the end of a too-long text visible while
// focused, and reports through replaceable callbacks.
//
// Positions, lengths and MaxLength count UTF-16 code units (the measure of
// text lengths the engine shares), while the text itself stays UTF-8. No
// edit splits a code point: a character outside the basic plane is
// inserted, moved over and deleted whole.
//
// Shortcuts use Control, or Meta where the platform uses the Command key
// (UsesCommandKeyShortcuts); word moves and deletes use Control, or Alt
// there. Input modes filter what enters the text: 1 drops '/' and U+0000,
// 2 keeps only the digits 0-9.

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/DisablableWidgetNode.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollDragForwarder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class TextInputControl : public DisablableWidgetNode {
public:
    // The interface values the font and the colours come from.
    static constexpr std::string_view FontMetric = "TextfieldFont";
    static constexpr std::string_view TextColourMetric = "TextfieldColor";
    static constexpr std::string_view DisabledColourMetric = "TextfieldColorDisabled";
    static constexpr std::string_view InvalidColourMetric = "TextfieldColorInvalid";
    static constexpr std::string_view SelectionColourMetric = "TextfieldColorHighlight";
    static constexpr std::string_view DefaultPanelBaseName = "textfield";
    // Drawn at the cursor, two pixels left of its place.
    static constexpr std::string_view CursorGlyph = "|";

    using KeyCallback = std::function<bool(const KeyboardInput&)>;
    using CheckCallback = std::function<bool()>;
    using ActionCallback = std::function<void()>;

    TextInputControl();
    // The text, the limits, the paddings, the mode, the font, the colours
    // and the text offset; the callbacks and the panel keep their defaults.
    TextInputControl(const TextInputControl& source);
    ~TextInputControl() override;

    std::string PanelBaseName{DefaultPanelBaseName};
    KeyCallback OnEnterKey;
    KeyCallback OnTabKey;
    KeyCallback OnEscapeKey;
    CheckCallback OnLeftAltKey;
    ActionCallback OnFocusLost;
    // After every change made by keys or entered text.
    ActionCallback OnTextEdited;
    // Chooses the normal or the invalid text colour.
    CheckCallback IsTextValid;
    std::string FontName;
    // 0 or less: unlimited.
    int32_t MaxLength = 0;
    // Pixels the text sits above the vertical centre.
    int32_t TextVerticalOffset = 1;
    int32_t LeftPadding = 5;
    int32_t RightPadding = 5;
    int32_t CursorPosition = 0;
    ArgbColor TextColour;
    ArgbColor DisabledTextColour;
    ArgbColor InvalidTextColour;
    ArgbColor SelectionColour;
    // The anchor of the selection (-1: none) and its moving end; the range
    // is [min, max).
    int32_t SelectionStart = -1;
    int32_t SelectionEnd = -1;
    // A press placed the cursor; moves extend the selection.
    bool Selecting = false;
    // A press went to an enclosing drag-scroll area and waits.
    bool PendingPress = false;
    int32_t BlinkCounter = 10;
    bool CursorVisible = true;

    // Whether shortcuts use Meta and word keys Alt (the Command-key
    // platforms); false on Linux. Tests switch it.
    static bool UsesCommandKeyShortcuts() noexcept;
    static void SetUsesCommandKeyShortcuts(bool value) noexcept;

    const std::string& Text() const noexcept { return text_; }
    // The filtered text (ill-formed UTF-8 repaired); the cursor is clamped
    // and the selection dropped. No callback runs.
    void SetText(std::string_view text);
    int32_t InputMode() const noexcept { return inputMode_; }
    // Filters the stored text again and clamps the cursor.
    void SetInputMode(int32_t mode);
    // The text's length in UTF-16 code units.
    int32_t TextLength() const noexcept;
    std::string FilterText(std::string_view text) const;

    void ResetCursorBlink();
    bool HasSelection() const noexcept { return SelectionStart >= 0; }
    void ClearSelection() noexcept { SelectionStart = -1; }
    // The anchor becomes `from` when there is no selection; the end
    // becomes `to`; an empty range drops the selection.
    void ExtendSelection(int32_t from, int32_t to);
    // Removes the selected range, puts the cursor at its start and reports
    // the edit; nothing without a selection.
    void DeleteSelection();
    int32_t PreviousWordStart() const;
    int32_t NextWordEnd() const;
    // The character boundary nearest to the screen X.
    int32_t CursorIndexAt(int32_t x) const;

    // The text as drawn and measured.
    virtual std::string DisplayText() const;
    // Whether copy and cut may put the text on the clipboard.
    virtual bool CanCopyText() const { return true; }

    // WidgetNode.
    bool HandleTextInput(std::string_view text) override;
    bool HandleKey(const KeyboardInput& input) override;
    bool HandleMouse(const PointerInput& input) override;
    // Reports the focus loss, then gives the focus up; true.
    bool YieldKeyboardFocus() override;
    bool YieldMouseFocus(const PointerInput& input) override;
    void Tick() override;
    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The UTF-16 boundaries of the display text at or before, and at or
    // after, a position.
    int32_t BoundaryAtOrBefore(int32_t units) const;
    int32_t BoundaryAtOrAfter(int32_t units) const;

private:
    bool PlaceCursorAt(const PointerInput& input);
    // Replaces the units [from, to) (widened to whole characters) with
    // nothing, puts the cursor at the start, and reports the edit.
    void DeleteRange(int32_t from, int32_t to);
    void Edited();
    void ClampCursor();
    bool ControlHeld(const KeyboardInput& input) const;
    void CopySelection(bool cut);
    void Paste();
    void ReadMetrics();
    void BindDefaults();

    std::string text_;
    int32_t inputMode_ = 0;
    ScrollDragForwarder forwarder_;
    PointerInput savedPress_;
    bool disabledSeen_ = false;
};

} // namespace Veltor::Common
