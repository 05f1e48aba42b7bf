#pragma once

// The text fields' tests: the button family's headless tree with a clipboard
// that keeps its text, and key and text input sent through the root.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Mods.Common/UI/Controls/UiClipboard.h"

#include "ButtonTestFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common::TextFieldTesting {

class FakeClipboard final : public UiClipboard {
public:
    FakeClipboard() { UiClipboard::Install(this); }
    ~FakeClipboard() override { UiClipboard::Install(nullptr); }
    FakeClipboard(const FakeClipboard&) = delete;
    FakeClipboard& operator=(const FakeClipboard&) = delete;

    std::optional<std::string> Read() override { return text; }
    bool Write(const std::string& value) override {
        text = value;
        ++writes;
        return true;
    }

    std::optional<std::string> text;
    int writes = 0;
};

inline KeyboardInput Key(Keycode key, ModifierKeys modifiers = ModifierKeys::None,
                         KeyInputKind kind = KeyInputKind::Down) {
    KeyboardInput input;
    input.Kind = kind;
    input.KeyCode = key;
    input.Modifiers = modifiers;
    input.TapCount = 1;
    return input;
}

class TextFieldTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        regular.Advance = 10;
        const std::vector<std::string> translations = {"fields.ftl"};
        Localization::Shared().Initialize("en", translations, texts);
    }

    // A field of the class in the panel (or the parent), with the test font.
    template <class T>
    std::shared_ptr<T> MakeField(IntRect bounds, WidgetNode* parent = nullptr) {
        auto field = std::make_shared<T>();
        field->Bounds = bounds;
        field->FontName = "Regular";
        (parent != nullptr ? parent : panel.get())->AddChild(field);
        return field;
    }
    bool Press(Keycode key, ModifierKeys modifiers = ModifierKeys::None) {
        return root.HandleKeyInput(Key(key, modifiers));
    }
    bool Type(std::string_view text) { return root.HandleTextInput(text); }

    FakeClipboard clipboard;
    // Keys without a text show as themselves.
    Veltor::Testing::MemoryFileSystem texts{{"fields.ftl", "quit-title = Quit { $who }?\nok-label = Fine\n"}};
};

} // namespace Veltor::Common::TextFieldTesting
