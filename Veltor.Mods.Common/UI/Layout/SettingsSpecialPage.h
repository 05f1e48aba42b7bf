#pragma once

// The layout of the settings window's music page: a title row of two
// labelled controls, a scrolling grid of option rows (one column when
// compact, two otherwise, group headings across the full width) and the
// now-playing panel with its picture, two text lines and three buttons;
// and the row shapes the grid and ApplySidePanelLayout share. Sizes come
// from a SidePanelLayout.

#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class ScrollAreaControl;
class SettingsPanelLogic;
class SidePanelLayout;

struct SettingsPageIds {
    // The page laid out by LayoutSpecialPage.
    static constexpr std::string_view SpecialPage = "AUDIO_PANEL";
    // Every page's list of option rows.
    static constexpr std::string_view ScrollArea = "SETTINGS_SCROLLPANEL";
    static constexpr std::string_view TitleLabel = "TITLE_ROW_LABEL";
    static constexpr std::string_view TitleControl = "TITLE_ROW_CONTROL";
    static constexpr std::string_view SecondLabel = "TITLE_ROW_SECOND_LABEL";
    static constexpr std::string_view SecondControl = "TITLE_ROW_SECOND_CONTROL";
    static constexpr std::string_view Frame = "OPTIONS_FRAME";
    static constexpr std::string_view FrameContent = "OPTIONS_FRAME_CONTENT";
    static constexpr std::string_view NowPlaying = "NOW_PLAYING";
    static constexpr std::string_view NowPlayingContent = "NOW_PLAYING_CONTENT";
    static constexpr std::string_view Picture = "NOW_PLAYING_PICTURE";
    static constexpr std::string_view Title = "NOW_PLAYING_TITLE";
    static constexpr std::string_view Subtitle = "NOW_PLAYING_SUBTITLE";
    static constexpr std::string_view FirstButton = "NOW_PLAYING_PREVIOUS";
    static constexpr std::string_view SecondButton = "NOW_PLAYING_PLAY";
    static constexpr std::string_view ThirdButton = "NOW_PLAYING_NEXT";
    // A group heading of the option grid.
    static constexpr std::string_view Heading = "HEADING";
    // The two children a row stretches, and the two it splits.
    static constexpr std::string_view RowBackground = "ROW_BACKGROUND";
    static constexpr std::string_view RowLabel = "ROW_LABEL";
    static constexpr std::string_view RowControl = "ROW_CONTROL";
};

// InvalidOperationError (the typed lookup's) for a missing title-row
// control; other missing children are skipped.
void LayoutSpecialPage(SettingsPanelLogic& panel, WidgetNode& page, const SidePanelLayout& l);
void LayoutOptionGrid(ScrollAreaControl& scroll, const SidePanelLayout& l);
// The now-playing children of `panel` across a bottom panel of `size`.
void LayoutNowPlayingPanel(const SidePanelLayout& l, WidgetNode& panel, Int2Pair size);
// The row's background and label fill (0, 0, width, height).
void StretchRowTo(WidgetNode& row, int32_t width, int32_t height);
// The row's label on the left, its control in the right two fifths.
void SplitRowLabelControl(WidgetNode& row, int32_t width, int32_t height, const SidePanelLayout& l);

} // namespace Veltor::Common
