#pragma once

// The map editor's new map dialog: a tile set chosen from a list, a width
// and a height. Create makes a blank map of that playable size, with a
// one-cell border around it and the grid's height margin above, and opens
// the save dialog for it; once that dialog saved the map, the editor starts
// on it and the dialog's select callback gets its id. Cancel in the save
// dialog starts the editor on the map as it is, not saved yet.
//
// Sizes are read as whole int32 numbers (anything else counts as 0), raised
// to at least 2 and lowered so that the whole map, border and margin
// included, stays within the sizes a map can be stored and addressed in
// (MapBinaryData::IsSupportedSize).
//
// Game thread only. The world, the tile sets and the targets must outlive
// the dialog and the save dialog it opens. A dialog the layouts make (a
// window opened with the exit and select callbacks and the world) takes the
// tile sets of the world's rules and the content's map cache as targets,
// and keeps both for its life; the save it opens holds the targets until it
// is done.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class GridMap;
class MapTileSet;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class EditorMapTargets;
class TextInputControl;

class NewMapPanel final : public WidgetLogic {
public:
    static constexpr std::string_view TerrainButtonId = "TILESET";
    static constexpr std::string_view WidthInputId = "WIDTH";
    static constexpr std::string_view HeightInputId = "HEIGHT";
    static constexpr std::string_view CreateButtonId = "CREATE_BUTTON";
    static constexpr std::string_view CancelButtonId = "CANCEL_BUTTON";
    static constexpr std::string_view OptionListTemplateId = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr std::string_view RowLabelId = "LABEL";
    static constexpr int32_t OptionListHeight = 210;
    // The save dialog's window.
    static constexpr std::string_view SaveWindowId = "SAVE_MAP_PANEL";

    // Window arguments besides the widget and the world.
    static constexpr std::string_view OnExitArgument = "onExit";
    static constexpr std::string_view OnSelectArgument = "onSelect";
    static constexpr std::string_view WorldArgument = "world";

    using TerrainTable = OrderedMap<std::string, std::shared_ptr<const MapTileSet>>;
    using ExitCallback = std::function<void()>;
    using SelectCallback = std::function<void(const std::string& mapId)>;
    // Hands a saved map to the engine and starts the editor on it.
    using EditorStart = std::function<void(GridMap& map, const std::string& mapId)>;
    // Starts the editor on a map that was never saved.
    using UnsavedEditorStart = std::function<void(std::unique_ptr<GridMap> map)>;

    // The lookup's error for a missing widget; InvalidOperationError for an
    // empty tile set table or a world without a map. Without an editor
    // start the engine's own is used (the map editor on the saved id), and
    // the same for the unsaved start (the map editor on the map itself).
    NewMapPanel(ExitCallback onExit, SelectCallback onSelect, WidgetNode& widget, SimulationWorld& world,
                const TerrainTable& terrains, EditorMapTargets& maps, EditorStart startEditor = {},
                UnsavedEditorStart startUnsaved = {});

    // The dialog of a window: the tile sets of the world's map rules, the
    // content's map cache. InvalidOperationError without content, map rules
    // of the content's kind or a map cache.
    static std::unique_ptr<NewMapPanel> Create(const ExitCallback& onExit, const SelectCallback& onSelect,
                                               WidgetNode& widget, SimulationWorld& world);

    ChoiceButtonControl& TerrainButton() const noexcept { return *terrainButton_; }
    const std::string& DefaultTerrain() const noexcept { return terrainIds_.front(); }
    const std::vector<std::string>& TerrainIds() const noexcept { return terrainIds_; }
    TextInputControl& WidthInput() const noexcept { return *widthInput_; }
    TextInputControl& HeightInput() const noexcept { return *heightInput_; }
    // The exit action handed to every save dialog; made by the first
    // create.
    const std::shared_ptr<ExitCallback>& CachedExit() const noexcept { return cachedExit_; }
    // The tile set the button shows.
    std::string ChosenTerrain() const;

    // The typed size: a whole int32 number, else 0; at least 2.
    static int32_t ParseSize(std::string_view text);
    // The largest playable size up to the one asked for whose map, border
    // and margin included, fits the grid type.
    static std::pair<int32_t, int32_t> FitSize(int32_t gridType, int32_t width, int32_t height, int32_t margin);

    void ShowTerrains();
    // The blank map of the chosen tile set and the typed size, with its
    // bounds and default players. KeyNotFoundError for a tile set the table
    // lacks.
    std::unique_ptr<GridMap> CreateMap() const;
    // Makes the map and opens the save dialog for it.
    void CreateClicked();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ExitCallback onExit_;
    SelectCallback onSelect_;
    SimulationWorld* world_;
    const TerrainTable* terrains_;
    EditorMapTargets* maps_;
    EditorStart startEditor_;
    UnsavedEditorStart startUnsaved_;
    ChoiceButtonControl* terrainButton_;
    TextInputControl* widthInput_;
    TextInputControl* heightInput_;
    std::vector<std::string> terrainIds_;
    std::shared_ptr<ExitCallback> cachedExit_;
    // What a dialog made by Create holds for its life.
    std::shared_ptr<const TerrainTable> ownTerrains_;
    std::shared_ptr<EditorMapTargets> ownMaps_;
};

} // namespace Veltor::Common
