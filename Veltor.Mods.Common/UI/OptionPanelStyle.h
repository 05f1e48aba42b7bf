#pragma once

// How the responsive layout sizes an option panel and its rows: the least
// panel width and the header and icon sizes in units, the rows shown before
// it scrolls (0: no limit), and whether a group of one option goes without
// its header.

#include <cstdint>

namespace Veltor::Common {

struct OptionPanelStyle {
    int32_t MinimumWidthUnits = 0;
    int32_t MaximumVisibleRows = 0;
    int32_t HeaderHeightUnits = 0;
    int32_t IconWidthUnits = 0;
    int32_t IconHeightUnits = 0;
    bool CompactGroups = false;

    constexpr OptionPanelStyle() = default;
    constexpr OptionPanelStyle(int32_t minimumWidthUnits, int32_t maximumVisibleRows, int32_t headerHeightUnits,
                               int32_t iconWidthUnits, int32_t iconHeightUnits, bool compactGroups)
        : MinimumWidthUnits(minimumWidthUnits), MaximumVisibleRows(maximumVisibleRows),
          HeaderHeightUnits(headerHeightUnits), IconWidthUnits(iconWidthUnits), IconHeightUnits(iconHeightUnits),
          CompactGroups(compactGroups) {}

    // (3, 0, 0, 0, 0, false), and the touch style (5, 6, 24, 40, 20, true).
    static const OptionPanelStyle Default;
    static const OptionPanelStyle Touch;

    friend constexpr bool operator==(const OptionPanelStyle&, const OptionPanelStyle&) = default;
};

inline constexpr OptionPanelStyle OptionPanelStyle::Default{3, 0, 0, 0, 0, false};
inline constexpr OptionPanelStyle OptionPanelStyle::Touch{5, 6, 24, 40, 20, true};

} // namespace Veltor::Common
