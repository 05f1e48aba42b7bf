#pragma once

// An opaque colour of the view model: red, green and blue bytes, or one of
// the platform's named system colours (which adapt to the appearance).

#include <cstdint>
#include <string>

namespace Veltor::iOS {

struct UiColor {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    // Empty for a plain colour.
    std::string SystemName;

    static UiColor Rgb(uint8_t red, uint8_t green, uint8_t blue) { return {red, green, blue, {}}; }
    static UiColor System(std::string name) { return {0, 0, 0, std::move(name)}; }
    friend bool operator==(const UiColor&, const UiColor&) = default;
};

} // namespace Veltor::iOS
