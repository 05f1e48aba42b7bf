// Bytes as key events (codes among the editing keys and others, every
// modifier set, repeats and releases), entered UTF-8 text and clipboard
// texts (well-formed or not) for a focused text field in each filter mode,
// with and without a length limit, on either shortcut convention: the text
// stays well-formed UTF-8 and within the limit and the filter, the cursor
// within the text, and no error escapes. An input ends once the text is
// longer than LongestText.

#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/UI/Controls/MaskedInputControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Controls/UiClipboard.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace {

class FuzzClipboard final : public Veltor::Common::UiClipboard {
public:
    std::optional<std::string> Read() override { return text; }
    bool Write(const std::string& value) override {
        text = value;
        return true;
    }
    std::optional<std::string> text;
};

// Several times the longest limit of the game's fields (the chat's 2500
// units). Copies and pastes in a field without a limit multiply its text, so
// that a few hundred bytes of input would reach megabytes, and every edit
// walks the whole text; a longer text takes the same paths as this one, only
// more slowly.
constexpr int32_t LongestText = 10000;

constexpr Veltor::Keycode FuzzKeys[] = {
    Veltor::Keycode::Backspace, Veltor::Keycode::Delete, Veltor::Keycode::Tab,   Veltor::Keycode::Return,
    Veltor::Keycode::KpEnter,   Veltor::Keycode::Escape, Veltor::Keycode::LAlt,  Veltor::Keycode::Home,
    Veltor::Keycode::End,       Veltor::Keycode::Left,   Veltor::Keycode::Right, Veltor::Keycode::A,
    Veltor::Keycode::C,         Veltor::Keycode::X,      Veltor::Keycode::V,     Veltor::Keycode::D,
    Veltor::Keycode::K,         Veltor::Keycode::U,      Veltor::Keycode::Up,    Veltor::Keycode::Space,
};

std::string FuzzText(Veltor::Fuzzing::ByteReader& in) {
    std::string text;
    const uint8_t length = in.Byte() % 12;
    for (uint8_t i = 0; i < length && in.More(); ++i) text += static_cast<char>(in.Byte());
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using Fuzzing::Check;
    Fuzzing::ByteReader in{data, size};
    WidgetRoot& root = WidgetRoot::Instance();
    root.Reset();
    FuzzClipboard clipboard;
    Common::UiClipboard::Install(&clipboard);
    const uint8_t setup = in.Byte();
    Common::TextInputControl::SetUsesCommandKeyShortcuts((setup & 1) != 0);
    std::shared_ptr<Common::TextInputControl> field;
    if ((setup & 2) != 0)
        field = std::make_shared<Common::MaskedInputControl>();
    else
        field = std::make_shared<Common::TextInputControl>();
    field->Bounds = IntRect(0, 0, 100, 20);
    root.Root().AddChild(field);
    field->SetInputMode((setup >> 2) % 4);
    field->MaxLength = (setup & 16) != 0 ? in.Byte() % 10 : 0;
    field->SetText(FuzzText(in));
    Check(field->TakeKeyboardFocus());
    int32_t lengthBefore = field->TextLength();

    while (in.More()) {
        const uint8_t op = in.Byte();
        if (op % 4 == 0) {
            root.HandleTextInput(FuzzText(in));
        } else if (op % 4 == 1) {
            clipboard.text = FuzzText(in);
        } else {
            KeyboardInput key;
            key.KeyCode = FuzzKeys[in.Byte() % std::size(FuzzKeys)];
            key.Modifiers = static_cast<ModifierKeys>(in.Byte() % 16);
            key.Kind = (op & 8) != 0 ? KeyInputKind::Up : KeyInputKind::Down;
            key.Repeated = (op & 16) != 0;
            root.HandleKeyInput(key);
        }
        const std::string& text = field->Text();
        const int32_t length = field->TextLength();
        Check(IsValidUtf8(text));
        Check(field->CursorPosition >= 0 && field->CursorPosition <= length);
        // A limited field never grows past its limit (SetText may start it
        // longer).
        Check(field->MaxLength < 1 || length <= std::max(field->MaxLength, lengthBefore));
        lengthBefore = length;
        if (field->InputMode() == 1) Check(text.find('/') == std::string::npos && text.find('\0') == std::string::npos);
        if (field->InputMode() == 2)
            for (char c : text) Check(c >= '0' && c <= '9');
        if (length > LongestText) break;
    }
    Common::UiClipboard::Install(nullptr);
    Common::TextInputControl::SetUsesCommandKeyShortcuts(false);
    root.Reset();
    return 0;
}
