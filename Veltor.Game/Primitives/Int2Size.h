#pragma once

// A width and a height of the engine services (window, surface, widget and
// sheet sizes). Sums and differences wrap around (-fwrapv); nothing here
// raises.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Veltor {

struct Int2Size {
    int32_t Width = 0;
    int32_t Height = 0;

    static const Int2Size Zero;

    constexpr Int2Size() = default;
    constexpr Int2Size(int32_t width, int32_t height) : Width(width), Height(height) {}

    // Both components zero; a size of width 0 alone is not empty.
    constexpr bool IsEmpty() const { return Width == 0 && Height == 0; }

    friend constexpr Int2Size operator+(Int2Size a, Int2Size b) { return {a.Width + b.Width, a.Height + b.Height}; }
    friend constexpr Int2Size operator-(Int2Size a, Int2Size b) { return {a.Width - b.Width, a.Height - b.Height}; }

    friend constexpr bool operator==(Int2Size, Int2Size) = default;

    constexpr int32_t GetHashCode() const { return Width ^ Height; }

    // "Width,Height", which the typed loader reads back.
    std::string ToString() const;
};

inline constexpr Int2Size Int2Size::Zero{0, 0};

} // namespace Veltor

template <>
struct std::hash<Veltor::Int2Size> {
    std::size_t operator()(Veltor::Int2Size s) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(s.GetHashCode()));
    }
};
