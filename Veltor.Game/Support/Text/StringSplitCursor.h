#pragma once

// Walks the pieces of a text between separator characters without copying or
// allocating: the cursor only narrows views into the text it was made from,
// which must outlive it. A separator at the very end gives no trailing empty
// piece; separators at the start or side by side give empty pieces.
//
//     for (std::string_view line : StringSplitCursor::SplitBy(text, u'\n')) ...
//
// Texts are UTF-8; the separator is one UTF-16 code unit and is looked for as
// its UTF-8 sequence, so a piece never ends inside a code point. A lone
// surrogate is never found (well-formed UTF-8 cannot hold one).

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace Veltor {

class StringSplitCursor {
public:
    constexpr StringSplitCursor(std::string_view text, char16_t separator) noexcept
        : remaining_(text), separator_(separator) {
        EncodeSeparator();
    }

    // A cursor over the whole text (an empty text gives no piece).
    static constexpr StringSplitCursor SplitBy(std::string_view text, char16_t separator) noexcept {
        return StringSplitCursor(text, separator);
    }

    // The part of the text not yet returned.
    constexpr std::string_view Remaining() const noexcept { return remaining_; }
    constexpr char16_t Separator() const noexcept { return separator_; }
    // The piece of the last successful step; empty before the first.
    constexpr std::string_view Current() const noexcept { return current_; }

    // Advances to the next piece; false (and nothing changes) when nothing
    // remains.
    constexpr bool MoveNext() noexcept {
        if (remaining_.empty()) return false;
        std::size_t at = separatorLength_ == 0
                             ? std::string_view::npos
                             : remaining_.find(std::string_view(separatorBytes_.data(), separatorLength_));
        if (at == std::string_view::npos) {
            current_ = remaining_;
            remaining_ = remaining_.substr(remaining_.size());
        } else {
            current_ = remaining_.substr(0, at);
            remaining_ = remaining_.substr(at + separatorLength_);
        }
        return true;
    }

    // A copy, so that walking it leaves this cursor where it is.
    constexpr StringSplitCursor GetEnumerator() const noexcept { return *this; }

    // Range-for walks a copy, as GetEnumerator does.
    class Iterator;
    constexpr Iterator begin() const noexcept;
    constexpr std::default_sentinel_t end() const noexcept { return {}; }

private:
    constexpr void EncodeSeparator() noexcept {
        const auto c = static_cast<uint32_t>(separator_);
        if (c < 0x80) {
            separatorBytes_[0] = static_cast<char>(c);
            separatorLength_ = 1;
        } else if (c < 0x800) {
            separatorBytes_[0] = static_cast<char>(0xC0 | (c >> 6));
            separatorBytes_[1] = static_cast<char>(0x80 | (c & 0x3F));
            separatorLength_ = 2;
        } else if (c < 0xD800 || c > 0xDFFF) {
            separatorBytes_[0] = static_cast<char>(0xE0 | (c >> 12));
            separatorBytes_[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            separatorBytes_[2] = static_cast<char>(0x80 | (c & 0x3F));
            separatorLength_ = 3;
        }
    }

    std::string_view remaining_;
    char16_t separator_;
    std::string_view current_;
    std::array<char, 3> separatorBytes_{};
    uint8_t separatorLength_ = 0;
};

class StringSplitCursor::Iterator {
public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;

    constexpr Iterator() = default;
    constexpr explicit Iterator(StringSplitCursor cursor) noexcept : cursor_(cursor) { ended_ = !cursor_.MoveNext(); }
    constexpr std::string_view operator*() const noexcept { return cursor_.Current(); }
    constexpr Iterator& operator++() noexcept {
        ended_ = !cursor_.MoveNext();
        return *this;
    }
    constexpr void operator++(int) noexcept { ++*this; }
    friend constexpr bool operator==(const Iterator& it, std::default_sentinel_t) noexcept { return it.ended_; }

private:
    StringSplitCursor cursor_{std::string_view(), u'\0'};
    bool ended_ = true;
};

constexpr StringSplitCursor::Iterator StringSplitCursor::begin() const noexcept { return Iterator(*this); }

} // namespace Veltor
