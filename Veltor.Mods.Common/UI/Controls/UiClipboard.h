#pragma once

// The clipboard the text fields copy to and paste from: the installed one,
// or the platform window's clipboard through the installed batch renderer
// (nothing to read and nothing written when there is no renderer). Tests
// install one that keeps its text. Game thread only; an installed clipboard
// must outlive its installation.

#include <optional>
#include <string>

namespace Veltor::Common {

class UiClipboard {
public:
    virtual ~UiClipboard() = default;

    virtual std::optional<std::string> Read() = 0;
    // False when the platform refused the text.
    virtual bool Write(const std::string& text) = 0;

    // The installed clipboard's text, or the window's.
    static std::optional<std::string> ReadText();
    static bool WriteText(const std::string& text);
    // Replaces the installed clipboard; null goes back to the window's.
    static void Install(UiClipboard* clipboard) noexcept;

protected:
    UiClipboard() = default;
    UiClipboard(const UiClipboard&) = default;
    UiClipboard& operator=(const UiClipboard&) = default;
};

} // namespace Veltor::Common
