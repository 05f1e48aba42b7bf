#pragma once

// The rectangles of the game lobby window in the responsive layout. The
// window's content is split into a left column that holds the page-button
// bar, the pages (the slot list among them) and the chat below them, and a
// right column that holds the server's name, the map, the change-map and
// slot-menu buttons and, at the bottom, the leave and start buttons. The
// server page, shown alone, spans both columns down to the bottom buttons.
// Compact screens give the chat less height.
//
// Rectangles are pixels relative to the window, except the chat list and
// chat row (relative to the chat area), the slot list's (relative to the
// slot page) and the cell columns (relative to a row). Every rectangle lies
// inside its container and no size is negative, however small the window
// or large the units. Immutable.

#include "Veltor.Game/Primitives/IntRect.h"

#include <array>
#include <cstdint>

namespace Veltor::Common {

class UiMetrics;

class LobbyLayout {
public:
    // The cell columns of a slot row, in order.
    enum Column : int32_t {
        NameColumn = 0,
        ColourColumn,
        FactionColumn,
        TeamColumn,
        HandicapColumn,
        SpawnColumn,
        ReadinessColumn,
    };
    static constexpr int32_t ColumnCount = 7;
    // The faction flag's size in points.
    static constexpr int32_t FlagWidthPoints = 40;
    static constexpr int32_t FlagHeightPoints = 20;

    // Sizes below 1 count as 1. A skirmish has no handicap and readiness
    // columns (they are 0 wide at the end of the column before them).
    static LobbyLayout Create(int32_t contentWidth, int32_t contentHeight, const UiMetrics& metrics, bool skirmish);

    // The faction flag inside a faction cell: the scaled flag size held to
    // at least 1 and at most the cell, centred vertically at the cell's
    // left edge (0 wide or high for an empty cell).
    static IntRect FactionFlag(const UiMetrics& metrics, int32_t cellWidth, int32_t cellHeight);

    const IntRect& ServerName() const noexcept { return serverName_; }
    const IntRect& PageBar() const noexcept { return pageBar_; }
    // Holds the server page and the other pages.
    const IntRect& PageContainer() const noexcept { return pageContainer_; }
    const IntRect& ServerPage() const noexcept { return serverPage_; }
    const IntRect& OtherPages() const noexcept { return otherPages_; }
    const IntRect& MapArea() const noexcept { return mapArea_; }
    const IntRect& ChangeMapButton() const noexcept { return changeMapButton_; }
    // Also the reset-options button's.
    const IntRect& SlotMenuButton() const noexcept { return slotMenuButton_; }
    const IntRect& ChatArea() const noexcept { return chatArea_; }
    const IntRect& ChatList() const noexcept { return chatList_; }
    const IntRect& ChatRow() const noexcept { return chatRow_; }
    const IntRect& StartButton() const noexcept { return startButton_; }
    const IntRect& LeaveButton() const noexcept { return leaveButton_; }

    int32_t HeaderHeight() const noexcept { return headerHeight_; }
    int32_t ListX() const noexcept { return listX_; }
    int32_t ListY() const noexcept { return listY_; }
    int32_t ListHeight() const noexcept { return listHeight_; }
    int32_t RowX() const noexcept { return rowX_; }
    int32_t RowWidth() const noexcept { return rowWidth_; }
    int32_t RowHeight() const noexcept { return rowHeight_; }
    const std::array<IntRect, ColumnCount>& Columns() const noexcept { return columns_; }
    const IntRect& ColumnRect(Column column) const noexcept { return columns_[static_cast<std::size_t>(column)]; }

private:
    LobbyLayout() = default;

    IntRect serverName_;
    IntRect pageBar_;
    IntRect pageContainer_;
    IntRect serverPage_;
    IntRect otherPages_;
    IntRect mapArea_;
    IntRect changeMapButton_;
    IntRect slotMenuButton_;
    IntRect chatArea_;
    IntRect chatList_;
    IntRect chatRow_;
    IntRect startButton_;
    IntRect leaveButton_;
    int32_t headerHeight_ = 0;
    int32_t listX_ = 0;
    int32_t listY_ = 0;
    int32_t listHeight_ = 0;
    int32_t rowX_ = 0;
    int32_t rowWidth_ = 0;
    int32_t rowHeight_ = 0;
    std::array<IntRect, ColumnCount> columns_{};
};

} // namespace Veltor::Common
