#pragma once

// The map area of a game set-up window: the chosen map's preview, title
// and details, or, for a map that is not here, its search, download,
// progress, retry and update. A source hands the map with the set-up's map
// flags; every tick the panel picks one of eleven views from the map's
// status (and, for an available map, the flags) and shows only its widgets.
// Entering the unavailable views searches for the map once, unless the
// user has just asked for that search.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class MapCacheEntry;
class WidgetNode;
struct PointerInput;
} // namespace Veltor

namespace Veltor::Common {

class MapPreviewServices;

class MapPreviewPanel final : public WidgetLogic {
public:
    struct MapAndFlags {
        MapCacheEntry* Map = nullptr;
        // Bits 1, 2 and 4 pick the view of an available map.
        int32_t Flags = 0;
    };
    using MapSource = std::function<MapAndFlags()>;
    using MouseDownHandler = std::function<void(MapPreviewControl&, MapCacheEntry*, const PointerInput&)>;
    using OccupantSource = std::function<MapPreviewControl::OccupantTable()>;
    using DisabledSpawnSource = std::function<const MapPreviewControl::SpawnSet&()>;
    using MapUpdated = std::function<void(const std::string&)>;

    // Window arguments.
    static constexpr std::string_view ServicesArgument = "mapPreviewServices";
    static constexpr std::string_view MapSourceArgument = "getMap";
    static constexpr std::string_view MouseDownArgument = "onMouseDown";
    static constexpr std::string_view OccupantsArgument = "getSpawnOccupants";
    static constexpr std::string_view ShowPlayersArgument = "showPlayers";
    static constexpr std::string_view MapUpdatedArgument = "onMapUpdate";
    static constexpr std::string_view DisabledSpawnsArgument = "getDisabledSpawnPoints";
    static constexpr std::string_view ShowUnoccupiedArgument = "showUnoccupiedSpawns";

    static constexpr std::string_view ActionButtonId = "MAP_ACTION";
    static constexpr std::string_view UpdateButtonId = "MAP_UPDATE";
    static constexpr std::string_view LargeContainerId = "MAP_LARGE_ROOT";
    static constexpr std::string_view SmallContainerId = "MAP_SMALL_ROOT";
    static constexpr std::string_view PreviewId = "MAP_PREVIEW";
    static constexpr std::string_view TitleId = "MAP_TITLE";
    static constexpr std::string_view CategoryId = "MAP_CATEGORY";
    static constexpr std::string_view AuthorId = "MAP_AUTHOR";
    static constexpr std::string_view InstallButtonId = "MAP_INSTALL";
    static constexpr std::string_view ProgressBarId = "MAP_PROGRESS_BAR";
    static constexpr std::string_view ProgressLabelId = "MAP_PROGRESS_LABEL";
    // The panels of the views, in the order A to I of the view table, and
    // the progress panel.
    static constexpr std::array<std::string_view, 9> PanelIds = {"MAP_DETAILS",
                                                                 "MAP_SETUP_B",
                                                                 "MAP_SETUP_C",
                                                                 "MAP_DOWNLOADABLE",
                                                                 "MAP_SEARCHING",
                                                                 "MAP_FAILED",
                                                                 "MAP_UNAVAILABLE",
                                                                 "MAP_UPDATE_UNAVAILABLE",
                                                                 "MAP_UPDATE_DOWNLOADABLE"};
    static constexpr std::string_view ProgressPanelId = "MAP_PROGRESS";

    static constexpr std::string_view RetryCaptionKey = "map-preview-retry";
    static constexpr std::string_view SearchCaptionKey = "map-preview-search";
    static constexpr std::string_view AuthorKey = "map-preview-author";
    static constexpr std::string_view AuthorArgument = "author";
    static constexpr std::string_view WaitingKey = "map-preview-waiting";
    static constexpr std::string_view ReceivedKey = "map-preview-received";
    static constexpr std::string_view ProgressKey = "map-preview-progress";
    static constexpr std::string_view SizeArgument = "size";
    static constexpr std::string_view PercentArgument = "percent";

    static constexpr int32_t BlinkLength = 10;

    // The widget's lookup error for a missing child; ArgumentNullError for
    // no map source. The mouse-down, occupant and disabled-spawn callbacks
    // may be empty.
    MapPreviewPanel(WidgetNode& widget, MapPreviewServices& services, MapSource mapSource, MouseDownHandler onMouseDown,
                    OccupantSource occupants, bool showPlayers, MapUpdated onMapUpdate,
                    DisabledSpawnSource disabledSpawns, bool showUnoccupiedSpawns);
    ~MapPreviewPanel() override;

    static std::unique_ptr<MapPreviewPanel>
    Create(WidgetNode& widget, MapPreviewServices& services, const MapSource& mapSource,
           const MouseDownHandler& onMouseDown, const OccupantSource& occupants, const bool& showPlayers,
           const MapUpdated& onMapUpdate, const DisabledSpawnSource& disabledSpawns, const bool& showUnoccupiedSpawns);

    void Tick() override;
    // Hides the widgets of the view shown so far and shows those of View().
    void ShowView();

    int32_t View() const noexcept { return state_->view; }
    bool Blink() const noexcept { return state_->blink; }
    bool UpdateAvailable() const noexcept { return state_->updateAvailable; }
    bool SearchRequested() const noexcept { return state_->searchRequested; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // What the callbacks share with the panel.
    struct State {
        MapPreviewServices* services = nullptr;
        MapSource mapSource;
        MapUpdated onMapUpdate;
        std::weak_ptr<WidgetNode> widget;
        std::map<int32_t, std::vector<std::weak_ptr<WidgetNode>>> viewWidgets;
        std::vector<std::weak_ptr<WidgetNode>> shownWidgets;
        int32_t view = 0;
        bool blink = false;
        int32_t blinkTick = 0;
        bool updateAvailable = false;
        bool searchRequested = false;

        MapCacheEntry* CurrentMap() const;
        bool IsPlaceholder(const MapCacheEntry* map) const;
        void RunActionStep();
        void StartDownload();
        void RunMapUpdate();
    };

private:
    std::shared_ptr<State> state_;
};

} // namespace Veltor::Common
