#pragma once

// A text of the data tree (a key, value, comment or source name) that may be
// absent. It is immutable and its characters are shared between copies, so
// that a StringPool can make the equal texts of thousands of entries one
// instance and copying an entry copies no characters. Absent and empty are
// different texts; equality compares the characters (ordinal), and an absent
// text equals only an absent one.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {

class SharedText {
public:
    SharedText() noexcept = default;
    SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
    SharedText(std::string_view text) : SharedText(std::string(text)) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}

    bool HasValue() const noexcept { return text_ != nullptr; }
    explicit operator bool() const noexcept { return text_ != nullptr; }
    // The characters; empty when the text is absent.
    std::string_view View() const noexcept { return text_ ? std::string_view(*text_) : std::string_view(); }
    // Null when absent.
    const std::string* Get() const noexcept { return text_.get(); }
    // True when absent or empty.
    bool IsNullOrEmpty() const noexcept { return !text_ || text_->empty(); }
    // True when both are the same instance (or both absent).
    bool SameInstance(const SharedText& other) const noexcept { return text_ == other.text_; }

    friend bool operator==(const SharedText& a, const SharedText& b) noexcept {
        if (a.text_ == b.text_) return true;
        if (!a.text_ || !b.text_) return false;
        return *a.text_ == *b.text_;
    }
    friend bool operator==(const SharedText& a, std::string_view b) noexcept { return a.text_ && *a.text_ == b; }
    friend bool operator==(const SharedText& a, const std::string& b) noexcept { return a == std::string_view(b); }
    friend bool operator==(const SharedText& a, const char* b) noexcept { return a == std::string_view(b); }

private:
    std::shared_ptr<const std::string> text_;
};

// Writes the text quoted, or (absent).
std::ostream& operator<<(std::ostream& out, const SharedText& text);

} // namespace Veltor
