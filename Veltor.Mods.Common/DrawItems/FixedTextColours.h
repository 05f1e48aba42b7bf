#pragma once

// A colour lookup that knows only the two text contrast colours: what the
// world's texts use while the interface settings offer no colour table.
// Any other key is a KeyNotFoundError.

#include "Veltor.Mods.Common/DrawItems/ColourLookup.h"

namespace Veltor::Common {

class FixedTextColours final : public ColourLookup {
public:
    constexpr FixedTextColours(ArgbColor dark, ArgbColor light) noexcept : dark_(dark), light_(light) {}

    // Black and white.
    static const FixedTextColours& Default() noexcept;

    ArgbColor Colour(std::string_view key) const override;

private:
    ArgbColor dark_;
    ArgbColor light_;
};

} // namespace Veltor::Common
