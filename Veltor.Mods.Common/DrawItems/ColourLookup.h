#pragma once

// A source of named colours (the settings' colour table). The text items
// read their two contrast colours from it under fixed keys each time one
// is built, so a change shows from the next item on.

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <string_view>

namespace Veltor::Common {

class ColourLookup {
public:
    static constexpr std::string_view TextContrastDarkKey = "TextContrastColorDark";
    static constexpr std::string_view TextContrastLightKey = "TextContrastColorLight";

    virtual ~ColourLookup() = default;
    virtual ArgbColor Colour(std::string_view key) const = 0;

protected:
    ColourLookup() = default;
    ColourLookup(const ColourLookup&) = default;
    ColourLookup& operator=(const ColourLookup&) = default;
};

} // namespace Veltor::Common
