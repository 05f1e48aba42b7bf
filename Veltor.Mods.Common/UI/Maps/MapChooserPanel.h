#pragma once

// The map selection window: the cached maps in tabs by map class (1, the
// user's own maps 2, and a remote tab 4 for a pool of maps known by id
// only), narrowed by category, by a search text (title, author or player
// count) and by the window's visibility filter, in one of four orders,
// with random picks and, in tab 2, deletion. The chosen map's id goes to
// the select callback. The remote tab checks its pool again every second
// while some of its maps are still being searched for.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class MapCacheEntry;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class MapChooserSource;

class MapChooserPanel final : public WidgetLogic {
public:
    using ExitAction = std::function<void()>;
    using SelectAction = std::function<void(const std::optional<std::string>&)>;
    using Pool = std::shared_ptr<const std::vector<std::string>>;

    static constexpr int32_t RemoteTab = 4;
    static constexpr int32_t UserTab = 2;
    static constexpr int32_t RecheckDelayMs = 1000;
    static constexpr int32_t OrderingListHeight = 500;
    static constexpr int32_t CategoryListHeight = 210;

    // Window arguments.
    static constexpr std::string_view SourceArgument = "mapChooserSource";
    static constexpr std::string_view InitialMapArgument = "initialMap";
    static constexpr std::string_view InitialTabArgument = "initialTab";
    static constexpr std::string_view ExitArgument = "onExit";
    static constexpr std::string_view SelectArgument = "onSelect";
    static constexpr std::string_view PoolArgument = "remoteMapPool";
    static constexpr std::string_view FilterArgument = "filter";

    static constexpr std::string_view SelectButtonId = "BUTTON_OK";
    static constexpr std::string_view BackButtonId = "BUTTON_CANCEL";
    static constexpr std::string_view CategoryId = "CATEGORY_FILTER";
    static constexpr std::string_view OrderingId = "ORDERING";
    static constexpr std::string_view RowTemplateId = "MAP_TEMPLATE";
    static constexpr std::string_view SearchId = "MAPCHOOSER_TEXTFILTER";
    static constexpr std::string_view RandomButtonId = "RANDOMMAP_BUTTON";
    static constexpr std::string_view DeleteButtonId = "DELETE_MAP_BUTTON";
    static constexpr std::string_view DeleteAllButtonId = "DELETE_ALL_MAPS_BUTTON";
    static constexpr std::string_view RemoteNoticeId = "REMOTE_MAP_LABEL";
    // Optional: the maps that were found but could not be read, by name
    // (argument MapsArgument), shown while there are some.
    static constexpr std::string_view UnreadableNoticeId = "UNREADABLE_MAPS_LABEL";
    static constexpr std::string_view UnreadableKey = "map-chooser-unreadable";
    static constexpr std::string_view MapsArgument = "maps";
    // Each tab's panel holds its list.
    static constexpr std::string_view ListId = "MAP_LIST";
    struct TabIds {
        int32_t Tab;
        std::string_view Button;
        std::string_view Panel;
    };
    // In the order the tabs are set up.
    static constexpr std::array<TabIds, 3> Tabs = {{{2, "USER_MAPS_TAB_BUTTON", "USER_MAPS_TAB"},
                                                    {1, "SYSTEM_MAPS_TAB_BUTTON", "SYSTEM_MAPS_TAB"},
                                                    {4, "REMOTE_MAPS_TAB_BUTTON", "REMOTE_MAPS_TAB"}}};
    // Children of a row.
    static constexpr std::string_view RowTitleId = "TITLE";
    static constexpr std::string_view RowPreviewId = "PREVIEW";
    static constexpr std::string_view RowDetailsId = "DETAILS";
    static constexpr std::string_view RowAuthorId = "AUTHOR";
    static constexpr std::string_view RowSizeId = "SIZE";
    static constexpr std::string_view DropDownTemplateId = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr std::string_view DropDownLabelId = "LABEL";

    static constexpr std::string_view AllCategoriesKey = "map-chooser-all-categories";
    static constexpr std::string_view NoCategoryKey = "map-chooser-no-category";
    static constexpr std::string_view PlayersKey = "map-chooser-players";
    static constexpr std::string_view PlayersArgument = "players";
    static constexpr std::string_view AuthorKey = "map-chooser-author";
    static constexpr std::string_view AuthorArgument = "author";
    static constexpr std::array<std::string_view, 4> SizeKeys = {"map-chooser-size-tiny", "map-chooser-size-small",
                                                                 "map-chooser-size-medium", "map-chooser-size-large"};
    static constexpr std::string_view UnavailableKey = "map-chooser-remote-unavailable";
    static constexpr std::string_view SearchingKey = "map-chooser-remote-searching";
    static constexpr std::string_view CountArgument = "count";
    static constexpr std::array<std::string_view, 4> OrderingKeys = {
        "map-chooser-order-players", "map-chooser-order-title", "map-chooser-order-date", "map-chooser-order-size"};
    static constexpr std::string_view DeleteTitleKey = "map-chooser-delete-title";
    static constexpr std::string_view DeleteTextKey = "map-chooser-delete-text";
    static constexpr std::string_view DeleteConfirmKey = "map-chooser-delete-confirm";
    static constexpr std::string_view DeleteAllTitleKey = "map-chooser-delete-all-title";
    static constexpr std::string_view DeleteAllTextKey = "map-chooser-delete-all-text";
    static constexpr std::string_view DeleteAllConfirmKey = "map-chooser-delete-all-confirm";
    static constexpr std::string_view TitleArgument = "title";
    static constexpr std::string_view CategorySeparator = ", ";
    static constexpr std::string_view LogChannel = "debug";

    // The four orders, in the order the drop-down lists them; by title is
    // the plain order.
    enum class Ordering { PlayerCount, Title, Newest, Area };

    // The widget's lookup error for a missing required child; the select
    // callback may be empty (the select button is then disabled), the pool
    // may be null.
    MapChooserPanel(WidgetNode& widget, MapChooserSource& source, std::optional<std::string> initialMap,
                    int32_t initialTab, ExitAction onExit, SelectAction onSelect, Pool remotePool, int32_t filter);
    ~MapChooserPanel() override;

    static std::unique_ptr<MapChooserPanel> Create(WidgetNode& widget, MapChooserSource& source,
                                                   const std::optional<std::string>& initialMap,
                                                   const int32_t& initialTab, const ExitAction& onExit,
                                                   const SelectAction& onSelect, const Pool& remotePool,
                                                   const int32_t& filter);

    void SwitchTab(int32_t tab);
    void RefreshTabMaps(int32_t tab);
    void EnumerateMaps(int32_t tab);
    // The new selection.
    std::optional<std::string> DeleteMap(const std::string& uid);

    // 1 to 4 by the area: above 14399 cells 4, above 8099 3, above 3599 2.
    static int32_t SizeClass(int32_t width, int32_t height);
    // Whether the map passes the category and the search text (the number
    // the text reads as, -1 for none).
    static bool Matches(const MapCacheEntry& map, const std::string& author, int32_t players,
                        const std::optional<std::string>& category, const std::optional<std::string>& foldedSearch,
                        int32_t searchNumber);

    int32_t CurrentTab() const;
    const std::optional<std::string>& SelectedMap() const;
    const std::vector<std::string>& VisibleMaps() const;
    int32_t SearchingCount() const;
    int32_t UnavailableCount() const;

    using WidgetLogic::Dispose;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    struct State;

protected:
    void Dispose(bool disposing) override;

private:
    std::shared_ptr<State> state_;
};

} // namespace Veltor::Common
